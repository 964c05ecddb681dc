/*
 * Moves channel names between two list boxes and hands the right-hand list to the export writer as
 * delimited text. Opening fills the left list from the set and settles the delimiter buttons;
 * later clicks and selection changes arrive through OnCommand and end in UpdateButtons, so the
 * button states follow the lists. The list boxes are the only record of the choice: ChosenChannels
 * reads them back once the file chooser is accepted.
 */
#include "modules/plungerlift/dialogs/CExportAcqSetDlg.h"

#include "app/controls/ListBoxHelpers.h"
#include "app/dialogs/CExportFileDialog.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "modules/plungerlift/analysis/PLiftExports.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CListBox.h"

#include <algorithm>

CExportAcqSetDlg::CExportAcqSetDlg(CAcqSet* set, CWnd* parent) : CDialog(MakeTemplate(), parent), m_pSet(set) {}

DialogTemplate CExportAcqSetDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Export Acquisition Set";
    t.cx = 262;
    t.cy = 150;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    const DWORD list = LBS_EXTENDEDSEL;
    // WS_GROUP on Comma opens the radio group that Tab continues, so the two stay adjacent and in
    // this order; CheckRadioButton likewise treats the ids from IDC_COMMA to IDC_TAB as one range.
    t.items = {
        {0, K::Static, "Available Channels", 0, 7, 7, 100, 8},
        {IDC_AVAILABLE, K::ListBox, "", list, 7, 18, 100, 90},
        {0, K::Static, "Channels to export", 0, 155, 7, 100, 8},
        {IDC_EXPORT_LIST, K::ListBox, "", list, 155, 18, 100, 90},
        {IDC_ADD, K::PushButton, " >", 0, 114, 24, 34, 14},
        {IDC_REMOVE, K::PushButton, "< ", 0, 114, 42, 34, 14},
        {IDC_ADD_ALL, K::PushButton, ">>", 0, 114, 66, 34, 14},
        {IDC_REMOVE_ALL, K::PushButton, "<<", 0, 114, 84, 34, 14},
        {IDC_COMMA, K::RadioButton, "Comma", WS_GROUP, 7, 114, 50, 10},
        {IDC_TAB, K::RadioButton, "Tab", 0, 60, 114, 50, 10},
        {IDOK, K::PushButton, "Export", BS_DEFPUSHBUTTON, 148, 129, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 205, 129, 50, 14},
    };
    return t;
}

CListBox* CExportAcqSetDlg::List(int id) const
{
    return dynamic_cast<CListBox*>(GetDlgItem(id));
}

BOOL CExportAcqSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on ? TRUE : FALSE);
    };
    // An exact "," or tab preset by the caller checks its button and disables the other. Anything
    // else, such as ";", starts on comma with both buttons usable, and OnOK then replaces the text
    // with the chosen button's delimiter.
    if (m_strDelimiter == ",") {
        CheckRadioButton(IDC_COMMA, IDC_TAB, IDC_COMMA);
        enable(IDC_TAB, false);
    } else if (m_strDelimiter == "\t") {
        CheckRadioButton(IDC_COMMA, IDC_TAB, IDC_TAB);
        enable(IDC_COMMA, false);
    } else {
        CheckRadioButton(IDC_COMMA, IDC_TAB, IDC_COMMA);
    }
    CListBox* available = List(IDC_AVAILABLE);
    CListBox* chosen = List(IDC_EXPORT_LIST);
    if (available && chosen) {
        available->ResetContent();
        chosen->ResetContent();
        // The set is tested in the loop condition, so a null set simply leaves both lists empty.
        for (int k = 0; m_pSet && k < m_pSet->GetChannelCount(); ++k)
            if (const CChannel* channel = m_pSet->GetChannel(k))
                available->AddString(channel->GetName());
    }
    UpdateButtons();
    return TRUE;
}

// The single arrows depend on the selection in their source list, the double arrows on its row
// count. The Export button goes in with "<<" because both need rows in the export list.
void CExportAcqSetDlg::UpdateButtons()
{
    CListBox* available = List(IDC_AVAILABLE);
    CListBox* chosen = List(IDC_EXPORT_LIST);
    if (!available || !chosen)
        return;
    auto button = [this](int id) { return GetDlgItem(id); };
    if (CWnd* b = button(IDC_ADD))
        EnableIfListSelection(*available, *b);
    if (CWnd* b = button(IDC_REMOVE))
        EnableIfListSelection(*chosen, *b);
    if (CWnd* b = button(IDC_ADD_ALL))
        EnableIfListNotEmpty(*available, *b);
    if (CWnd* b = button(IDC_REMOVE_ALL))
        EnableIfListNotEmpty(*chosen, *b, button(IDOK));
}

// The rows leave one list for the other, so the same entry does not stand in both. UpdateButtons
// comes last because the move changes both the selections and the row counts.
void CExportAcqSetDlg::OnAdd()
{
    if (CListBox* available = List(IDC_AVAILABLE); available && List(IDC_EXPORT_LIST))
        MoveSelectedListItems(*available, *List(IDC_EXPORT_LIST));
    UpdateButtons();
}

void CExportAcqSetDlg::OnRemove()
{
    if (CListBox* chosen = List(IDC_EXPORT_LIST); chosen && List(IDC_AVAILABLE))
        MoveSelectedListItems(*chosen, *List(IDC_AVAILABLE));
    UpdateButtons();
}

void CExportAcqSetDlg::OnAddAll()
{
    if (CListBox* available = List(IDC_AVAILABLE); available && List(IDC_EXPORT_LIST))
        MoveAllListItems(*available, *List(IDC_EXPORT_LIST));
    UpdateButtons();
}

void CExportAcqSetDlg::OnRemoveAll()
{
    if (CListBox* chosen = List(IDC_EXPORT_LIST); chosen && List(IDC_AVAILABLE))
        MoveAllListItems(*chosen, *List(IDC_AVAILABLE));
    UpdateButtons();
}

void CExportAcqSetDlg::OnAvailableSelChange()
{
    UpdateButtons();
}

void CExportAcqSetDlg::OnExportSelChange()
{
    UpdateButtons();
}

// Example: the set holds A, B, C and the list shows C, A. Without the order-by-set flag the result
// is C, A; with it the set is walked and the result is A, C. Names are compared as text, and a
// listed name the set lacks is then dropped.
std::vector<std::string> CExportAcqSetDlg::ChosenChannels() const
{
    std::vector<std::string> listed;
    if (const CListBox* chosen = List(IDC_EXPORT_LIST))
        for (int k = 0; k < chosen->GetCount(); ++k)
            listed.push_back(chosen->GetText(k));
    if (!m_bOrderBySet || !m_pSet)
        return listed;
    std::vector<std::string> ordered;
    for (int k = 0; k < m_pSet->GetChannelCount(); ++k)
        if (const CChannel* channel = m_pSet->GetChannel(k))
            if (std::find(listed.begin(), listed.end(), channel->GetName()) != listed.end())
                ordered.push_back(channel->GetName());
    return ordered;
}

void CExportAcqSetDlg::OnOK()
{
    // Stored before the chooser opens because its default extension and filter depend on it; the
    // value therefore stays changed even when the chooser is cancelled.
    m_strDelimiter = IsDlgButtonChecked(IDC_COMMA) ? "," : "\t";
    const bool comma = m_strDelimiter == ",";
    CExportFileDialog chooser(FALSE, comma ? "csv" : "txt", m_strFileName,
                              CFileDialog::OFN_OVERWRITEPROMPT | CFileDialog::OFN_HIDEREADONLY,
                              comma ? kCommaFilter : kTabFilter, this);
    if (chooser.DoModal() != IDOK)
        return;  // the dialog stays open
    std::string folder, file;
    path::Split(chooser.GetPathName(), folder, file);
    // ChosenChannels reads the live list boxes, so the export has to run before the base OnOK ends
    // the dialog.
    const pliftexports::Writers& writers = pliftexports::Get();
    if (writers.acqSet)
        writers.acqSet(folder, file, m_pSet, ChosenChannels(), m_strDelimiter, m_strNumberFormat, m_bTimeColumn);
    CDialog::OnOK();
}

BOOL CExportAcqSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ADD: OnAdd(); return TRUE;
        case IDC_REMOVE: OnRemove(); return TRUE;
        case IDC_ADD_ALL: OnAddAll(); return TRUE;
        case IDC_REMOVE_ALL: OnRemoveAll(); return TRUE;
        default: break;
        }
    }
    if (id == IDC_AVAILABLE && code == LBN_DBLCLK) {
        OnAdd();
        return TRUE;
    }
    if (id == IDC_EXPORT_LIST && code == LBN_DBLCLK) {
        OnRemove();
        return TRUE;
    }
    if (id == IDC_AVAILABLE && code == LBN_SELCHANGE) {
        OnAvailableSelChange();
        return TRUE;
    }
    if (id == IDC_EXPORT_LIST && code == LBN_SELCHANGE) {
        OnExportSelChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

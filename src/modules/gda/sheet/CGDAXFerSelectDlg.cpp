/*
 * Offers the sample buffers of a recording as a check list and writes the checked ones side by
 * side as columns of a text file. SetAcqSet has to come before the dialog opens, because
 * OnInitDialog builds m_entries from the set once and fills the list from it. From then on list
 * row i stands for m_entries[i], and Checked relies on that to turn check marks back into entries.
 * OK leads from Checked through WriteFile to FormatCsv, which finds each channel again by its
 * index in the set, so the set must stay alive and unchanged while the dialog is in use.
 */
#include "modules/gda/sheet/CGDAXFerSelectDlg.h"

#include "app/dialogs/CExportFileDialog.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QApplication>
#include <QStyle>

#include <charconv>
#include <cstdio>

namespace {

// A header field as RFC 4180 wants it: quoted, quotes doubled, when it holds a separator.
std::string CsvField(const std::string& text)
{
    // A caption A,"B" comes out as "A,""B""", one field to a CSV reader.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// "%f" in every locale: six decimals and a point.
void AppendFixed(std::string& line, double value)
{
    // The largest finite double has 309 digits before the point; with sign, point and six decimals
    // that makes 317 characters, so 400 are enough.
    char buffer[400];
    // to_chars ignores the locale, so a decimal comma cannot split one value into two fields.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error == std::errc())
        line.append(buffer, end);
}

const double* Samples(const CChannel& channel, int engineering)
{
    return static_cast<const double*>(engineering ? channel.GetEngineeringBuffer() : channel.GetSignalBuffer());
}

} // namespace

CGDAXFerSelectDlg::CGDAXFerSelectDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CGDAXFerSelectDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "File Transfer Selection";
    t.cx = 240;
    t.cy = 180;
    t.items = {
        {IDC_LIST, K::ListView, "", 0, 7, 7, 170, 150},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 184, 7, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 184, 25, 50, 14},
        {IDC_SELECT_ALL, K::PushButton, "Select All", 0, 184, 55, 50, 14},
        {IDC_CLEAR_ALL, K::PushButton, "Clear All", 0, 184, 73, 50, 14},
        {IDC_INCLUDE_BWF, K::CheckBox, "Include Base Well File", 0, 7, 162, 120, 10},
    };
    return t;
}

std::string CGDAXFerSelectDlg::GetChannelText(const CChannel& channel, bool engineering)
{
    const std::string units = engineering && channel.IsUseEngUnits() ? channel.GetEngUnits() : channel.GetSignalUnits();
    if (!channel.GetName().empty())
        return "Channel [" + std::to_string(channel.GetId()) + "] : " + channel.GetName() + " (" + units + ")";
    return channel.GetLabel() + " (" + units + ")";
}

std::vector<FormattingData> CGDAXFerSelectDlg::BuildEntries(const CAcqSet& set)
{
    std::vector<FormattingData> entries;
    for (int i = 0; i < set.GetChannelCount(); ++i) {
        const CChannel* channel = set.GetChannel(i);
        // Skipped channels make an entry's place differ from its channel's index, which is why
        // each entry keeps i.
        if (!channel || channel->GetSignalCount() <= 0 || !channel->GetSignalBuffer())
            continue;
        // The key is the entry's place in the vector and later its list row. If channel 0
        // converts, channel 1 is empty and channel 2 has only a signal, keys 0 and 1 belong to
        // channel 0 and key 2 to channel 2.
        const int key = static_cast<int>(entries.size());
        entries.push_back({i, 0, GetChannelText(*channel, false), key, channel->GetSignalCount()});
        if (channel->IsUseEngUnits() && channel->GetEngineeringBuffer())
            entries.push_back({i, 1, GetChannelText(*channel, true), key + 1, channel->GetEngineeringCount()});
    }
    return entries;
}

std::string CGDAXFerSelectDlg::FormatCsv(const CAcqSet& set, const std::vector<FormattingData>& chosen)
{
    std::string text;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i)
            text += ',';
        text += CsvField(chosen[i].caption);
    }
    text += "\r\n";
    // Samples still to write for each column. Count minus remaining is the next sample's index:
    // with 5 of 5 left sample 0 is read, with 4 left sample 1.
    std::vector<int> remaining;
    for (const FormattingData& entry : chosen)
        remaining.push_back(entry.count);
    for (int64_t index = 0;; ++index) {
        bool any = false;
        for (int left : remaining)
            any = any || left > 0;
        // The longest column sets the number of lines: with counts 3 and 2 the third line is a
        // value, a comma and an empty field.
        if (!any)
            break;
        std::string line;
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (i)
                line += ',';
            const CChannel* channel = set.GetChannel(chosen[i].channelIndex);
            const double* samples = channel ? Samples(*channel, chosen[i].engineering) : nullptr;
            if (remaining[i] > 0 && samples) {
                AppendFixed(line, samples[chosen[i].count - remaining[i]]);
                --remaining[i];
            } else {
                // An entry whose channel or buffer cannot be found is written off here; its count
                // would otherwise stay positive and the loop would never end.
                remaining[i] = 0;
            }
        }
        text += line;
        text += "\r\n";
    }
    return text;
}

BOOL CGDAXFerSelectDlg::OnInitDialog()
{
    m_List.SubclassDlgItem(IDC_LIST, this);
    CDialog::OnInitDialog();
    // Without a set the list stays empty, and OK then only reports that nothing is checked.
    m_entries = m_pAcqSet ? BuildEntries(*m_pAcqSet) : std::vector<FormattingData>{};
    m_List.SetExtendedStyle(LVS_EX_CHECKBOXES);
    // The column leaves the width of a vertical scroll bar free, so a long list does not need a
    // horizontal one as well.
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_List.InsertColumn(0, "Data Plots", m_List.GetClientRect().Width() - scrollBar);
    for (const FormattingData& entry : m_entries) {
        const int item = m_List.InsertItem(entry.key, entry.caption);
        m_List.SetCheck(item, FALSE);
    }
    if (CWnd* include = GetDlgItem(IDC_INCLUDE_BWF))
        include->ShowWindow(SW_HIDE);
    return TRUE;
}

// A click on a new row only selects it; a click on the marked row flips its check. With the mark
// on row 0, a click on row 3 moves the mark there and the next click on row 3 toggles it.
void CGDAXFerSelectDlg::OnListClick(int item)
{
    if (item < 0 || item >= m_List.GetItemCount())
        return;
    if (item != m_List.GetSelectionMark()) {
        m_List.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_List.SetSelectionMark(item);
        return;
    }
    m_List.SetCheck(item, !m_List.GetCheck(item));
}

void CGDAXFerSelectDlg::OnSelectAll()
{
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetCheck(i, TRUE);
}

void CGDAXFerSelectDlg::OnClearAll()
{
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetCheck(i, FALSE);
}

std::vector<FormattingData> CGDAXFerSelectDlg::Checked() const
{
    std::vector<FormattingData> chosen;
    for (int i = 0; i < m_List.GetItemCount() && i < static_cast<int>(m_entries.size()); ++i) {
        if (m_List.GetCheck(i))
            chosen.push_back(m_entries[static_cast<size_t>(i)]);
    }
    return chosen;
}

CGDAXFerSelectDlg::WriteResult CGDAXFerSelectDlg::WriteFile()
{
    if (!m_pAcqSet)
        return WriteResult::Cancelled;
    CExportFileDialog chooser(
        FALSE, "csv", "data",
        CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT | CFileDialog::OFN_CREATEPROMPT, kFilter, this);
    if (chooser.DoModal() != IDOK)
        return WriteResult::Cancelled;
    const std::string& path = chooser.GetPathName();
    if (!files::WriteFileAtomic(path, FormatCsv(*m_pAcqSet, Checked()))) {
        // snprintf cuts the message to the buffer, so a very long path is shown shortened.
        char text[1200];
        std::snprintf(text, sizeof text, kNotWritten, path.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return WriteResult::Failed;
    }
    return WriteResult::Written;
}

// Backing out of the file chooser gives Cancelled, not Failed, and so closes this dialog too.
void CGDAXFerSelectDlg::OnOK()
{
    if (Checked().empty()) {
        AfxMessageBox(kNothingChecked, MB_OK);
        return;
    }
    // A file that could not be written keeps the dialog open for another choice.
    if (WriteFile() != WriteResult::Failed)
        CDialog::OnOK();
}

BOOL CGDAXFerSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_SELECT_ALL: OnSelectAll(); return TRUE;
        case IDC_CLEAR_ALL: OnClearAll(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CGDAXFerSelectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.idFrom == IDC_LIST && header.code == NM_CLICK) {
            // NMITEMACTIVATE starts with an NMHDR, so the cast holds once sender and code show a
            // click in the list. A click beside the rows carries item -1, which OnListClick drops.
            OnListClick(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

/*
 * Edits five settings through references, working on copies until OK. OnInitDialog fills the lists
 * and copies the settings into the m_shown fields, ShowSettings puts those fields into the
 * controls, and the Default button resets the fields and shows them again. OnOK reads the lists
 * back and writes to the caller's variables, so Cancel needs no undo.
 */
#include "app/dialogs/CTextAttrib_Dlg.h"

#include "platform/core/TextUtil.h"
#include "platform/ui/lists/CComboBox.h"

// A name's position is the number OnOK stores as the colour, so reordering the list would change
// what stored numbers mean: position 4 is "Red".
const char* const CTextAttrib_Dlg::kColorNames[12] = {
    "Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "Light Gray",
    "Gray", "Light Blue", "Light Green", "Light Cyan",
};

// The five settings are held by reference, so the caller's variables must outlive the dialog.
CTextAttrib_Dlg::CTextAttrib_Dlg(int32_t& color, std::string& faceName, int32_t& size,
                                 int32_t& style, int32_t& printSize, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_color(color), m_faceName(faceName), m_size(size),
      m_style(style), m_printSize(printSize)
{
}

DialogTemplate CTextAttrib_Dlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Text Attributes";
    t.cx = 222;
    t.cy = 124;
    t.items = {
        {0, K::GroupBox, "Graph Text", 0, 6, 4, 150, 82},
        {0, K::Static, "Font", 0, 14, 20, 30, 10},
        {IDC_FONT, K::ComboBox, "", CBS_DROPDOWNLIST | WS_TABSTOP, 48, 18, 96, 80},
        {0, K::Static, "Size", 0, 14, 38, 30, 10},
        {IDC_SIZE, K::ComboBox, "", CBS_DROPDOWNLIST | WS_TABSTOP, 48, 36, 40, 80},
        {0, K::Static, "Color", 0, 14, 56, 30, 10},
        {IDC_COLOR, K::ComboBox, "", CBS_DROPDOWNLIST | WS_TABSTOP, 48, 54, 96, 100},
        {IDC_BOLD, K::CheckBox, "Bold", WS_TABSTOP, 48, 72, 40, 10},
        {IDC_ITALIC, K::CheckBox, "Italic", WS_TABSTOP, 96, 72, 40, 10},
        {0, K::GroupBox, "Printing", 0, 6, 92, 150, 28},
        {0, K::Static, "Size", 0, 14, 104, 30, 10},
        {IDC_PRINT_SIZE, K::ComboBox, "", CBS_DROPDOWNLIST | WS_TABSTOP, 48, 102, 40, 80},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 164, 8, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", WS_TABSTOP, 164, 26, 50, 14},
        {IDC_DEFAULT, K::PushButton, "Default", WS_TABSTOP, 164, 44, 50, 14},
    };
    return t;
}

BOOL CTextAttrib_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto fill = [this](int id, std::initializer_list<const char*> texts) {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
            for (const char* text : texts)
                combo->AddString(text);
        }
    };
    fill(IDC_FONT, {"Arial"});
    fill(IDC_SIZE, {"4", "6", "8", "10", "12", "14"});
    fill(IDC_PRINT_SIZE, {"10", "12", "14", "16", "18", "20"});
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR))) {
        for (const char* name : kColorNames)
            combo->AddString(name);
    }
    m_shownColor = m_color;
    m_shownFace = m_faceName;
    m_shownSize = m_size;
    m_shownStyle = m_style;
    ShowSettings();
    // Set here and not in ShowSettings, because Default calls ShowSettings and must leave the
    // print size as the operator chose it.
    SetDlgItemText(IDC_PRINT_SIZE, text::Format("%d", m_printSize));
    return TRUE;
}

void CTextAttrib_Dlg::ShowSettings()
{
    // A value with no name in the list (a colour above 11 or an RGB value) shows "Black".
    auto* colors = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR));
    // Without the combo box the count is 0 and nothing is selected; with the twelve names, 0 to 11
    // select their own entry.
    const int count = colors ? colors->GetCount() : 0;
    if (colors)
        colors->SetCurSel(m_shownColor >= 0 && m_shownColor < count ? m_shownColor : 0);
    SetDlgItemText(IDC_FONT, m_shownFace);
    SetDlgItemText(IDC_SIZE, text::Format("%d", m_shownSize));
    CheckDlgButton(IDC_BOLD, BST_UNCHECKED);
    CheckDlgButton(IDC_ITALIC, BST_UNCHECKED);
}

BOOL CTextAttrib_Dlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DEFAULT) {
        // Only the shown copies change here, so Cancel after Default still keeps the caller's
        // settings.
        m_shownColor = 0;
        m_shownFace = "Arial";
        m_shownSize = 8;
        m_shownStyle = 0;
        ShowSettings();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTextAttrib_Dlg::OnOK()
{
    auto* colors = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR));
    // CB_ERR stands for both a missing combo box and a list with no selection, and either leaves
    // the caller's colour alone.
    const int chosen = colors ? colors->GetCurSel() : CB_ERR;
    if (chosen != CB_ERR)
        m_color = chosen;
    // A list that shows nothing (a face or size from the profile that the list does not hold)
    // keeps the setting rather than storing an empty face or a size of 0.
    std::string face = GetDlgItemText(IDC_FONT);
    if (!face.empty()) {
        // A longer name is cut rather than refused: 85 characters become the first 79.
        if (face.size() > kMaxFaceChars)
            face.resize(kMaxFaceChars);
        m_faceName = face;
    }
    const std::string size = GetDlgItemText(IDC_SIZE);
    if (!size.empty())
        m_size = text::LeadingInt(size);
    const std::string printSize = GetDlgItemText(IDC_PRINT_SIZE);
    if (!printSize.empty())
        m_printSize = text::LeadingInt(printSize);
    // The style comes from the copy and not from the boxes: it is the value passed in, or 0 after
    // Default.
    m_style = m_shownStyle;
    CDialog::OnOK();
}

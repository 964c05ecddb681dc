/*
 * Lists the plot types an analysis can offer and writes the checked ones to a text file as
 * comma-separated columns. Each row carries its type number as item data, and CheckedTypes
 * collects these numbers for FormatExport, so the row number itself has no meaning in the export.
 * OnOK drives the rest: it needs at least one check, then WriteExportFile asks for a path and
 * writes the text.
 */
#include "modules/plungerlift/dialogs/CPlotExportDlg.h"
#include "app/dialogs/CExportFileDialog.h"

#include "model/MissingValue.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QApplication>
#include <QStyle>

#include <cmath>

CPlotExportDlg::CPlotExportDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CPlotExportDlg::~CPlotExportDlg() = default;

DialogTemplate CPlotExportDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "File Transfer Selection";
    t.cx = 260;
    t.cy = 180;
    t.items = {
        {IDC_LIST, K::ListView, "", 0, 7, 7, 190, 150},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 203, 7, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 203, 25, 50, 14},
        {IDC_SELECT_ALL, K::PushButton, "Select All", 0, 203, 55, 50, 14},
        {IDC_CLEAR_ALL, K::PushButton, "Clear All", 0, 203, 73, 50, 14},
        {IDC_BASE_WELL, K::CheckBox, "Include Base Well File", 0, 7, 162, 120, 10},
    };
    return t;
}

// The order here is the order of the rows and of the file's columns. With a cycle, 13 types follow
// the first five, which makes 18 rows.
std::vector<int> CPlotExportDlg::ExportTypes(bool cycleReady)
{
    std::vector<int> types{20, 21, 22, 16, 17};
    if (cycleReady)
        types.insert(types.end(), {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 19, 23});
    return types;
}

std::string CPlotExportDlg::FormatExport(CPLiftTestAnalysis& a, const std::vector<int>& types)
{
    std::string text = "Time,";
    // "Time," already ends in a comma, so the first caption goes without one: types 20 and 16 give
    // "Time,", the name of 20, a comma and the name of 16.
    for (size_t k = 0; k < types.size(); ++k)
        text += (k ? "," : "") + a.GetSeriesName(types[k], true);
    text += "\r\n";
    const int origin = a.GetMarkerAIndex();
    std::vector<double> positions;
    a.BuildTimeSeries(positions, origin, a.GetMarkerCIndex());
    // Positions are sample indexes held as doubles. The time is formatted from the index itself,
    // but series values count from marker A: with A at 100, position 130 reads value 30.
    for (double position : positions) {
        const int t = static_cast<int>(position);
        std::string line = a.FormatTime(t, true);
        for (int type : types) {
            const double value = a.GetSeriesValue(type, t - origin, false);
            // A missing value is an empty field, never a number.
            line += ",";
            if (value != kMissingValue && std::isfinite(value))
                line += text::Format("%g", value);
        }
        text += line + "\r\n";
    }
    return text;
}

BOOL CPlotExportDlg::OnInitDialog()
{
    // Attached before anything else, because all later work on the list goes through m_List.
    m_List.SubclassDlgItem(IDC_LIST, this);
    CDialog::OnInitDialog();
    if (CWnd* base = GetDlgItem(IDC_BASE_WELL))
        base->ShowWindow(SW_HIDE);
    m_List.SetExtendedStyle(LVS_EX_CHECKBOXES);
    // The column leaves room for a vertical scroll bar, so that the bar does not force a
    // horizontal one: a client width of 300 and a bar of 16 give a column of 284.
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_List.InsertColumn(0, "Data Plots", m_List.GetClientRect().Width() - scrollBar);
    // Without an analysis the list of types is empty, so the loop below never reaches the null
    // pointer.
    m_types = m_pAnalysis ? ExportTypes(m_pAnalysis->IsCycleReady()) : std::vector<int>{};
    for (size_t k = 0; k < m_types.size(); ++k) {
        const int row = m_List.InsertItem(static_cast<int>(k), m_pAnalysis->GetSeriesName(m_types[k], true));
        m_List.SetItemData(row, static_cast<DWORD_PTR>(m_types[k]));
        m_List.SetCheck(row, FALSE);
    }
    return TRUE;
}

void CPlotExportDlg::OnSelectAll()
{
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetCheck(i, TRUE);
}

void CPlotExportDlg::OnClearAll()
{
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetCheck(i, FALSE);
}

// The first click on a row only selects it; a click on the row that already holds the selection
// mark flips its check. With the mark on row 2, a click on row 5 moves the mark there and changes
// no check.
void CPlotExportDlg::OnListClick(int row)
{
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    if (row == m_List.GetSelectionMark()) {
        m_List.SetCheck(row, !m_List.GetCheck(row));
        return;
    }
    m_List.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_List.SetSelectionMark(row);
}

std::vector<int> CPlotExportDlg::CheckedTypes() const
{
    std::vector<int> types;
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        if (m_List.GetCheck(i))
            types.push_back(static_cast<int>(m_List.GetItemData(i)));
    return types;
}

// A missing analysis gives 0 like a cancelled chooser, so OnOK leaves the dialog open in both
// cases.
int CPlotExportDlg::WriteExportFile()
{
    if (!m_pAnalysis)
        return 0;
    CExportFileDialog chooser(
        FALSE, "csv", "data.csv",
        CFileDialog::OFN_OVERWRITEPROMPT | CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_CREATEPROMPT, kFilter, this);
    if (chooser.DoModal() != IDOK)
        return 0;
    const std::string& path = chooser.GetPathName();
    // The text is built only after a path has been chosen, so cancelling costs no formatting.
    if (!files::WriteFileAtomic(path, FormatExport(*m_pAnalysis, CheckedTypes()))) {
        AfxMessageBox(kCannotWrite + path, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return 1;
}

void CPlotExportDlg::OnOK()
{
    // Tested before the chooser opens, so no file is named for an export without columns.
    if (CheckedTypes().empty()) {
        AfxMessageBox(kNothingChecked, MB_OK);
        return;
    }
    // Only a written file ends the dialog: a failure (said) or a cancelled chooser keeps it open.
    if (WriteExportFile() > 0)
        CDialog::OnOK();
}

BOOL CPlotExportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_SELECT_ALL) {
            OnSelectAll();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_CLEAR_ALL) {
            OnClearAll();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CPlotExportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // NMITEMACTIVATE begins with an NMHDR, which makes the cast valid for this notification. A
        // click beside the rows comes with an item of -1, which OnListClick ignores.
        if (header && header->idFrom == IDC_LIST && header->code == NM_CLICK) {
            OnListClick(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

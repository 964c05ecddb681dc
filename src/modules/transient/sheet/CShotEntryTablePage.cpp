/*
 * Fills an eleven-column table from the shots of the manager's analysis and turns the operator's
 * commands into changes of that analysis. A recalculation clears the old results, calculates and,
 * if that succeeds, refills the table and restores the selection. Each row carries its shot index
 * as item data, by which the selection and the editor find rows again. The selected shot is kept
 * by the manager, so it outlives a refill. The analysis is looked up in OnInitDialog and may be
 * null.
 */
#include "modules/transient/sheet/CShotEntryTablePage.h"

#include "app/dialogs/CProgressBox.h"

#include "modules/transient/dialogs/CCsgPresOffsetCorrectionDlg.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/dialogs/CDravExportDlg.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/dialogs/CEditShotEntryDlg.h"
#include "modules/transient/dialogs/CExtProcessOptionsDlg.h"
#include "modules/transient/dialogs/COmitOptionsDlg.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"
#include "platform/ui/lists/CListCtrl.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/windows/CWaitCursor.h"

#include <QImage>
#include <QPainter>
#include <QTreeWidget>

#include <array>

namespace {

constexpr const char* kReprocessCaption = "Reprocess Shot Traces";
constexpr const char* kReprocessText = "Reprocessing the shot traces of the series...";
constexpr const char* kReprocessNotRestored =
    "Reprocessing was cancelled, but a shot file could not be put back as it was.\n"
    "Its earlier contents are kept beside it in a hidden file ending in \".undo\".";

struct Column {
    const char* header;  // empty: the analysis' title of the column
    double width;        // of the list's client width less a scroll bar
};

// The order must match the cases of CellText. The widths add up to 0.99, so the columns fit the
// usable width without a horizontal scroll bar.
constexpr std::array<Column, CShotEntryTablePage::kColumnCount> kColumns = {{
    {"Shot #", 0.12},
    {"", 0.12},
    {"SEQ", 0.06},
    {"Bat(V)", 0.07},
    {"Csg(psi)", 0.08},
    {"T (F)", 0.08},
    {"Time(s)", 0.09},
    {"", 0.09},
    {"Depth(ft)", 0.09},
    {"Cor Fact", 0.09},
    {"BHP(psia)", 0.10},
}};

// These two indexes must point at the entries with an empty header above, whose titles change with
// the unit chosen.
constexpr int kElapsedColumn = 1;
constexpr int kVelocityColumn = 7;
constexpr int kScrollBarWidth = 16;

CDravMgr* Mgr() { return CDravMgr::GetDravMgr(); }

} // namespace

CShotEntryTablePage::CShotEntryTablePage()
    : CBase_Page(kTemplate, transientanaltemplates::kShotEntriesCaption)
{
    m_nHelpContextId = 54;
}

// Gives null when the control is missing or of another type, so callers test the result.
CListCtrl* CShotEntryTablePage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

QImage CShotEntryTablePage::StateBitmap()
{
    // Images 0 and 1 are never shown; 2 a plain row, 3 the picked shot.
    QImage strip(16 * 4, 16, QImage::Format_RGB32);
    // Magenta is the mask colour that OnInitDialog hands to the image list; the two must stay
    // equal, or the background would show in the rows.
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    // Each image is 16 pixels wide, so image 2 starts at x = 32 and image 3 at x = 48. QPainter
    // does not antialias by default, which keeps blended magenta off the edges of the circles.
    p.drawEllipse(QRectF(32 + 3, 3, 9, 9));
    p.setBrush(QColor(0, 90, 200));
    p.drawEllipse(QRectF(48 + 3, 3, 9, 9));
    return strip;
}

BOOL CShotEntryTablePage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    CDravMgr* mgr = Mgr();
    m_pAnalysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    if (CListCtrl* list = GetList()) {
        m_StateImages.Create(StateBitmap(), 16, 1, qRgb(255, 0, 255));
        list->SetImageList(&m_StateImages, LVSIL_STATE);
    }
    InsertColumns();
    // Created without WS_VISIBLE, so the bar stays hidden until OnReprocessTraces shows it.
    m_Progress.Create(WS_CHILD, transientanaltemplates::TakePlaceOf(*this, IDC_PROGRESS), this, 0);
    if (m_pAnalysis) {
        CheckDlgButton(IDC_GAS_CORRECTION, m_pAnalysis->m_Settings.applyGasCorrection ? 1 : 0);
        CheckDlgButton(IDC_INCREMENTAL, m_pAnalysis->m_bUseIncremental ? 1 : 0);
        CheckDlgButton(IDC_DRY_WELLBORE, m_pAnalysis->m_Settings.dryWellbore ? 1 : 0);
    }
    return TRUE;
}

// The elapsed time and velocity titles come from the analysis, with fixed texts when there is
// none. An index outside the table gives an empty title.
std::string CShotEntryTablePage::ColumnTitle(int column) const
{
    if (column == kElapsedColumn)
        return m_pAnalysis ? m_pAnalysis->GetElapsedColumnTitle() : std::string("ET (min)");
    if (column == kVelocityColumn)
        return m_pAnalysis ? m_pAnalysis->GetVelocityColumnTitle() : std::string("Vel(ft/s)");
    return column >= 0 && column < kColumnCount ? kColumns[static_cast<size_t>(column)].header : "";
}

void CShotEntryTablePage::InsertColumns()
{
    CListCtrl* list = GetList();
    if (!list)
        return;
    // Room for a vertical scroll bar is taken off first: a client width of 816 leaves 800, of
    // which the BHP column gets 80.
    const int width = list->GetClientRect().Width() - kScrollBarWidth;
    for (int c = 0; c < kColumnCount; ++c)
        list->InsertColumn(c, ColumnTitle(c), static_cast<int>(width * kColumns[static_cast<size_t>(c)].width));
}

// Writes to the header of the Qt tree under the list, so one title can change without inserting
// the columns again.
void CShotEntryTablePage::RetitleColumn(int column)
{
    CListCtrl* list = GetList();
    if (QTreeWidget* tree = list ? list->Tree() : nullptr)
        if (QTreeWidgetItem* header = tree->headerItem())
            header->setText(column, QString::fromStdString(ColumnTitle(column)));
}

std::string CShotEntryTablePage::CellText(int shot, int column) const
{
    const CShotEntry* s = m_pAnalysis ? m_pAnalysis->GetShotEntry(shot) : nullptr;
    if (!s)
        return {};
    switch (column) {
    case 0: return s->FormatShotLabel(shot);
    case 1: return s->FormatElapsedByUnit(m_pAnalysis->m_nElapsedUnit);
    case 2: return s->FormatRunNumber();
    case 3: return s->FormatBatteryVoltage();
    case 4: return s->FormatCasingPressure();
    case 5: return s->FormatTransducerTemp();
    case 6: return s->FormatTimeToLiquid();
    case 7: return s->FormatVelocity(m_pAnalysis->m_nVelocityUnit);
    case 8: return s->FormatDepthToLiquid();
    // The pre shot has no correction factor or BHP to show; FillRow stops at column 8 for the same
    // reason.
    case 9: return s->IsPreShot() ? std::string() : s->FormatCorrectionFactor();
    case 10: return s->IsPreShot() ? std::string() : s->FormatBHP();
    default: return {};
    }
}

void CShotEntryTablePage::SetItemText(int row, int column, const std::string& text)
{
    if (CListCtrl* list = GetList())
        list->SetItemText(row, column, text);
}

void CShotEntryTablePage::FillRow(int row, int shot)
{
    const CShotEntry* s = m_pAnalysis ? m_pAnalysis->GetShotEntry(shot) : nullptr;
    if (!s)
        return;
    // Column 0 was written when the row was inserted, so filling starts at 1.
    const int last = s->IsPreShot() ? 8 : kColumnCount - 1;
    for (int c = 1; c <= last; ++c)
        SetItemText(row, c, CellText(shot, c));
}

void CShotEntryTablePage::InsertRow(int shot)
{
    CListCtrl* list = GetList();
    if (!list)
        return;
    const int row = list->InsertItem(shot, CellText(shot, 0));
    if (row < 0)
        return;
    // The list decides the row number, so the shot index is stored with the row instead of being
    // assumed equal to it.
    list->SetItemData(row, static_cast<DWORD_PTR>(shot));
    list->SetItemState(row, INDEXTOSTATEIMAGEMASK(kImagePlain), LVIS_STATEIMAGEMASK);
    FillRow(row, shot);
}

void CShotEntryTablePage::FillTable()
{
    CListCtrl* list = GetList();
    if (!list)
        return;
    // Drawing is switched off while the rows are replaced, so that the list does not repaint for
    // each of them.
    list->SetRedraw(FALSE);
    list->DeleteAllItems();
    const int count = m_pAnalysis ? m_pAnalysis->GetShotCount() : 0;
    for (int i = 0; i < count; ++i)
        InsertRow(i);
    // An empty series gives -1, and the scroll to the newest shot is then skipped.
    m_nLastRow = count - 1;
    list->SetRedraw(TRUE);
    if (m_nLastRow >= 0)
        list->EnsureVisible(m_nLastRow);
}

// Selects the row whose item data is the manager's selected shot. If no row matches, the selection
// is left alone. The state images come last, because they are worked out from the selected state
// set here.
void CShotEntryTablePage::SyncSelection()
{
    CListCtrl* list = GetList();
    CDravMgr* mgr = Mgr();
    if (!list || !mgr)
        return;
    const int selected = mgr->GetSelectedShotIndex();
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (static_cast<int>(list->GetItemData(r)) == selected) {
            list->SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            break;
        }
    UpdateStateImages();
}

// Does more than choose images: the picked row's shot is also made the manager's selected shot,
// and the omit box is set to that shot's flag. A click on the list therefore needs only this call.
void CShotEntryTablePage::UpdateStateImages()
{
    CListCtrl* list = GetList();
    CDravMgr* mgr = Mgr();
    if (!list || !mgr)
        return;
    const int current = mgr->GetCurrentShotIndex();
    for (int r = 0; r < list->GetItemCount(); ++r) {
        const bool selected = (list->GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        // The shot being acquired can never be picked.
        const int image = r == current ? kImagePlain : (selected ? kImagePicked : kImagePlain);
        list->SetItemState(r, INDEXTOSTATEIMAGEMASK(image), LVIS_STATEIMAGEMASK);
        // Rows that are not picked get their plain image and nothing else, so the manager's
        // selection changes only when a row is picked.
        if (image != kImagePicked)
            continue;
        const int shot = static_cast<int>(list->GetItemData(r));
        mgr->SelectShot(shot);
        CheckDlgButton(IDC_OMIT, m_pAnalysis && m_pAnalysis->IsShotOmitted(shot) ? 1 : 0);
        list->EnsureVisible(r);
    }
}

void CShotEntryTablePage::RefillAndSync()
{
    FillTable();
    SyncSelection();
}

void CShotEntryTablePage::OnColumnClick(int column)
{
    if (!m_pAnalysis || (column != kElapsedColumn && column != kVelocityColumn))
        return;
    // A click switches between two units, 0 and 2 for elapsed time and 0 and 1 for velocity. A
    // value other than 0 goes back to 0.
    if (column == kElapsedColumn)
        m_pAnalysis->m_nElapsedUnit = m_pAnalysis->m_nElapsedUnit == 0 ? 2 : 0;
    else
        m_pAnalysis->m_nVelocityUnit = m_pAnalysis->m_nVelocityUnit == 0 ? 1 : 0;
    RefillAndSync();
    // The title is asked for after the unit has changed, because ColumnTitle reads the analysis.
    RetitleColumn(column);
}

void CShotEntryTablePage::OnRecalculateBHP()
{
    if (!m_pAnalysis)
        return;
    // The old results are cleared before the calculation. If Calculate fails, the table is not
    // refilled and keeps the rows it had.
    m_pAnalysis->ClearAnalysisResults();
    if (m_pAnalysis->Calculate(0))
        RefillAndSync();
}

void CShotEntryTablePage::OnOmit()
{
    if (!m_pAnalysis)
        return;
    {
        // The block ends the wait cursor as soon as the flag is changed, before the recalculation
        // below.
        CWaitCursor wait;
        m_pAnalysis->SetShotOmitted(m_pAnalysis->GetSelectedShotIndex(), IsDlgButtonChecked(IDC_OMIT) ? 1 : 0);
    }
    OnRecalculateBHP();
}

void CShotEntryTablePage::ApplyOmitChoice(int choice)
{
    if (!m_pAnalysis || m_pAnalysis->GetShotCount() == 0)
        return;
    for (int i = 0; i < m_pAnalysis->GetShotCount(); ++i) {
        CShotEntry* s = m_pAnalysis->GetShotEntry(i);
        if (!s || s->IsPreShot())
            continue;
        // A shot counts as soft when it does not keep its trace. The two soft choices leave the
        // other shots' flags as they are, while removing all omits clears both kinds.
        const bool soft = !s->KeepsTrace();
        if (choice == COmitOptionsDlg::kRemoveAllOmits)
            m_pAnalysis->SetShotOmitted(i, 0);
        else if (choice == COmitOptionsDlg::kIncludeSoftShots && soft)
            m_pAnalysis->SetShotOmitted(i, 0);
        else if (choice == COmitOptionsDlg::kOmitSoftShots && soft)
            m_pAnalysis->SetShotOmitted(i, 1);
    }
    // One recalculation after the loop covers all the changed flags, instead of one for each shot.
    OnRecalculateBHP();
}

void CShotEntryTablePage::OnOptions()
{
    COmitOptionsDlg dialog(m_pAnalysis, this);
    if (dialog.DoModal() == IDOK)
        ApplyOmitChoice(dialog.m_nChoice);
}

// This handler and the next two only store their option; the table changes at the next
// recalculation.
void CShotEntryTablePage::OnGasCorrection()
{
    if (m_pAnalysis)
        m_pAnalysis->m_Settings.applyGasCorrection = IsDlgButtonChecked(IDC_GAS_CORRECTION) ? 1 : 0;
}

void CShotEntryTablePage::OnIncrementalResults()
{
    if (m_pAnalysis)
        m_pAnalysis->m_bUseIncremental = IsDlgButtonChecked(IDC_INCREMENTAL) ? 1 : 0;
}

void CShotEntryTablePage::OnDryWellBore()
{
    if (m_pAnalysis)
        m_pAnalysis->m_Settings.dryWellbore = IsDlgButtonChecked(IDC_DRY_WELLBORE) ? 1 : 0;
}

void CShotEntryTablePage::OnInterpolateSoftShots()
{
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->InterpolateSoftShots();
    // The series is calculated again whatever the interpolation returned.
    OnRecalculateBHP();
}

void CShotEntryTablePage::OnReprocessTraces()
{
    if (!m_pAnalysis)
        return;
    CExtProcessOptionsDlg dialog(m_pAnalysis, this);
    if (dialog.DoModal() != IDOK)
        return;
    // A long series takes seconds: the box over the window shows how far it is and lets the
    // operator call it off, which leaves the series and its files as they were.
    const int parts = m_pAnalysis->GetShotCount() - std::max(m_pAnalysis->GetSelectedShotIndex(), 0);
    // Both bars count from the selected shot to the end: 40 shots with index 10 selected make 30
    // parts. A negative index counts as 0, which gives all 40.
    m_Progress.SetStep(1);
    m_Progress.SetRange(0, parts);
    (void)m_Progress.SetPos(0);
    m_Progress.ShowWindow(SW_SHOW);
    CProgressBox box(kReprocessCaption, kReprocessText, this);
    (void)box.Open(parts);
    // The callback moves both bars on by one part and hands back the answer of the box's Step,
    // which carries the operator's wish to stop into the work.
    const auto outcome = m_pAnalysis->ReprocessShotTracesOrPutBack([&] {
        (void)m_Progress.StepIt();
        return box.Step();
    });
    box.Close();
    m_Progress.ShowWindow(SW_HIDE);
    // The table is refilled for every outcome, without a new calculation.
    RefillAndSync();
    // Other outcomes, an ordinary cancel among them, close without a message.
    if (outcome == CDRAVTestAnalysis::ReprocessOutcome::NotRestored)
        AfxMessageBox(kReprocessNotRestored, MB_OK | MB_ICONEXCLAMATION);
}

void CShotEntryTablePage::OnEditEntry()
{
    if (!m_pAnalysis || m_pAnalysis->GetShotCount() == 0)
        return;
    CEditShotEntryDlg dialog(m_pAnalysis, this);
    (void)dialog.DoModal();
    // Mended: one save refreshes the row of the entry saved, which need not be the one
    // selected when the editor opened.
    if (dialog.GetSaveCount() == 1) {
        // The row is found through its item data, and only that row is written again.
        const int shot = dialog.GetLastSavedIndex();
        if (CListCtrl* list = GetList())
            for (int r = 0; r < list->GetItemCount(); ++r)
                if (static_cast<int>(list->GetItemData(r)) == shot)
                    FillRow(r, shot);
    } else if (dialog.GetSaveCount() > 1) {
        // Only the last saved index is known, so several saves refill the whole table. With no
        // save the table is left as it is.
        RefillAndSync();
    }
}

void CShotEntryTablePage::OnExportBHP()
{
    // A shot that came in since the table was filled holds the values its own finish gave
    // it: the series is worked through first, so the file holds what the table shows.
    OnRecalculateBHP();
    CDravExportDlg dialog(m_pAnalysis, this);
    (void)dialog.DoModal();
}

void CShotEntryTablePage::OnPressureWorksheet()
{
    if (!m_pAnalysis)
        return;
    CCsgPresOffsetCorrectionDlg dialog(m_pAnalysis, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK, so a cancelled worksheet keeps the present results.
    m_pAnalysis->ClearAnalysisResults();
    if (m_pAnalysis->Calculate(0))
        RefillAndSync();
}

BOOL CShotEntryTablePage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    m_Progress.ShowWindow(SW_HIDE);
    OnRecalculateBHP();
    // Layout 1 holds while this tab is active; OnKillActive puts it back to 0.
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 1;
    return result;
}

BOOL CShotEntryTablePage::OnKillActive()
{
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 0;
    return CPropertyPage::OnKillActive();
}

LRESULT CShotEntryTablePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_LIST) {
            // A double click is treated like a single one, so either of them picks the shot.
            if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
                OnClick();
                return 0;
            }
            if (header->code == LVN_COLUMNCLICK) {
                // The cast is valid only for this code: LVN_COLUMNCLICK comes with an NMLISTVIEW,
                // whose first member is the NMHDR read above.
                OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
                return 0;
            }
        }
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CShotEntryTablePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Other notification codes and unknown ids fall through to the base class, while a handled
    // click ends here with TRUE.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_OMIT: OnOmit(); return TRUE;
        case IDC_OPTIONS: OnOptions(); return TRUE;
        case IDC_GAS_CORRECTION: OnGasCorrection(); return TRUE;
        case IDC_INCREMENTAL: OnIncrementalResults(); return TRUE;
        case IDC_DRY_WELLBORE: OnDryWellBore(); return TRUE;
        case IDC_RECALCULATE: OnRecalculateBHP(); return TRUE;
        case IDC_INTERPOLATE: OnInterpolateSoftShots(); return TRUE;
        case IDC_WORKSHEET: OnPressureWorksheet(); return TRUE;
        case IDC_EXPORT: OnExportBHP(); return TRUE;
        case IDC_REPROCESS: OnReprocessTraces(); return TRUE;
        case IDC_EDIT_ENTRY: OnEditEntry(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

/*
 * Edits a deviation survey in place: the depth edits are bound to the arrays of the current well's
 * survey, so a commit changes the record and then calls back into the dialog. Both callbacks mark
 * the well as changed and run ValidatePairs, which recomputes the row flags, then the row locks
 * and arrows, then the two derived depths, and last the drawing. The graph reads the same flags
 * through a pointer, so they are rewritten in place. OnInitDialog must bind the controls and give
 * the graph its data before the first validation; OnDestroy undoes both.
 */
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CExStatic.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/datainfo/CValidationInfo.h"
#include "model/well/CDeviatedWellbore.h"
#include "model/well/CWellData.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/desktop/HtmlHelp.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"

#include <algorithm>
#include <string>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr UINT kWmHelp = 0x0053;  // F1 on the dialog

// Looks the record up on each call instead of keeping a pointer. The result is null when there is
// no current record, so callers test it.
CDeviatedWellbore* Survey()
{
    CWellData* wd = currentwell::Record();
    return wd ? &wd->GetDeviatedWellbore() : nullptr;
}

CWellDataDO_Mgr* Catalogue() { return CWellDataDO_Mgr::GetWellDataDO_Mgr(); }

double Read(const CDataObject* o, int i) { return CDeviatedWellboreGraph::CellValue(o, i); }

}  // namespace

CDeviatedWellboreDlg::CDeviatedWellboreDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// Cleans up here as well as on WM_DESTROY, because once this destructor has run the base class can
// no longer reach this class's WindowProc.
CDeviatedWellboreDlg::~CDeviatedWellboreDlg() { OnDestroy(); }

DialogTemplate CDeviatedWellboreDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Deviated Wellbore Profile";
    t.cx = 380;
    t.cy = 316;
    t.items = {
        {0, K::Static, "Wellbore Depths:", 0, 8, 8, 64, 9},
        {IDC_DEPTH_UNIT, K::Static, "", 0, 74, 8, 30, 9},
        {0, K::Static, "MD", 0, 30, 22, 50, 9},
        {0, K::Static, "TVD", 0, 86, 22, 50, 9},
        {IDC_LEGEND, K::Static, "<--    Entry Ignored (possibly incomplete)", 0, 8, 234, 170, 9},
        {0, K::Static, "MD", 0, 72, 250, 52, 9},
        {0, K::Static, "TVD", 0, 128, 250, 52, 9},
        {0, K::Static, "Pump Depth:", 0, 8, 263, 62, 9},
        {IDC_PUMP_MD, K::Edit, "", 0, 72, 261, 52, 12},
        {IDC_PUMP_TVD, K::Edit, "", ES_READONLY, 128, 261, 52, 12},
        {IDC_PUMP_UNIT, K::Static, "", 0, 184, 263, 24, 9},
        {0, K::Static, "Formation Depth:", 0, 8, 279, 62, 9},
        {IDC_DATUM_MD, K::Edit, "", 0, 72, 277, 52, 12},
        {IDC_DATUM_TVD, K::Edit, "", ES_READONLY, 128, 277, 52, 12},
        {IDC_DATUM_UNIT, K::Static, "", 0, 184, 279, 24, 9},
        {2984, K::Static, "0", SS_RIGHT, 160, 22, 38, 9},
        {IDC_PICTURE, K::Static, "", 0, 202, 22, 170, 200},
        {IDC_MAX_Y, K::Static, "", SS_RIGHT, 160, 213, 38, 9},
        {IDC_MAX_X, K::Static, "", SS_RIGHT, 302, 224, 70, 9},
        {2996, K::Static, "Cumulative Horizontal Displacement", SS_CENTER, 202, 236, 170, 9},
        {IDC_RESET, K::PushButton, "&Reset", 0, 264, 294, 50, 14},
        {IDCANCEL, K::PushButton, "&Done", BS_DEFPUSHBUTTON, 322, 294, 50, 14},
    };
    // Rows are 13 units apart from y = 34, so the fifteenth starts at 216 and its edits end at
    // 228, above the legend at 234. The ids come from the tables because they do not run in row
    // order.
    for (int r = 0; r < kRows; ++r) {
        const int y = 34 + r * 13;
        t.items.push_back({0, K::Static, std::to_string(r + 1), SS_RIGHT, 8, y + 2, 16, 9});
        t.items.push_back({kMDEdits[r], K::Edit, "", 0, 28, y, 52, 12});
        t.items.push_back({kTVDEdits[r], K::Edit, "", 0, 84, y, 52, 12});
        t.items.push_back({kArrows[r], K::Static, "<--", 0, 140, y + 2, 18, 9});
    }
    return t;
}

BOOL CDeviatedWellboreDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_graph.SubclassDlgItem(IDC_PICTURE, this);

    CDeviatedWellbore* survey = Survey();
    // A record with fewer slots than the dialog has rows limits how many are bound. Without a
    // record all rows are bound, but to no survey array.
    m_nRows = survey ? std::min(kRows, survey->GetSlotCount()) : kRows;
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "DEV_WELLBORE_DLG", "Deviated Wellbore Dialog"));
    auto depth = [this](const char* name, const char* caption, double* cells, int count) {
        CDataObject* o = CDataManager::CreateDataObject(m_pGroup.get(), name, caption);
        o->Bind(CDataInfo::kTypeDouble, cells, count, 1);
        o->SetUnit("FT", "WELL_DEPTH");
        return o;
    };
    m_pMD = depth("MD", "Measured Depths", survey ? survey->GetMDArray() : nullptr, m_nRows);
    m_pTVD = depth("TVD", "True Vertical Depths", survey ? survey->GetTVDArray() : nullptr, m_nRows);
    // Zero is outside the range because the surface is never typed: ValidatePairs and the graph
    // both start from an implied station at 0, 0.
    m_pMD->SetRange(0.01, 70000, CValidationInfo::kLimitError);
    m_pTVD->SetRange(0.01, 70000, CValidationInfo::kLimitError);
    m_pDatumTVD = depth("DATUMTVD", "Datum TVD", nullptr, 1);
    m_pPumpTVD = depth("PUMPDEPTHTVD", "Pump Depth TVD", nullptr, 1);
    m_pMaxX = depth("MAX_X_LABEL", "Maximum X Label", nullptr, 1);
    m_pMaxY = depth("MAX_Y_LABEL", "Maximum Y Label", nullptr, 1);

    const auto self = reinterpret_cast<intptr_t>(this);
    // The callback is a plain function pointer, so the dialog travels with it as an integer that
    // OnFirstDepth and OnDepth cast back. The controls must therefore be gone before the dialog
    // is.
    auto edit = [this, self](CDataObject* o, int id, int cell, CBoundControl::ChangeCallback callback) {
        auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), o, id, this, cell));
        if (e) {
            e->SetEnterOptions(1, 0, 1);
            if (callback)
                e->SetCallback(callback, self);
        }
    };
    for (int r = 0; r < m_nRows; ++r)
        edit(m_pMD, kMDEdits[r], r, r == 0 ? &CDeviatedWellboreDlg::OnFirstDepth : &CDeviatedWellboreDlg::OnDepth);
    for (int r = 0; r < m_nRows; ++r)
        edit(m_pTVD, kTVDEdits[r], r, &CDeviatedWellboreDlg::OnDepth);
    // The template creates edits for all the rows, so those without a slot in the record stay
    // unbound and are locked against typing.
    for (int r = m_nRows; r < kRows; ++r)
        for (int id : {kMDEdits[r], kTVDEdits[r]})
            if (auto* e = dynamic_cast<CEdit*>(GetDlgItem(id)))
                e->SetReadOnly(TRUE);

    CWellDataDO_Mgr* catalogue = Catalogue();
    auto make = [this](const CRuntimeClass* cls, CDataObject* o, int id) {
        if (o)
            CControlManager::CreateBoundControl(cls, o, id, this, 0);
    };
    if (catalogue) {
        edit(catalogue->m_pdoPumpDepth, IDC_PUMP_MD, 0, &CDeviatedWellboreDlg::OnDepth);
        make(RUNTIME_CLASS(CUnitsCtrl), catalogue->m_pdoPumpDepth, IDC_PUMP_UNIT);
        edit(catalogue->m_pdoDatumDepth, IDC_DATUM_MD, 0, &CDeviatedWellboreDlg::OnDepth);
        make(RUNTIME_CLASS(CUnitsCtrl), catalogue->m_pdoDatumDepth, IDC_DATUM_UNIT);
    }
    make(RUNTIME_CLASS(CExEdit), m_pPumpTVD, IDC_PUMP_TVD);
    make(RUNTIME_CLASS(CExEdit), m_pDatumTVD, IDC_DATUM_TVD);
    make(RUNTIME_CLASS(CUnitsCtrl), m_pMD, IDC_DEPTH_UNIT);
    make(RUNTIME_CLASS(CExStatic), m_pMaxX, IDC_MAX_X);
    make(RUNTIME_CLASS(CExStatic), m_pMaxY, IDC_MAX_Y);

    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    // Must precede ValidatePairs, which ends by drawing from these pointers. The flags array is a
    // member of the dialog, so its address stays valid while its contents change.
    m_graph.SetData(m_pMD, m_pTVD, m_pMaxX, m_pMaxY, m_flags.data(), m_nRows);
    ValidatePairs();
    return TRUE;
}

double CDeviatedWellboreDlg::Value(const CDataObject* o, int row) const { return Read(o, row); }

// A row past the bound ones counts as incomplete, not as an error. Only the upper bound is tested,
// so the caller must keep the row from going negative.
bool CDeviatedWellboreDlg::IsComplete(int row) const
{
    return row < m_nRows && Value(m_pMD, row) != kMissing && Value(m_pTVD, row) != kMissing;
}

// Compares each complete pair with the nearest earlier pair that was accepted, not simply with the
// row above, so one bad row does not spoil those after it. With 1000/1000, 900/900 and 1500/1400
// the second is refused for going back up the hole, and the third is measured from the first and
// accepted.
void CDeviatedWellboreDlg::ValidatePairs()
{
    m_flags.fill(0);
    for (int i = 0; i < m_nRows; ++i) {
        if (!IsComplete(i))
            continue;
        m_flags[static_cast<size_t>(i)] = 1;
        int j = i - 1;
        while (j >= 0 && !(IsComplete(j) && m_flags[static_cast<size_t>(j)]))
            --j;
        const double md = Value(m_pMD, i), tvd = Value(m_pTVD, i);
        const double prevMD = j >= 0 ? Value(m_pMD, j) : 0.0;
        const double prevTVD = j >= 0 ? Value(m_pTVD, j) : 0.0;
        bool used = true;
        // The first usable pair has no predecessor and skips these order checks; it only has to
        // pass the slope test below, measured from the surface.
        if (j >= 0) {
            if (md < prevMD)
                used = false;
            else if (tvd >= prevTVD && md < tvd)
                used = false;
        }
        // A vertical change larger than the change along the hole cannot be drawn.
        const double dMD = md - prevMD, dTVD = tvd - prevTVD;
        // Squares are compared so that a hole turning upward is judged like one going down. From
        // 1000/900, the pair 1100/1050 changes by 100 along the hole and 150 vertically and is
        // refused; 1200/1080 changes by 200 and 180 and passes.
        if (dTVD * dTVD > dMD * dMD)
            used = false;
        m_flags[static_cast<size_t>(i)] = used ? 1 : 0;
    }
    UpdateRows();
    UpdateResults();
    Redraw();
}

// Keeps the survey growing one row at a time: rows up to the last complete one stay as they are,
// the next is open for typing, and those beyond are emptied and locked. It changes the flags of
// the emptied rows, so it has to run after they are computed and before the drawing.
void CDeviatedWellboreDlg::UpdateRows()
{
    int last = 0;  // the last complete row, counted from 1
    for (int r = m_nRows; r >= 1; --r)
        if (IsComplete(r - 1)) {
            last = r;
            break;
        }
    auto setReadOnly = [this](int row, bool readOnly) {
        for (int id : {kMDEdits[row], kTVDEdits[row]})
            if (auto* e = dynamic_cast<CEdit*>(GetDlgItem(id)))
                e->SetReadOnly(readOnly ? TRUE : FALSE);
    };
    // Counted from 1, last is also the zero-based index of the row after the last complete one.
    // When every slot is complete there is no such row.
    if (last < m_nRows)
        setReadOnly(last, false);
    bool cleared = false;
    // Making a row incomplete can wipe what follows. With rows 1 to 4 complete and row 5 half
    // typed, erasing a depth in row 4 leaves row 4 open and empties row 5. The flag is set to 1
    // only to keep the arrow off an empty row.
    for (int r = last + 1; r < m_nRows; ++r) {
        setReadOnly(r, true);
        m_flags[static_cast<size_t>(r)] = 1;
        cleared = cleared || Value(m_pMD, r) != kMissing || Value(m_pTVD, r) != kMissing;
        ClearRow(r);
    }
    if (cleared) {
        CControlManager::Broadcast(m_pMD, WM_DO_UPDATE, nullptr, 1);
        CControlManager::Broadcast(m_pTVD, WM_DO_UPDATE, nullptr, 1);
    }
    // Has to come after the unlocking above, which opens both edits of row 1 when the survey is
    // empty. The first vertical depth is copied from the measured one by OnFirstDepth and is not
    // typed.
    if (auto* e = dynamic_cast<CEdit*>(GetDlgItem(kTVDEdits[0])))
        e->SetReadOnly(TRUE);
    for (int r = 0; r < kRows; ++r)
        if (CWnd* arrow = GetDlgItem(kArrows[r]))
            arrow->ShowWindow(r < m_nRows && !m_flags[static_cast<size_t>(r)] ? SW_SHOW : SW_HIDE);
}

void CDeviatedWellboreDlg::UpdateResults()
{
    const CDeviatedWellbore* survey = Survey();
    CWellDataDO_Mgr* catalogue = Catalogue();
    // Without a survey the hole is taken as vertical, so the vertical depth equals the measured
    // depth, and a missing depth gives 0.
    auto tvdOf = [&](CDataObject* depth) {
        const double md = Read(depth, 0);
        if (survey)
            return survey->MDtoTVD(md);
        return md == kMissing ? 0.0 : md;
    };
    if (m_pDatumTVD->GetDataInfo())
        m_pDatumTVD->GetDataInfo()->SetDouble(tvdOf(catalogue ? catalogue->m_pdoDatumDepth : nullptr), 0, 0);
    CControlManager::Broadcast(m_pDatumTVD, WM_DO_UPDATE, nullptr, 1);
    if (m_pPumpTVD->GetDataInfo())
        m_pPumpTVD->GetDataInfo()->SetDouble(tvdOf(catalogue ? catalogue->m_pdoPumpDepth : nullptr), 0, 0);
    CControlManager::Broadcast(m_pPumpTVD, WM_DO_UPDATE, nullptr, 1);
}

void CDeviatedWellboreDlg::ClearRow(int row)
{
    m_pMD->GetDataInfo()->SetMissing(row, 0);
    m_pTVD->GetDataInfo()->SetMissing(row, 0);
}

void CDeviatedWellboreDlg::MarkChanged()
{
    // The survey's objects are the dialog's own: the well file must still count as changed.
    currentwell::MarkChanged();
}

void CDeviatedWellboreDlg::Redraw()
{
    m_graph.Invalidate();
    // Offscreen and before the first paint the labels still follow the survey.
    CDC measure(nullptr);
    m_graph.Draw(measure);
}

// The hole counts as vertical down to the first station, so its vertical depth follows the
// measured one, or goes missing with it. The copy must be made before ValidatePairs, which would
// otherwise judge the new depth against the old vertical one.
int CDeviatedWellboreDlg::OnFirstDepth(intptr_t self, int)
{
    auto* dlg = reinterpret_cast<CDeviatedWellboreDlg*>(self);
    const double md = dlg->Value(dlg->m_pMD, 0);
    if (md == kMissing)
        dlg->m_pTVD->GetDataInfo()->SetMissing(0, 0);
    else
        dlg->m_pTVD->GetDataInfo()->SetDouble(md, 0, 0);
    CControlManager::Broadcast(dlg->m_pTVD, WM_DO_UPDATE, nullptr, 1);
    dlg->MarkChanged();
    dlg->ValidatePairs();
    return 1;
}

// Also serves the pump and formation depths: they do not affect the flags, but validation ends by
// recomputing their vertical depths.
int CDeviatedWellboreDlg::OnDepth(intptr_t self, int)
{
    auto* dlg = reinterpret_cast<CDeviatedWellboreDlg*>(self);
    dlg->MarkChanged();
    dlg->ValidatePairs();
    return 1;
}

void CDeviatedWellboreDlg::OnOK()
{
    // Enter never closes the survey.
}

void CDeviatedWellboreDlg::OnCancel()
{
    // Comes before the count so that a depth still being typed is committed and can take part in
    // it. The Done button carries IDCANCEL, so this is the normal way out.
    CControlManager::CommitFocusControl(1, 1);
    int questionable = 0;
    // The open row below the last pair also has flag 0, but while it is empty it is not counted
    // and raises no question.
    for (int r = 0; r < m_nRows; ++r)
        if (!m_flags[static_cast<size_t>(r)] && (Value(m_pMD, r) != kMissing || Value(m_pTVD, r) != kMissing))
            ++questionable;
    if (questionable > 0) {
        if (AfxMessageBox(kInvalidPairsQuestion, MB_OKCANCEL) != IDOK)
            return;
        for (int r = 0; r < m_nRows; ++r)
            if (!m_flags[static_cast<size_t>(r)])
                ClearRow(r);
        if (CDeviatedWellbore* survey = Survey())
            survey->Compact();
        MarkChanged();
    }
    CDialog::OnCancel();
}

// Empties the survey in the record at once, without asking; the measured pump and formation depths
// are left alone.
void CDeviatedWellboreDlg::OnReset()
{
    for (int r = 0; r < m_nRows; ++r)
        ClearRow(r);
    m_flags.fill(0);
    if (CDeviatedWellbore* survey = Survey())
        survey->Compact();
    MarkChanged();
    UpdateRows();
    UpdateResults();
    // UpdateRows finds the rows already empty and so sends no refresh of its own; without this the
    // edits would still show the old depths.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    Redraw();
}

BOOL CDeviatedWellboreDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_RESET && HIWORD(wParam) == BN_CLICKED) {
        OnReset();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDeviatedWellboreDlg::OnHelp()
{
    ShowHelpPage(this, "KOVHelp.chm", HH_HELP_CONTEXT, kHelpContext);
    return TRUE;
}

LRESULT CDeviatedWellboreDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kWmHelp)
        return OnHelp();
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

// May run twice, on WM_DESTROY and again from the destructor, so everything is left null or empty.
// The controls and the graph let go of the data objects before the group that holds them is
// released.
void CDeviatedWellboreDlg::OnDestroy()
{
    CControlManager::DeleteControlsOf(this);
    m_graph.SetData(nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    m_pMD = m_pTVD = m_pDatumTVD = m_pPumpTVD = m_pMaxX = m_pMaxY = nullptr;
    m_pGroup.reset();
}

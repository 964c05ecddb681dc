/*
 * Fills the main window's client area with the sheet that belongs to the current mode, step and
 * module, and runs the print jobs started from the window. A step message ends in BuildSheet,
 * which drops the old sheet, turns the mode manager's state into a class name and has
 * SheetRegistry make that class, or puts up a one-page placeholder when the registry does not know
 * the name. The print commands meet in RunPrintJob, and CPrintJob calls back into the view for
 * each stage. OnPreparePrinting has to come first there, since it fixes the route and the analysis
 * that the later stages work with.
 */
#include "app/shell/CkovView.h"

#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/CMainFrame.h"
#include "app/session/CMode_Mgr.h"
#include "app/shell/SheetRegistry.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/well/CWellData.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welldata/WellDataPrintState.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

// The six modules with sheets of their own; every other module is of the dynamometer family.
struct ModuleSheets {
    const char* module;
    const char* acquire;
    const char* analyse;
};
// The class names are looked up in SheetRegistry as they are spelled here; a name it does not
// contain brings up the placeholder sheet instead.
constexpr ModuleSheets kModuleSheets[] = {
    {"POWER", "CPwrModuleAcqSheet", "CPwrModuleAnalSheet"},
    {"ACCOUSTIC", "CAcuModuleAcqSheet", "CAcuModuleAnalSheet"},
    {"GEN_DATA_ACQ", "CGdaModuleAcqSheet", "CGDAModuleAnalSheet"},
    {"DRAV", "CDravModuleAcqSheet", "CDravModuleAnalSheet"},
    {"LIQLEVTRACK", "CLLTModuleAcqSheet", "CLLTModuleAnalSheet"},
    {"PLUNGER_LIFT", "CPLiftModuleAcqSheet", "CPLiftModuleAnalSheet"},
};

const ModuleSheets* FindModule(const std::string& module)
{
    for (const ModuleSheets& m : kModuleSheets)
        if (module == m.module) // module keys are compared with case
            return &m;
    return nullptr;
}

} // namespace

CkovView::CkovView(const FrameServices& services, CMainFrame* frame) : m_services(services), m_frame(frame) {}

// The services are held by reference and read here, so they must still exist when the view goes.
CkovView::~CkovView()
{
    // The instrument is not left running behind the window.
    if (m_services.modes && m_services.modes->GetMode() == CMode_Mgr::kAcquireMode && m_services.stopInstrument)
        m_services.stopInstrument();
    DestroySheet();
}

BOOL CkovView::Create(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Button); // button face where no sheet covers it
    // BuildSheet finds this layout again through the widget and adds each new sheet to it; the
    // zero margins let the sheet reach the edges.
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    Own(widget);
    return TRUE;
}

void CkovView::OnInitialUpdate()
{
    BuildSheet();
}

LRESULT CkovView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kStepMessage)
        return OnStepMessage(lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

// The order of the tests matters: 999 has to be caught before the last branch, which would take it
// for a step number.
LRESULT CkovView::OnStepMessage(LPARAM lParam)
{
    if (lParam < 0)
        BuildSheet();
    else if (lParam == kDestroySheet)
        DestroySheet();
    else
        SetStep(static_cast<int>(lParam));
    return 0;
}

// Compares with the step last shown, not the step last asked for. BuildSheet records a step as
// shown only once its sheet exists, so asking again for a step whose sheet failed to build makes a
// new attempt.
int CkovView::SetStep(int step)
{
    CMode_Mgr* modes = m_services.modes;
    if (!modes)
        return 0;
    const int mode = modes->GetMode();
    if (step == modes->GetShownStep(mode))
        return 0;
    // Must come before BuildSheet, which takes no step argument and reads it back from the mode
    // manager.
    modes->SetStep(mode, step);
    BuildSheet();
    return 1;
}

void CkovView::DestroySheet()
{
    if (!m_pSheet)
        return;
    // The window is torn down while the sheet object is still whole; the object is freed only
    // afterwards.
    m_pSheet->DestroyWindow();
    m_pSheet.reset();
}

// A module with sheets of its own decides first. For the others, acquisition looks at the
// DYNAMOMETER value, where VALVE and CBE each name a sheet, and only then at the sensor's flags.
// Analysis has a single sheet for that whole family.
std::string CkovView::SheetClassFor(int mode, int step, const std::string& module) const
{
    const ModuleSheets* sheets = FindModule(module);
    if (mode == CMode_Mgr::kAcquireMode) {
        switch (step) {
        case 0: return "CSetupSheet";
        case 1: return "CWellFileSheet";
        case 2: return "CNT_SelTest_PropSht";
        case 3: {
            if (sheets)
                return sheets->acquire;
            const std::string kind = m_services.LookupValue("DYNAMOMETER");
            if (kind == "VALVE")
                return "CDynValveAcqSheet";
            if (kind == "CBE")
                return "CDynCBEAcqSheet";
            // All three flags must be set for the PRT sheet. A PRT sensor that is present but has
            // no serial gives (sensor & prt) != prt and so gets the HT sheet.
            const int sensor = m_services.DynaSensor();
            const int prt = FrameServices::kSensorPresent | FrameServices::kSensorHasSerial |
                            FrameServices::kSensorIsPRT;
            return (sensor & prt) == prt ? "CDynPRTAcqSheet" : "CDynHTAcqSheet";
        }
        case 4: return sheets ? sheets->analyse : "CDynModuleAnalSheet";
        default: return {};
        }
    }
    if (mode == CMode_Mgr::kRecallMode) {
        switch (step) {
        case 0: return "CDataSetSheet";
        case 1: return "CRM_SelTest_PropSht";
        case 2: return sheets ? sheets->analyse : "CDynModuleAnalSheet";
        default: return {};
        }
    }
    return {};
}

// Step and page are read before the old sheet is destroyed, so nothing its teardown does can
// change what gets built. From then on each return of 0 leaves the view without a sheet and the
// shown step as it was.
int CkovView::BuildSheet()
{
    CMode_Mgr* modes = m_services.modes;
    if (!modes || !GetWidget())
        return 0;
    const int mode = modes->GetMode();
    const int step = modes->GetStep(mode);
    const int page = modes->GetActivePage(mode, step);
    DestroySheet();
    // Runs before the class is chosen, so SheetClassFor sees whatever module, dynamometer or
    // sensor state this call leaves behind.
    if (mode == CMode_Mgr::kAcquireMode && step == 3 && m_services.enteringAcquireData)
        m_services.enteringAcquireData();

    const std::string sheetClass = SheetClassFor(mode, step, m_services.Module());
    if (sheetClass.empty())
        return 0;
    // Module sheets (acquisition and analysis) always open on their first page.
    const bool moduleSheet = (mode == CMode_Mgr::kAcquireMode && step >= 3) ||
                             (mode == CMode_Mgr::kRecallMode && step == 2);
    // With a stored page of 2, acquire step 1 opens on page 2, while acquire step 4 opens on page
    // 0.
    if (SheetRegistry::Contains(sheetClass))
        m_pSheet = SheetRegistry::Make(sheetClass, this, moduleSheet ? 0 : static_cast<UINT>(page));
    else
        m_pSheet = MakePlaceholderSheet(sheetClass, mode, step);
    if (!m_pSheet)
        return 0;
    // The host is set before Create, so it is already there while the sheet's window is being
    // made.
    if (m_frame)
        m_pSheet->SetHost(SheetHost::For(m_frame->GetSafeHwnd(), *modes));
    m_pSheet->EnableStackedTabs(FALSE);
    if (!m_pSheet->Create(this, WS_CHILD | WS_VISIBLE) || !m_pSheet->GetWidget()) {
        // A sheet without a window is not kept, so GetSheet returns null after a failure.
        m_pSheet.reset();
        return 0;
    }
    modes->SetShownStep(mode, step);
    if (m_frame)
        m_frame->ShowStepMarker();
    // The sheet fills the client area from 0,0 and follows its size.
    if (auto* layout = GetWidget()->layout())
        layout->addWidget(m_pSheet->GetWidget());
    m_pSheet->GetWidget()->show();
    return 1;
}

void CkovView::OnActivateView(bool activate)
{
    // The flag is spent only when there is a sheet to take the focus; an activation that comes
    // before the first sheet leaves it set for the next one.
    if (activate && m_pSheet && m_bFirstActivation) {
        m_pSheet->SetFocus();
        m_bFirstActivation = 0;
    }
}

std::unique_ptr<CBasePropertySheet> CkovView::MakePlaceholderSheet(const std::string& sheetClass, int mode, int step)
{
    static const char* const kAcquireSteps[] = {"Setup", "Base Wellfile", "Select Test", "Acquire Data", "Analyze Test"};
    static const char* const kRecallSteps[] = {"Data File", "Select Test", "Analyze Test"};
    // Stays empty for a step outside the tables; the range checks keep the index within the five
    // acquire and three recall names.
    std::string stepName;
    if (mode == CMode_Mgr::kAcquireMode && step >= 0 && step < 5)
        stepName = kAcquireSteps[step];
    else if (mode == CMode_Mgr::kRecallMode && step >= 0 && step < 3)
        stepName = kRecallSteps[step];
    auto sheet = std::make_unique<CBasePropertySheet>(stepName, this, 0);
    auto* page = new CMessagePage;
    page->m_strHeading = stepName + " (" + sheetClass + ")";
    page->m_strMessage = "The " + sheetClass + " sheet for this step is not part of this build yet.\r\n"
                         "Every other step can still be reached with the step buttons and the F-keys.";
    sheet->AddPage(page);
    sheet->SetPageTitle(0, stepName);
    return sheet;
}

// ---- printing ----

bool CkovView::IsPrintEnabled() const
{
    CMode_Mgr* modes = m_services.modes;
    if (!modes)
        return false;
    const int mode = modes->GetMode();
    const int step = modes->GetStep(mode);
    const bool dataSet = m_services.IsDataSetOpen();
    if (mode == CMode_Mgr::kRecallMode)
        return (step == 0 && dataSet) || (step == 2 && dataSet && m_services.HasPrintableTest());
    return (step == 1 && m_services.IsWellFileOpen()) || (step == 4 && dataSet);
}

// The batch flag outranks mode and step. Without a mode manager the view counts as being at
// acquire step 0, which gives the Analysis route.
CkovView::PrintRoute CkovView::CurrentPrintRoute() const
{
    if (m_bBatchPrinting)
        return PrintRoute::Batch;
    CMode_Mgr* modes = m_services.modes;
    const int mode = modes ? modes->GetMode() : CMode_Mgr::kAcquireMode;
    const int step = modes ? modes->GetStep(mode) : 0;
    if ((mode == CMode_Mgr::kRecallMode && step == 0) || (mode == CMode_Mgr::kAcquireMode && step == 1))
        return PrintRoute::WellData;
    return PrintRoute::Analysis;
}

void CkovView::OnFilePrint()
{
    // Clears the flag first, so that the job takes its route from the current step.
    m_bBatchPrinting = 0;
    if (m_services.HasPrintableTest() || m_services.IsDataSetOpen() || m_services.IsWellFileOpen())
        RunPrintJob(false);
}

void CkovView::OnFilePrintPreview()
{
    m_bBatchPrinting = 0;
    if (!(m_services.HasPrintableTest() || m_services.IsDataSetOpen() || m_services.IsWellFileOpen()))
        return;
    // The bar is hidden only after the check above has passed, and it comes back whether or not
    // the preview succeeded.
    if (m_frame)
        m_frame->ShowCurrentModeBar(0);
    RunPrintJob(true);
    if (m_frame)
        m_frame->ShowCurrentModeBar(1);
}

void CkovView::OnBatchPrint()
{
    if (m_frame && !m_frame->HandOverSession(kHandOverBatchText))
        return;
    if (!m_services.runReportSheet || m_services.runReportSheet(this) != kWizardFinish)
        return;
    // Set only once the wizard has finished and before the job starts, because OnPreparePrinting
    // picks the Batch route from it.
    m_bBatchPrinting = 1;
    if (m_services.markBatchPrinting)
        m_services.markBatchPrinting(true);
    RunPrintJob(false);
    if (m_services.markBatchPrinting)
        m_services.markBatchPrinting(false);
    // OnEndPrinting clears the flag too; doing it here keeps the reset independent of how far the
    // job got.
    m_bBatchPrinting = 0;
}

// Preview is tested first, so a print file that has been set does not affect it. The PDF path goes
// without the printer setup.
bool CkovView::RunPrintJob(bool preview)
{
    m_nLastPages = 0;
    // Every printout is landscape.
    constexpr bool kLandscape = true;
    if (preview)
        return CPrintJob::PrintPreview(*this, GetWidget(), kLandscape, &m_printerSetup) != 0;
    if (!m_printFile.empty())
        return CPrintJob::PrintToPdf(*this, m_printFile, kLandscape) != 0;
    return CPrintJob::PrintToPrinter(*this, GetWidget(), kLandscape, &m_printerSetup) != 0;
}

void CkovView::OnFilePrintSetup()
{
    // Every printout is landscape.
    (void)CPrintJob::PageSetup(m_printerSetup, GetWidget(), true);
}

// The route is fixed here once for the whole job, so a change of mode or step while it runs cannot
// send later pages elsewhere. Returning FALSE refuses the job.
BOOL CkovView::OnPreparePrinting(CPrintInfo* info)
{
    m_printRoute = CurrentPrintRoute();
    m_pPrintAnalysis = nullptr;
    switch (m_printRoute) {
    case PrintRoute::Batch:
        return m_services.batchPrinter ? m_services.batchPrinter->OnPreparePrinting(info) : FALSE;
    case PrintRoute::WellData: {
        CWellData* well = m_services.WellData();
        if (!well || !CWellDataDO_Mgr::GetWellDataDO_Mgr())
            return FALSE;
        info->SetMinPage(1);
        // Pages count from 1: the range is 1 to 2 with the DRAV part in the report, otherwise 1 to
        // 1.
        info->SetMaxPage(well->GetIncludeDravInReport() ? 2 : 1);
        return TRUE;
    }
    case PrintRoute::Analysis:
        // Without the test's analysis there is nothing to print.
        m_pPrintAnalysis = m_services.Analysis();
        if (!m_pPrintAnalysis)
            return FALSE;
        return m_pPrintAnalysis->PreparePrinting(info) ? TRUE : FALSE;
    }
    return FALSE;
}

void CkovView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // Drawing is in twips, 1440 to the inch with y growing upwards, so half an inch is 720 units.
    // The mode is set before the fonts are made and again in the later drawing stages, so none of
    // them relies on what another left in the DC.
    dc->SetMapMode(MM_TWIPS);
    switch (m_printRoute) {
    case PrintRoute::Batch:
        if (m_services.batchPrinter)
            m_services.batchPrinter->OnBeginPrinting(dc, info);
        break;
    case PrintRoute::WellData: CreatePrintFonts(dc, info); break;
    case PrintRoute::Analysis: CTestAnalysis::BeginPrinting(dc, info); break;
    }
}

void CkovView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    dc->SetMapMode(MM_TWIPS);
    // The batch printer is passed this stage only for a DC that is printing.
    if (m_printRoute == PrintRoute::Batch && m_services.batchPrinter && dc->IsPrinting())
        m_services.batchPrinter->OnPrepareDC(dc, info);
}

void CkovView::OnPrint(CDC* dc, CPrintInfo* info)
{
    dc->SetMapMode(MM_TWIPS);
    // RunPrintJob sets the count to zero, and every call adds one whatever the route.
    ++m_nLastPages;
    switch (m_printRoute) {
    case PrintRoute::Batch:
        if (m_services.batchPrinter)
            m_services.batchPrinter->OnPrint(dc, info);
        break;
    case PrintRoute::WellData:
        if (CWellDataDO_Mgr* manager = CWellDataDO_Mgr::GetWellDataDO_Mgr())
            manager->PrintBaseWellFile(dc, info);
        break;
    case PrintRoute::Analysis:
        if (m_pPrintAnalysis)
            m_pPrintAnalysis->PrintPage(dc, info);
        break;
    }
}

void CkovView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    switch (m_printRoute) {
    case PrintRoute::Batch:
        if (m_services.batchPrinter)
            m_services.batchPrinter->OnEndPrinting(dc, info);
        break;
    case PrintRoute::WellData: DeletePrintFonts(dc, info); break;
    case PrintRoute::Analysis:
        if (m_pPrintAnalysis)
            CTestAnalysis::EndPrinting(dc, info);
        break;
    }
    // Cleared after the switch, which still tests the pointer. The analysis is only borrowed for
    // the job and is not freed here.
    m_pPrintAnalysis = nullptr;
    m_bBatchPrinting = 0;
}

#include "app/shell/CkovView.h"

#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CMainFrame.h"
#include "app/session/CMode_Mgr.h"
#include "app/shell/SheetRegistry.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

// The six modules with sheets of their own; every other module is of the dynamometer family.
struct ModuleSheets {
    const char* module;
    const char* acquire;
    const char* analyse;
};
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

CkovView::~CkovView()
{
    DestroySheet();
}

BOOL CkovView::Create(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Button); // button face where no sheet covers it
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

int CkovView::SetStep(int step)
{
    CMode_Mgr* modes = m_services.modes;
    if (!modes)
        return 0;
    const int mode = modes->GetMode();
    if (step == modes->GetShownStep(mode))
        return 0;
    modes->SetStep(mode, step);
    BuildSheet();
    return 1;
}

void CkovView::DestroySheet()
{
    if (!m_pSheet)
        return;
    m_pSheet->DestroyWindow();
    m_pSheet.reset();
}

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

int CkovView::BuildSheet()
{
    CMode_Mgr* modes = m_services.modes;
    if (!modes || !GetWidget())
        return 0;
    const int mode = modes->GetMode();
    const int step = modes->GetStep(mode);
    const int page = modes->GetActivePage(mode, step);
    DestroySheet();

    const std::string sheetClass = SheetClassFor(mode, step, m_services.Module());
    if (sheetClass.empty())
        return 0;
    // Module sheets (acquisition and analysis) always open on their first page.
    const bool moduleSheet = (mode == CMode_Mgr::kAcquireMode && step >= 3) ||
                             (mode == CMode_Mgr::kRecallMode && step == 2);
    m_pSheet = SheetRegistry::Make(sheetClass, this, moduleSheet ? 0 : static_cast<UINT>(page));
    if (!m_pSheet)
        return 0;
    if (m_frame)
        m_pSheet->SetHost(SheetHost::For(m_frame->GetSafeHwnd(), *modes));
    m_pSheet->EnableStackedTabs(FALSE);
    if (!m_pSheet->Create(this, WS_CHILD | WS_VISIBLE) || !m_pSheet->GetWidget()) {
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
    if (activate && m_pSheet && m_bFirstActivation) {
        m_pSheet->SetFocus();
        m_bFirstActivation = 0;
    }
}

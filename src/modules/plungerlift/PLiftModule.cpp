/*
 * Ties the plunger-lift module into the program by registering its templates, dialogs, pages and
 * sheets and by leaving callbacks with the frame services, the acquisition manager and the
 * session. The dialogs are reached through hooks, so the code that opens them needs no knowledge
 * of their classes. Callbacks that need CPLiftMgr look it up each time they run instead of
 * capturing it, and so cope with there being none at that moment.
 */
#include "modules/plungerlift/PLiftModule.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/FrameServices.h"
#include "instrument/CDA_Mgr.h"
#include "modules/plungerlift/dialogs/CAnnotateOptionsDlg.h"
#include "modules/plungerlift/dialogs/CGraphOptionsDlg.h"
#include "modules/plungerlift/dialogs/CPLiftCalcAcuVelDlg.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/sheet/CPLiftCycleLimitsPage.h"
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/CPLiftSelectCyclePage.h"
#include "modules/plungerlift/dialogs/CRetrieveDataSetDlg.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/sheet/PLiftReportScreens.h"
#include "modules/plungerlift/selecttest/PLiftSelectTemplates.h"
#include "modules/plungerlift/acquisition/PLiftTemplates.h"

namespace plungerlift {

void InstallDialogs()
{
    // The dialog works on the caller's analysis through a pointer, set before DoModal; the dialog
    // is a local and is gone when the hook returns the result.
    pliftdialogs::Get().graphOptions = [](CWnd* parent, CPLiftTestAnalysis& analysis) {
        CGraphOptionsDlg dialog(parent);
        dialog.m_pAnalysis = &analysis;
        return static_cast<int>(dialog.DoModal());
    };
    pliftdialogs::Get().annotate = [](CWnd* parent, CPLiftTestAnalysis&, const pliftdialogs::AnnotateRequest& request) {
        CAnnotateOptionsDlg dialog(parent);
        // The three switches must be set before DoModal runs the dialog; they are all it gets from
        // the request, and the analysis is not passed on.
        dialog.m_bShowTubing = request.showTubing;
        dialog.m_bShowCasing = request.showCasing;
        dialog.m_bShowAcoustic = request.showAcoustic;
        return static_cast<int>(dialog.DoModal());
    };
    pliftdialogs::Get().gasProperties = [](CWnd* parent, CPLiftTestAnalysis& analysis) {
        CPLiftCalcAcuVelDlg dialog(parent);
        dialog.m_pAnalysis = &analysis;
        return static_cast<int>(dialog.DoModal());
    };
    pliftdialogs::Get().retrieveDataSet = [](CWnd* parent, pliftdialogs::DataSetChoice& choice) {
        CRetrieveDataSetDlg dialog(parent);
        const int result = static_cast<int>(dialog.DoModal());
        // The choice is written on OK alone, so after a cancel the caller's group and file are as
        // they were.
        if (result == IDOK) {
            choice.group = dialog.GetChosenGroup();
            choice.file = dialog.GetChosenFile();
        }
        return result;
    };
    pliftreportscreens::Install();
}

void InstallPages()
{
    CPLiftSelectCyclePage::RegisterPage();
    CPLiftCycleLimitsPage::RegisterPage();
    CPLiftCycleAnalPage::RegisterPage();
    CPLiftGasGravityPage::RegisterPage();
}

// CDA_Mgr and CSession_Mgr are looked up once, while this runs: one that does not exist yet gets
// no hook, so both have to be created earlier.
void RegisterModule(FrameServices& services)
{
    plifttemplates::Register();
    InstallDialogs();
    InstallPages();
    CPLiftModuleAcqSheet::RegisterSheet();
    CPLiftModuleAnalSheet::RegisterSheet();
    pliftselecttemplates::AddPages();
    services.isPlungerLiftAcquiring = [] {
        const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
        // Without a manager the answer is no, and a completed recording does not count as
        // acquiring.
        return manager && manager->GetState() == CPLiftMgr::PLIFT_ACQUIRING;
    };
    services.endPlungerLiftForClose = [](CWnd* frame) {
        // The hook returns nothing, so the result of StopAndSave is dropped on purpose.
        if (CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr())
            (void)manager->StopAndSave(frame);
    };
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetStopConfirm(CPLiftMgr::kBkgndMode, [] {
            CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
            // With no manager there is no recording to ask about, so the stop is allowed at once.
            return !manager || manager->ConfirmStop();
        });
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr()) {
        session->AddCloseAllHook([] {
            if (CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr())
                manager->Reset();
        });
        // Closing or replacing the data set deletes its tests: the manager must not keep one.
        session->AddDataSetClosingHook([](const CDataSet* dataSet) {
            if (CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr())
                manager->ForgetTestOf(dataSet);
        });
    }
}

} // namespace plungerlift

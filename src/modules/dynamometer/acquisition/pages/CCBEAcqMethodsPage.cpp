/*
 * Binds three option buttons to one data object, the well's counterbalance method, and reacts when
 * the choice changes. The static callback leads back to OnMethodChanged, which stops the
 * instrument, reads the choice from the well and hands it to the sheet.
 */
#include "modules/dynamometer/acquisition/pages/CCBEAcqMethodsPage.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExButton.h"
#include "instrument/CDA_Mgr.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "welldata/CWellDataDO_Mgr.h"

// The comma expression runs dynacq::Register() while the base's arguments are evaluated, so it is
// done before the CBase_Page constructor starts.
CCBEAcqMethodsPage::CCBEAcqMethodsPage() : CBase_Page((dynacq::Register(), kTemplate), dynacq::kTabCbeMethods)
{
    m_nHelpContextId = kHelpContext;
}

CCBEAcqMethodsPage::~CCBEAcqMethodsPage()
{
    CControlManager::DeleteControlsOf(this);
}

BOOL CCBEAcqMethodsPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    for (auto [id, text] : {std::pair{int{IDC_TEXT1}, dynacq::kCbeMethod1}, std::pair{int{IDC_TEXT2}, dynacq::kCbeMethod2},
                            std::pair{int{IDC_TEXT3}, dynacq::kCbeMethod3}, std::pair{int{IDC_TEXT4}, dynacq::kCbeMethod4}})
        if (CWnd* item = GetDlgItem(id))
            item->SetWindowText(dynacq::Text(text));
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    CDataObject* method = catalogue ? catalogue->m_pdoCBEMethod : nullptr;
    if (method) {
        // The strings are the stored method numbers: index 0 stands for method 1, index 2 for
        // method 3. A button that cannot be created is skipped and the others still work.
        const char* values[] = {"1", "2", "3"};
        const int ids[] = {IDC_METHOD1, IDC_METHOD2, IDC_METHOD3};
        for (int i = 0; i < 3; ++i) {
            auto* button = dynamic_cast<CExButton*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExButton), method, ids[i], this, 0));
            if (!button)
                continue;
            button->SetButtonValue(values[i], i == 0);
            button->SetCallback(&CCBEAcqMethodsPage::MethodChangedCallback, reinterpret_cast<intptr_t>(this));
        }
    }
    // The fourth method has a description but no bound value, so its button stays disabled.
    if (CWnd* fourth = GetDlgItem(IDC_METHOD4))
        fourth->EnableWindow(FALSE);
    if (method)
        CControlManager::Broadcast(method, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

int CCBEAcqMethodsPage::MethodChangedCallback(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CCBEAcqMethodsPage*>(page)->OnMethodChanged();
    return 1;
}

void CCBEAcqMethodsPage::OnMethodChanged()
{
    auto* sheet = dynamic_cast<CDynBaseAcqSheet*>(GetBaseSheet());
    if (!sheet)
        return;
    // Acquisition and instrument are stopped before SetCbeMethod, so the sheet changes methods
    // with nothing running for the old one.
    sheet->StopAcquisition();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && da->IsConnected())
        da->StopQZ();
    // The callback does not carry the choice, so it is read back from the well. Method 1 stands in
    // when there is no session, no well or no stored method.
    int method = 1;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (const CWellData* well = session ? session->GetWellData() : nullptr) {
        const int stored = well->GetBeamPump().GetCBEMethod();
        if (stored != CDataInfo::kMissingInt)
            method = stored;
    }
    sheet->SetCbeMethod(method);
}

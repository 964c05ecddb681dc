/*
 * Runs the communication settings dialog and checks how a choice of model reaches the acquisition
 * manager. The choice replaces the manager's driver at once, while the dialog is still open. OK
 * then keeps it and writes the settings to the profile, while Cancel brings back the earlier model
 * and writes nothing. Each test starts from Model K3 without a simulator and acts through Run.
 */
#include "../SetupFixture.h"

#include "setup/commcheck/CCommParamsDlg.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/UiScript.h"

#include <functional>

namespace {

class CommParamsDlgTest : public SetupFixture {
protected:
    // Runs the dialog with `inside` acting while it is open; returns its result.
    int Run(std::function<void(CDialog&)> inside)
    {
        UiScript script;
        // Has to be queued before DoModal, which returns only when the dialog is over.
        script.QueueDialog([inside](CDialog& d) { inside(d); });
        CCommParamsDlg dlg;
        return static_cast<int>(dlg.DoModal());
    }
    static CComboBox* Combo(CDialog& d, int id) { return dynamic_cast<CComboBox*>(d.GetDlgItem(id)); }
    static int Check(CDialog& d, int id) { return dynamic_cast<CButton*>(d.GetDlgItem(id))->GetCheck(); }
    static void Choose(CDialog& d, const char* model)
    {
        CComboBox* models = Combo(d, CCommParamsDlg::IDC_MODEL);
        models->SetCurSel(models->FindStringExact(-1, model));
        // SetCurSel sends no notification, so this message is what makes the dialog switch the
        // driver.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCommParamsDlg::IDC_MODEL, CBN_SELCHANGE));
    }
    std::string Profile() const
    {
        std::string text;
        // The result is not checked: when nothing has been saved the text stays empty, which is
        // what the Cancel test looks for.
        files::ReadFile(CProfileFile::DefaultPath(), text);
        return text;
    }
};

TEST_F(CommParamsDlgTest, UsbModelDisablesTheSerialSettings)
{
    UseModel("Model K3", false);
    Run([](CDialog& d) {
        CComboBox* models = Combo(d, CCommParamsDlg::IDC_MODEL);
        // A failed ASSERT leaves only this lambda; the test body goes on after Run.
        ASSERT_EQ(models->GetCount(), 3);
        EXPECT_EQ(models->GetLBText(models->GetCurSel()), "Model K3");
        EXPECT_FALSE(d.GetDlgItem(CCommParamsDlg::IDC_PORT)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CCommParamsDlg::IDC_COMM_GROUP)->IsWindowEnabled());
        EXPECT_EQ(Check(d, CCommParamsDlg::IDC_VECTOR_EXCITATION), 0);
        EXPECT_EQ(Check(d, CCommParamsDlg::IDC_FRAME_CORRECTION), 1);
        SavePicture(d.GetWidget(), "CCommParamsDlg");
    });
}

TEST_F(CommParamsDlgTest, ChoosingASerialModelBuildsItsDriverAndOkSavesIt)
{
    UseModel("Model K3", false);
    const int result = Run([](CDialog& d) {
        Choose(d, "Model K2");
        EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetDriverDescription(), "Model K2 - CommDrvr 4B");
        EXPECT_TRUE(d.GetDlgItem(CCommParamsDlg::IDC_PORT)->IsWindowEnabled());
        CComboBox* ports = Combo(d, CCommParamsDlg::IDC_PORT);
        EXPECT_EQ(ports->GetCurSel(), 0) << "a driver without saved settings uses COM1";
        SavePicture(d.GetWidget(), "CCommParamsDlg-K2");
        // The list counts from 0, so index 2 is COM3 and is saved as CommPort=3.
        ports->SetCurSel(2);
        dynamic_cast<CButton*>(d.GetDlgItem(CCommParamsDlg::IDC_FRAME_CORRECTION))->SetCheck(0);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Fetched only now, because choosing Model K2 replaced the driver that UseModel had set.
    auto* serial = dynamic_cast<CBaseModelKLDrvr*>(m_da->GetDriver());
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->GetCommPort(), 3);
    EXPECT_EQ(m_da->GetUseFrameCorrection(), 0);
    const std::string profile = Profile();
    EXPECT_NE(profile.find("[DAMGR]"), std::string::npos);
    EXPECT_NE(profile.find("DriverName=Model K2"), std::string::npos);
    EXPECT_NE(profile.find("[Model K2]"), std::string::npos);
    EXPECT_NE(profile.find("CommPort=3"), std::string::npos);
}

TEST_F(CommParamsDlgTest, CancelRestoresTheModelAndItsDriver)
{
    UseModel("Model K3", false);
    const int result = Run([](CDialog& d) {
        Choose(d, "Model K1");
        EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetDriverName(), "Model K1");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_da->GetDriverName(), "Model K3");
    // The description comes from the driver, so this shows that the K3 driver is back and not just
    // its name.
    EXPECT_EQ(m_da->GetDriverDescription(), "Model K3 - USBDrvr");
    EXPECT_EQ(Profile(), "") << "Cancel saves nothing";
}

} // namespace

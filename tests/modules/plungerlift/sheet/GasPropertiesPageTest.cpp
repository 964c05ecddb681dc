// The Gas Properties page beyond its methods and echoes: a record without an acoustic trace,
// the gravity taken from an acoustic shot stored in another data set (chosen in the data-set
// dialog behind "Retrieve Data Set...", which asks before a data set a later build wrote),
// and the gravities shown to four decimals.
#include "../ReportScreensFixture.h"
#include "../../../acoustic/ShotFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "model/test/CDataSet.h"
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"
#include "modules/plungerlift/graphs/CPlungerEchoGraph.h"
#include "modules/plungerlift/dialogs/CRetrieveDataSetDlg.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/TextUtil.h"
#include "selection/datasets/CFileAttrib.h"
#include "support/UiTestUtil.h"

#include <QAbstractButton>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

using namespace plifttest;

namespace {

using P = CPLiftGasGravityPage;

class GasPropertiesPage : public ReportScreens {
protected:
    void SetUp() override
    {
        ReportScreens::SetUp();
        plungerlift::InstallPages();
    }
    P* Open(bool acoustic)
    {
        MakeCycle(10, acoustic);
        OpenSheet();
        return ShowPage<P>(4);
    }
    void ChooseMethod(P& page, int id)
    {
        qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetWidget())->click();
    }
    // An acoustic shot of well "Plunger 2" stored beside the plunger well; its file name.
    std::string StoreShot()
    {
        CDataSet dataSet;
        auto record = std::make_unique<CWellData>();
        acoustictest::FillWell(*record);
        CWellData* stored = record.get();
        dataSet.SetWellData(std::move(record));
        auto* shot = new CTest("ACCOUSTIC", "SINGLESHOT");
        shot->SetWellData(stored);
        const CShotGenerator::Params p = acoustictest::DefaultShot();
        acoustictest::AddTrace(*shot, CShotGenerator(p).Generate(), p.sampleRate, false);
        dataSet.AddTest(shot);
        return CDataSet_Mgr().StoreNewDataSet(&dataSet, dir, "MyWells", "Plunger 2");
    }
    // The stored file as a build 30 days newer than this one would have saved it: the saving
    // build is the header's first copy of this build's stamp.
    void SavedByLaterBuild(const std::string& file)
    {
        const std::string path = dir + "MyWells/" + file;
        std::string bytes;
        ASSERT_TRUE(files::ReadFile(path, bytes));
        const double own = GetBuildDateTime().GetValue(), later = own + 30.0;
        const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&own), sizeof own));
        ASSERT_NE(at, std::string::npos);
        std::memcpy(&bytes[at], &later, sizeof later);
        ASSERT_TRUE(files::WriteFileAtomic(path, bytes));
    }
    static int RowOf(CBaseDataSetDlg& dlg, const std::string& file)
    {
        for (int i = 0; i < dlg.GetList().GetItemCount(); ++i)
            if (dlg.GetRowRecord(i) && dlg.GetRowRecord(i)->m_strFileName == file)
                return i;
        return -1;
    }
    static void LeftClick(CBaseDataSetDlg& dlg, int row)
    {
        QTreeWidget* list = dlg.GetList().Tree();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }
    static bool ScanEnded(CBaseDataSetDlg& dlg)
    {
        return uitest::WaitFor([&] { return dlg.IsListReady() && dlg.GetDisplayOrder().size() ==
                                             static_cast<size_t>(dlg.GetFileCount()); }, 15000);
    }
};

} // namespace

TEST_F(GasPropertiesPage, WithoutAnAcousticTraceTheEchoMethodSaysSoAndTheOthersStillWork)
{
    P* page = Open(false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(a->IsCycleDefined());
    ChooseMethod(*page, P::IDC_METHOD_ECHOES);
    ASSERT_EQ(a->m_nSGMethod, 2);
    CWnd* note = page->GetDlgItem(P::IDC_NOTE);
    EXPECT_TRUE(note->IsWindowVisible());
    EXPECT_EQ(note->GetWindowText(), P::kNoAcousticText);
    for (int id : {P::IDC_ADD, P::IDC_ECHO_LIST, P::IDC_FORWARD, P::IDC_VIEW_START, P::IDC_AV_ECHOES})
        EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_FALSE(page->GetGraph()->IsBuilt());
    EXPECT_TRUE(page->GetEchoRows().empty());
    Save(sheet->GetWidget(), "plunger_gas_properties_no_acoustic.png");

    // The entered gas still gives the gravity in use, shown to four decimals.
    a->m_dMethAVGasGravity = 0.6111594;
    ChooseMethod(*page, P::IDC_METHOD_ENTER);
    EXPECT_DOUBLE_EQ(a->m_dGasGravity, 0.6111594);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_RESULT), "0.6112");
    EXPECT_FALSE(note->IsWindowVisible());
}

TEST_F(GasPropertiesPage, RetrieveAsksBeforeALaterBuildsDataSetThenTakesTheChosenShot)
{
    const std::string later = StoreShot();
    const std::string chosen = StoreShot();
    ASSERT_FALSE(later.empty());
    ASSERT_FALSE(chosen.empty());
    SavedByLaterBuild(later);
    P* page = Open(true);
    ASSERT_NE(page, nullptr);
    ChooseMethod(*page, P::IDC_METHOD_RETRIEVE);
    ASSERT_EQ(a->m_nSGMethod, 1);
    ASSERT_TRUE(page->GetDlgItem(P::IDC_RETRIEVE)->IsWindowEnabled());
    const std::string openBefore = session->GetDataSet_Mgr()->GetFileName();

    script.QueueDialog([&](CDialog& d) {
        auto& dlg = dynamic_cast<CRetrieveDataSetDlg&>(d);
        uitest::ShowActive(d.GetWidget());
        EXPECT_EQ(d.GetWidget()->windowTitle().toStdString(), "Open Data Set File");
        ASSERT_TRUE(ScanEnded(dlg));
        dlg.SelectTreeItem("MyWells", "Plunger 2", TRUE);
        ASSERT_TRUE(ScanEnded(dlg));
        // Nothing chosen: told, and the dialog stays.
        dlg.GetList().SetItemState(-1, 0, LVIS_SELECTED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDataSetDlg::IDC_ACTION, BN_CLICKED), 0);
        EXPECT_FALSE(dlg.HasEnded());
        // A data set of a later build: No keeps the dialog open with the row still chosen.
        const int laterRow = RowOf(dlg, later);
        ASSERT_GE(laterRow, 0);
        LeftClick(dlg, laterRow);
        script.QueueAnswer(IDNO);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDataSetDlg::IDC_ACTION, BN_CLICKED), 0);
        EXPECT_FALSE(dlg.HasEnded());
        EXPECT_EQ(dlg.GetList().GetNextItem(-1, LVNI_SELECTED), laterRow);
        EXPECT_EQ(script.BoxTexts().back().rfind("NOTE:\r\nThis DataSet, [ ", 0), 0u);
        EXPECT_EQ(script.Boxes().back().type, UINT{MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2});
        LeftClick(dlg, RowOf(dlg, chosen));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDataSetDlg::IDC_ACTION, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.HasEnded());
        EXPECT_EQ(dlg.GetChosenGroup(), "MyWells");
        EXPECT_EQ(dlg.GetChosenFile(), chosen);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_RETRIEVE, BN_CLICKED), 0);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs().back(), CRetrieveDataSetDlg::IDD);
    EXPECT_EQ(script.BoxTexts().front(), "You do not currently have any files selected.\nSelect a file with your left "
                                         "mouse button to open.\nYou may only select one file to open.");
    EXPECT_EQ(script.Boxes().size(), 2u);  // nothing further: the shot was read
    // The shot's velocity and gravity, the file named, the gravity in use; the session's
    // own data set untouched.
    EXPECT_NEAR(a->m_dPrevAcuAcousticVel, 1180.0, 30.0);
    EXPECT_EQ(a->m_strFileRef, "MyWells/" + chosen);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_FILE), "MyWells/" + chosen);
    EXPECT_DOUBLE_EQ(a->m_dGasGravity, a->m_dPrevAcuGasGravity);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_RESULT), text::Format("%.4f", a->m_dPrevAcuGasGravity));
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), openBefore);
    ASSERT_NE(session->GetDataSet(), nullptr);
    EXPECT_NE(session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT"), nullptr);

    // Cancelled: nothing changes.
    a->m_strFileRef = "kept";
    script.QueueDialog([&](CDialog& d) { d.EndDialog(IDCANCEL); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_RETRIEVE, BN_CLICKED), 0);
    EXPECT_EQ(a->m_strFileRef, "kept");
    EXPECT_EQ(script.Boxes().size(), 2u);
}

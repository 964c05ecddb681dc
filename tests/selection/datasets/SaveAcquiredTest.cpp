// The dialog every acquisition module opens after a recording, over real data-set files.
#include "../SelectionFixture.h"

#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/TextFit.h"
#include "support/UiTestUtil.h"

#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace {

using Outcome = CSaveAcquiredDataSetDlg::Outcome;

// Gives each test a workspace with one well file, its group selected, and a recorded test that is
// in no data set yet. Opening the well file is left to the test, because one case needs a session
// without it. Run drives the modal dialog through the script, and Load checks what reached the
// disk.
class SaveAcquiredTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        // The fixture owns the recording until a save succeeds. A test must then release it,
        // because the data set has become the owner; after a cancel or a failed save it stays
        // here.
        recording = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        recording->SetDescription("Shot 1 casing 112 psi");
    }
    void OpenWellFile()
    {
        session->GetBWF_Mgr()->SetFileName("Hawk 7");
        ASSERT_EQ(session->OpenWellFile(), 1);
    }
    void OpenDataSet(const std::string& name)
    {
        // The file name has to be set first, since OpenDataSet takes no argument and works on the
        // name the manager holds.
        session->GetDataSet_Mgr()->SetFileName(name);
        ASSERT_EQ(session->OpenDataSet(), 1);
    }
    // Runs the dialog on the recording with the script acting in it.
    INT_PTR Run(CTest* test, const std::function<void(CSaveAcquiredDataSetDlg&)>& act,
                CSaveAcquiredDataSetDlg* out = nullptr)
    {
        CSaveAcquiredDataSetDlg local;
        // A caller that wants to ask for the outcome passes its own dialog, which outlives Run;
        // otherwise a local one is enough.
        CSaveAcquiredDataSetDlg& dlg = out ? *out : local;
        dlg.SetModuleKey("ACCOUSTIC");
        dlg.SetTest(test);
        // Queued before DoModal, which does not return until the dialog has closed. Capturing act
        // by reference works for the same reason: Run is still active while the script acts.
        script.QueueDialog([&](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            act(static_cast<CSaveAcquiredDataSetDlg&>(d));
        });
        return dlg.DoModal();
    }
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    std::unique_ptr<CDataSet> Load(const std::string& name)
    {
        // A fresh manager reads the stored file, so the checks see what was written and not the
        // data set the session holds in memory.
        CDataSet_Mgr reader;
        return reader.LoadDataSet(ws, "MyWells", name);
    }

    std::unique_ptr<CTest> recording;
    UiScript script;
};

TEST_F(SaveAcquiredTest, WithoutADataSetSaveStartsTheNextNumberedFileOfTheWell)
{
    OpenWellFile();
    DataSet("MyWells", "Hawk 7", CTime(2024, 3, 1, 9, 30, 0), "Older");  // takes Hawk 7.001
    // Copied out while the dialog is open, because Run's local dialog is gone once it returns.
    std::string target;
    const INT_PTR result = Run(recording.get(), [&](CSaveAcquiredDataSetDlg& d) {
        target = d.GetDlgItemText(CSaveAcquiredDataSetDlg::IDC_TARGET);
        // The whole path and the time, however deep the workspace lies.
        EXPECT_EQ(uitest::CutOffTexts(d.GetWidget()), std::vector<std::string>{});
        EXPECT_EQ(d.GetTestDescription().GetWindowText(), "Shot 1 casing 112 psi");
        EXPECT_GT(d.GetDataSetDescription().GetLimitText(), 80) << "no data set: no limit";
        d.GetTestDescription().SetWindowText("Shot 1 after pump change");
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::string prefix = PathOf("MyWells", "Hawk 7.002") + "  [";
    // The time shown is not known in advance, so only the path is compared, and the rest by
    // length: 8 characters of date, 3 of separator, 5 of time and the closing bracket make 17.
    EXPECT_EQ(target.substr(0, prefix.size()), prefix);
    EXPECT_EQ(target.size(), prefix.size() + 17) << target;  // "mm/dd/yy - HH:MM]"
    CDataSet* ds = session->GetDataSet();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.002");
    // The data set must hold the very object that was recorded, not a copy, and the module's
    // current test must be that object too.
    EXPECT_EQ(ds->FindTestIndex(recording.get()), 0);
    EXPECT_EQ(session->GetTest("ACCOUSTIC"), recording.get());
    recording.release();  // the data set's now
    auto stored = Load("Hawk 7.002");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->GetTestCount(), 1);
    EXPECT_EQ(stored->GetTest(0)->GetDescription(), "Shot 1 after pump change");
}

TEST_F(SaveAcquiredTest, WithADataSetTheTestJoinsItAndItsDescriptionWaitsForTheNextSave)
{
    OpenWellFile();
    const std::string name = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
    OpenDataSet(name);
    const INT_PTR result = Run(recording.get(), [&](CSaveAcquiredDataSetDlg& d) {
        // An open data set shows its own stored time, so here the whole text can be compared.
        EXPECT_EQ(d.GetDlgItemText(CSaveAcquiredDataSetDlg::IDC_TARGET), "Hawk 7.001, 03/05/24 - 10:00");
        CEdit& description = d.GetDataSetDescription();
        EXPECT_EQ(description.GetWindowText(), "Before workover");
        EXPECT_EQ(description.GetLimitText(), 80);
        EXPECT_GT(d.GetTestDescription().GetLimitText(), 80);
        // Goes through the Qt line edit as input would: of the 100 characters only the first 80
        // may stay.
        description.Edit()->setText(QString(100, 'x'));
        EXPECT_EQ(description.GetWindowText().size(), 80u) << "no more than 80 characters typed";
        description.SetWindowText("After workover");
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    recording.release();
    EXPECT_FALSE(files::Exists(PathOf("MyWells", "Hawk 7.002"))) << "no new file";
    // One test was in the file already and the recording is the second.
    EXPECT_EQ(session->GetDataSet()->GetTestCount(), 2);
    auto stored = Load(name);
    ASSERT_NE(stored, nullptr);
    // The file already holds both tests but still has the old description. The new one lives only
    // in the session's data set until SaveDataSet writes it.
    EXPECT_EQ(stored->GetTestCount(), 2);
    EXPECT_EQ(stored->GetDescription(), "Before workover") << "written by the next save, not this one";
    EXPECT_EQ(session->SaveDataSet(), 1);
    EXPECT_EQ(Load(name)->GetDescription(), "After workover");
}

TEST_F(SaveAcquiredTest, CancelAndANullTestSaveNothing)
{
    OpenWellFile();
    int titles = 0;
    // Counts title updates; neither a cancelled dialog nor one without a test may cause any.
    session->SetTitleListener([&] { ++titles; });
    EXPECT_EQ(Run(recording.get(), [&](CSaveAcquiredDataSetDlg& d) {
        d.GetTestDescription().SetWindowText("changed");
        Press(d, IDCANCEL);
    }), IDCANCEL);
    // The edited text must not reach the test unless the dialog is confirmed.
    EXPECT_EQ(recording->GetDescription(), "Shot 1 casing 112 psi");
    CSaveAcquiredDataSetDlg dlg;
    EXPECT_EQ(Run(nullptr, [&](CSaveAcquiredDataSetDlg& d) { Press(d, IDOK); }, &dlg), IDOK);
    // Without a test the dialog still returns IDOK, as after a real save, so only the outcome
    // tells the two apart.
    EXPECT_EQ(dlg.GetOutcome(), Outcome::NoTest);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_FALSE(files::Exists(PathOf("MyWells", "Hawk 7.001")));
    EXPECT_EQ(titles, 0);
}

TEST_F(SaveAcquiredTest, WithoutABaseWellFileTheCallerKeepsTheTest)
{
    CSaveAcquiredDataSetDlg dlg;
    // No well file was opened, so OK ends with kNotSaved. The recording is not released here: it
    // still belongs to the fixture, and neither a data set nor the session may refer to it.
    EXPECT_EQ(Run(recording.get(), [&](CSaveAcquiredDataSetDlg& d) { Press(d, IDOK); }, &dlg),
              CSaveAcquiredDataSetDlg::kNotSaved);
    EXPECT_EQ(dlg.GetOutcome(), Outcome::NotSaved);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetTest("ACCOUSTIC"), nullptr);
    EXPECT_EQ(script.BoxTexts(),
              (std::vector<std::string>{text::Format(CSession_Mgr::kSaveFailedFormat, "the recorded test",
                                                     "no base well file is open")}));
}

TEST_F(SaveAcquiredTest, AFailedWriteGivesTheTestBackAndKeepsTheModulesEarlierTest)
{
    OpenWellFile();
    const std::string name = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
    OpenDataSet(name);
    // The data set's only test is registered as the module's current one, so there is something
    // the failed save could wrongly replace.
    CTest* earlier = session->GetDataSet()->GetTest(0);
    session->SetTest("ACCOUSTIC", earlier);
    // A folder where the file was: the write cannot replace it.
    ASSERT_TRUE(files::Delete(PathOf("MyWells", name)));
    ASSERT_TRUE(files::CreateFolder(PathOf("MyWells", name)));
    EXPECT_EQ(Run(recording.get(), [&](CSaveAcquiredDataSetDlg& d) { Press(d, IDOK); }),
              CSaveAcquiredDataSetDlg::kNotSaved);
    ASSERT_NE(session->GetDataSet(), nullptr);
    // The index -1 and the count of 1 show that the recording was taken out again. If it stayed,
    // the data set and the fixture would both delete it.
    EXPECT_EQ(session->GetDataSet()->FindTestIndex(recording.get()), -1) << "the caller alone owns it";
    EXPECT_EQ(session->GetDataSet()->GetTestCount(), 1);
    EXPECT_EQ(session->GetTest("ACCOUSTIC"), earlier);
    ASSERT_EQ(script.Boxes().size(), 1u) << "the session names the file and the cause";
    EXPECT_NE(script.Boxes()[0].text.find(name), std::string::npos);
}

TEST_F(SaveAcquiredTest, StandsInTheMainWindowsLowerRightCornerInsideTheScreen)
{
    QWidget window;
    CWnd main;
    main.Attach(&window);
    // The part of the screen left free by task bars and the like, which is the limit for the
    // dialog.
    const QRect area = window.screen()->availableGeometry();
    struct Case {
        const char* what;
        QRect frame;
        bool inside;  // the corner lies inside the work area
    };
    // In the first case the window's lower right corner lies on the screen, so the dialog follows
    // the window. In the second it lies 400 and 300 pixels past the work area, so the screen edge
    // decides.
    const Case cases[] = {
        {"a main window on the screen", QRect(area.left() + 40, area.top() + 30, 700, 500), true},
        {"a main window reaching past the screen", area.adjusted(-200, -100, 400, 300), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.setGeometry(c.frame);
        uitest::ShowActive(&window);
        QRect placed, frame;
        CSaveAcquiredDataSetDlg dlg(&main);
        dlg.SetModuleKey("ACCOUSTIC");
        dlg.SetTest(recording.get());
        script.QueueDialog([&](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            // Both frames are read while the dialog is open, and with their borders, since the
            // position is defined by the outer frames.
            placed = d.GetWidget()->frameGeometry();
            frame = window.frameGeometry();
            Press(d, IDCANCEL);
        });
        dlg.DoModal();
        ASSERT_FALSE(placed.isEmpty());
        if (c.inside) {
            // Adds position and width because QRect::right() is one less than that sum. If the
            // window's frame ended at 740, the dialog's would have to end at 720.
            EXPECT_EQ(placed.x() + placed.width(), frame.x() + frame.width() - 20);
            EXPECT_EQ(placed.y() + placed.height(), frame.y() + frame.height() - 20);
        } else {
            // Both sides use right() and bottom(), so the one-pixel difference cancels out and the
            // dialog must touch the edges exactly, without the margin of 20.
            EXPECT_EQ(placed.right(), area.right());
            EXPECT_EQ(placed.bottom(), area.bottom());
        }
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height();
    }
    window.hide();
}

TEST_F(SaveAcquiredTest, RendersForAPerson)
{
    OpenWellFile();
    OpenDataSet(DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Fluid level before workover"));
    const std::string dir = testsupport::FreshDir("wellfiles_save");
    Run(recording.get(), [&](CSaveAcquiredDataSetDlg& d) {
        // Grabbed inside the script, while the dialog is showing. The same picture is checked for
        // faults and then saved for viewing.
        const QImage image = d.GetWidget()->grab().toImage();
        EXPECT_GT(image.width(), 400);
        EXPECT_THAT(uitest::PictureFaults(d.GetWidget(), image), testing::IsEmpty());
        EXPECT_TRUE(image.save(QString::fromStdString(dir + "/wellfiles_save.png")));
    });
}

} // namespace

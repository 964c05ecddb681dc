// The well record of an open data set written back as a base well file, and the new-group
// dialog it shares with the well-file dialogs.
#include "../SelectionFixture.h"

#include "selection/wellfile/CExportDataSetBWFDlg.h"
#include "selection/wellfile/CNewGroupDlg.h"
#include "selection/wellfile/WellFileTexts.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandRegistry.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/UiTestUtil.h"

#include <QImage>
#include <QLineEdit>

#include <filesystem>

namespace {

using Dlg = CExportDataSetBWFDlg;

// Runs the export dialog and its nested new-group dialog without a person, against a workspace
// with the groups MyWells and North Field. SetUp leaves one data set of MyWells open in recall
// mode. Tests that open a dialog queue their handlers and box answers before the call that opens
// it, because that call is modal and the handlers run inside it. Results are then checked through
// captured locals, the boxes the script recorded and the files on disk.
class ExportWellFileTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        wellfiletexts::Register();
        WellFile("MyWells", "Hawk 7");
        ASSERT_TRUE(files::CreateFolder(Folder("North Field")));
        // The 13.9 is the atmospheric pressure in the data set's own record. The overwrite test
        // looks for it to tell that record from the one already in the well file.
        name = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover", {{"ACCOUSTIC", "SINGLESHOT"}},
                       13.9);
        profile = CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini");
        profile->SetExtraWarnings(0);
        session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        session->GetDataSet_Mgr()->SetFileName(name);
        // OpenDataSet takes no arguments: the group and file name set just above tell the session
        // what to open, so they have to come first.
        ASSERT_EQ(session->OpenDataSet(), 1);
    }
    void TearDown() override
    {
        CProfileMgr::DeleteProfileMgr();
        WorkspaceFixture::TearDown();
    }
    // Queues the handler and returns; act runs later, once the dialog is up. The cast relies on
    // the next dialog opened being the export dialog, and locals captured by reference must still
    // be alive then.
    void Act(const std::function<void(Dlg&)>& act)
    {
        script.QueueDialog([act](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            act(static_cast<Dlg&>(d));
        });
    }
    // SendMessage returns after the button's handler has run, so a test can look at HasEnded or at
    // the fields on the next line.
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Works on the Qt line edit itself, as an edit at the cursor, so code listening for text
    // changes sees it. The old text is cleared first, and the cursor ends up behind the new text.
    static void Type(CEdit& edit, const std::string& text)
    {
        edit.Edit()->clear();
        edit.Edit()->insert(QString::fromStdString(text));
    }
    static std::vector<std::string> Groups(Dlg& d)
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.GetGroupCombo().GetCount(); ++i)
            out.push_back(d.GetGroupCombo().GetLBText(i));
        // Sorted so that comparisons do not depend on the order in which the combo lists the
        // groups.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string name;
    CProfileMgr* profile = nullptr;
    UiScript script;
};

TEST_F(ExportWellFileTest, TheProposedNameAsksToOverwriteAndNoKeepsTheDialog)
{
    bool stayed = false;
    Act([&](Dlg& d) {
        EXPECT_EQ(d.GetNameEdit().GetWindowText(), "Hawk 7");
        EXPECT_EQ(d.GetNameEdit().GetLimitText(), 30);
        EXPECT_EQ(d.GetGroupCombo().GetLBText(d.GetGroupCombo().GetCurSel()), "MyWells");
        EXPECT_EQ(Groups(d), (std::vector<std::string>{"MyWells", "North Field"}));
        Press(d, IDOK);  // answered No
        stayed = !d.HasEnded();
        EXPECT_EQ(d.GetNameEdit().GetWindowText(), "Hawk 7");
        Press(d, IDOK);  // answered Yes
    });
    // Answers are used in the order queued: the first OK gets No and leaves the dialog open, the
    // second gets Yes and lets the export go on.
    script.QueueAnswer(IDNO);
    script.QueueAnswer(IDYES);
    Dlg::ExportWellFile();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0].text, "Hawk 7 already exists.\n\nDo you want to overwrite this file?");
    EXPECT_EQ(script.Boxes()[0].type, UINT{MB_YESNO});
    CBWF_Mgr reader;
    auto written = reader.LoadWellData(ws, "MyWells", "Hawk 7");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->m_dAtmosphericPressure, 13.9) << "the data set's record, not the old file's";
}

TEST_F(ExportWellFileTest, TheFileWrittenHoldsTheDataSetsRecordAndItsEditsStillWaitForTheDataSet)
{
    CWellData* record = session->GetWellData();
    ASSERT_NE(record, nullptr);
    record->m_dAtmosphericPressure = 12.5;
    record->SetModified(1);
    Act([&](Dlg& d) {
        Type(d.GetNameEdit(), "Hawk 7 copy");
        d.GetGroupCombo().SetCurSel(d.GetGroupCombo().FindStringExact(-1, "North Field"));
        // Setting the selection from code sends no notification, as in Win32, so the change is
        // announced by hand for the dialog to take over the new target group.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_GROUP, CBN_SELCHANGE), 0);
        Press(d, IDOK);
    });
    Dlg::ExportWellFile();
    EXPECT_TRUE(script.Boxes().empty());
    CBWF_Mgr writer;
    // The expected bytes come from storing the same edited record directly under another name.
    // Comparing whole files then covers every field without listing them.
    ASSERT_EQ(writer.StoreWellData(record, ws, "MyWells", "reference"), 1);
    EXPECT_EQ(Bytes(PathOf("North Field", "Hawk 7 copy.bwf")), Bytes(PathOf("MyWells", "reference.bwf")));
    record->SetModified(1);
    // The data set is still the open one, and still asks to be saved.
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), name);
    // Exporting into North Field does not make it the current group.
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "MyWells");
}

TEST_F(ExportWellFileTest, NamesAreCheckedBeforeTheDialogCloses)
{
    struct Case {
        const char* typed;
        const char* group;   // target group; empty: none chosen
        std::vector<std::string> boxes;
        bool closes;
        const char* result;
    };
    const std::string forbidden = StringTable::Load(wellfiletexts::IDS_FORBIDDEN_CHARS);
    EXPECT_EQ(forbidden, "A name may not have the following characters\n/ \\ : * ? \\\" < > |");
    // Blanks alone count as no name, while blanks around a name are trimmed: " Hawk 8 " gives
    // "Hawk 8". The first four cases each expect one box and a dialog that stays open.
    const Case cases[] = {
        {"  ", "MyWells", {StringTable::Load(wellfiletexts::IDS_NO_WELL_NAME)}, false, ""},
        {"Hawk/8", "MyWells", {forbidden}, false, ""},
        {"Hawk|8", "MyWells", {forbidden}, false, ""},
        {"Hawk 8", "", {StringTable::Load(wellfiletexts::IDS_NO_TARGET_GROUP)}, false, ""},
        {" Hawk 8 ", "MyWells", {}, true, "Hawk 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A script for each case keeps its boxes apart from those of the cases before.
        UiScript run;
        bool closed = false;
        run.QueueDialog([&](CDialog& dlg) {
            auto& d = static_cast<Dlg&>(dlg);
            d.GetNameEdit().SetWindowText(c.typed);
            if (!*c.group) {
                // No group current and none chosen.
                d.GetGroupCombo().SetCurSel(-1);
            }
            Press(d, IDOK);
            closed = d.HasEnded();
        });
        // Has to happen before the dialog is built and run, so that there is no current group for
        // it to fall back on.
        if (!*c.group)
            session->GetWS_Mgr()->SetGroup("");
        Dlg dlg;
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(run.BoxTexts(), c.boxes);
        EXPECT_EQ(closed, c.closes);
        if (c.closes) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dlg.GetWellName(), c.result);
        }
        // Puts the group back for the next case, which may need MyWells as its current group.
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    }
}

TEST_F(ExportWellFileTest, AnExtensionIsCutWhileTypedWithTheNoteOnlyUnderExtraWarnings)
{
    for (const int warnings : {0, 1}) {
        profile->SetExtraWarnings(warnings);
        UiScript run;
        std::string shown;
        run.QueueDialog([&](CDialog& dlg) {
            auto& d = static_cast<Dlg&>(dlg);
            Type(d.GetNameEdit(), "Osprey 2.bwf");
            shown = d.GetNameEdit().GetWindowText();
            int start = 0, end = 0;
            d.GetNameEdit().GetSel(start, end);
            // The cursor sits behind the remaining text, "Osprey 2" being 8 characters long, so
            // typing can carry on there after the cut.
            EXPECT_EQ(start, 8);
            Press(d, IDOK);
        });
        Dlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, "Osprey 2");
        EXPECT_EQ(dlg.GetWellName(), "Osprey 2");
        // The setting doubles as the expected number of boxes: none at 0, one at 1. The extension
        // is cut in both runs.
        EXPECT_EQ(run.BoxTexts().size(), static_cast<size_t>(warnings));
        if (warnings) {
            EXPECT_EQ(run.BoxTexts()[0], StringTable::Load(wellfiletexts::IDS_NO_EXTENSION));
        }
    }
}

TEST_F(ExportWellFileTest, AFailedWriteNamesTheFileAndTheCause)
{
    // A folder bearing the file's name makes the write fail whatever rights the test runs with,
    // which removing write permission would not do for root.
    ASSERT_TRUE(files::CreateFolder(PathOf("North Field", "Blocked.bwf")));
    Act([&](Dlg& d) {
        Type(d.GetNameEdit(), "Blocked");
        d.GetGroupCombo().SetCurSel(d.GetGroupCombo().FindStringExact(-1, "North Field"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_GROUP, CBN_SELCHANGE), 0);
        Press(d, IDOK);
    });
    script.QueueAnswer(IDYES);  // it "exists"
    Dlg::ExportWellFile();
    ASSERT_EQ(script.Boxes().size(), 2u);
    // With a start position of 0, rfind matches at the beginning or not at all, so this is a
    // prefix check.
    EXPECT_EQ(script.Boxes()[1].text.rfind("Unable to write Blocked.bwf: ", 0), 0u) << script.Boxes()[1].text;
    // Being longer than the prefix and a full stop shows that some cause is given, without tying
    // the test to the system's wording.
    EXPECT_GT(script.Boxes()[1].text.size(), std::string("Unable to write Blocked.bwf: .").size());
}

TEST_F(ExportWellFileTest, TheCommandNeedsRecallModeAGroupAndADataSet)
{
    CExportDataSetBWFDlg::RegisterCommand();
    EXPECT_TRUE(CommandRegistry::IsEnabled(CMainFrame::ID_EXPORT_WELL_FILE));
    // Each condition is broken on its own and restored before the next, so a disabled command can
    // be put down to that one condition. Closing the data set comes last because it is not undone.
    session->GetMode_Mgr()->SetDisabledSteps(CMode_Mgr::kExportBatchBit);
    EXPECT_FALSE(CommandRegistry::IsEnabled(CMainFrame::ID_EXPORT_WELL_FILE));
    session->GetMode_Mgr()->SetDisabledSteps(0);
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kAcquireMode);
    EXPECT_FALSE(CommandRegistry::IsEnabled(CMainFrame::ID_EXPORT_WELL_FILE));
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);
    ASSERT_EQ(session->CloseDataSet(), 1);
    EXPECT_FALSE(CommandRegistry::IsEnabled(CMainFrame::ID_EXPORT_WELL_FILE));
    // Called directly, past the registry's enabled check, to show that the function itself opens
    // no dialog without a data set.
    Dlg::ExportWellFile();
    EXPECT_TRUE(script.Dialogs().empty()) << "nothing to export";
    // The registration is not part of the fixture, so it is taken out here to keep it from
    // reaching later tests.
    CommandRegistry::Remove(CMainFrame::ID_EXPORT_WELL_FILE);
}

TEST_F(ExportWellFileTest, NewGroupChecksTheNameCreatesTheFolderAndLeavesTheCurrentFolder)
{
    const std::string before = std::filesystem::current_path().string();
    Write(ws + "Loose", "a file, not a group");
    struct Step {
        const char* typed;
        std::string box;  // empty: accepted
    };
    // All four names go into the same open dialog. The accepted one must be last, since it ends
    // the dialog.
    const std::vector<Step> steps = {
        {"", StringTable::Load(wellfiletexts::IDS_NO_GROUP_NAME)},
        {"West/Field", StringTable::Load(wellfiletexts::IDS_FORBIDDEN_CHARS)},
        {"North Field", "ERROR:\nGroup Name 'North Field' already exists.\nPlease, use another name."},
        {"Loose", ""},
    };
    int limit = 0;
    Act([&](Dlg& d) {
        // Queued from inside the running export dialog, just before the button press that opens
        // the nested one.
        script.QueueDialog([&](CDialog& g) {
            auto& dlg = static_cast<CNewGroupDlg&>(g);
            limit = dlg.GetNameEdit().GetLimitText();
            EXPECT_EQ(dlg.GetDlgItemText(CNewGroupDlg::IDC_WORKSPACE), ws);
            for (const Step& s : steps) {
                Type(dlg.GetNameEdit(), s.typed);
                EXPECT_EQ(dlg.GetGroupName(), s.typed);
                Press(dlg, IDOK);
                EXPECT_EQ(dlg.HasEnded(), s.box.empty()) << s.typed;
            }
        });
        // The dialog lets a file's name through; the folder cannot be made over it.
        Press(d, Dlg::IDC_NEW_GROUP);
        // When the folder cannot be made, the earlier target group stays chosen.
        EXPECT_EQ(d.GetTargetGroup(), "MyWells");
        script.QueueDialog([&](CDialog& g) {
            Type(static_cast<CNewGroupDlg&>(g).GetNameEdit(), "South Lease");
            Press(g, IDOK);
        });
        Press(d, Dlg::IDC_NEW_GROUP);
        EXPECT_EQ(d.GetTargetGroup(), "South Lease");
        EXPECT_EQ(d.GetGroupCombo().GetLBText(d.GetGroupCombo().GetCurSel()), "South Lease");
        EXPECT_EQ(Groups(d), (std::vector<std::string>{"MyWells", "North Field", "South Lease"}));
    });
    Dlg dlg;
    dlg.DoModal();
    EXPECT_EQ(limit, 20);
    // Three boxes come from the refused names, and the fourth from the failed attempt to create a
    // folder over the file Loose.
    ASSERT_EQ(script.Boxes().size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(script.Boxes()[i].text, steps[i].box);
    EXPECT_EQ(script.Boxes()[3].caption, "Error");
    EXPECT_EQ(script.Boxes()[3].type, UINT{MB_OK | MB_ICONINFORMATION});
    EXPECT_EQ(script.Boxes()[3].text, std::make_error_code(std::errc::file_exists).message());
    EXPECT_TRUE(files::IsFolder(Folder("South Lease")));
    EXPECT_TRUE(files::Exists(ws + "Loose"));
    // Creating a group must not change the process's working folder, which relative paths
    // elsewhere depend on.
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST_F(ExportWellFileTest, DialogsRenderForAPerson)
{
    const std::string dir = testsupport::FreshDir("wellfiles_export");
    auto save = [&](CDialog& d, const char* file) {
        EXPECT_GT(d.GetWidget()->width(), 300);
        EXPECT_THAT(uitest::SavePicture(d.GetWidget(), dir + "/" + file), testing::IsEmpty()) << file;
    };
    Act([&](Dlg& d) {
        save(d, "wellfiles_export.png");
        script.QueueDialog([&](CDialog& g) {
            // Act does this for the export dialog; the nested dialog is queued directly and has to
            // be shown here before its picture is taken.
            uitest::ShowActive(g.GetWidget());
            Type(static_cast<CNewGroupDlg&>(g).GetNameEdit(), "South Lease");
            save(g, "wellfiles_newgroup.png");
        });
        Press(d, Dlg::IDC_NEW_GROUP);
    });
    Dlg dlg;
    dlg.SetWellName("Hawk 7");
    dlg.DoModal();
}

} // namespace

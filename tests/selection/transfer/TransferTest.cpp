// Copying and zipping a well's files from the open dialog into a folder the operator chooses.
#include "../SelectionFixture.h"
#include "../ZipReader.h"

#include "selection/datasets/CFileAttribArray.h"
#include "selection/datasets/CLoadingDlg.h"
#include "selection/datasets/COpenDataSetDlg.h"
#include "selection/transfer/CXFerDlg.h"
#include "selection/transfer/CXFerSelectDlg.h"

#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/UiTestUtil.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds a workspace whose group "MyWells" holds one well, "Hawk 7", with two data sets, and an
// empty folder "Outbox" beside the group. Tests answer the dialogs in advance through script and
// then compare what arrives in target, byte for byte, with the files in the group folder.
class TransferTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        // The order of the two calls matters: the first data set becomes Hawk 7.001 and the second
        // Hawk 7.002, the names that the tests use.
        DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
        DataSet("MyWells", "Hawk 7", CTime(2024, 3, 9, 16, 45, 12), "After workover");
        target = ws + "Outbox";
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // target folder.
        ASSERT_TRUE(files::CreateFolder(target));
    }
    std::string group() const { return Folder("MyWells"); }

    // Archive entries are compared with this list index by index, so its order is part of what is
    // checked: data files first, the well file last.
    const std::vector<std::string> names{"Hawk 7.001", "Hawk 7.002", "Hawk 7.bwf"};
    std::string target;
    UiScript script;
};

TEST_F(TransferTest, ZipAndSaveWritesOneArchiveOfBareNames)
{
    // The answer has to be queued before the call, because the folder dialog is opened and
    // answered inside ZipAndSaveFiles.
    script.QueueFolder(target);
    COpenDataSetDlg dlg;
    dlg.ZipAndSaveFiles(group(), names);
    // The operator is told what was written where.
    EXPECT_EQ(script.BoxTexts(),
              std::vector<std::string>{"The zip archive was saved:\n" + path::Join(target, "Hawk 7.zip")});
    const auto entries = ziptest::ReadBack(path::Join(target, "Hawk 7.zip"));
    // Stops the test on a wrong count, since the loop below indexes the entries up to 2.
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The entry is the bare file name, without the group folder that was passed in with it.
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].bytes, Bytes(PathOf("MyWells", names[i])));
    }
    // The last extension is replaced by .zip, and a name without an extension gets .zip added:
    // "Hawk 7.bwf" gives "Hawk 7.zip" and "Hawk" gives "Hawk.zip".
    EXPECT_EQ(COpenDataSetDlg::ArchiveNameOf("Hawk 7.bwf"), "Hawk 7.zip");
    EXPECT_EQ(COpenDataSetDlg::ArchiveNameOf("Hawk"), "Hawk.zip");
}

TEST_F(TransferTest, SaveCopiesReplacesAndNamesWhatFailed)
{
    // The old content differs from the source, so the byte comparison below passes only if the
    // existing file was really replaced.
    Write(path::Join(target, "Hawk 7.001"), "old copy");
    script.QueueFolder(target);
    COpenDataSetDlg dlg;
    // The file that does not exist stands in the middle of the list. One box names it, and Hawk
    // 7.bwf after it must still be copied, so a failure does not end the loop.
    dlg.SaveFiles(group(), {"Hawk 7.001", "Hawk 7.009", "Hawk 7.bwf"});
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"Failed to save file: Hawk 7.009"});
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.001")), Bytes(PathOf("MyWells", "Hawk 7.001")));
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.bwf")), Bytes(PathOf("MyWells", "Hawk 7.bwf")));
}

TEST_F(TransferTest, NothingIsWrittenOnACancelledChoiceOrIntoTheFilesOwnFolder)
{
    // The content is kept from before any call, because a file copied onto itself could be cut to
    // nothing and would then still equal itself when read twice afterwards.
    const std::string before = Bytes(PathOf("MyWells", "Hawk 7.001"));
    COpenDataSetDlg dlg;
    // std::nullopt plays the operator cancelling the folder dialog. Each call opens its own
    // dialog, so each needs its own answer.
    script.QueueFolder(std::nullopt);
    dlg.ZipAndSaveFiles(group(), names);
    script.QueueFolder(std::nullopt);
    dlg.SaveFiles(group(), names);
    EXPECT_TRUE(files::ListFiles(target, "*").empty());
    // The group folder spelled another way: the files are already there and stay whole.
    for (const std::string& spelling : {group(), group() + "/", group() + "/./", ws + "Outbox/../MyWells"}) {
        // Every spelling leads to the group folder although the strings differ, so comparing the
        // paths as text would not be enough. The last one goes through Outbox, which SetUp has
        // created.
        script.QueueFolder(spelling);
        dlg.SaveFiles(group(), names);
        EXPECT_EQ(Bytes(PathOf("MyWells", "Hawk 7.001")), before) << spelling;
    }
    // Neither a cancelled choice nor the files' own folder counts as a failure, so no box may have
    // been shown in the whole test.
    EXPECT_TRUE(script.Boxes().empty());
}

// A stand-in for the desktop's mail program: it writes its arguments, one a line, and
// whether each attached file could be read then, and exits with the status in "status".
class MailTest : public TransferTest {
protected:
    // The base SetUp comes first because the runtime folder, the mail script and its status file
    // are all placed under ws.
    void SetUp() override
    {
        TransferTest::SetUp();
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // The value is copied at once, since the pointer from getenv may no longer be valid after
        // setenv. An optional keeps "not set" apart from "set to an empty string", which TearDown
        // needs to know.
        savedRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        // With the runtime folder under ws, MailFolders counts only folders made during this test
        // and not those of a real session.
        runtime = ws + "run";
        ASSERT_TRUE(files::CreateFolder(runtime));
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        mailer = ws + "mailer";
        // The script finds its folder from $0, so the working directory does not matter. It
        // empties mail.args at each start, so the file describes the latest run only, and
        // "readable" follows an argument only if that argument names a readable file at that
        // moment.
        Write(mailer, "#!/bin/sh\n"
                      "here=$(dirname \"$0\")\n"
                      ": > \"$here/mail.args\"\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/mail.args\";"
                      " [ -r \"$a\" ] && echo readable >> \"$here/mail.args\"; done\n"
                      "exit $(cat \"$here/status\")\n");
        // Write gives only the content; the script also needs the execute permission to be started
        // as a program.
        std::filesystem::permissions(mailer, std::filesystem::perms::owner_all);
        SetStatus(0);
        dlg.SetMailProgram(mailer);
    }
    // The environment belongs to the whole process, so it is put back before the base class clears
    // up; otherwise later tests would look for a folder of this workspace.
    void TearDown() override
    {
        if (savedRuntime)
            ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        TransferTest::TearDown();
    }
    // The script reads this file when it exits, so a new status holds for every later start until
    // it is set again.
    void SetStatus(int status) { Write(ws + "status", std::to_string(status) + "\n"); }
    std::vector<std::string> Recorded() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Bytes(ws + "mail.args"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Gives bare folder names; a caller that needs a path joins them to runtime.
    std::vector<std::string> MailFolders() const { return files::ListFolders(runtime, "brindlemark-mail-*"); }

    std::optional<std::string> savedRuntime;
    std::string runtime;
    std::string mailer;
    COpenDataSetDlg dlg;
};

TEST_F(MailTest, EmailFilesAttachesEachFileByItsFullPath)
{
    // Each file becomes a pair of arguments, "--attach" and the full path. The script adds
    // "readable" after the path, which shows that the file was there when the program ran.
    dlg.EmailFiles(group(), {"Hawk 7.001", "Hawk 7.bwf"});
    EXPECT_TRUE(script.Boxes().empty());
    const std::vector<std::string> expected{"--attach", PathOf("MyWells", "Hawk 7.001"), "readable",
                                            "--attach", PathOf("MyWells", "Hawk 7.bwf"), "readable"};
    EXPECT_EQ(Recorded(), expected);
    // Nothing to send starts nothing.
    std::filesystem::remove(ws + "mail.args");
    // The record of the first call is removed beforehand, so if mail.args exists afterwards the
    // program must have been started for the empty list.
    dlg.EmailFiles(group(), {});
    EXPECT_FALSE(files::Exists(ws + "mail.args"));
}

TEST_F(MailTest, EachFailureIsOneBoxWithItsText)
{
    const std::string notSent = "One or more unspecified errors occurred. No message was sent.";
    const std::string notFound = "The specified attachment was not found. No message was sent.";
    const std::string notOpened = "The specified attachment could not be opened. No message was sent.";
    // status is what the mail program exits with. Status 2 gives the text for a missing
    // attachment, 5 the one for an attachment that cannot be opened, and 1 and 4 both give the
    // general text.
    struct Case {
        int status;
        std::string name;
        std::string text;   // empty: no box
    } cases[] = {
        {0, "Hawk 7.001", ""},
        {1, "Hawk 7.001", notSent},
        {2, "Hawk 7.001", notFound},
        {4, "Hawk 7.001", notSent},
        {5, "Hawk 7.001", notOpened},
        {0, "Hawk 7.077", notFound},   // missing: the mail program is never started
        {0, ".", notOpened},           // the group folder itself is no file to attach
    };
    // The texts shown since the count of boxes was `from`.
    const auto shownSince = [&](size_t from) {
        // The script keeps the boxes of the whole test, so one case is judged by the tail of the
        // list. With 2 boxes before the call and 3 after it, only the element at index 2 is
        // returned.
        const std::vector<std::string> all = script.BoxTexts();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    };
    for (const Case& c : cases) {
        SetStatus(c.status);
        const size_t before = script.Boxes().size();
        // In the last two cases the status is 0, so the expected box can only come from a check of
        // the file itself and not from the exit status.
        dlg.EmailFiles(group(), {c.name});
        const std::vector<std::string> expected =
            c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text};
        EXPECT_EQ(shownSince(before), expected) << c.status << " " << c.name;
    }
    const size_t before = script.Boxes().size();
    // This comes after the table because the path stays set in dlg: every later call would fail to
    // start the program.
    dlg.SetMailProgram(ws + "no-such-mailer");
    dlg.EmailFiles(group(), {"Hawk 7.001"});
    EXPECT_EQ(shownSince(before),
              std::vector<std::string>{"Unable to send: failed to load " + ws + "no-such-mailer"});
}

TEST_F(MailTest, ZippedMailOutlivesTheCallInAPrivateFolderUntilTheEnd)
{
    dlg.ZipAndEmailFiles(group(), names);
    EXPECT_TRUE(script.Boxes().empty());
    const auto folders = MailFolders();
    // Guards front() below, and shows that one call makes exactly one folder.
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = path::Join(runtime, folders.front());
    // The mask drops any bits beyond the permission bits. What remains must be exactly read, write
    // and execute for the owner, with nothing for group or others.
    EXPECT_EQ((std::filesystem::status(folder).permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_all);
    const std::string archive = path::Join(folder, "Hawk 7.zip");
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"--attach", archive, "readable"}));
    // The archive is read after the call has returned, because a mail program may open its
    // attachment later than it reports success.
    const auto entries = ziptest::ReadBack(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "Hawk 7.bwf");

    // A refused hand-over leaves nothing behind; the program's end takes the kept folder.
    SetStatus(4);
    // Status 4 makes the script report failure, so the folder made for this second archive must be
    // gone. The count stays at 1, for the folder of the first, accepted mail.
    dlg.ZipAndEmailFiles(group(), {"Hawk 7.002"});
    EXPECT_EQ(MailFolders().size(), 1u);
    // The call needs no dialog object: the folders belong to the process rather than to the dialog
    // that made them.
    COpenDataSetDlg::RemoveMailFolders();
    EXPECT_TRUE(MailFolders().empty());
}

// An instance that ended without its end (killed) leaves its folder: the next one takes it
// away, but never the folder of an instance still running.
TEST_F(MailTest, FoldersOfEndedInstancesGoAndThoseOfRunningOnesStay)
{
    // A child that exits at once yields a process id that really was in use and is now free. _exit
    // leaves without running the exit handlers inherited from the test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Without waiting, the child would remain as a zombie and its id would still count as an
    // existing process.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string ended = path::Join(runtime, "brindlemark-mail-" + std::to_string(child) + "-a1b2c3");
    // The parent of the test process stands for an instance still running; its id is in the same
    // place in the folder name as the ended child's.
    const std::string running = path::Join(runtime, "brindlemark-mail-" + std::to_string(::getppid()) + "-d4e5f6");
    for (const std::string& folder : {ended, running}) {
        ASSERT_TRUE(files::CreateFolder(folder));
        // Both folders get a file, so the removal has to deal with a folder that is not empty.
        Write(path::Join(folder, "Hawk 7.zip"), "PK");
    }
    COpenDataSetDlg::RemoveMailFolders();
    EXPECT_FALSE(files::Exists(ended));
    EXPECT_TRUE(files::Exists(running));
}

TEST(XFerDlgTest, OkGivesTheCheckedActionAndSaveIsFirstChecked)
{
    // Sends the message a button sends when clicked, so the dialog's own command handling runs
    // without a mouse.
    const auto press = [](CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    UiScript script;
    {
        CXFerDlg dlg;
        // The function runs inside DoModal, while the dialog is open, so it has to be queued
        // before that call.
        script.QueueDialog([&](CDialog& d) {
            EXPECT_EQ(d.GetCheckedRadioButton(CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_EMAIL), CXFerDlg::IDC_SAVE);
            EXPECT_EQ(d.GetWindowText(), "Transfer");
            press(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // The action is the position of the button in the group: 0 for save, 1 for zip and save, 2 for
    // email, 3 for zip and email.
    const std::pair<int, int> choices[] = {{CXFerDlg::IDC_SAVE, 0}, {CXFerDlg::IDC_ZIP_SAVE, 1},
                                           {CXFerDlg::IDC_EMAIL, 2}, {CXFerDlg::IDC_ZIP_EMAIL, 3}};
    for (const auto& [button, action] : choices) {
        // A new dialog for each choice, so that no button checked in the round before can
        // influence the result.
        CXFerDlg dlg;
        // A lambda in C++17 cannot capture a structured binding directly, so button is copied into
        // a capture of the same name.
        script.QueueDialog([&, button = button](CDialog& d) {
            d.CheckRadioButton(CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_EMAIL, button);
            press(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // The action is read after DoModal has returned, so the dialog has to keep it beyond the
        // life of its window.
        EXPECT_EQ(dlg.GetAction(), action) << button;
    }
}

// The open dialog over the well's files: rows chosen in the list, and the tree's popup.
class OpenDialogTransferTest : public TransferTest {
protected:
    // Adds a third data set to Hawk 7, which makes three rows, and a second well in the same
    // group, so that tests can switch the list away from Hawk 7 and back.
    void SetUp() override
    {
        TransferTest::SetUp();
        third = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 12, 8, 30, 0), "Pump change");
        DataSet("MyWells", "Kestrel 1", CTime(2024, 4, 1, 9, 0, 0), "First test");
        ASSERT_TRUE(files::CreateFolder(Folder("Empty Lease")));
        // The name contains ".bwf" but does not end in it, and the folder made next is named like
        // a well without being a file.
        Write(PathOf("Empty Lease", "Plover 4.bwf.old"), "not a well file");
        ASSERT_TRUE(files::CreateFolder(Folder("Empty Lease/Plover 4")));
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    }
    // Sets a file's modification time to a local time.
    static void Touch(const std::string& file, int day, int hour, int minute, int second)
    {
        // std::tm counts years from 1900 and months from 0, so 2 is March. With tm_isdst at -1,
        // mktime works out for itself whether summer time applies on that day.
        std::tm local{};
        local.tm_year = 2024 - 1900;
        local.tm_mon = 2;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        // utimes takes two times, for access and for modification; both are set to the same whole
        // second.
        const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(::utimes(file.c_str(), times), 0);
    }
    // The list counts as finished only when it says it is ready and its display order has as many
    // entries as there are files. Rows must not be counted or clicked before that.
    static bool ScanEnded(CBaseDataSetDlg& dlg)
    {
        return uitest::WaitFor([&] { return dlg.IsListReady() && dlg.GetDisplayOrder().size() ==
                                             static_cast<size_t>(dlg.GetFileCount()); }, 15000);
    }
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // The item's rectangle is in the coordinates of the viewport, so the click goes to the
    // viewport and not to the tree widget. The row has to exist and be in view.
    static void ClickRow(CBaseDataSetDlg& dlg, int row, Qt::MouseButton button, Qt::KeyboardModifiers keys = {})
    {
        QTreeWidget* list = dlg.GetList().Tree();
        QTest::mouseClick(list->viewport(), button, keys, list->visualItemRect(list->topLevelItem(row)).center());
    }
    static void RightClickItem(CBaseDataSetDlg& dlg, const std::string& text)
    {
        QTreeWidget* tree = dlg.GetTree().Tree();
        const auto found = tree->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
        // The recursive search must find exactly one item; with none or several, the helper
        // returns without clicking.
        ASSERT_EQ(found.size(), 1) << text;
        // An item outside the visible part has no usable rectangle there, so it is brought into
        // view before the click point is computed.
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(found.front()).center());
    }
    // Runs the open dialog on the well with the act in it once the well's scan has ended.
    void Run(const std::function<void(COpenDataSetDlg&)>& act)
    {
        script.QueueDialog([&](CDialog& d) {
            auto& dlg = static_cast<COpenDataSetDlg&>(d);
            // The clicks need the rows laid out on a shown window, so the dialog is shown before
            // anything is selected.
            uitest::ShowActive(d.GetWidget());
            dlg.SelectTreeItem("MyWells", "Hawk 7", TRUE);
            // A failure here leaves only this lambda: act is skipped, and the checks after Run are
            // still made.
            ASSERT_TRUE(ScanEnded(dlg));
            act(dlg);
        });
        COpenDataSetDlg dlg;
        dlg.DoModal();
    }
    std::vector<std::string> BoxesSince(size_t from) const
    {
        const std::vector<std::string> all = script.BoxTexts();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }

    std::string third;
};

TEST_F(OpenDialogTransferTest, ZipAndSaveOfThreeChosenRowsWritesOneArchiveDatedByTheFiles)
{
    const std::string rows[] = {"Hawk 7.001", "Hawk 7.002", "Hawk 7.003"};
    // The odd seconds here and in the third file are deliberate, because a zip entry stores its
    // time in steps of two seconds.
    Touch(PathOf("MyWells", rows[0]), 5, 10, 0, 13);
    Touch(PathOf("MyWells", rows[1]), 9, 16, 45, 12);
    Touch(PathOf("MyWells", rows[2]), 12, 23, 59, 59);
    Run([&](COpenDataSetDlg& d) {
        ASSERT_EQ(d.GetList().GetItemCount(), 3);
        // The plain right click selects row 0 alone and switches to transfer mode; the two with
        // Ctrl add a row each without dropping the earlier ones.
        ClickRow(d, 0, Qt::RightButton);
        ClickRow(d, 1, Qt::RightButton, Qt::ControlModifier);
        ClickRow(d, 2, Qt::RightButton, Qt::ControlModifier);
        ASSERT_EQ(d.GetList().GetSelectedCount(), 3u);
        ASSERT_TRUE(d.IsTransferMode());
        // Answers are queued in the order the dialogs open: first the choice of action, then the
        // folder.
        script.QueueDialog([](CDialog& x) {
            x.CheckRadioButton(CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_EMAIL, CXFerDlg::IDC_ZIP_SAVE);
            Press(x, IDOK);
        });
        script.QueueFolder(target);
        Press(d, COpenDataSetDlg::IDC_TRANSFER);
    });
    EXPECT_EQ(script.BoxTexts(),
              std::vector<std::string>{"The zip archive was saved:\n" + path::Join(target, "Hawk 7.zip")});
    // Named after the current row's file: the last chosen.
    const auto entries = ziptest::ReadBack(path::Join(target, "Hawk 7.zip"));
    // Only the three chosen rows are in the archive; the well file is not added on this path,
    // unlike in the transfer from the tree's popup.
    ASSERT_EQ(entries.size(), 3u);
    // Day, hour, minute and second. Odd seconds are rounded down to even ones, so 13 becomes 12
    // and 59 becomes 58, while 12 stays.
    const int expected[3][4] = {{5, 10, 0, 12}, {9, 16, 45, 12}, {12, 23, 59, 58}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].name, rows[i]);
        EXPECT_EQ(entries[i].bytes, Bytes(PathOf("MyWells", rows[i])));
        // The reader gives the year in full, unlike std::tm, but its month still counts from 0, so
        // March is 2.
        EXPECT_EQ(entries[i].time.tm_year, 2024u);
        EXPECT_EQ(entries[i].time.tm_mon, 2u);
        EXPECT_EQ(static_cast<int>(entries[i].time.tm_mday), expected[i][0]);
        EXPECT_EQ(static_cast<int>(entries[i].time.tm_hour), expected[i][1]);
        EXPECT_EQ(static_cast<int>(entries[i].time.tm_min), expected[i][2]);
        EXPECT_EQ(static_cast<int>(entries[i].time.tm_sec), expected[i][3]);
    }
}

TEST_F(OpenDialogTransferTest, TheTransferButtonWantsRowsChosenWithTheRightButton)
{
    const std::string tail = "\nSelect files with your right mouse button to transfer.\n"
                             "Select multiple files with the shift or ctrl keys.";
    Run([&](COpenDataSetDlg& d) {
        // Index -1 addresses all rows, so this clears the selection and leads to the first of the
        // two messages.
        d.GetList().SetItemState(-1, 0, LVIS_SELECTED);
        Press(d, COpenDataSetDlg::IDC_TRANSFER);
        // A left click does select the row but does not enter transfer mode, so the button answers
        // with the other message.
        ClickRow(d, 1, Qt::LeftButton);
        Press(d, COpenDataSetDlg::IDC_TRANSFER);
        // Copying the chosen rows: one file, its copy replacing an older one; a cancelled
        // folder choice first, which writes nothing.
        Write(path::Join(target, "Hawk 7.002"), "old copy");
        ClickRow(d, 1, Qt::RightButton);
        // OK is pressed without touching the radio buttons, so the action is the one checked at
        // first: save.
        script.QueueDialog([](CDialog& x) { Press(x, IDOK); });
        script.QueueFolder(std::nullopt);
        Press(d, COpenDataSetDlg::IDC_TRANSFER);
        EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.002")), "old copy");
        script.QueueDialog([](CDialog& x) { Press(x, IDOK); });
        script.QueueFolder(target);
        Press(d, COpenDataSetDlg::IDC_TRANSFER);
        // Into the files' own folder: nothing is written over them.
        script.QueueDialog([](CDialog& x) { Press(x, IDOK); });
        script.QueueFolder(group() + "/.");
        Press(d, COpenDataSetDlg::IDC_TRANSFER);
    });
    // These two boxes are all there is for the whole run: the cancelled choice, the replaced copy
    // and the files' own folder pass without a message.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{
                                     "You do not currently have any files selected." + tail,
                                     "You are not currently in file transfer mode." + tail}));
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.002")), Bytes(PathOf("MyWells", "Hawk 7.002")));
    EXPECT_EQ(files::ListFiles(target, "*").size(), 1u);
}

TEST_F(OpenDialogTransferTest, TheTreePopupOffersTheFourActionsForAWellOnly)
{
    Run([&](COpenDataSetDlg& d) {
        RightClickItem(d, "MyWells");
        EXPECT_TRUE(script.Menus().empty()) << "a group has no popup";
        d.GetTree().Expand(d.GetTree().GetRootItem(), TVE_EXPAND);
        // Queued before the click, because the popup opens and takes its answer while the click is
        // being handled.
        script.QueueMenuChoice(COpenDataSetDlg::ID_SAVE_FILES);
        RightClickItem(d, "Kestrel 1");
        ASSERT_TRUE(ScanEnded(d));
        ASSERT_EQ(script.Menus().size(), 1u);
        // The ids are given as numbers rather than by their constants, so the check also notices a
        // change in the constants. The order of the pairs is the order in the menu.
        const std::vector<std::pair<UINT, std::string>> items{{32848, "Save Files"}, {32849, "Save Zip"},
                                                              {32850, "Email Files"}, {32851, "Email Zip"}};
        EXPECT_EQ(script.Menus().front().items, items);
        EXPECT_EQ(d.GetWell(), "Kestrel 1") << "the well clicked is listed";
    });
    // The choice opened once the scan had ended.
    EXPECT_EQ(script.Dialogs().back(), CXFerSelectDlg::IDD);
}

TEST_F(OpenDialogTransferTest, APopupTransferWaitsForTheScanThenCopiesTheTickedFiles)
{
    bool waited = false;
    Run([&](COpenDataSetDlg& d) {
        // With no row selected in the list, the files of the archive can come only from the ticks
        // in the choice dialog.
        d.GetList().SetItemState(-1, 0, LVIS_SELECTED);
        // Another well first, so that the right click lists Hawk 7 again and scans it.
        d.SelectTreeItem("MyWells", "Kestrel 1", TRUE);
        ASSERT_TRUE(ScanEnded(d));
        script.QueueMenuChoice(COpenDataSetDlg::ID_SAVE_ZIP);
        // This dialog opens only after the scan, long after the menu choice, but its answer has to
        // be ready before the right click sets things going.
        script.QueueDialog([&](CDialog& x) {
            auto& choice = static_cast<CXFerSelectDlg&>(x);
            EXPECT_TRUE(choice.GetDlgItem(CXFerSelectDlg::IDC_INCLUDE_BWF)->IsWindowEnabled());
            EXPECT_EQ(choice.IsDlgButtonChecked(CXFerSelectDlg::IDC_INCLUDE_BWF), BST_CHECKED);
            ASSERT_EQ(choice.GetList().GetItemCount(), 3);
            Press(x, CXFerSelectDlg::IDC_SELECT_ALL);
            Press(x, IDOK);
        });
        script.QueueFolder(target);
        RightClickItem(d, "Hawk 7");
        // Both are read directly after the click, before the wait below lets the scan finish. The
        // result is kept in a local and checked once the dialog has closed.
        waited = d.IsTransferWaiting() && d.GetLoadingDlg() != nullptr;
        ASSERT_TRUE(uitest::WaitFor([&] { return !d.IsTransferWaiting(); }, 15000));
        EXPECT_EQ(d.GetLoadingDlg(), nullptr);
    });
    EXPECT_TRUE(waited) << "the loading note stood while the list was read";
    const auto entries = ziptest::ReadBack(path::Join(target, "Hawk 7.zip"));
    // Select all ticks the three data files, and the box for the well file is already checked,
    // which makes four entries with the well file last.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Hawk 7.001");
    EXPECT_EQ(entries[3].name, "Hawk 7.bwf");
}

TEST_F(OpenDialogTransferTest, AWaitingTransferIsDroppedWhenAnotherWellIsListed)
{
    Run([&](COpenDataSetDlg& d) {
        d.SelectTreeItem("MyWells", "Kestrel 1", TRUE);
        ASSERT_TRUE(ScanEnded(d));
        script.QueueMenuChoice(COpenDataSetDlg::ID_SAVE_FILES);
        RightClickItem(d, "Hawk 7");
        ASSERT_TRUE(d.IsTransferWaiting());
        // Nothing may wait between the right click and this selection: if the scan of Hawk 7 ended
        // first, the choice would open and there would be nothing left to drop.
        d.SelectTreeItem("MyWells", "Kestrel 1", TRUE);
        ASSERT_TRUE(uitest::WaitFor([&] { return !d.IsTransferWaiting(); }, 15000));
    });
    // int{} makes a plain value for std::count, which takes its argument by reference and would
    // otherwise refer to the constant itself.
    EXPECT_EQ(std::count(script.Dialogs().begin(), script.Dialogs().end(), int{CXFerSelectDlg::IDD}), 0);
    EXPECT_TRUE(script.Boxes().empty());
}

TEST_F(OpenDialogTransferTest, AWellWithNothingToTransferIsTold)
{
    // A well item whose folder holds nothing the scan lists and no base well file.
    ASSERT_TRUE(files::CreateFolder(Folder("Dry Lease")));
    Run([&](COpenDataSetDlg& d) {
        // The folder has no well file, so the group and its well are put into the tree by hand.
        // The right click then lists a well for which no file is found.
        d.GetTree().DeleteAllItems();
        HTREEITEM groupItem = d.GetTree().InsertItem("Dry Lease", 0, 0, TVI_ROOT, TVI_LAST);
        d.GetTree().InsertItem("Curlew 9", 0, 0, groupItem, TVI_LAST);
        d.GetTree().Expand(groupItem, TVE_EXPAND);
        script.QueueMenuChoice(COpenDataSetDlg::ID_EMAIL_FILES);
        RightClickItem(d, "Curlew 9");
        ASSERT_TRUE(uitest::WaitFor([&] { return !d.IsTransferWaiting(); }, 15000));
    });
    // The message is the only box, and no answer for a choice dialog is queued: with nothing to
    // offer, the transfer ends here.
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{COpenDataSetDlg::kAllTransient});
}

// The file choice on its own, over records of the well's folder.
class XFerSelectTest : public TransferTest {
protected:
    // The records are filled by hand, without a scan. SetTime goes by index, so its calls must
    // follow the order in which the files were added.
    void SetUp() override
    {
        TransferTest::SetUp();
        for (const char* name : {"Hawk 7.001", "Hawk 7.002"})
            records.AddFile(PathOf("MyWells", name), name, "");
        // DataSet makes only the numbered files, so this one is written directly; the record needs
        // an existing file behind it.
        Write(PathOf("MyWells", "Hawk 7.1E3"), "shot");
        records.AddFile(PathOf("MyWells", "Hawk 7.1E3"), "Hawk 7.1E3", "");
        records.SetTime(0, CTime(2024, 3, 5, 10, 0, 0));
        records.SetTime(1, CTime(2024, 3, 9, 16, 45, 12));
        records.SetTime(2, CTime(2024, 3, 9, 17, 2, 40));
    }
    INT_PTR Run(const std::string& well, const std::function<void(CXFerSelectDlg&)>& act)
    {
        script.QueueDialog([&](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            act(static_cast<CXFerSelectDlg&>(d));
        });
        // Init has to come before DoModal, which fills the list from these records. dlg is a
        // member, so its result can still be read after the dialog has closed.
        dlg.Init(&records, group(), well);
        return dlg.DoModal();
    }
    static void Click(CXFerSelectDlg& d, int row)
    {
        QTreeWidget* list = d.GetList().Tree();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    // dlg is given the address of these records, so they are declared before it and thus destroyed
    // after it.
    CFileAttribArray records;
    CXFerSelectDlg dlg;
};

TEST_F(XFerSelectTest, ASecondClickTicksARowAndOkGivesTheNamesWithTheWellFile)
{
    EXPECT_EQ(Run("Hawk 7", [&](CXFerSelectDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "File Transfer Selection");
        EXPECT_EQ(d.IsDlgButtonChecked(CXFerSelectDlg::IDC_INCLUDE_BWF), BST_CHECKED);
        CListCtrl& list = d.GetList();
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(0, 0), records.GetTime(0).Format("%m/%d/%Y  %H:%M:%S"));
        EXPECT_EQ(list.GetItemImage(0), 0);
        EXPECT_EQ(list.GetItemImage(2), 8) << "a shot trace";
        // A click on a row that is not yet selected only selects it; each further click on the
        // selected row flips its tick. Row 1 gets two clicks and ends ticked, row 2 gets three and
        // ends unticked.
        Click(d, 1);
        EXPECT_FALSE(list.GetCheck(1)) << "the first click selects";
        Click(d, 1);
        EXPECT_TRUE(list.GetCheck(1));
        Click(d, 2);
        Click(d, 2);
        Click(d, 2);
        EXPECT_FALSE(list.GetCheck(2)) << "a third click unticks";
        const QImage image = d.GetWidget()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/wellfiles_CXFerSelectDlg.png")));
        Press(d, IDOK);
    }), IDOK);
    std::vector<std::string> names;
    dlg.GetFiles(names);
    // Row 0 was never clicked and row 2 was unticked again, so one data file remains. The well
    // file comes after it because its box was left checked.
    EXPECT_EQ(names, (std::vector<std::string>{"Hawk 7.002", "Hawk 7.bwf"}));
    EXPECT_EQ(dlg.GetFolder(), group());
}

TEST_F(XFerSelectTest, NothingChosenStaysWithAMessage)
{
    // Another well name over the same records: only the well file is looked up by that name, so
    // the three rows are still listed.
    EXPECT_EQ(Run("Heron 5", [&](CXFerSelectDlg& d) {
        EXPECT_FALSE(d.GetDlgItem(CXFerSelectDlg::IDC_INCLUDE_BWF)->IsWindowEnabled()) << "no Heron 5.bwf";
        EXPECT_EQ(d.IsDlgButtonChecked(CXFerSelectDlg::IDC_INCLUDE_BWF), BST_UNCHECKED);
        // With no row ticked and no well file, OK shows a message and leaves the dialog open, so
        // the same dialog can be used for the next attempts.
        Press(d, IDOK);
        EXPECT_FALSE(d.HasEnded());
        // Select all followed by clear all must count as nothing chosen, just like a list never
        // touched.
        Press(d, CXFerSelectDlg::IDC_SELECT_ALL);
        Press(d, CXFerSelectDlg::IDC_CLEAR_ALL);
        Press(d, IDOK);
        EXPECT_FALSE(d.HasEnded());
        Press(d, CXFerSelectDlg::IDC_SELECT_ALL);
        Press(d, IDOK);
    }), IDOK);
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"No files selected!", "No files selected!"}));
    std::vector<std::string> names;
    dlg.GetFiles(names);
    // Three names are the three rows; no well file is added, since its box is disabled and
    // unchecked.
    EXPECT_EQ(names.size(), 3u);
}

TEST(TransferPictures, TheChoiceAndTheLoadingNoteRenderForAPerson)
{
    UiScript script;
    const std::string dir = testsupport::OutputDir();
    CXFerDlg choice;
    script.QueueDialog([&](CDialog& d) {
        uitest::ShowActive(d.GetWidget());
        d.CheckRadioButton(CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_EMAIL, CXFerDlg::IDC_ZIP_SAVE);
        EXPECT_THAT(uitest::SavePicture(d.GetWidget(), dir + "/wellfiles_CXFerDlg.png"), testing::IsEmpty());
    });
    choice.DoModal();
    CLoadingDlg loading;
    // This dialog is created without DoModal, so it stays open beside the code that follows and
    // has to be destroyed explicitly at the end.
    ASSERT_TRUE(loading.Create());
    loading.SetRangeAndPos(5, 12);
    uitest::ShowActive(loading.GetWidget());
    EXPECT_THAT(uitest::SavePicture(loading.GetWidget(), dir + "/wellfiles_CLoadingDlg.png"), testing::IsEmpty());
    loading.DestroyWindow();
}

} // namespace

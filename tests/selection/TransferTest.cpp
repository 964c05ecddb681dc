// Copying and zipping a well's files from the open dialog into a folder the operator chooses.
#include "SelectionFixture.h"
#include "ZipReader.h"

#include "selection/COpenDataSetDlg.h"
#include "selection/CXFerDlg.h"

#include "platform/ui/UiScript.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Runs the open dialog's copy, zip and mail operations on real well files and checks what lands in
// the target folder, the archive or the mail program's argument record. The folder choices an
// operator would make are queued in a script before the call that asks for them. The mail tests
// reuse the same well files and add a shell script as mail program and a runtime folder of their
// own. The last test drives the transfer chooser and checks which action number each radio button
// gives.
class TransferTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        // Must come first: the base set-up creates the workspace path and the session that the
        // lines below use.
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        // Data sets are numbered in the order they are stored, so these two calls give Hawk 7.001
        // and Hawk 7.002, the names listed below.
        DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
        DataSet("MyWells", "Hawk 7", CTime(2024, 3, 9, 16, 45, 12), "After workover");
        target = ws + "Outbox";
        ASSERT_TRUE(files::CreateFolder(target));
    }
    std::string group() const { return Folder("MyWells"); }

    // The order counts: archive entries are compared with these names index by index.
    const std::vector<std::string> names{"Hawk 7.001", "Hawk 7.002", "Hawk 7.bwf"};
    std::string target;
    UiScript script;
};

TEST_F(TransferTest, ZipAndSaveWritesOneArchiveOfBareNames)
{
    script.QueueFolder(target);
    COpenDataSetDlg dlg;
    dlg.ZipAndSaveFiles(group(), names);
    EXPECT_TRUE(script.Boxes().empty());
    const auto entries = ziptest::ReadBack(path::Join(target, "Hawk 7.zip"));
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // A bare name means no folder part: the first entry is "Hawk 7.001", not "MyWells/Hawk
        // 7.001".
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].bytes, Bytes(PathOf("MyWells", names[i])));
    }
    EXPECT_EQ(COpenDataSetDlg::ArchiveNameOf("Hawk 7.bwf"), "Hawk 7.zip");
    EXPECT_EQ(COpenDataSetDlg::ArchiveNameOf("Hawk"), "Hawk.zip");
}

TEST_F(TransferTest, SaveCopiesReplacesAndNamesWhatFailed)
{
    Write(path::Join(target, "Hawk 7.001"), "old copy");
    script.QueueFolder(target);
    COpenDataSetDlg dlg;
    // Hawk 7.009 does not exist and stands in the middle, so the copy of Hawk 7.bwf shows that one
    // failure does not stop the files after it.
    dlg.SaveFiles(group(), {"Hawk 7.001", "Hawk 7.009", "Hawk 7.bwf"});
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"Failed to save file: Hawk 7.009"});
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.001")), Bytes(PathOf("MyWells", "Hawk 7.001")));
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.bwf")), Bytes(PathOf("MyWells", "Hawk 7.bwf")));
}

TEST_F(TransferTest, NothingIsWrittenOnACancelledChoiceOrIntoTheFilesOwnFolder)
{
    const std::string before = Bytes(PathOf("MyWells", "Hawk 7.001"));
    COpenDataSetDlg dlg;
    script.QueueFolder(std::nullopt);
    dlg.ZipAndSaveFiles(group(), names);
    script.QueueFolder(std::nullopt);
    dlg.SaveFiles(group(), names);
    EXPECT_TRUE(files::ListFiles(target, "*").empty());
    // The group folder spelled another way: the files are already there and stay whole.
    for (const std::string& spelling : {group(), group() + "/", group() + "/./", ws + "Outbox/../MyWells"}) {
        // All four spellings lead to MyWells; the last one steps into Outbox and back out.
        // Comparing the paths as text would miss three of them, and a copy that opens its
        // destination for writing would empty its own source.
        script.QueueFolder(spelling);
        dlg.SaveFiles(group(), names);
        EXPECT_EQ(Bytes(PathOf("MyWells", "Hawk 7.001")), before) << spelling;
    }
    EXPECT_TRUE(script.Boxes().empty());
}

// A stand-in for the desktop's mail program: it writes its arguments, one a line, and
// whether each attached file could be read then, and exits with the status in "status".
class MailTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        // Copied into a string at once, because the setenv below may invalidate the pointer. An
        // unset variable is kept apart from an empty one, so that TearDown can unset it again.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        runtime = ws + "run";
        ASSERT_TRUE(files::CreateFolder(runtime));
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        mailer = ws + "mailer";
        // The script finds its files beside itself through $0. It empties mail.args at each start,
        // so the record is of the latest run, and it reads the status file as it exits, so
        // SetStatus works without rewriting the script.
        Write(mailer, "#!/bin/sh\n"
                      "here=$(dirname \"$0\")\n"
                      ": > \"$here/mail.args\"\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/mail.args\";"
                      " [ -r \"$a\" ] && echo readable >> \"$here/mail.args\"; done\n"
                      "exit $(cat \"$here/status\")\n");
        // Without the execute bit the script could not be started as a program.
        std::filesystem::permissions(mailer, std::filesystem::perms::owner_all);
        SetStatus(0);
        dlg.SetMailProgram(mailer);
    }
    // The environment belongs to the whole process, so the variable is put back before later tests
    // run.
    void TearDown() override
    {
        if (savedRuntime)
            ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        TransferTest::TearDown();
    }
    void SetStatus(int status) { Write(ws + "status", std::to_string(status) + "\n"); }
    // Reading a missing record fails the test, so call this only after a run that started the mail
    // program.
    std::vector<std::string> Recorded() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Bytes(ws + "mail.args"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::vector<std::string> MailFolders() const { return files::ListFolders(runtime, "brindlemark-mail-*"); }

    std::optional<std::string> savedRuntime;
    std::string runtime;
    std::string mailer;
    // Built together with the fixture, so its constructor runs before SetUp has created the
    // session.
    COpenDataSetDlg dlg;
};

TEST_F(MailTest, EmailFilesAttachesEachFileByItsFullPath)
{
    dlg.EmailFiles(group(), {"Hawk 7.001", "Hawk 7.bwf"});
    EXPECT_TRUE(script.Boxes().empty());
    const std::vector<std::string> expected{"--attach", PathOf("MyWells", "Hawk 7.001"), "readable",
                                            "--attach", PathOf("MyWells", "Hawk 7.bwf"), "readable"};
    EXPECT_EQ(Recorded(), expected);
    // Nothing to send starts nothing.
    std::filesystem::remove(ws + "mail.args");
    // The earlier record was removed first, so a new one could only come from a fresh start of the
    // mail program.
    dlg.EmailFiles(group(), {});
    EXPECT_FALSE(files::Exists(ws + "mail.args"));
}

TEST_F(MailTest, EachFailureIsOneBoxWithItsText)
{
    const std::string notSent = "One or more unspecified errors occurred. No message was sent.";
    const std::string notFound = "The specified attachment was not found. No message was sent.";
    const std::string notOpened = "The specified attachment could not be opened. No message was sent.";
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
        // The script keeps the boxes of the whole test. With one box shown by the second case, the
        // third case starts from 1 and gets just its own text.
        const std::vector<std::string> all = script.BoxTexts();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    };
    for (const Case& c : cases) {
        SetStatus(c.status);
        const size_t before = script.Boxes().size();
        dlg.EmailFiles(group(), {c.name});
        const std::vector<std::string> expected =
            c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text};
        EXPECT_EQ(shownSince(before), expected) << c.status << " " << c.name;
    }
    // Comes after the table because the dialog keeps the mail program it is given, and the cases
    // need the working script.
    const size_t before = script.Boxes().size();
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
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = path::Join(runtime, folders.front());
    // The mask drops bits such as set-group-ID, leaving the nine permission bits, which must be
    // exactly 0700.
    EXPECT_EQ((std::filesystem::status(folder).permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_all);
    const std::string archive = path::Join(folder, "Hawk 7.zip");
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"--attach", archive, "readable"}));
    const auto entries = ziptest::ReadBack(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "Hawk 7.bwf");

    // A refused hand-over leaves nothing behind; the program's end takes the kept folder.
    SetStatus(4);
    dlg.ZipAndEmailFiles(group(), {"Hawk 7.002"});
    // The one folder left is that of the first, accepted mail; the folder of the refused one is
    // already gone.
    EXPECT_EQ(MailFolders().size(), 1u);
    COpenDataSetDlg::RemoveMailFolders();
    EXPECT_TRUE(MailFolders().empty());
}

TEST(XFerDlgTest, OkGivesTheCheckedActionAndSaveIsFirstChecked)
{
    const auto press = [](CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    UiScript script;
    {
        CXFerDlg dlg;
        script.QueueDialog([&](CDialog& d) {
            EXPECT_EQ(d.GetCheckedRadioButton(CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_EMAIL), CXFerDlg::IDC_SAVE);
            EXPECT_EQ(d.GetWindowText(), "Transfer");
            press(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    const std::pair<int, int> choices[] = {{CXFerDlg::IDC_SAVE, 0}, {CXFerDlg::IDC_ZIP_SAVE, 1},
                                           {CXFerDlg::IDC_EMAIL, 2}, {CXFerDlg::IDC_ZIP_EMAIL, 3}};
    for (const auto& [button, action] : choices) {
        CXFerDlg dlg;
        // The binding is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        script.QueueDialog([&, button = button](CDialog& d) {
            // Checks the given button and clears the others between the first and last identifier.
            d.CheckRadioButton(CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_EMAIL, button);
            press(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetAction(), action) << button;
    }
}

} // namespace

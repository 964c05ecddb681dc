#include "app/dialogs/CFolderDlg.h"

#include "platform/ui/dialogs/UiScript.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderDlg, StartsInTheFolderOfTheInitialPath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/wells/Well 7.wdf", "/data/wells"}, // a file: its folder
        {"/data/wells/", "/data/wells"},           // a folder text with the separator: itself
        {"/data/wells", "/data"},                  // without it: the parent
        {"wells", "wells"},                        // no separator: the whole text
        {"", ""},
        {"/Well 7.wdf", "/"},                      // the root keeps its separator
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(CFolderDlg::InitialFolderOf(path), folder) << path;
        EXPECT_EQ(CFolderDlg(" ", path, 0).GetInitialFolder(), folder) << path;
    }
    EXPECT_EQ(CFolderDlg("t", "/x/", BIF_RETURNONLYFSDIRS).GetFlags(), UINT{BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT});
}

TEST(FolderDlg, StatusTextIsShortenedAfter35Characters)
{
    const std::string exact35(35, 'a');
    EXPECT_EQ(CFolderDlg::ShortenForStatus(exact35), exact35);
    EXPECT_EQ(CFolderDlg::ShortenForStatus(exact35 + "b"), exact35 + "...");
    EXPECT_EQ(CFolderDlg::ShortenForStatus(""), "");
    // Characters, not bytes: 34 letters then "é" fit; the next one is cut.
    const std::string accented = std::string(34, 'x') + "\xC3\xA9";
    EXPECT_EQ(CFolderDlg::ShortenForStatus(accented), accented);
    EXPECT_EQ(CFolderDlg::ShortenForStatus(accented + "\xC3\xA9z"), accented + "...");
}

// Keeps what the chooser showed while it was open.
class WatchedFolderDlg : public CFolderDlg {
public:
    using CFolderDlg::CFolderDlg;
    std::string openedOn, openStatus, lastStatus;
    bool okEnabled = true;

protected:
    void OnInitialized() override
    {
        CFolderDlg::OnInitialized();
        openedOn = m_dialog->Selection();
        openStatus = m_dialog->StatusText();
    }
    void OnSelChanged(const std::string& path) override
    {
        CFolderDlg::OnSelChanged(path);
        lastStatus = m_dialog->StatusText();
        okEnabled = m_dialog->IsOKEnabled();
    }
};

TEST(FolderDlg, ChosenFolderIsTheSelectionWhenItIsAFolder)
{
    const std::string start = "/srv/brindlemark/workspace/MyWells/Gas field north/";
    WatchedFolderDlg dlg("Choose the export folder", start + "Well 12.wdf", BIF_RETURNONLYFSDIRS);
    UiScript script;
    script.QueueFolder("/srv/brindlemark/workspace/MyWells/Gas field south");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFolderPath(), "/srv/brindlemark/workspace/MyWells/Gas field south");
    EXPECT_EQ(dlg.openedOn, "/srv/brindlemark/workspace/MyWells/Gas field north");
    EXPECT_EQ(dlg.openStatus, "/srv/brindlemark/workspace/MyWells/...");
    EXPECT_EQ(dlg.lastStatus, "/srv/brindlemark/workspace/MyWells/...");
    EXPECT_TRUE(dlg.okEnabled);

    // A selection with no file-system path disables OK; nothing is chosen.
    script.QueueFolder(std::string());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.okEnabled);
    EXPECT_EQ(dlg.GetFolderPath(), "");

    // Cancelled after a good choice: the earlier folder is gone too.
    script.QueueFolder("/tmp");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    script.QueueFolder(std::nullopt);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetFolderPath(), "");
    EXPECT_EQ(dlg.openedOn, "/srv/brindlemark/workspace/MyWells/Gas field north") << "every run opens there";
}

} // namespace

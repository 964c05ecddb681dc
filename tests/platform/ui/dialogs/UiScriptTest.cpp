/*
 * Checks that message boxes, tones, popup menus and folder choosers are answered and recorded by
 * the live UiScript instead of waiting for a user. Answers are used up in the order they were
 * queued, so the Queue calls have to match the order of the requests. Scripts nest: the innermost
 * one receives the requests until its scope ends, then the outer one takes over again. String
 * table texts are added through static calls and looked up by id.
 */
#include "platform/ui/windows/CMenu.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/FolderBrowser.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"

#include <gtest/gtest.h>

TEST(UiScript, MessageBoxesReturnQueuedAnswersAndRecordTheirTexts)
{
    StringTable::Add({{1593, "Missing: "}, {1608, "    ERROR"}});
    UiScript script;
    script.QueueAnswer(IDNO);
    script.QueueAnswer(IDCANCEL);
    EXPECT_EQ(AfxMessageBox("Save changes to \"Well 1\"?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox(1608, MB_OKCANCEL), IDCANCEL);
    // Queue empty: the default button answers.
    EXPECT_EQ(AfxMessageBox("Overwrite?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // The third of Yes, No and Cancel is the default, so the empty queue yields IDCANCEL.
    EXPECT_EQ(AfxMessageBox("Retry?", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"Save changes to \"Well 1\"?", "    ERROR",
                                                           "Overwrite?", "Retry?", "Done."}));
    EXPECT_EQ(script.Boxes()[0].type, UINT{MB_YESNO | MB_ICONQUESTION});
    {
        // While this second script lives, the box is recorded there and not in the outer one.
        UiScript inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.BoxTexts().size(), 1u);
    }
    AfxMessageBox("outer again");
    EXPECT_EQ(script.Boxes().back().text, "outer again");
}

TEST(UiScript, TonesAndBeepsAreRecordedApartInTheirOrder)
{
    UiScript script;
    EXPECT_TRUE(Beep(200, 400));
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_TRUE(Beep(250, 400));
    EXPECT_EQ(script.Tones(), (std::vector<UiScript::Tone>{{200, 400}, {250, 400}}));
    EXPECT_EQ(script.Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
}

TEST(UiScript, StringTableHoldsTextsById)
{
    StringTable::Add(1021, "KOV (Build : %s -- %s )");
    EXPECT_EQ(StringTable::Load(1021), "KOV (Build : %s -- %s )");
    EXPECT_TRUE(StringTable::Contains(1021));
    EXPECT_FALSE(StringTable::Contains(999999));
    // A missing id loads as an empty text, so only Contains can tell it from an entry that is
    // empty.
    EXPECT_EQ(StringTable::Load(999999), "");
}

TEST(UiScript, PopupMenuSendsTheScriptedCommandToItsOwner)
{
    class Owner : public CWnd {
    public:
        std::vector<WPARAM> commands;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Keeps the whole wParam before the base class handles the message, so the comparison
            // with 2 also shows that the high word is zero.
            if (message == WM_COMMAND)
                commands.push_back(wParam);
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } owner;
    owner.Own(new QWidget);
    UiScript script;
    // Choices are command ids, not positions: 2 picks "m", the third entry after the separator.
    // The 1 queued next answers the second menu.
    script.QueueMenuChoice(2);
    script.QueueMenuChoice(1);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "ft");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 2, "m");
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 200, &owner));
    EXPECT_EQ(owner.commands, (std::vector<WPARAM>{2}));
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 1);
    EXPECT_EQ(owner.commands.size(), 1u) << "TPM_RETURNCMD sends nothing";
    // Both choices are used up, so the third menu closes without a command; it is recorded all the
    // same.
    EXPECT_FALSE(menu.TrackPopupMenu(0, 0, 0, &owner)) << "dismissed";
    ASSERT_EQ(script.Menus().size(), 3u);
    // The separator is left out of the recorded items.
    EXPECT_EQ(script.Menus()[0].items,
              (std::vector<std::pair<UINT, std::string>>{{1, "ft"}, {2, "m"}}));
    EXPECT_EQ(script.Menus()[0].at.x, 100);
    EXPECT_EQ(script.Menus()[0].at.y, 200);
}

TEST(UiScript, FolderChooserRunsItsCallbackAndAnswersFromTheScript)
{
    std::vector<std::pair<int, std::string>> events;
    FolderBrowser browser(nullptr, "Choose the work folder",
                          [&](FolderBrowser& b, FolderBrowser::Event e, const std::string& path) {
                              events.emplace_back(e, path);
                              // Selecting a folder here raises no further event, as the list of
                              // events below shows: one Initialized with an empty path, then one
                              // SelChanged with the scripted folder.
                              if (e == FolderBrowser::Initialized)
                                  b.SetSelection("/data/wells");
                              else
                                  b.EnableOK(!path.empty());
                              b.SetStatusText(path);
                          });
    UiScript script;
    // One entry for each Run below: a real folder, a selection with an empty path, and nullopt for
    // a cancelled chooser.
    script.QueueFolder("/data/wells/MyWells");
    script.QueueFolder(std::string());
    script.QueueFolder(std::nullopt);
    std::string folder;
    EXPECT_TRUE(browser.Run(folder));
    EXPECT_EQ(folder, "/data/wells/MyWells");
    EXPECT_EQ(browser.StatusText(), "/data/wells/MyWells");
    // Compared before the later runs, since the callback keeps adding to the same vector.
    EXPECT_EQ(events, (std::vector<std::pair<int, std::string>>{
                          {FolderBrowser::Initialized, ""}, {FolderBrowser::SelChanged, "/data/wells/MyWells"}}));
    EXPECT_FALSE(browser.Run(folder)) << "a selection without a folder leaves OK disabled";
    // The path of the first run is gone: a failed Run clears the caller's string too.
    EXPECT_TRUE(folder.empty());
    EXPECT_FALSE(browser.Run(folder)) << "cancelled";
}

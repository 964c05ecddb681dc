/*
 * Drives a property sheet of three logging pages through switching, refusal, removal, applying and
 * wizard steps, then checks accelerator keys and help requests. The pages append their callbacks
 * to one shared log, so a test compares which pages were asked and in what order. For modal runs a
 * handler is queued on UiScript before DoModal; it presses the buttons from inside the modal run,
 * and the result is compared once the sheet has ended. Tests clear the log after preparing, so the
 * expected list holds just the calls of interest.
 */
#include "platform/ui/resources/AcceleratorTable.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/desktop/HtmlHelp.h"
#include "platform/ui/dialogs/UiScript.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include "support/UiTestUtil.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

enum : int { IDC_VALUE = 1001 };

// Builds a page with a single edit field. The caption serves twice, as the page's caption, which
// the sheet shows on the tab and as the wizard title, and as the field's text.
DialogTemplate PageTemplate(int id, const std::string& caption)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = 160;
    t.cy = 80;
    t.items = {{IDC_VALUE, DialogItemKind::Edit, caption, 0, 10, 10, 100, 13}};
    return t;
}

// A page that logs what the sheet asks of it and can refuse to be left or applied.
class LogPage : public CPropertyPage {
public:
    // The page keeps a reference to the log, not a copy, so the vector has to outlive the page.
    LogPage(int id, const std::string& caption, std::vector<std::string>& log)
        : CPropertyPage(PageTemplate(id, caption)), m_name(caption), m_log(log) {}
    bool refuseLeave = false;
    bool refuseApply = false;
    // Handed back from OnWizardNext: 0 moves on in page order, a page id jumps to that page.
    LRESULT next = 0;
    BOOL OnInitDialog() override { m_log.push_back("init " + m_name); return TRUE; }
    // Ends in the base version, unlike the kill and apply overrides, which answer from their flags
    // alone.
    BOOL OnSetActive() override { m_log.push_back("set " + m_name); return CPropertyPage::OnSetActive(); }
    // Logged before the answer is given, so a refused leave shows up as a "kill" entry too.
    BOOL OnKillActive() override { m_log.push_back("kill " + m_name); return refuseLeave ? FALSE : TRUE; }
    BOOL OnApply() override { m_log.push_back("apply " + m_name); return refuseApply ? FALSE : TRUE; }
    LRESULT OnWizardNext() override { m_log.push_back("next " + m_name); return next; }
    BOOL OnWizardFinish() override { m_log.push_back("finish " + m_name); return TRUE; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

struct Sheet : ::testing::Test {
    // Member order matters: the log comes before the pages that refer to it, and the sheet comes
    // last, so it is destroyed while its pages still exist.
    std::vector<std::string> log;
    LogPage a{201, "A", log}, b{202, "B", log}, c{203, "C", log};
    CPropertySheet sheet{"Sample"};
    void SetUp() override
    {
        for (CPropertyPage* p : {static_cast<CPropertyPage*>(&a), static_cast<CPropertyPage*>(&b),
                                 static_cast<CPropertyPage*>(&c)})
            sheet.AddPage(p);
    }
};

} // namespace

TEST_F(Sheet, SwitchingAsksThePageInFrontThenTellsTheNewOneAndBuildsPagesOnFirstShow)
{
    // Chosen before the window exists, so B is the first page in front and A is neither built nor
    // asked to leave.
    sheet.SetActivePage(1);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(log, (std::vector<std::string>{"init B", "set B"})) << "only the page opened with is built";
    EXPECT_EQ(sheet.GetActivePage(), &b);
    log.clear();
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_TRUE(sheet.SetActivePage(1));
    // Going to C asks B, then builds and shows C. Going back asks C and only shows B, which was
    // built at the start and gets no second "init".
    EXPECT_EQ(log, (std::vector<std::string>{"kill B", "init C", "set C", "kill C", "set B"}));
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetTabControl()->GetItemText(2), "C");
    EXPECT_EQ(c.GetParent(), &sheet);
}

TEST_F(Sheet, ARefusingPageStaysInFrontAlsoWhenItsTabIsPicked)
{
    ASSERT_TRUE(sheet.Create());
    uitest::ShowActive(sheet.GetWidget());
    a.refuseLeave = true;
    log.clear();
    EXPECT_FALSE(sheet.SetActivePage(1));
    QTabBar* bar = sheet.GetTabControl()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    // One "kill A" comes from SetActivePage and one from the tab click. No "init" follows, because
    // the refusal comes before the target page is built.
    EXPECT_EQ(log, (std::vector<std::string>{"kill A", "kill A"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(bar->currentIndex(), 0) << "the tab row shows the page still in front";
    a.refuseLeave = false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(sheet.GetActivePage(), &c);
}

TEST_F(Sheet, RemovingThePageInFrontBringsItsNeighbour)
{
    ASSERT_TRUE(sheet.Create());
    sheet.SetActivePage(2);
    sheet.RemovePage(&c);
    EXPECT_FALSE(c.IsWindow());
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetActivePage(), &b);
    // A stands before the page in front, so B stays in front while its index drops from 1 to 0.
    sheet.RemovePage(0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetActivePage(), &b);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 1);
}

TEST_F(Sheet, OkAppliesEveryBuiltPageAndARefusalKeepsTheSheetOpenOnThatPage)
{
    UiScript script;
    script.QueueSheet([&](CPropertySheet& s) {
        // The sheet opens on A and jumps to C, so A and C are built and B is not.
        s.SetActivePage(2);
        c.SetModified();
        EXPECT_TRUE(s.IsApplyEnabled());
        c.refuseApply = true;
        log.clear();
        s.PressButton(PSBTN_OK);
        EXPECT_FALSE(s.HasEnded());
        // OK first asks the front page whether it may be left, then applies the built pages in
        // page order. A accepts, C refuses, and the sheet stays open.
        EXPECT_EQ(log, (std::vector<std::string>{"kill C", "apply A", "apply C"})) << "B was never built";
        c.refuseApply = false;
        s.PressButton(PSBTN_APPLYNOW);
        EXPECT_FALSE(s.IsApplyEnabled());
        EXPECT_FALSE(s.HasEnded());
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(script.Sheets(), (std::vector<std::string>{"Sample"}));
    // The modal run destroys the window, although the sheet object lives on in the fixture.
    EXPECT_FALSE(sheet.IsWindow());
}

TEST_F(Sheet, WizardGoesBackAndNextAndFinishes)
{
    sheet.SetWizardMode();
    a.next = 203; // straight to C
    UiScript script;
    script.QueueSheet([&](CPropertySheet& s) {
        EXPECT_FALSE(s.GetTabControl()->TabBar()->isVisibleTo(s.GetWidget()));
        EXPECT_FALSE(s.PressButton(PSBTN_FINISH)) << "Finish is not offered yet";
        // The title bar names the page in front, not the sheet's caption.
        EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), "A");
        s.PressButton(PSBTN_NEXT);
        EXPECT_EQ(s.GetActivePage(), &c);
        EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), "C");
        // Back follows page order, not the path taken: from C at index 2 it goes to B at index 1,
        // though the wizard came from A. This is B's first showing, hence "init B" after "kill C".
        s.PressButton(PSBTN_BACK);
        EXPECT_EQ(s.GetActivePage(), &b);
        EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), "B");
        s.SetTitle("Renamed");
        EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), "B");
        b.refuseLeave = true;
        s.PressButton(PSBTN_NEXT);
        EXPECT_EQ(s.GetActivePage(), &b);
        b.refuseLeave = false;
        // Without the Next flag the press returns false and the page is not asked, so no further
        // "next B" is logged.
        s.SetWizardButtons(PSWIZB_BACK);
        EXPECT_FALSE(s.PressButton(PSBTN_NEXT)) << "disabled";
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_TRUE(s.PressButton(PSBTN_FINISH));
    });
    EXPECT_EQ(sheet.DoModal(), 12325);
    EXPECT_EQ(ID_WIZFINISH, 12325);
    // The single "kill B" belongs to the refused Next. Finish logs "finish B" alone, without
    // asking the page whether it may be left.
    const std::vector<std::string> expected{"init A", "set A", "next A", "kill A", "init C", "set C",
                                            "kill C", "init B", "set B", "next B", "kill B", "finish B"};
    EXPECT_EQ(log, expected);
}

TEST_F(Sheet, EscapeInAPageCancelsTheSheet)
{
    UiScript script;
    script.QueueSheet([&](CPropertySheet& s) {
        uitest::ShowActive(s.GetWidget());
        QWidget* edit = a.GetDlgItem(IDC_VALUE)->GetWidget();
        uitest::Focus(edit);
        // The key goes to the field inside the page, so it has to travel up from there to the
        // sheet.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(s.HasEnded());
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST(Accelerators, KeysWithTheirModifiersBecomeCommands)
{
    AcceleratorTable::Add(901, {{FVIRTKEY | FALT, 'A', 32771}, {FVIRTKEY, VK_F1, 32819},
                                {FVIRTKEY | FCONTROL, 'P', 57607}});
    class Target : public CWnd {
    public:
        HACCEL table = AcceleratorTable::Load(901);
        std::vector<int> commands;
        // Runs before the key reaches the focused field; a TRUE result uses the key up, so a
        // command key leaves no text behind.
        BOOL PreTranslateMessage(MSG* msg) override { return TranslateAccelerator(this, table, msg); }
        BOOL OnCommand(WPARAM w, LPARAM) override
        {
            if (HIWORD(w) == 1) // from an accelerator
                commands.push_back(LOWORD(w));
            return TRUE;
        }
    } target;
    auto* window = new QWidget;
    target.Own(window);
    CEdit edit;
    edit.Attach(new QLineEdit(window), 5);
    uitest::ShowActive(window);
    uitest::Focus(edit.GetWidget());
    QTest::keyClick(edit.GetWidget(), Qt::Key_A, Qt::AltModifier);
    // The table has A only together with Alt, so the plain key is typed into the field.
    QTest::keyClick(edit.GetWidget(), Qt::Key_A);
    QTest::keyClick(edit.GetWidget(), Qt::Key_F1);
    QTest::keyClick(edit.GetWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(target.commands, (std::vector<int>{32771, 32819, 57607}));
    EXPECT_EQ(edit.GetWindowText(), "a") << "a key not in the table reaches the field";
    // Nothing has the focus: the system sends the key to the active window, whose
    // accelerators take it.
    edit.GetWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    ASSERT_EQ(QApplication::activeWindow(), window);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(target.commands, (std::vector<int>{32771, 32819, 57607, 57607}));
    EXPECT_EQ(AcceleratorTable::Load(902), nullptr);
}

TEST(Help, RequestsAreRecordedUnderAScriptAndNamePagesOfTheHelpFolder)
{
    UiScript script;
    // Recorded, and answered as the missing page it is (the build tree installs no help).
    EXPECT_FALSE(HtmlHelp(nullptr, "KOVHelp.chm", HH_HELP_CONTEXT, 1234));
    // This command is answered with FALSE as well but leaves no record, so the script still holds
    // one entry.
    EXPECT_FALSE(HtmlHelp(nullptr, "KOVHelp.chm", 0x77, 0));
    ASSERT_EQ(script.Helps().size(), 1u);
    EXPECT_EQ(script.Helps()[0].file, "KOVHelp.chm");
    EXPECT_EQ(script.Helps()[0].data, 1234u);
    // One level above the program's folder, as installed: bin/ beside share/brindlemark/.
    const std::string above = std::filesystem::path(files::ExecutablePath()).parent_path().parent_path().string();
    // The help file's name without its extension becomes the folder, and the context number
    // becomes the page.
    EXPECT_EQ(HelpPagePath("KOVHelp.chm", HH_HELP_CONTEXT, 1234),
              path::Join(above, "share/brindlemark/help/KOVHelp/1234.html"));
    // A topic request without data falls back to the index page.
    EXPECT_EQ(HelpPagePath("KOVHelp.chm", HH_DISPLAY_TOPIC, 0),
              path::Join(above, "share/brindlemark/help/KOVHelp/index.html"));
}

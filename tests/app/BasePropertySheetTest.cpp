/*
 * Drives a property sheet of two field pages and an errors page with simulated keys, clicks and
 * direct calls, and checks which page is in front, what the tabs show and which pages get deleted.
 * Build connects the sheet to a host made of the frame window and the mode record, so it has to
 * run before a test uses the sheet or its pages. Command keys end as messages queued for the
 * frame, while page changes are noted in the mode record. The sheet owns its pages, and a shared
 * counter records the field pages' deletions.
 */
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CMessagePage.h"

#include "framework/controls/CControlManager.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/TestOutput.h"

#include "AppTestUtil.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBlock>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum : int { kFieldTemplate = 5101, IDC_FIELD = 1201 };

// A page with one field, counting its deletions.
class FieldPage : public CBase_Page {
public:
    FieldPage(UINT captionId, int* deleted = nullptr) : CBase_Page(kFieldTemplate, captionId), m_deleted(deleted)
    {
        // Gives each caption its own help topic: 7001 yields 11001, which the F1 test expects.
        m_nHelpContextId = 4000 + static_cast<int>(captionId);
    }
    ~FieldPage() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    QWidget* Field() const { return GetDlgItem(IDC_FIELD)->GetWidget(); }

private:
    int* m_deleted;
};

// The main window: keeps the messages posted to it.
class Frame : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> posted;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Leaves out messages below WM_USER, which the window can get by itself. The pair keeps
        // the lParam, cast to WPARAM, as the value to compare.
        if (message >= WM_USER)
            posted.emplace_back(message, static_cast<WPARAM>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Stands in for the mode manager the view connects.
struct Modes {
    // The host works through GetMode, GetStep and SetActivePage; a test changes these two fields
    // to put the sheet in another mode or step.
    int mode = 0;
    int step = 3;
    std::vector<std::array<int, 3>> remembered;
    int GetMode() const { return mode; }
    int GetStep(int) const { return step; }
    int SetActivePage(int m, int s, int p)
    {
        remembered.push_back({m, s, p});
        return 1;
    }
};

struct BaseSheet : ::testing::Test {
    Frame frame;
    Modes modes;
    // Declared before the sheet and so destroyed after it: pages that go down with the sheet still
    // count into a live variable.
    int deleted = 0;
    std::unique_ptr<CBasePropertySheet> sheet;
    FieldPage* first = nullptr;
    FieldPage* second = nullptr;
    CMessagePage* errors = nullptr;

    static void SetUpTestSuite()
    {
        // Registered once for the suite, and before any page is built, since captions and tab
        // names are looked up by these ids.
        StringTable::Add({{21481, "Errors/Warnings"}, {1535, "ERRORS and WARNINGS"},
                          {7001, "Well Data"}, {7002, "Tubing and Casing"}});
        using K = DialogItemKind;
        DialogTemplate t;
        t.id = kFieldTemplate;
        t.caption = "Field";
        t.cx = 300;
        t.cy = 200;
        // The three buttons use the ids of CBase_Page, whose own code answers them; FieldPage adds
        // no handler.
        t.items = {{1300, K::Static, "Pump depth:", 0, 7, 9, 60, 10},
                   {IDC_FIELD, K::Edit, "", 0, 70, 7, 80, 13},
                   {CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 7, 181, 50, 14},
                   {CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, 140, 181, 20, 14},
                   {CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, 243, 181, 50, 14}};
        DialogResources::Add(t);
    }

    void Build(UINT startPage)
    {
        frame.Own(new QWidget);
        sheet = std::make_unique<CBasePropertySheet>("Setup", nullptr, startPage);
        // The host is set before Create, because the start page is reported to it as the sheet
        // comes up.
        sheet->SetHost(SheetHost::For(frame.GetSafeHwnd(), modes));
        first = new FieldPage(7001, &deleted);
        second = new FieldPage(7002, &deleted);
        errors = new CMessagePage(CMessagePage::kTemplate, 21481);
        errors->m_strHeading = StringTable::Load(1535);
        errors->m_strMessage = "Missing: Pump Depth\r\nNeed to enter the Formation Depth\r\n";
        // The casts give the braced list one element type, which the range-for needs to deduce it.
        for (CBase_Page* p : {static_cast<CBase_Page*>(first), static_cast<CBase_Page*>(second),
                              static_cast<CBase_Page*>(errors)})
            ASSERT_EQ(sheet->AddPage(p), 1);
        ASSERT_TRUE(sheet->Create(nullptr));
        apptest::ShowActive(sheet->GetWidget());
    }

    std::vector<int> Images() const
    {
        // One entry per tab in order: 1 for the page in front, 0 for a plain one.
        std::vector<int> images;
        for (int i = 0; i < sheet->GetTabControl()->GetItemCount(); ++i)
            images.push_back(sheet->GetTabControl()->GetItemImage(i));
        return images;
    }

    // Presses the key in the field of the page in front.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Works only while a FieldPage is in front. On the errors page the cast gives null and the
        // ASSERT leaves this helper without pressing anything.
        auto* page = dynamic_cast<FieldPage*>(sheet->GetActivePage());
        ASSERT_NE(page, nullptr);
        uitest::Focus(page->Field());
        QTest::keyClick(page->Field(), key, modifiers);
    }
};

} // namespace

TEST_F(BaseSheet, PageKeysAndButtonsWrapAroundThePages)
{
    Build(0);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(sheet->GetActivePage(), errors) << "PageUp on the first page shows the last";
    // The errors page has no field to type into, so the second page is brought up first; PageDown
    // then goes from 1 to 2.
    sheet->SetActivePage(1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(sheet->GetActivePage(), errors);
    EXPECT_EQ(sheet->NextPage(), 1);
    EXPECT_EQ(sheet->GetActivePage(), first) << "PageDown on the last page shows the first";
    QTest::mouseClick(first->GetDlgItem(CBase_Page::IDC_PAGE_DOWN)->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(sheet->GetActivePage(), second);
    QTest::mouseClick(second->GetDlgItem(CBase_Page::IDC_PAGE_UP)->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(sheet->GetActivePage(), first);
    first->EnableNavButtons(0);
    EXPECT_FALSE(first->GetDlgItem(CBase_Page::IDC_PAGE_DOWN)->IsWindowEnabled());
    EXPECT_FALSE(first->GetDlgItem(CBase_Page::IDC_PAGE_UP)->IsWindowEnabled());
}

TEST_F(BaseSheet, StepModeAndPrintKeysArePostedToTheMainWindow)
{
    Build(0);
    QWidget* field = first->Field();
    uitest::Focus(field);
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(field, k, m); };
    key(Qt::Key_A, Qt::AltModifier); // acquire mode already
    key(Qt::Key_R, Qt::AltModifier);
    key(Qt::Key_F2);
    key(Qt::Key_F6);
    key(Qt::Key_F7);                     // no handler
    key(Qt::Key_3, Qt::ControlModifier); // no handler
    key(Qt::Key_P, Qt::ControlModifier);
    // The frame only records messages and switches nothing, so the test sets the mode itself. Now
    // Alt+A has something to do and Alt+R does not.
    modes.mode = 1;
    key(Qt::Key_A, Qt::AltModifier);
    key(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(frame.posted.empty()) << "posted, not sent";
    PumpPostedMessages();
    // In key order: Alt+R asks for mode 1, F2 and F6 send 0 and 4, Ctrl+P sends 1135, and Alt+A
    // asks for mode 0 once the mode is 1. The other four keys post nothing.
    const std::vector<std::pair<UINT, WPARAM>> expected{{1126, 1}, {1125, 0}, {1125, 4}, {1135, 0}, {1126, 0}};
    EXPECT_EQ(frame.posted, expected);
    EXPECT_EQ(static_cast<QLineEdit*>(first->Field())->text(), "") << "the keys reach no field";
}

TEST_F(BaseSheet, TheTabOfThePageInFrontCarriesTheMarker)
{
    Build(1);
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(sheet->GetTabControl()->GetItemText(0), "Well Data") << "the caption string names the tab";
    sheet->NextPage();
    EXPECT_EQ(Images(), (std::vector<int>{0, 0, 1}));
    QTabBar* bar = sheet->GetTabControl()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(Images(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(sheet->GetTabImageList()->GetImageCount(), 3) << "plain, in front, holds a field the data guide asks for";
    EXPECT_EQ(sheet->GetTabImageList()->GetImage(0).toImage().pixel(3, 3) >> 24, 0u) << "magenta is transparent";

    // The tab shows at most 79 characters, while the page keeps the whole title of 90.
    sheet->SetPageTitle(1, std::string(90, 'x'));
    EXPECT_EQ(sheet->GetTabControl()->GetItemText(1), std::string(79, 'x'));
    EXPECT_EQ(second->GetTabTitle(), std::string(90, 'x'));
    sheet->SetPageTitleOf(errors, "");
    EXPECT_EQ(sheet->GetTabControl()->GetItemText(2), "");
    EXPECT_EQ(errors->GetTabTitle(), "") << "an empty title is not stored";
    // Rebuilds the tab texts from the pages: page 1 has a stored title and keeps it, while the
    // errors page has none and falls back to its caption string.
    sheet->SetTabImages();
    EXPECT_EQ(sheet->GetTabControl()->GetItemText(1), std::string(79, 'x')) << "the tab title replaces the caption";
    EXPECT_EQ(sheet->GetTabControl()->GetItemText(2), "Errors/Warnings");
}

TEST_F(BaseSheet, APageInFrontIsRememberedForItsModeAndStepAndHidesItsHelpButton)
{
    // Set before Build, so that the start page is remembered under mode 1, step 2 as {1, 2, 2}.
    modes.mode = 1;
    modes.step = 2;
    Build(2);
    sheet->SetActivePage(0);
    EXPECT_EQ(modes.remembered, (std::vector<std::array<int, 3>>{{1, 2, 2}, {1, 2, 0}}));
    EXPECT_FALSE(first->GetDlgItem(CBase_Page::IDC_PAGE_HELP)->IsWindowVisible());

    UiScript script;
    Key(Qt::Key_F1);
    first->GetDlgItem(CBase_Page::IDC_PAGE_HELP)->ShowWindow(SW_SHOW); // a page that offers it
    QTest::mouseClick(first->GetDlgItem(CBase_Page::IDC_PAGE_HELP)->GetWidget(), Qt::LeftButton);
    ASSERT_EQ(script.Helps().size(), 2u);
    EXPECT_EQ(script.Helps()[0].file, "KOVHelp.chm");
    EXPECT_EQ(script.Helps()[0].command, UINT{HH_HELP_CONTEXT});
    EXPECT_EQ(script.Helps()[0].data, DWORD_PTR{4000 + 7001});
}

TEST_F(BaseSheet, AFieldThatFailsValidationKeepsItsPageInFront)
{
    // Takes the place of the field's control and settles the commit request: answer 0 refuses and
    // holds the page, 1 lets it go.
    class Refusing : public CWnd {
    public:
        int commits = 0;
        LRESULT answer = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_DO_COMMIT) {
                ++commits;
                EXPECT_EQ(wParam, MAKEWPARAM(1, 1)) << "with a box and a beep";
                return answer;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } field;
    Build(0);
    CControlManager::CreateControlManager();
    field.Attach(first->Field());
    CControlManager::SetFocusControl(&field);
    Key(Qt::Key_PageDown);
    QTabBar* bar = sheet->GetTabControl()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_FALSE(sheet->SetActivePage(1));
    // The key, the tab click and the direct call each asked once.
    EXPECT_EQ(field.commits, 3);
    EXPECT_EQ(sheet->GetActivePage(), first);
    EXPECT_EQ(bar->currentIndex(), 0);
    field.answer = 1;
    EXPECT_TRUE(sheet->SetActivePage(1));
    // The manager and the page's field are tied to a local object, so both links are undone before
    // it goes out of scope.
    CControlManager::SetFocusControl(nullptr);
    field.Detach();
    CControlManager::DeleteControlManager();
}

TEST_F(BaseSheet, RemovedPagesAreDeletedAndTheRecordFollowsTheSheet)
{
    Build(0);
    EXPECT_EQ(sheet->AddPage(nullptr), 0);
    EXPECT_EQ(sheet->GetRecordedCount(), 3);
    sheet->RemovePageAt(0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(sheet->GetRecordedCount(), 2);
    EXPECT_EQ(sheet->GetRecordedPage(0), second) << "later pages move up";
    EXPECT_EQ(sheet->GetPageAt(1), errors);
    sheet->RemovePageAt(7);
    EXPECT_EQ(sheet->GetRecordedCount(), 2);
    // Removes the errors page, which has no counter, so deleted stays at 1.
    sheet->RemoveLastPage();
    EXPECT_EQ(sheet->GetPageCount(), 1);
    auto* third = new FieldPage(7001, &deleted);
    auto* fourth = new FieldPage(7002, &deleted);
    sheet->AddPage(third);
    sheet->AddPage(fourth);
    sheet->SetActivePage(2);
    // Deletes third and fourth, taking the count from 1 to 3. The fourth was in front, so the
    // sheet falls back to its only remaining page.
    sheet->RemovePagesAfterFirst();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(sheet->GetPageCount(), 1);
    EXPECT_EQ(sheet->GetActivePage(), second);
    sheet.reset();
    EXPECT_EQ(deleted, 4) << "the sheet deletes the pages it still has";
}

TEST(BaseSheetLimits, AFiftyFirstPageIsRefused)
{
    CBasePropertySheet sheet("Many");
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(sheet.AddPage(new CBase_Page), 1);
    // A refused page stays the caller's, which is why the test deletes it.
    auto* extra = new CBase_Page;
    EXPECT_EQ(sheet.AddPage(extra), 0);
    EXPECT_EQ(sheet.GetPageCount(), 50);
    delete extra;
}

TEST_F(BaseSheet, TheErrorsPageShowsTheProblemLinesUnderItsHeading)
{
    Build(2);
    EXPECT_EQ(errors->GetDlgItemText(CMessagePage::IDC_HEADING), "ERRORS and WARNINGS");
    auto* text = qobject_cast<QPlainTextEdit*>(errors->GetDlgItem(CMessagePage::IDC_MESSAGE)->GetWidget());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    // Two lines that each end in a line break make three blocks, the last one empty.
    EXPECT_EQ(text->document()->blockCount(), 3);
    EXPECT_EQ(text->document()->findBlockByNumber(1).text(), "Need to enter the Formation Depth");
    EXPECT_EQ(errors->GetDlgItemText(CMessagePage::IDC_MESSAGE), errors->m_strMessage);

    const QImage image = sheet->GetWidget()->grab().toImage();
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/base_sheet.png")));
}

// The data guide's table, the page sets the well-file sheet builds for each production method
// and the guide's marks: tab images, red labels and frames.
#include "WellSheetFixture.h"

#include "app/sheets/CPageSelectionDB.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CWellborePage.h"

#include <QLabel>

namespace {

// Each row looks a page up by three strings and compares its number of entries. A page the table
// knows but that needs no fields counts 0, while a combination the table lacks gives a null page,
// written as -1, so the two cases stay apart.
TEST(PageSelectionDB, FindPageAnswersByLiftTypeAnalysisAndPage)
{
    const CPageSelectionDB db;
    struct Case {
        const char* liftType;
        const char* analysis;
        const char* page;
        int entries;  // -1: no page
    };
    // The match is on exact text: "Rod Pump " with a trailing blank and "rod pump" in lower case
    // both expect no page. The written-out sum 3 + 6 + 6 + 6 + 6 + 2 is 29, the size the next test
    // asserts for the same page.
    const Case cases[] = {
        {"Rod Pump", "IPR", "Wellbore", 3},
        {"Rod Pump", "IPR", "General Well Information", 0},
        {"Rod Pump", "IPR", "Current Conditions", 4},
        {"Rod Pump", "Nothing", "Wellbore", -1},
        {"Rod Pump", "PumpCard", "Wellbore", 3 + 6 + 6 + 6 + 6 + 2},
        {"Rod Pump", "TorqueDyna", "Surface Equipment", 8},
        {"Rod Pump", "TorqueKW", "Surface Equipment", 12},
        {"Rod Pump", "LiftCost", "Surface Equipment", 11},
        {"Rod Pump", "LiftCost", "Current Conditions", 3},
        {"Other", "LiqLevel", "Current Conditions", 1},
        {"Progressive Cavity Pump", "BHP", "Wellbore", 3},
        // Gas-lift wells show the plunger-lift pages, and the table answers on them.
        {"Gas Lift", "BuildUp", "PLift Wellbore", 3},
        {"Gas Lift", "BuildUp", "Wellbore", 0},
        {"Gas Lift", "BuildUp", "PLift Conditions", 4},
        {"Gas Lift", "BuildUp", "Drav", 10},
        {"Flowing Well (Gas)", "IPR", "PLift Wellbore", 3},
        {"Electrical Submersible Pump", "IPR", "SubSurface", 3},
        {"Electrical Submersible Pump", "PumpCard", "Wellbore", -1},
        {"Electrical Submersible Pump", "PumpCard", "SubSurface", -1},
        {"Rod Pump ", "IPR", "Wellbore", -1},
        {"rod pump", "IPR", "Wellbore", -1},
        {"Rod Pump", "IPR", "No Such Page", -1},
    };
    for (const Case& c : cases) {
        const CWFPage* page = db.FindPage(c.liftType, c.analysis, c.page);
        EXPECT_EQ(page ? page->GetCount() : -1, c.entries) << c.liftType << " / " << c.analysis << " / " << c.page;
    }
}

TEST(PageSelectionDB, EntriesKeepTheirIdsAndOrder)
{
    const CPageSelectionDB db;
    // Collects a page's (label id, edit id) pairs in index order. A null page ends the loop before
    // GetCount is called and gives an empty list, so a failed lookup shows up as a mismatch
    // instead of a crash.
    auto pairs = [&](const char* lift, const char* analysis, const char* page) {
        std::vector<std::pair<int, int>> out;
        const CWFPage* p = db.FindPage(lift, analysis, page);
        for (int i = 0; p && i < p->GetCount(); ++i)
            out.emplace_back(p->GetLabelId(i), p->GetEditId(i));
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    // The same four pairs as for the rod pump below, but with the first two swapped, so the
    // comparison depends on the order as well as on the ids.
    EXPECT_EQ(pairs("Electrical Submersible Pump", "IPR", "Current Conditions"),
              (V{{1578, 1581}, {1563, 1568}, {1448, 1345}, {1510, 1350}}));
    EXPECT_EQ(pairs("Rod Pump", "IPR", "Current Conditions"), (V{{1563, 1568}, {1578, 1581}, {1448, 1345}, {1510, 1350}}));
    EXPECT_EQ(pairs("Plunger Lift", "BHP", "PLift Wellbore"), (V{{1442, 1333}, {1495, 1338}, {1518, 2864}}));
    EXPECT_EQ(pairs("Rod Pump", "TorqueDyna", "Wellbore"), (V{{1533, 1541}}));
    const V card = pairs("Rod Pump", "PumpCard", "Wellbore");
    // Has to be an ASSERT: the lines after it index up to 10 and call back(), which a shorter list
    // would not allow. In these pairs an id of 0 means that half is absent.
    ASSERT_EQ(card.size(), 29u);
    EXPECT_EQ(card[3], (std::pair{1471, 0}));       // a taper label alone
    EXPECT_EQ(card[9], (std::pair{1447, 1155}));    // rod type of the top taper
    EXPECT_EQ(card[10], (std::pair{0, 1160}));      // the other tapers' edits alone
    EXPECT_EQ(card.back(), (std::pair{2456, 1403}));
}

class WellFileSheet : public WellSheetFixture {};

// Eight methods with both settings of two preferences make 32 sheets, all over the same well
// record. The sheets are never given a window, because the constructor already records the pages
// that Classes reads.
TEST_F(WellFileSheet, PagesFollowTheMethodTheTransientModuleAndTheGuidePreference)
{
    const std::vector<std::string> rodPump = {"CSurfaceEqpPumpUnitPage", "CWellborePage", "CConditionsPage"};
    const std::vector<std::string> esp = {"CSubsurface", "CElectricEquipPage", "CConditionsPage"};
    const std::vector<std::string> plunger = {"CPLiftSurfaceEqpPage", "CPLiftWellborePage", "CPLiftConditionsPage"};
    // Holds pointers to the three lists above, so those must stay alive as long as this table is
    // used.
    const std::pair<const char*, const std::vector<std::string>*> methods[] = {
        {"Rod Pump", &rodPump},           {"Electrical Submersible Pump", &esp}, {"Plunger Lift", &plunger},
        {"Flowing Well (Oil)", &plunger}, {"Flowing Well (Gas)", &plunger},     {"Gas Lift", &plunger},
        {"Progressive Cavity Pump", &rodPump}, {"Other", &rodPump},
    };
    for (const auto& [method, pages] : methods)
        for (int drav : {0, 1})
            for (int guide : {0, 1}) {
                // The method, the guide list and both preferences must be set before the sheet is
                // made, since its constructor adds the well-data pages. Clearing the list first
                // keeps the count checked at the end at 1; otherwise each round would add to it.
                Method(method);
                Well()->ClearGuideAnalyses();
                Well()->AddGuideAnalysis("IPR");
                profile->SetShowDravModule(drav);
                profile->SetDataGuide(guide);
                sheet = std::make_unique<TestWellSheet>();
                std::vector<std::string> expected = {"TestManagementPage", "CGeneralPage"};
                if (guide)
                    expected.push_back("CDataGuidePage");
                expected.insert(expected.end(), pages->begin(), pages->end());
                if (drav)
                    expected.push_back("CDravPage");
                EXPECT_EQ(Classes(), expected) << method << " drav " << drav << " guide " << guide;
                // The guide list stays as the file has it, whatever the preference.
                EXPECT_EQ(Well()->GetGuideAnalysisCount(), 1);
            }
}

TEST_F(WellFileSheet, ANewMethodReplacesOnlyThePagesAfterTheLeadingOnes)
{
    for (int guide : {1, 0}) {
        Method("Rod Pump");
        profile->SetDataGuide(guide);
        profile->SetShowDravModule(1);
        Build();
        // These pointers are kept to compare addresses only. A page may be gone after BuildPages,
        // so they must not be dereferenced then.
        const CBase_Page* management = sheet->GetRecordedPage(0);
        const CBase_Page* general = sheet->GetRecordedPage(1);
        const CBase_Page* third = sheet->GetRecordedPage(2);
        Method("Electrical Submersible Pump");
        // Method only writes the record; this call makes the existing sheet follow it.
        sheet->BuildPages();
        std::vector<std::string> expected = {"TestManagementPage", "CGeneralPage"};
        if (guide)
            expected.push_back("CDataGuidePage");
        for (const char* page : {"CSubsurface", "CElectricEquipPage", "CConditionsPage", "CDravPage"})
            expected.push_back(page);
        EXPECT_EQ(Classes(), expected);
        EXPECT_EQ(sheet->GetRecordedPage(0), management);
        EXPECT_EQ(sheet->GetRecordedPage(1), general);
        // Without the guide page, index 2 held the first page of the old method, which is
        // replaced, so its address says nothing.
        if (guide) {
            EXPECT_EQ(sheet->GetRecordedPage(2), third);
        }
        // The tab control must agree with the recorded pages: 7 tabs with the guide and 6 without,
        // the transient page last in both cases.
        EXPECT_EQ(sheet->GetTabControl()->GetItemCount(), static_cast<int>(expected.size()));
        EXPECT_EQ(sheet->GetTabControl()->GetItemText(static_cast<int>(expected.size()) - 1), "Press. Transient Data");
    }
}

// Image 1 marks the active tab, 2 an inactive page with needed fields, and 0 the rest. Being
// active wins: Conditions goes from 2 to 1 when shown and back to 2 when left.
TEST_F(WellFileSheet, TabsMarkThePagesThatHoldNeededFields)
{
    Method("Rod Pump");
    Well()->AddGuideAnalysis("IPR");
    Build();
    // File Mgmt (active), General, Data Guide, Surface Equip., Wellbore, Conditions.
    EXPECT_EQ(Images(), (std::vector<int>{1, 0, 0, 0, 2, 2}));
    Show<CConditionsPage>();
    EXPECT_EQ(Images(), (std::vector<int>{0, 0, 0, 0, 2, 1}));
    Show<CGeneralPage>();
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 0, 0, 2, 2}));

    Well()->ClearGuideAnalyses();
    // Redoes the images for the changed list without rebuilding pages, so there are still six tabs
    // and the active one keeps its 1.
    sheet->UpdateGuideTabs();
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 0, 0, 0, 0}));

    // With the preference off nothing of the guide shows, though the list is kept.
    Well()->AddGuideAnalysis("IPR");
    profile->SetDataGuide(0);
    sheet->UpdateGuideTabs();
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    std::vector<int> ids;
    // Wellbore has three entries for this method and analysis, so an empty result can only come
    // from the preference.
    sheet->SetActivePageName("Wellbore");
    sheet->GetGuideEditIds(ids);
    EXPECT_TRUE(ids.empty());
}

// Ids are gathered analysis by analysis, in list order and without removing duplicates. BHP gives
// 1581, then IPR gives 1568, 1581, 1345 and 1350, so 1581 appears twice. A name the table does not
// know adds nothing.
TEST_F(WellFileSheet, GuideIdsComeOncePerAnalysisThatNeedsThem)
{
    Method("Rod Pump");
    Well()->AddGuideAnalysis("BHP");
    Well()->AddGuideAnalysis("IPR");
    Well()->AddGuideAnalysis("NotAnAnalysis");
    sheet = std::make_unique<TestWellSheet>();
    sheet->SetActivePageName("Current Conditions");
    std::vector<int> edits;
    std::vector<int> labels;
    sheet->GetGuideEditIds(edits);
    sheet->GetGuideLabelIds(labels);
    EXPECT_EQ(edits, (std::vector<int>{1581, 1568, 1581, 1345, 1350}));
    EXPECT_EQ(labels, (std::vector<int>{1578, 1563, 1578, 1448, 1510}));
}

// Whether the pixel is the guide's red (the grabbed image may hold fewer bits per colour).
bool Red(const QImage& image, QPoint p)
{
    const QColor c = image.pixelColor(p);
    // The slack allows for coarser colour: a five-bit red channel widened by shifting reaches only
    // 31 * 8 = 248, which still passes.
    return c.red() >= 240 && c.green() < 16 && c.blue() < 16;
}

TEST_F(WellFileSheet, NeededLabelsTurnSemiboldRedAndTheirFieldsGetARedFrame)
{
    Method("Rod Pump");
    Well()->AddGuideAnalysis("IPR");
    Build();
    auto* conditions = Show<CConditionsPage>();
    ASSERT_NE(conditions, nullptr);
    QWidget* label = conditions->GetDlgItem(CConditionsPage::IDC_STATIC_BHP_LABEL)->GetWidget();
    QWidget* other = conditions->GetDlgItem(CConditionsPage::IDC_SURFACE_TEMP_LABEL)->GetWidget();
    // 600 is Qt's DemiBold weight.
    EXPECT_EQ(label->font().weight(), 600);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_NE(other->font().weight(), 600);
    EXPECT_NE(other->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    const QImage image = Picture(*conditions, "wellfile", "CConditionsPage-Guide");
    // A grab is in device pixels while widget positions are logical. If a page 800 wide gives an
    // image 1600 wide, the scale is 2 and x = 10 is read at 20.
    const double scale = image.width() / static_cast<double>(conditions->GetWidget()->width());
    auto at = [&](int x, int y) { return QPoint(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    for (int id : {CConditionsPage::IDC_STATIC_BHP, CConditionsPage::IDC_DATUM_DEPTH, CConditionsPage::IDC_OIL}) {
        const QWidget* edit = conditions->GetDlgItem(id)->GetWidget();
        // The position is mapped to the page because the grabbed image starts at the page's
        // corner, not at the field's parent.
        const QPoint tl = edit->mapTo(conditions->GetWidget(), QPoint(0, 0));
        const int midY = tl.y() + edit->height() / 2;
        // For a field at x = 100 and 50 wide, the frame is expected at 98 and 151, and 99 must not
        // be red. The top edge is probed 5 px in from the corner.
        EXPECT_TRUE(Red(image, at(tl.x() - 2, midY))) << id << ": the frame 2 px left of the field";
        EXPECT_TRUE(Red(image, at(tl.x() + edit->width() + 1, midY))) << id;
        EXPECT_TRUE(Red(image, at(tl.x() + 5, tl.y() - 2))) << id;
        EXPECT_FALSE(Red(image, at(tl.x() - 1, midY))) << id << ": a pixel of page between frame and field";
    }
    const QWidget* surface = conditions->GetDlgItem(CConditionsPage::IDC_SURFACE_TEMP)->GetWidget();
    const QPoint tl = surface->mapTo(conditions->GetWidget(), QPoint(0, 0));
    EXPECT_FALSE(Red(image, at(tl.x() - 2, tl.y() + surface->height() / 2))) << "a field no analysis needs";

    // Leaving the page must take its marks off again. The label is read through the earlier
    // pointer, so the page's controls have to outlive the switch.
    Show<CGeneralPage>();
    EXPECT_NE(label->font().weight(), 600);
    EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

}  // namespace

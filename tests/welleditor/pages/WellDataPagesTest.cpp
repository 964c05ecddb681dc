// The general, data-guide, conditions, electrical and subsurface pages on the fixture's base
// well file, driven as the operator does.
#include "../DialogDriver.h"
#include "../WellSheetFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CDataSet.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/pages/CPLiftConditionsPage.h"
#include "welleditor/guide/CDataGuidePage.h"
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/dialogs/CEditDateTimeDlg.h"
#include "welleditor/pages/CElectricEquipPage.h"
#include "welleditor/dialogs/CGasAnalysisDlg.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/dialogs/CProdIntervalDlg.h"
#include "welleditor/pages/CSubsurface.h"
#include "welleditor/dialogs/CTubingFldGradientMethodDlg.h"

#include <QLineEdit>

#include "support/TextFit.h"

namespace {

using namespace dialogdriver;
// Builds the property sheet for a production method, shows its pages by class and checks what
// typing, picking and clicking leave in the well record, the catalogue and the open data set. The
// method and the preferences are set before Build, because they decide which pages and controls
// appear. Modal dialogs are answered by handlers queued before the action that opens them. A test
// that needs a second sheet drops the first one before building again.
constexpr double kMissing = CDataInfo::kMissingDouble;

class WellDataPages : public WellSheetFixture {
protected:
    // The flag belongs to the catalogue's group, which all pages share. Clear it just before the
    // action under test, or an earlier change would count as well.
    bool Modified() const { return catalogue->GetGroup()->IsModified() != 0; }
    void ClearModified() { catalogue->GetGroup()->SetModified(0); }
    std::vector<int> Opened() const { return script.Dialogs(); }
    // isHidden() is true only for a control hidden in its own right; one whose parent is not on
    // screen does not count. The id must exist on the dialog.
    bool Hidden(CDialog& d, int id) { return d.GetDlgItem(id)->GetWidget()->isHidden(); }
};

// ---- Data guide ----

TEST_F(WellDataPages, DataGuideShowsThePicturesOfTheMethod)
{
    // drav is the preference for the module behind picture 1264, and rodPumpPictures tells whether
    // the four rod-pump pictures are expected.
    struct Case {
        const char* method;
        int drav;
        bool rodPumpPictures;
    };
    // Rod Pump comes with the module on and off, which shows that only picture 1264 depends on the
    // preference while the other four follow the method.
    for (const Case& c : {Case{"Rod Pump", 1, true}, Case{"Rod Pump", 0, true},
                          Case{"Electrical Submersible Pump", 1, false}, Case{"Gas Lift", 0, false}}) {
        Method(c.method);
        profile->SetShowDravModule(c.drav);
        Build();
        auto* guide = Show<CDataGuidePage>();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(Text(*guide, CDataGuidePage::IDC_PROMPT), CDataGuidePage::kPrompt);
        for (int id : {1258, 1260, 1262})
            EXPECT_TRUE(guide->GetPicture(id)->HasPicture() && !Hidden(*guide, id)) << c.method << " " << id;
        // With the module on, the picture must be both visible and loaded; with it off, failing
        // either one is enough.
        EXPECT_EQ(!Hidden(*guide, 1264) && guide->GetPicture(1264)->HasPicture(), c.drav == 1) << c.method;
        for (int id : {1249, 1251, 1253, 1256})
            EXPECT_EQ(!Hidden(*guide, id), c.rodPumpPictures) << c.method << " " << id;
        // Without the check on drav, the second Rod Pump pass would save its picture under the
        // same name.
        if (std::string(c.method) == "Rod Pump" && c.drav)
            Picture(*guide, "wellfile", "CDataGuidePage");
        if (std::string(c.method) == "Electrical Submersible Pump")
            Picture(*guide, "wellfile", "CDataGuidePage-ESP");
        sheet.reset();
    }
}

TEST_F(WellDataPages, AClickOnAPicturePicksItsAnalysisAndMarksTheWellData)
{
    Method("Rod Pump");
    Build();
    auto* guide = Show<CDataGuidePage>();
    ASSERT_NE(guide, nullptr);
    // Building and showing the page may already have set the flag, so it is cleared to tie the
    // later check to the click.
    ClearModified();
    auto click = [&](int id) {
        // The message goes to the picture control itself, and the events are then processed so
        // that the repaint is done before the page is grabbed.
        guide->GetPicture(id)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        QApplication::processEvents();
    };
    const QWidget* ipr = guide->GetPicture(1262)->GetWidget();
    // The picture's corner in page coordinates, since the grab below is of the whole page.
    const QPoint tl = ipr->mapTo(guide->GetWidget(), QPoint(0, 0));
    auto frameWidth = [&] {
        // Black pixels leftwards from the picture's left edge, at its middle.
        const QImage image = guide->GetWidget()->grab().toImage();
        // A grab can have more pixels than the widget has units on a high-density screen. At a
        // scale of 2, for instance, x = 99 on the page is column 198 of the image.
        const double scale = image.width() / static_cast<double>(guide->GetWidget()->width());
        int black = 0;
        for (int dx = 1; dx <= 6; ++dx)
            if (image.pixelColor(QPoint(static_cast<int>((tl.x() - dx) * scale),
                                        static_cast<int>((tl.y() + ipr->height() / 2) * scale))) == Qt::black)
                ++black;
        // At most 6, the number of columns looked at; a thin frame gives 1 and a thick one 2 or
        // more.
        return black;
    };
    EXPECT_EQ(frameWidth(), 1) << "a thin frame around every picture";
    click(1262);
    EXPECT_EQ(Well()->GetGuideAnalysisCount(), 1);
    EXPECT_EQ(Well()->GetGuideAnalysis(0), "IPR");
    EXPECT_TRUE(Modified()) << "the pick counts as a change of the well data";
    EXPECT_GE(frameWidth(), 2) << "the thick frame of a picked picture";
    EXPECT_EQ(Images()[4], 2) << "the wellbore tab marked at once";
    Picture(*guide, "wellfile", "CDataGuidePage-IPR");
    // A second click on the same picture takes the pick back, along with its thick frame.
    click(1262);
    EXPECT_EQ(Well()->GetGuideAnalysisCount(), 0);
    EXPECT_EQ(frameWidth(), 1);

    // Leaving the well file with the pick unsaved asks whether to save it.
    click(1258);
    script.QueueAnswer(IDNO);
    // Answering No still returns true: leaving may go ahead, with the pick unsaved.
    EXPECT_TRUE(session->PromptSaveWellFile());
    EXPECT_EQ(script.Boxes().size(), 1u);
}

TEST_F(WellDataPages, TheTransientPictureIgnoresClicksWhileItsModuleIsHidden)
{
    Method("Rod Pump");
    profile->SetShowDravModule(0);
    Build();
    auto* guide = Show<CDataGuidePage>();
    ASSERT_NE(guide, nullptr);
    // The handler is called directly because a hidden picture cannot be clicked; it has to refuse
    // the id by itself.
    guide->OnPictureClicked(1264);
    EXPECT_EQ(Well()->GetGuideAnalysisCount(), 0);
}

// ---- General ----

TEST_F(WellDataPages, GeneralPageKeepsTheDescriptionOfTheOpenDataSetOnly)
{
    Method("Rod Pump");
    Build();
    auto* general = Show<CGeneralPage>();
    ASSERT_NE(general, nullptr);
    // No data set is open yet, so there is no description to show or edit.
    EXPECT_TRUE(Hidden(*general, CGeneralPage::IDC_DESCRIPTION));
    EXPECT_TRUE(Hidden(*general, CGeneralPage::IDC_DESCRIPTION_LABEL));
    Picture(*general, "wellfile", "CGeneralPage");
    sheet.reset();

    // The data set is created between two sheets, so the next Build starts with it open.
    session->NewDataSet(false);
    ASSERT_NE(session->GetDataSet(), nullptr);
    session->GetDataSet()->SetDescription("After the workover");
    Build();
    general = Show<CGeneralPage>();
    ASSERT_FALSE(Hidden(*general, CGeneralPage::IDC_DESCRIPTION));
    EXPECT_EQ(Text(*general, CGeneralPage::IDC_DESCRIPTION), "After the workover");
    EXPECT_EQ(Line(*general, CGeneralPage::IDC_DESCRIPTION)->maxLength(), 80);
    // Ten characters too many: the line edit cuts text set by code to its maximum length as well,
    // leaving 80.
    Line(*general, CGeneralPage::IDC_DESCRIPTION)->setText(QString(90, 'x'));
    EXPECT_EQ(Line(*general, CGeneralPage::IDC_DESCRIPTION)->text().size(), 80);
    // Going to another page stores the description. The Save button further down does so without
    // leaving the page.
    Show<CConditionsPage>();
    EXPECT_EQ(session->GetDataSet()->GetDescription(), std::string(80, 'x'));
    general = Show<CGeneralPage>();
    Line(*general, CGeneralPage::IDC_DESCRIPTION)->setText("Second visit");
    Press(*general, CWFBasePropertyPage::IDC_SAVE);
    EXPECT_EQ(session->GetDataSet()->GetDescription(), "Second visit");
}

TEST_F(WellDataPages, ANewProductionMethodRebuildsThePagesAndClearsTheGuide)
{
    Method("Rod Pump");
    // A pick made in advance, to see when the guide is cleared: it must survive choosing the same
    // method and go with a new one.
    Well()->AddGuideAnalysis("PumpCard");
    Build();
    auto* general = Show<CGeneralPage>();
    ASSERT_NE(general, nullptr);
    const auto before = Classes();
    Pick(*general, CGeneralPage::IDC_METHOD, "Rod Pump");  // the same method: nothing changes
    EXPECT_EQ(Classes(), before);
    EXPECT_EQ(Well()->GetGuideAnalysisCount(), 1);

    Pick(*general, CGeneralPage::IDC_METHOD, "Electrical Submersible Pump");
    EXPECT_EQ(Well()->m_strArtLiftType, "Electrical Submersible Pump");
    EXPECT_EQ(Classes(), (std::vector<std::string>{"TestManagementPage", "CGeneralPage", "CDataGuidePage",
                                                   "CSubsurface", "CElectricEquipPage", "CConditionsPage"}));
    EXPECT_EQ(Well()->GetGuideAnalysisCount(), 0);
    // The same page object is still active, so a method change made from the general page does not
    // destroy the page handling it.
    EXPECT_EQ(sheet->GetActivePage(), general);
}

// ---- Conditions ----

TEST_F(WellDataPages, ConditionsAskForTheDatesOfPressuresAndRates)
{
    Method("Rod Pump");
    Build();
    auto* page = Show<CConditionsPage>();
    ASSERT_NE(page, nullptr);
    // Collects the title of each date dialog in order, so its size counts how often a date was
    // asked for.
    std::vector<std::string> asked;
    auto answer = [&](const char* date) {
        // The handler runs after this lambda has returned, so date is captured by value, while
        // asked is captured by reference and outlives it. With a null date it only records the
        // title and presses nothing.
        script.QueueDialog([&asked, date](CDialog& d) {
            asked.push_back(d.GetWindowText());
            if (date) {
                d.SetDlgItemText(CEditDateTimeDlg::IDC_DATE, date);
                Press(d, IDOK);
            }
        });
    };
    answer("3/4/2024");
    Type(*page, CConditionsPage::IDC_STATIC_BHP, "450");
    // The date question is posted and not asked while the field is being committed, so the
    // messages must be pumped before the result is checked.
    PumpPostedMessages();
    // Month first: 3/4/2024 is March 4.
    EXPECT_EQ(catalogue->m_pdoStaticBHPDate->GetText(), "03/04/2024");
    EXPECT_EQ(Text(*page, CConditionsPage::IDC_STATIC_DATE), "03/04/2024");
    answer(nullptr);  // Cancel keeps the date
    Type(*page, CConditionsPage::IDC_STATIC_BHP, "460");
    PumpPostedMessages();
    EXPECT_EQ(catalogue->m_pdoStaticBHPDate->GetText(), "03/04/2024");
    answer("5/6/2024");
    Type(*page, CConditionsPage::IDC_PRODUCING_BHP, "120");
    PumpPostedMessages();
    EXPECT_EQ(catalogue->m_pdoProducingBHPDate->GetText(), "05/06/2024");

    // One answer serves all three rates, because they are typed before the posted question is
    // pumped.
    answer("7/8/2024");
    Type(*page, CConditionsPage::IDC_OIL, "12");
    Type(*page, CConditionsPage::IDC_WATER, "40");
    Type(*page, CConditionsPage::IDC_GAS, "25");
    PumpPostedMessages();
    // Two questions for the static pressure, one for the producing pressure and one for the rates
    // make four.
    EXPECT_EQ(asked.size(), 4u) << "the production date is asked once";
    EXPECT_EQ(catalogue->m_pdoProductionDate->GetText(), "07/08/2024");
    answer(nullptr);
    Press(*page, CConditionsPage::IDC_PRODUCTION_DATE_BUTTON);
    EXPECT_EQ(asked.size(), 5u) << "\"...\" always asks";
    EXPECT_EQ(asked.back(), "Verify Date-Time for: Production");
    EXPECT_EQ(asked.front(), "Verify Date-Time for: Static BHP");
}

TEST_F(WellDataPages, ConditionsShowTheirTextsAndUnitNamesWhole)
{
    for (const char* method : {"Rod Pump", "Plunger Lift"}) {
        SCOPED_TRACE(method);
        Method(method);
        Build();
        // The two page classes are different pointer types, so both are cast to their common base
        // for the conditional expression to compile.
        CDialog* page = std::string(method) == "Rod Pump" ? static_cast<CDialog*>(Show<CConditionsPage>())
                                                          : static_cast<CDialog*>(Show<CPLiftConditionsPage>());
        ASSERT_NE(page, nullptr);
        const int sg = std::string(method) == "Rod Pump" ? CConditionsPage::IDC_WATER_SG_UNIT
                                                         : CPLiftConditionsPage::IDC_WATER_SG_UNIT;
        EXPECT_EQ(Text(*page, sg), "Sp.Gr.H2O");
        // An empty list means that no text is cut off; on failure the output names the texts that
        // are.
        EXPECT_EQ(uitest::CutOffTexts(page->GetWidget()), std::vector<std::string>{});
        Picture(*page, "wellfile-conditions", method);
        sheet.reset();
    }
}

TEST_F(WellDataPages, ConditionsButtonsAndHintsFollowThePreferences)
{
    Method("Rod Pump");
    for (int on : {0, 1}) {
        // The three preferences are switched together before Build, so each pass sees either
        // everything or nothing.
        profile->SetAdvAnalysis(on);
        profile->SetControlHints(on);
        profile->SetDataHints(on);
        Build();
        auto* page = Show<CConditionsPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Hidden(*page, CConditionsPage::IDC_GRADIENT), on == 0);
        // With hints off not one tool may be registered, and the texts checked below must be
        // empty.
        EXPECT_EQ(page->GetToolTip().GetToolCount(), on ? 10 : 0);
        EXPECT_EQ(page->GetDlgItem(CWFBasePropertyPage::IDC_SAVE)->GetWidget()->toolTip().toStdString(),
                  on ? "Immediately saves Well Data to disk." : "");
        EXPECT_EQ(page->GetDlgItem(CConditionsPage::IDC_DATUM_DEPTH_LABEL)->GetWidget()->toolTip().toStdString(),
                  on ? "Depth to the pressure datum" : "");
        if (on) {
            Picture(*page, "wellfile", "CConditionsPage");
            for (int id : {CConditionsPage::IDC_GAS_ANALYSIS, CConditionsPage::IDC_INTERVAL, CConditionsPage::IDC_GRADIENT})
                Press(*page, id);
            // The ids are compared in the order of the presses, so the two lists have to be
            // changed together.
            EXPECT_EQ(Opened(), (std::vector<int>{CGasAnalysisDlg::IDD, CProdIntervalDlg::IDD,
                                                  CTubingFldGradientMethodDlg::IDD}));
        }
        sheet.reset();
    }
}

// ---- Electric equipment ----

TEST_F(WellDataPages, ElectricEquipmentStoresTheCheckBoxAndKeepsItsValues)
{
    Method("Electrical Submersible Pump");
    Build();
    auto* page = Show<CElectricEquipPage>();
    ASSERT_NE(page, nullptr);
    Click(*page, CElectricEquipPage::IDC_VARIABLE_FREQ);
    EXPECT_EQ(Well()->m_pdoVariableFreq, 1);
    // The second click proves that clearing the box is stored as 0 and not just left as it was.
    Click(*page, CElectricEquipPage::IDC_VARIABLE_FREQ);
    EXPECT_EQ(Well()->m_pdoVariableFreq, 0);
    Type(*page, CElectricEquipPage::IDC_FREQUENCY, "55");
    // The array counts from 0, so index 2 is the third motor, which the catalogue keeps in
    // m_pdoMotorHP3.
    Type(*page, CElectricEquipPage::kMotorHp[2], "120");
    Picture(*page, "wellfile", "CElectricEquipPage");

    auto* general = Show<CGeneralPage>();
    // Changing the method and back rebuilds the pages, so the values typed above can only return
    // from the stored data.
    Pick(*general, CGeneralPage::IDC_METHOD, "Rod Pump");
    Pick(*general, CGeneralPage::IDC_METHOD, "Electrical Submersible Pump");
    // Fetched again, because the pointer from before the two method changes may belong to a page
    // that is gone.
    page = Show<CElectricEquipPage>();
    EXPECT_EQ(Text(*page, CElectricEquipPage::IDC_FREQUENCY), catalogue->m_pdoFrequency->GetText());
    // Guards the comparison above, which two empty texts would pass.
    EXPECT_NE(Text(*page, CElectricEquipPage::IDC_FREQUENCY), "");
    EXPECT_EQ(Text(*page, CElectricEquipPage::kMotorHp[2]), catalogue->m_pdoMotorHP3->GetText());
    EXPECT_NE(Text(*page, CElectricEquipPage::kMotorHp[2]), "");
}

// ---- Subsurface ----

TEST_F(WellDataPages, SubsurfaceKeepsTheInsideDiametersWithTheOutsideOnes)
{
    Method("Electrical Submersible Pump");
    profile->SetAdvAnalysis(1);
    Build();
    auto* page = Show<CSubsurface>();
    ASSERT_NE(page, nullptr);
    // Weight and mode start with values that cannot be mistaken for the reset ones, so the checks
    // below show that a new outside diameter clears both.
    Well()->m_pdTbgWeight = 6.5;
    Well()->m_nTubingIdMode = 2;
    Type(*page, CSubsurface::IDC_TUBING_OD, "2.875");
    // Typing 2.875 looks up the matching inside diameter, 2.441. The weight and mode belonged to
    // the former pipe and are reset with it.
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 2.441);
    EXPECT_EQ(Well()->m_pdTbgWeight, kMissing);
    EXPECT_EQ(Well()->m_nTubingIdMode, 0);
    EXPECT_EQ(Text(*page, CSubsurface::IDC_TUBING_TABLE), "Tubing ID...");

    Type(*page, CSubsurface::IDC_CASING_OD, "5.5");
    EXPECT_GT(Well()->m_pdoCsgID, 4.0);
    // An emptied outside diameter must take the inside one with it, or the record would keep an
    // inside diameter for a casing it no longer has.
    Type(*page, CSubsurface::IDC_CASING_OD, "");
    EXPECT_EQ(Well()->m_pdoCsgID, kMissing);
    EXPECT_EQ(Text(*page, CSubsurface::IDC_CASING_TABLE), "Casing Table...");

    // The pipe dialog's values are stored on OK, nothing on Cancel; the button follows both.
    script.QueueDialog([](CDialog& d) {
        // The cast to a reference throws if some other dialog was opened, so a wrong button cannot
        // pass unnoticed.
        auto& pipe = dynamic_cast<CPipeSelectionDlg&>(d);
        EXPECT_EQ(pipe.m_nTableKind, CPipeSelectionDlg::kTubing);
        // The dialog starts from the outside diameter typed on the page, and the values set next
        // stand for the operator's choice.
        EXPECT_DOUBLE_EQ(pipe.m_dOD, 2.875);
        pipe.m_dID = 2.323;
        pipe.m_dWeight = 8.7;
        pipe.m_nSelIDMode = CPipeSelectionDlg::kModeEntered;
        d.EndDialog(IDOK);
    });
    Press(*page, CSubsurface::IDC_TUBING_TABLE);
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 2.323);
    EXPECT_DOUBLE_EQ(Well()->m_pdTbgWeight, 8.7);
    EXPECT_EQ(Well()->m_nTubingIdMode, CPipeSelectionDlg::kModeEntered);
    script.QueueDialog([](CDialog& d) {
        auto& pipe = dynamic_cast<CPipeSelectionDlg&>(d);
        // The liner has no table kind of its own here; its button opens the dialog with the casing
        // table.
        EXPECT_EQ(pipe.m_nTableKind, CPipeSelectionDlg::kCasing);
        // Changed and then cancelled: a 7 in the record would mean that the page copies values
        // without looking at the result.
        pipe.m_dOD = 7;
        d.EndDialog(IDCANCEL);
    });
    Press(*page, CSubsurface::IDC_LINER_TABLE);
    EXPECT_EQ(Well()->m_pdoLinerOD, kMissing);
    EXPECT_EQ(Text(*page, CSubsurface::IDC_LINER_TABLE), "Liner Table...");
    EXPECT_FALSE(Hidden(*page, CSubsurface::IDC_LINER_TABLE));

    Press(*page, CSubsurface::IDC_DEVIATED);
    EXPECT_EQ(Opened().back(), CDeviatedWellboreDlg::IDD);
    Picture(*page, "wellfile", "CSubsurface");

    profile->SetAdvAnalysis(0);
    // The preference changed while the page was open, so the test leaves and returns: showing the
    // page again must apply it without a new Build.
    Show<CGeneralPage>();
    page = Show<CSubsurface>();
    EXPECT_TRUE(Hidden(*page, CSubsurface::IDC_LINER_TABLE));
}

TEST_F(WellDataPages, SubsurfaceEnablesTheSeparatorFieldsWithItsCheckBox)
{
    Method("Electrical Submersible Pump");
    Build();
    auto* page = Show<CSubsurface>();
    ASSERT_NE(page, nullptr);
    // The separator is not in use at first, so none of its three fields may be open for typing.
    for (int id : {CSubsurface::IDC_SEPARATOR_TYPE, CSubsurface::IDC_SEPARATOR_LENGTH, CSubsurface::IDC_SEPARATOR_DEPTH})
        EXPECT_FALSE(Enabled(*page, id)) << id;
    Click(*page, CSubsurface::IDC_SEPARATOR_USED);
    // The catalogue holds the box as the text "1" or "0", and the fields follow each click at
    // once.
    EXPECT_EQ(catalogue->m_pdoGasSeparatorUsed->GetText(), "1");
    for (int id : {CSubsurface::IDC_SEPARATOR_TYPE, CSubsurface::IDC_SEPARATOR_LENGTH, CSubsurface::IDC_SEPARATOR_DEPTH})
        EXPECT_TRUE(Enabled(*page, id)) << id;
    Click(*page, CSubsurface::IDC_SEPARATOR_USED);
    EXPECT_EQ(catalogue->m_pdoGasSeparatorUsed->GetText(), "0");
    EXPECT_FALSE(Enabled(*page, CSubsurface::IDC_SEPARATOR_DEPTH));
}

// ---- Saved and read back ----

TEST_F(WellDataPages, ValuesTypedOnEveryPageAreSavedAndReadBack)
{
    Method("Electrical Submersible Pump");
    // Set before Build, so the fields are shown and read in metres from the start.
    catalogue->SetUnitsSI();
    Build();
    auto* general = Show<CGeneralPage>();
    ASSERT_NE(general, nullptr);
    Type(*general, CGeneralPage::IDC_LEASE, "North Flank");
    // Goes past the mouse message straight to the click handler; the pick is counted again after
    // the file is read back.
    Show<CDataGuidePage>()->OnPictureClicked(1262);
    auto* conditions = Show<CConditionsPage>();
    Type(*conditions, CConditionsPage::IDC_DATUM_DEPTH, "1000");
    // 1000 m is about 3280.84 ft. The record stays in feet whatever units the pages show.
    EXPECT_NEAR(Well()->m_pdoDatumDepth, 1000 / 0.3048, 1e-4) << "stored in feet";
    // Compared exactly: converting to feet and back must not leave a visible remainder in the
    // field.
    EXPECT_EQ(std::strtod(Text(*conditions, CConditionsPage::IDC_DATUM_DEPTH).c_str(), nullptr), 1000.0)
        << "shown back in metres";
    EXPECT_EQ(Text(*conditions, CConditionsPage::IDC_DATUM_DEPTH_UNIT), "m");
    auto* electric = Show<CElectricEquipPage>();
    Type(*electric, CElectricEquipPage::IDC_FREQUENCY, "55");
    auto* subsurface = Show<CSubsurface>();
    Type(*subsurface, CSubsurface::IDC_PUMP_DEPTH, "1500");
    // Save is pressed on the last page only, yet it must write the values typed on the earlier
    // ones too.
    Press(*subsurface, CWFBasePropertyPage::IDC_SAVE);
    sheet.reset();

    // The rest reads the reopened record, so the test stops here if the file cannot be opened.
    ASSERT_EQ(session->OpenWellFile(), 1);
    EXPECT_EQ(Well()->m_strLease, "North Flank");
    EXPECT_EQ(Well()->GetGuideAnalysisCount(), 1);
    // A wider tolerance than before saving, which leaves room for rounding in the file.
    EXPECT_NEAR(Well()->m_pdoDatumDepth, 1000 / 0.3048, 1e-3);
    EXPECT_NEAR(Well()->m_pdoPumpDepth, 1500 / 0.3048, 1e-3);
    EXPECT_EQ(catalogue->m_pdoFrequency->GetText(), "55");
    Build();
    conditions = Show<CConditionsPage>();
    EXPECT_EQ(std::strtod(Text(*conditions, CConditionsPage::IDC_DATUM_DEPTH).c_str(), nullptr), 1000.0);
}

// ---- Every page, for a rod-pump and a submersible-pump well ----

TEST_F(WellDataPages, EveryPageRendersForBothKindsOfWell)
{
    // Both preferences are on, so the controls that depend on them are in the pictures as well.
    profile->SetShowDravModule(1);
    profile->SetAdvAnalysis(1);
    for (const char* method : {"Rod Pump", "Electrical Submersible Pump"}) {
        Method(method);
        Build();
        // Both methods share page classes such as CGeneralPage, so the suffix keeps their pictures
        // from overwriting each other.
        const std::string suffix = std::string(method) == "Rod Pump" ? "-RodPump" : "-ESP";
        const auto classes = Classes();
        // Starts at 1 and so passes over the sheet's first page. The index must mean the same page
        // in classes and in the sheet, since it names the picture.
        for (int i = 1; i < sheet->GetRecordedCount(); ++i) {
            sheet->SetActivePage(i);
            const QImage image = Picture(*sheet->GetRecordedPage(i), "wellfile", classes[i] + suffix);
            // A page that failed to lay out would give a tiny image; the width check catches that
            // without comparing pixels.
            EXPECT_GT(image.width(), 500) << classes[i];
        }
        sheet.reset();
    }
}

}  // namespace

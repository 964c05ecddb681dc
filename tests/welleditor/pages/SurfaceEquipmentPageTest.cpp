// The rod-pump surface equipment page over a synthetic pumping-unit library: picking a unit,
// the stroke choices and range, the variants, the add question, the motor's amps and the
// library's in-use mark.
#include "../DialogDriver.h"
#include "../WellSheetFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "library/CLibMgr.h"
#include "library/CUnit.h"
#include "model/well/CBeamPump.h"
#include "platform/ui/controls/CButton.h"
#include "welleditor/dialogs/CCounterWeightDlg.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CSurfaceEqpPumpUnitPage.h"
#include "support/TextFit.h"

#include <array>

namespace {

using namespace dialogdriver;
using P = CSurfaceEqpPumpUnitPage;
// Runs the surface equipment page against a unit library filled by each test. Units go into the
// library and, where needed, into the well's beam pump before the page opens, because showing the
// page compares the two and may ask a question; its answer must be queued by then. The library
// manager is shared and carries an in-use mark, which the page takes when shown and gives back
// when left. Range checks ask the catalogue's data objects, whose limits the page sets from the
// chosen unit or motor.
constexpr double kMissing = CDataInfo::kMissingDouble;

// The radii in r are the crank holes, kMissing meaning no hole. Strokes scale with the radius
// against the first hole: 100 * 25.8 / 30 = 86 and 100 * 22.2 / 30 = 74.
CUnit Unit(const std::string& mfg, const std::string& cls, const std::string& api,
           std::array<double, 6> r = {30, 25.8, 22.2, kMissing, kMissing, kMissing}, double stroke = 100)
{
    CUnit u;
    u.m_strManufacturer = mfg, u.m_strClass = cls, u.m_strAPI = api;
    u.m_dGearboxRating = 228000, u.m_dStructureRating = 17300, u.m_dStrokeLength = stroke;
    u.m_dA = 111, u.m_dC = 96, u.m_dP = 114, u.m_dI = 96, u.m_dK = 143;
    u.m_dR = r;
    u.m_dTau = 0, u.m_dSU = 450;
    u.m_nLibraryFlag = 1;
    u.SetInLibrary(true);
    return u;
}

class SurfaceEquipment : public WellSheetFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since the workspace folder ws is used for each of the library's
        // paths below.
        WellSheetFixture::SetUp();
        lib = CLibMgr::CreateLibMgr();
        lib->SetFolderSource({[this] { return ws; }, [this] { return ws; }});
        lib->SetProfilePath(ws + "library.ini");
        lib->SetDatabasePath(ws);
        Method("Rod Pump");
    }
    void TearDown() override
    {
        // The library goes last: a page writes the library files as it goes away, so the library
        // must outlive it.
        WellSheetFixture::TearDown();
        CLibMgr::DeleteLibMgr();
    }
    // The unit's own three keys file it in the library, so a lookup with the same manufacturer,
    // class and API finds it.
    void Add(const CUnit& u) { lib->AddUnit(u.m_strManufacturer, u.m_strClass, u.m_strAPI, u); }
    // The well's unit: the unit's keys and geometry.
    void WellUnit(const CUnit& u)
    {
        CBeamPump& beam = Well()->GetBeamPump();
        // The two keys are set after the load, so they are those of u whatever the load does with
        // them.
        beam.LoadFromLibraryUnit(u);
        beam.SetManufacturer(u.m_strManufacturer);
        beam.SetApiDesignation(u.m_strAPI);
    }
    P* Open()
    {
        // Library units, the well's unit and queued answers must be in place before this call. The
        // tests check the result for null before using it.
        Build();
        return Show<P>();
    }
    std::vector<std::string> Choices(CDialog& d, int id)
    {
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        std::vector<std::string> out;
        // An id that is no combo box gives an empty list, which fails the caller's comparison
        // instead of crashing.
        for (int i = 0; combo && i < combo->GetCount(); ++i)
            out.push_back(combo->GetLBText(i));
        return out;
    }
    // Whether the stroke length takes the value (inches).
    bool StrokeTakes(const std::string& value)
    {
        std::string text = value;
        // Asks the data object directly, so the answer shows the range the page last set, with
        // nothing typed into the page.
        return catalogue->m_pdoMeasuredStrokeLength->Validate(text, 0, 0) != 0;
    }
    // The well unit's dimension A.
    double WellA() const
    {
        CUnit u;
        // Dimension A is read by way of a scratch library unit that the pump fills with its
        // geometry.
        Well()->GetBeamPump().StoreToLibraryUnit(u);
        return u.m_dA;
    }
    // The id must name a button; the cast is used without a null check.
    bool Checked(CDialog& d, int id) { return dynamic_cast<CButton*>(d.GetDlgItem(id))->GetCheck() == BST_CHECKED; }

    CLibMgr* lib = nullptr;
};

TEST_F(SurfaceEquipment, ANewWellShowsNoUnitAndTheDefaultStroke)
{
    Add(Unit("ZETA", "Conventional", "C-228-173-100"));
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    // The library holds a unit, but a well without one must not be given it unasked.
    EXPECT_EQ(Chosen(*page, P::IDC_MFG), "(None)");
    EXPECT_EQ(Choices(*page, P::IDC_MFG), (std::vector<std::string>{"(None)", "ZETA"}));
    EXPECT_FALSE(Enabled(*page, P::IDC_CLASS));
    EXPECT_FALSE(Enabled(*page, P::IDC_API));
    EXPECT_EQ(Well()->GetBeamPump().GetStrokeLength(), 100);
    EXPECT_TRUE(StrokeTakes("5"));
    EXPECT_TRUE(StrokeTakes("1200"));
    EXPECT_FALSE(StrokeTakes("4"));
    EXPECT_FALSE(StrokeTakes("1201"));
    EXPECT_TRUE(page->HoldsLibraryMark());
    EXPECT_EQ(lib->GetInUseBy(), "Surface Equipment Page");
    Show<CGeneralPage>();
    EXPECT_FALSE(lib->IsInUse()) << "the page's own mark goes when it is left";
}

TEST_F(SurfaceEquipment, PickingAManufacturerLoadsTheUnitThatSortsFirst)
{
    // Added against the sort order, so a page that took the first unit added would pick Mark II
    // and fail.
    Add(Unit("ZETA", "Mark II", "M-320-256-144"));
    Add(Unit("ZETA", "Conventional", "C-640-305-168", {30, kMissing, kMissing, kMissing, kMissing, kMissing}, 64));
    Add(Unit("ZETA", "Conventional", "C-228-173-100"));
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    Pick(*page, P::IDC_MFG, "ZETA");
    EXPECT_EQ(Chosen(*page, P::IDC_CLASS), "Conventional");
    EXPECT_EQ(Well()->GetBeamPump().GetApiDesignation(), "C-228-173-100") << "the first as text";
    EXPECT_EQ(Choices(*page, P::IDC_STROKE), (std::vector<std::string>{"100.000", "86.000", "74.000"}));
    EXPECT_DOUBLE_EQ(Well()->GetBeamPump().GetStrokeLength(), 100);
    EXPECT_TRUE(Checked(*page, P::IDC_CW));
    // Strokes 100, 86 and 74: a span of 26, so 71.4 to 102.6.
    EXPECT_TRUE(StrokeTakes("71.4"));
    // A tenth of the span is allowed beyond either end: 74 - 2.6 = 71.4 and 100 + 2.6 = 102.6.
    EXPECT_FALSE(StrokeTakes("71.3"));
    EXPECT_TRUE(StrokeTakes("102.6"));
    EXPECT_FALSE(StrokeTakes("102.7"));
    Picture(*page, "wellfile-lift", "CSurfaceEqpPumpUnitPage");
    // The motor type's frame sits below the Prime Mover title, every text whole.
    EXPECT_EQ(uitest::OverlappingControls(page->GetWidget()), std::vector<std::string>{});
    EXPECT_EQ(uitest::CutOffTexts(page->GetWidget()), std::vector<std::string>{});

    // One hole of 64: the span is the stroke itself, so 57.6 to 70.4.
    Pick(*page, P::IDC_API, "C-640-305-168");
    // A tenth of 64 is 6.4, which gives the limits 57.6 and 70.4.
    EXPECT_DOUBLE_EQ(Well()->GetBeamPump().GetStrokeLength(), 64);
    EXPECT_TRUE(StrokeTakes("57.6"));
    EXPECT_FALSE(StrokeTakes("57.5"));
    EXPECT_TRUE(StrokeTakes("70.4"));
    EXPECT_FALSE(StrokeTakes("70.5"));

    // Picking the class loads its unit, which turns counterclockwise only: the clockwise button is
    // disabled and the rotation becomes -1.
    Pick(*page, P::IDC_CLASS, "Mark II");
    EXPECT_FALSE(Enabled(*page, P::IDC_CW));
    EXPECT_FALSE(Checked(*page, P::IDC_CW));
    EXPECT_TRUE(Checked(*page, P::IDC_CCW));
    EXPECT_EQ(Well()->GetBeamPump().GetRotation(), -1);
}

TEST_F(SurfaceEquipment, AUnitWithoutCrankHolesOffersTheDefaultStroke)
{
    Add(Unit("ZETA", "Conventional", "C-1-1-1", {kMissing, kMissing, kMissing, kMissing, kMissing, kMissing}));
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    Pick(*page, P::IDC_MFG, "ZETA");
    EXPECT_EQ(Well()->GetBeamPump().GetApiDesignation(), "C-1-1-1");
    EXPECT_EQ(Well()->GetBeamPump().GetStrokeLength(), 100);
    // Without holes there is no span to derive limits from, so the wide range of 5 to 1200
    // applies, as for a well with no unit.
    EXPECT_TRUE(StrokeTakes("5"));
    EXPECT_TRUE(StrokeTakes("1200"));
}

TEST_F(SurfaceEquipment, AWellUnitMatchingALetteredVariantTakesItsDesignation)
{
    CUnit own = Unit("ZETA", "Conventional", "C-228-173-100");
    // The well names C-228-173-100, which is in the library with A = 111. Only the variant ending
    // in c shares A = 120, so the match has to go by dimensions and not by name.
    own.m_dA = 120;  // differs from D, Da and Db
    for (const char* api : {"C-228-173-100", "C-228-173-100a", "C-228-173-100b"})
        Add(Unit("ZETA", "Conventional", api));
    CUnit c = own;
    c.m_strAPI = "C-228-173-100c";
    Add(c);
    WellUnit(own);
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(script.Boxes().empty()) << "no question for a known variant";
    EXPECT_EQ(Well()->GetBeamPump().GetApiDesignation(), "C-228-173-100c");
}

TEST_F(SurfaceEquipment, AnUnknownUnitMayBeAddedToTheUserLibrary)
{
    for (int answer : {IDYES, IDNO}) {
        // Each pass uses its own designation, because the unit accepted in the first pass stays in
        // the user library and would be known in the second.
        const std::string api = answer == IDYES ? "C-912-365-168" : "C-912-365-192";
        CUnit unknown = Unit("OMEGA", "Conventional", api);
        WellUnit(unknown);
        script.QueueAnswer(answer);
        auto* page = Open();
        ASSERT_NE(page, nullptr);
        ASSERT_FALSE(script.Boxes().empty());
        EXPECT_EQ(script.Boxes().back().text, "The Surface Unit used in Well Data is not in Library:\n\nOMEGA, " + api +
                                                  ", Conventional\n\nWould you like to add this unit to the Library?");
        EXPECT_TRUE(lib->HasUnit("OMEGA", "Conventional", api)) << "known for this run either way";
        EXPECT_DOUBLE_EQ(WellA(), 111) << "the well keeps its geometry";
        sheet.reset();  // the page goes: the library files are written
        // Reading the libraries again drops what was known in memory only, so just the unit
        // answered with Yes is left.
        lib->LoadLibraries();
        EXPECT_EQ(lib->HasUnit("OMEGA", "Conventional", api), answer == IDYES) << answer;
    }
    EXPECT_TRUE(files::Exists(lib->GetUserLibraryPath(true)));
}

TEST_F(SurfaceEquipment, AnOldManufacturerNameIsTranslated)
{
    WellUnit(Unit("American Conventional", "Conventional", "C-114-133-54"));
    // The translated unit is not in the library either, so the add question still comes and needs
    // an answer.
    script.QueueAnswer(IDNO);
    Open();
    EXPECT_EQ(Well()->GetBeamPump().GetManufacturer(), "AMERICAN");
    EXPECT_EQ(catalogue->m_pdoMFG->GetText(), "AMERICAN");
    // The question already carries the new name, so the translation happens before the library is
    // searched.
    EXPECT_NE(script.Boxes().back().text.find("AMERICAN, C-114-133-54, Conventional"), std::string::npos);
}

TEST_F(SurfaceEquipment, AWellWithOtherDimensionsKeepsItsGeometryAcrossActivations)
{
    Add(Unit("ZETA", "Conventional", "C-228-173-100"));
    CUnit own = Unit("ZETA", "Conventional", "C-228-173-100");
    // The same keys as the library's unit but A = 130 instead of 111, and no lettered variant to
    // match.
    own.m_dA = 130;
    WellUnit(own);
    // One answer for each of the two times the page is shown.
    script.QueueAnswer(IDNO);
    script.QueueAnswer(IDNO);
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    Show<CGeneralPage>();
    Show<P>();
    // Loading the library unit of the same name on the way back would turn this into 111.
    EXPECT_DOUBLE_EQ(WellA(), 130);
    EXPECT_EQ(Well()->GetBeamPump().GetApiDesignation(), "C-228-173-100");
}

TEST_F(SurfaceEquipment, FullLoadAmpsFollowTheRatingAndThePhases)
{
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    auto takes = [&](const char* amps) {
        std::string text = amps;
        return catalogue->m_pdoFullLoadAmps->Validate(text, 0, 0) != 0;
    };
    Pick(*page, P::IDC_PHASE, "1");
    EXPECT_TRUE(takes("4800"));
    EXPECT_FALSE(takes("4801"));
    // The limit follows the rating once its field is left: 50 * 12 = 600 amps on one phase, and 50
    // * 2 = 100 on three phases below.
    TypeAndLeave(*page, P::IDC_RATING, "50");
    EXPECT_TRUE(takes("600"));
    EXPECT_FALSE(takes("601"));
    EXPECT_FALSE(takes("0.4"));
    Pick(*page, P::IDC_PHASE, "3");
    EXPECT_TRUE(takes("100"));
    EXPECT_FALSE(takes("101"));
    Click(*page, P::IDC_GAS);
    EXPECT_FALSE(Enabled(*page, P::IDC_FULL_LOAD));
    // On three phases a rating of 80 would raise the limit to 160, so refusing 101 shows that the
    // range was not worked out again.
    TypeAndLeave(*page, P::IDC_RATING, "80");
    EXPECT_FALSE(takes("101")) << "a gas engine leaves the last range";
}

TEST_F(SurfaceEquipment, ALibraryHeldElsewhereIsLeftAlone)
{
    // Marked before the page opens, so the page finds the library taken.
    lib->SetInUse(true, "Library Editor");
    WellUnit(Unit("OMEGA", "Conventional", "C-912-365-168"));
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(script.Boxes().size(), 1u) << "the note only: no add question without the mark";
    EXPECT_EQ(script.Boxes()[0].text, "The library is already in use by:\n\nLibrary Editor");
    EXPECT_FALSE(page->HoldsLibraryMark());
    EXPECT_FALSE(lib->HasUnit("OMEGA", "Conventional", "C-912-365-168"));
    Show<CGeneralPage>();
    EXPECT_EQ(lib->GetInUseBy(), "Library Editor") << "a mark the page did not take stays";
    sheet.reset();
    EXPECT_FALSE(files::Exists(lib->GetUserLibraryPath(true))) << "nothing written";
}

TEST_F(SurfaceEquipment, TheCounterweightDialogsResultsShowOnThePage)
{
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    // Choosing the moment option makes the counterweight button available and shuts the
    // counterbalance effect field.
    Click(*page, P::IDC_OPTION_MOMENT);
    EXPECT_TRUE(Enabled(*page, P::IDC_COUNTER_WEIGHTS));
    EXPECT_FALSE(Enabled(*page, P::IDC_CB_EFFECT));
    // Stands in for the operator: the results are put into the catalogue, and the page has to
    // fetch them from there after OK.
    script.QueueDialog([&](CDialog& d) {
        catalogue->m_pdoWeightOfCounterBalance->SetText("1500");
        catalogue->CBM->SetText("820");
        d.EndDialog(IDOK);
    });
    Press(*page, P::IDC_COUNTER_WEIGHTS);
    EXPECT_EQ(script.Dialogs().back(), CCounterWeightDlg::IDD);
    EXPECT_EQ(Text(*page, P::IDC_CW_WEIGHT), catalogue->m_pdoWeightOfCounterBalance->GetText());
    EXPECT_EQ(Text(*page, P::IDC_CBM), catalogue->CBM->GetText());
    // The comparison above would also hold if both texts were empty.
    EXPECT_NE(Text(*page, P::IDC_CBM), "");
}

}  // namespace

// The printed base well file: what each box writes where, in the current units, for each
// production method, and a rendered sample sheet.
#include "model/print/CPrintSettingsSource.h"
#include "model/well/CWellData.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "support/PrintFit.h"
#include "platform/sys/files/FileUtil.h"
#include "welldata/WellDataPrintState.h"

#include "WellDataFixture.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace {

using Text = CRecordingDC::Text;

// As an array the four edges compare in one check, and a mismatch prints them all.
std::array<int, 4> Corners(const CRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Settings a test edits in place. GetSettings copies them at each call, so a change made before
// Print counts for any call that follows.
class FixedSettings : public CPrintSettingsSource {
public:
    Settings GetSettings() const override { return settings; }
    Settings settings;
};

// Prints the sheet into a recording context and looks the texts up again by wording or by exact
// position. The manager, the well record and the settings source are wired together in SetUp; a
// test then fills fields, calls Print and checks what was recorded.
class BaseWellFilePrintTest : public WellDataTest {
protected:
    void SetUp() override
    {
        WellDataTest::SetUp();
        CPrintSettingsSource::Install(&source);
        mgr->BindWellData(&wd);
        mgr->SetUnitsUS();
        // A twip is 1/1440 inch and y grows upwards in this mode, so places on the page have
        // negative y: -1440 is one inch below the top.
        dc.SetMapMode(MM_TWIPS);
        CreatePrintFonts(&dc, &info);
    }
    // Undoes SetUp in reverse order. The record and the settings source are members of this
    // fixture, so the manager and the settings registry must let go of them before they are
    // destroyed.
    void TearDown() override
    {
        DeletePrintFonts(&dc, &info);
        mgr->BindWellData(nullptr);
        CPrintSettingsSource::Withdraw(&source);
        WellDataTest::TearDown();
    }

    void Print(int page = 1)
    {
        // Without this, texts of an earlier print would still answer Has and At, and checks that a
        // row is missing would fail.
        dc.Clear();
        info.m_nCurPage = static_cast<UINT>(page);
        ASSERT_EQ(mgr->PrintBaseWellFile(&dc, &info), 1);
    }
    // Enters a value as text in the units in force at that moment: 1200 typed under US units
    // prints as 1200.00 ft, and as 365.76 m after a switch. The cell picks one column of a
    // multi-column field, such as one taper of the rod string.
    void Set(CDataObject* object, const std::string& typed, int cell = 0) { object->SetText(typed, cell); }
    bool Has(const std::string& text) const { return dc.FindText(text) != nullptr; }
    // The text written at exactly (x, y); null when none.
    const Text* At(int x, int y) const
    {
        // The match is exact to the twip, and the first text recorded wins when two share a point.
        for (const Text& t : dc.Texts())
            if (t.x == x && t.y == y)
                return &t;
        return nullptr;
    }
    // Gives a marker instead of a null pointer, so a missing text fails as a readable comparison.
    // The marker differs from "- * -", which is what the sheet prints for an empty field.
    std::string TextAt(int x, int y) const
    {
        const Text* t = At(x, y);
        return t ? t->text : std::string("<none>");
    }
    static const WellDataPrintState& S() { return GetWellDataPrintState(); }
    // The line steps are read from the shared print state at each call. Adding one to a y moves
    // down a line, so in twips they are negative.
    int Normal() const { return S().normalStep; }
    int Bold() const { return S().boldStep; }

    FixedSettings source;
    CWellData wd;
    CRecordingDC dc;
    CPrintInfo info;
};

} // namespace

TEST_F(BaseWellFilePrintTest, RodPumpSheetInUsAndSiUnits)
{
    Set(mgr->WELLNAME, "Smith 1");
    Set(mgr->ELEVATION, "1200");
    Set(mgr->m_pdoPumpDepth, "4000");
    Set(mgr->m_pdoMFG, "Lufkin-like");
    Print();

    // The four boxes are framed with the thin pen on the quadrants.
    const auto frames = dc.ShapesOf(CRecordingDC::ShapeKind::Rectangle);
    ASSERT_EQ(frames.size(), 4u);
    // The boxes come left to right, then down, 90 twips apart both ways: 7388 - 7298 across and
    // 6021 - 5931 down. Each is 5211 high.
    EXPECT_EQ(Corners(frames[0].rect), Corners(CRect{0, -720, 7298, -5931}));
    EXPECT_EQ(Corners(frames[1].rect), Corners(CRect{7388, -720, 14687, -5931}));
    EXPECT_EQ(Corners(frames[2].rect), Corners(CRect{0, -6021, 7298, -11232}));
    EXPECT_EQ(Corners(frames[3].rect), Corners(CRect{7388, -6021, 14687, -11232}));
    EXPECT_EQ(frames[0].penWidth, 3);

    // General: heading in bold at the inset, a line gap, then caption / value / unit rows.
    const Text* general = At(1440, -1008);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->text, "General");
    EXPECT_EQ(general->font.lfWeight, FW_BOLD);
    // The heading stands 288 below the box's top edge, -720 - 288 = -1008. One bold step passes it
    // and one normal step leaves the gap.
    const int first = -1008 + Bold() + Normal();
    EXPECT_EQ(TextAt(1440, first), "Well ID");
    EXPECT_EQ(TextAt(1440 + 2880, first), "- * -");  // an empty text field
    // A value ends at its x and its unit starts 144 further right (3024 - 2880), so numbers of
    // different lengths still line up against the unit.
    EXPECT_EQ(At(1440 + 2880, first)->align, TA_RIGHT);
    EXPECT_EQ(TextAt(1440, first + Normal()), "Well");
    EXPECT_EQ(TextAt(1440 + 2880, first + Normal()), "Smith 1");
    EXPECT_EQ(At(1440, first + Normal())->font.lfWeight, FW_NORMAL);
    const int elevation = first + 5 * Normal();
    EXPECT_EQ(TextAt(1440, elevation), "Elevation");
    EXPECT_EQ(TextAt(1440 + 2880, elevation), "1200.00");
    EXPECT_EQ(TextAt(1440 + 3024, elevation), "ft");
    EXPECT_EQ(At(1440 + 3024, elevation)->align, TA_LEFT);
    EXPECT_EQ(TextAt(1440, elevation + Normal()), "Production Method");
    // Comment comes two lines below Production Method here. With a data set open, the description
    // rows stand above it, as DataSetDescriptionAndComment checks.
    EXPECT_EQ(TextAt(1440, elevation + 3 * Normal()), "Comment");  // no data set: no description rows
    EXPECT_FALSE(Has("Dataset Description"));

    // Rod pump boxes: surface unit in quadrant 1, wellbore in 2, conditions in 3.
    EXPECT_EQ(TextAt(7388 + 1007, -1008), "Surface Unit");
    EXPECT_EQ(TextAt(7388 + 1007 + 3600, -1008 + Bold()), "Lufkin-like");
    EXPECT_EQ(TextAt(288, -6021 - 288), "Tubulars");
    EXPECT_EQ(TextAt(288 + 2880, -6021 - 288), "Pump");
    const Text* conditions = dc.FindText("Conditions");
    ASSERT_NE(conditions, nullptr);
    // For centred text the recorded x is the text's middle, so it has to be the middle of the box:
    // 7388 + 7299 / 2 = 11037 in whole numbers.
    EXPECT_EQ(conditions->x, 7388 + (14687 - 7388) / 2);
    EXPECT_EQ(conditions->y, -6021 - 288);
    EXPECT_EQ(conditions->align, TA_CENTER);
    // Both columns start below the title, which stands across the box's middle.
    EXPECT_EQ(TextAt(7388 + 288 + 3600, -6021 - 288 + Bold() + Normal()), "Production");
    EXPECT_EQ(TextAt(7388 + 288, -6021 - 288 + Bold() + Normal()), "Pressure");
    // Comparing with an empty list, not a count, makes a failure name the texts that collide.
    EXPECT_EQ(printtest::OverlappingTexts(dc), std::vector<std::string>{});
    // An empty numeric field still names its unit.
    const Text* bhp = dc.FindText("Static BHP");
    ASSERT_NE(bhp, nullptr);
    EXPECT_EQ(TextAt(bhp->x + 2448, bhp->y), "- * -");
    EXPECT_EQ(TextAt(bhp->x + 2592, bhp->y), "psi (g)");
    // The rows leave the context's alignment as they found it.
    EXPECT_EQ(dc.GetTextAlign(), static_cast<UINT>(TA_LEFT));

    // The same record in SI units: stored values unchanged, shown in metres.
    mgr->SetUnitsSI();
    Print();
    // A foot is 0.3048 m, so 1200 ft becomes 365.76 and the pump depth of 4000 ft becomes 1219.20.
    // The row is looked up at the same y as before, since the units do not move it.
    EXPECT_EQ(TextAt(1440 + 2880, elevation), "365.76");
    EXPECT_EQ(TextAt(1440 + 3024, elevation), "m");
    const Text* depth = dc.FindText("Pump Intake Depth");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(TextAt(depth->x + 2015, depth->y), "1219.20");
    EXPECT_EQ(TextAt(depth->x + 2160, depth->y), "m");
    EXPECT_EQ(TextAt(bhp->x + 2592, bhp->y), "kPa (g)");
}

TEST_F(BaseWellFilePrintTest, ProductionMethodChoosesTheBoxesExactly)
{
    // One production method and the parts of the sheet it must bring. The two plunger flags are
    // separate because flowing wells share the plunger lift's conditions box but not its plunger
    // sections.
    struct Case {
        const char* method;
        const char* quadrant1;  // the heading of quadrant 1
        bool esp, plungerSections, plungerConditions;
    };
    // The method is matched letter for letter. A trailing blank or lower case falls back to the
    // rod pump layout, just as an empty method or "Beam Pump" does.
    const Case cases[] = {
        {"", "Surface Unit", false, false, false},
        {"Beam Pump", "Surface Unit", false, false, false},
        {"Plunger Lift ", "Surface Unit", false, false, false},
        {"plunger lift", "Surface Unit", false, false, false},
        {"Electrical Submersible Pump", "Tubulars", true, false, false},
        {"Plunger Lift", "Compressor", false, true, true},
        {"Flowing Well (Oil)", "Compressor", false, false, true},
        {"Flowing Well (Gas)", "Compressor", false, false, true},
    };
    for (const Case& c : cases) {
        wd.m_strArtLiftType = c.method;  // as read from a file: typing would trim the blank
        Print();
        // The first heading's place depends on the layout. Tubulars stands at x 7388 + 288 = 7676,
        // the others at 8395; Compressor starts at y -936, the others at -1008.
        const int q1x = 7388 + (std::string(c.quadrant1) == "Tubulars" ? 288 : 1007);
        const int q1y = -720 - (std::string(c.quadrant1) == "Compressor" ? 216 : 288);
        EXPECT_EQ(TextAt(q1x, q1y), c.quadrant1) << c.method;
        EXPECT_EQ(Has("Pump Configuration"), c.esp) << c.method;
        EXPECT_EQ(Has("Motor Assembly Description"), c.esp) << c.method;
        // Rod String belongs to the rod pump layout alone, so it must be missing from both the
        // submersible pump sheet and the Compressor sheets.
        EXPECT_EQ(Has("Rod String"), !c.esp && std::string(c.quadrant1) == "Surface Unit") << c.method;
        EXPECT_EQ(Has("Flow Line"), std::string(c.quadrant1) == "Compressor") << c.method;
        EXPECT_EQ(Has("Plunger Control Settings"), c.plungerSections) << c.method;
        EXPECT_EQ(Has("Plunger"), c.plungerSections) << c.method;
        EXPECT_EQ(Has("Standard Conditions"), c.plungerConditions) << c.method;
        EXPECT_EQ(Has("Pressure Buildup"), c.plungerConditions) << c.method;
        // This caption and "Pressure Buildup" must exclude each other. The pair of checks can hold
        // only because a search for the shorter text does not find it inside the longer one.
        EXPECT_EQ(Has("Casing Pressure Buildup"), !c.plungerConditions) << c.method;
        // That box belongs to page two, whichever method is set.
        EXPECT_FALSE(Has("Pressure Transient Data")) << c.method;
        EXPECT_EQ(printtest::OverlappingTexts(dc), std::vector<std::string>{}) << c.method;
    }
}

TEST_F(BaseWellFilePrintTest, RodStringTableTotalsAndDepthWarnings)
{
    const int x = 288;
    // Six tapers: six columns, totals over the first five.
    for (int t = 0; t < 6; ++t) {
        Set(mgr->m_pdoRodType, "D", t);
        Set(mgr->m_pdoRodLength, "1000", t);
        Set(mgr->m_pdoRodWeight, "1500.25", t);
    }
    Set(mgr->m_pdoPumpDepth, "5000");
    Print();
    const Text* header = dc.FindText("Rod String");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->x, x);
    // The column headings stand two lines below the table's title, and the rows are counted from
    // the headings' line.
    const int table = header->y + 2 * Normal();
    const char* const headers[] = {"Top Taper", "Taper 2", "Taper 3", "Taper 4", "Taper 5", "Taper 6"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(TextAt(x + k * 810 + 2015, table), headers[k]) << k;
    // Each value ends 2015 right of its column's start, but columns are only 810 apart. A unit at
    // 2160 would therefore land in the space of the next column's value, which ends at 810 + 2015
    // = 2825.
    const int lengthRow = table + 2 * Normal();
    EXPECT_EQ(TextAt(x, lengthRow), "Rod Length");             // captions in column 1 only
    EXPECT_EQ(TextAt(x + 810, lengthRow), "<none>");
    EXPECT_EQ(TextAt(x + 2015, lengthRow), "1000.00");
    EXPECT_EQ(TextAt(x + 5 * 810 + 2015, lengthRow), "1000.00");  // the sixth taper is printed
    EXPECT_EQ(TextAt(x + 5 * 810 + 2160, lengthRow), "ft");       // and only it has units
    EXPECT_EQ(TextAt(x + 4 * 810 + 2160, lengthRow), "<none>");
    const int totals = table + 7 * Normal();
    EXPECT_EQ(TextAt(x, totals), "Total Rod Length");
    // Six tapers are filled but five are added: 5 x 1000 = 5000, not 6000, and 5 x 1500.25 =
    // 7501.25. The total length also prints without the two decimals its rows have.
    EXPECT_EQ(TextAt(x + 2015, totals), "5000");
    EXPECT_EQ(TextAt(x, totals + Normal()), "Total Rod Weight");
    EXPECT_EQ(TextAt(x + 2015, totals + Normal()), "7501.25");
    EXPECT_EQ(TextAt(x, totals + 3 * Normal()), "Damp Up");

    struct Case {
        const char* name;
        int typedTapers;        // tapers with a rod type (of the first five)
        const char* pumpDepth;  // "" leaves it empty
        const char* total;
        const char* warning;    // "" for none
    };
    const char* const kLonger = "**Total Rod Length > Pump Depth";
    const char* const kShorter = "**Total Rod Length < Pump Depth";
    // A warning needs a difference of more than 100. A total of 5000 against 4900 is silent, while
    // against 4899.5 it is 100.5 too long. An empty pump depth is not taken as 0, which would
    // otherwise warn. In the last case two typed tapers give 2 x 1000 = 2000, which is 2000 short
    // of the pump.
    const Case cases[] = {
        {"exactly 100 above", 5, "4900", "5000", ""},
        {"exactly 100 below", 5, "5100", "5000", ""},
        {"100.5 above", 5, "4899.5", "5000", kLonger},
        {"100.5 below", 5, "5100.5", "5000", kShorter},
        {"no pump depth", 5, "", "5000", ""},
        {"third taper without a type ends the totals", 2, "4000", "2000", kShorter},
    };
    for (const Case& c : cases) {
        // Only the rod types change; the lengths of 1000 stay in their cells. The total can
        // therefore drop only because a type is missing.
        for (int t = 0; t < 5; ++t)
            Set(mgr->m_pdoRodType, t < c.typedTapers ? "D" : "", t);
        Set(mgr->m_pdoPumpDepth, c.pumpDepth);
        Print();
        const Text* total = dc.FindText("Total Rod Length");
        ASSERT_NE(total, nullptr) << c.name;
        EXPECT_EQ(TextAt(x + 2015, total->y), c.total) << c.name;
        // Both warnings are checked in each case, so an empty expectation proves that neither was
        // printed.
        EXPECT_EQ(Has(kLonger), std::string(c.warning) == kLonger) << c.name;
        EXPECT_EQ(Has(kShorter), std::string(c.warning) == kShorter) << c.name;
        if (*c.warning) {
            // Below the pump rows of the second column, without a caption.
            const Text* depth = dc.FindText("Pump Intake Depth");
            EXPECT_EQ(TextAt(x + 2880 + 2015, depth->y + Normal()), c.warning) << c.name;
        }
    }
    // Without a rod type at the top nothing is added.
    Set(mgr->m_pdoRodType, "", 0);
    Print();
    // Taper 2 still has its type from the last case, yet the total is 0. The sum ends at the first
    // taper without a type and does not skip over it.
    EXPECT_EQ(TextAt(x + 2015, dc.FindText("Total Rod Length")->y), "0");
}

TEST_F(BaseWellFilePrintTest, FlagFieldsChooseTheirRows)
{
    // Rod pump: rotation and motor type.
    struct Case {
        // The flags are given as typed text, so that an empty field and a typed 0 stay different
        // cases.
        const char* rotation;
        const char* motorType;
        const char* rotationText;  // "" for no row
        const char* motor;
    };
    // Rotation has a row only for 1 and -1. For the motor type, 0 alone means Electric; an empty
    // field does not count as 0 and prints Gas, like 1 and 2.
    const Case cases[] = {
        {"", "", "", "Gas"},
        {"0", "1", "", "Gas"},
        {"1", "0", "CW", "Electric"},
        {"-1", "2", "CCW", "Gas"},
    };
    for (const Case& c : cases) {
        Set(mgr->m_pdoRotation, c.rotation);
        Set(mgr->m_pdoMotorType, c.motorType);
        Print();
        const Text* rotation = dc.FindText("Rotation");
        EXPECT_EQ(rotation != nullptr, *c.rotationText != 0) << c.rotation;
        // In the first two cases the row is rightly missing and there is no position to look
        // beside.
        if (rotation) {
            EXPECT_EQ(TextAt(rotation->x + 3600, rotation->y), c.rotationText);
        }
        const Text* motor = dc.FindText("Motor Type");
        ASSERT_NE(motor, nullptr);
        EXPECT_EQ(TextAt(motor->x + 3600, motor->y), c.motor) << c.motorType;
        // The electrical rows must come and go with the motor type's text, so a gas engine's sheet
        // carries neither.
        EXPECT_EQ(Has("Electric Motor Parameters"), std::string(c.motor) == "Electric") << c.motorType;
        EXPECT_EQ(Has("Rated Full Load AMPS"), std::string(c.motor) == "Electric") << c.motorType;
    }

    // ESP: gas separator, shroud and variable frequency flags; empty counts as not used.
    Set(mgr->ARTLIFTTYPE, "Electrical Submersible Pump");
    Print();
    EXPECT_TRUE(Has("Gas Separator Not Used"));
    EXPECT_TRUE(Has("Shroud is Not Used"));
    EXPECT_TRUE(Has("Variable Frequency is Not Used"));
    // The separator's depth row depends on its flag. It appears further down, once the flag is set
    // and a depth is typed.
    EXPECT_FALSE(Has("Depth"));
    Set(mgr->m_pdoGasSeparatorUsed, "1");
    Set(mgr->m_pdoShroudUsed, "1");
    Set(mgr->m_pdoVariableFreq, "1");
    Set(mgr->m_pdoGasSeparatorDepth, "3900");
    Print();
    EXPECT_FALSE(Has("Gas Separator Not Used"));
    EXPECT_TRUE(Has("Shroud is Used"));
    EXPECT_TRUE(Has("Variable Frequency is Used"));
    const Text* sepDepth = dc.FindText("Depth");
    ASSERT_NE(sepDepth, nullptr);
    // The row stands in the box's second column, at 7388 + 288 + 2880 = 10556.
    EXPECT_EQ(sepDepth->x, 7388 + 288 + 2880);
    EXPECT_EQ(TextAt(sepDepth->x + 2015, sepDepth->y), "3900.00");
}

TEST_F(BaseWellFilePrintTest, EspTablesAndElectricalParameters)
{
    Set(mgr->ARTLIFTTYPE, "Electrical Submersible Pump");
    // Single cells are filled in the tables, not whole rows. A value that slipped into a
    // neighbouring column would leave "- * -" or nothing where it is looked for.
    Set(mgr->m_pdoPumpManf3, "Maker C");
    Set(mgr->m_pdoPumpTotalLength, "85");
    Set(mgr->m_pdoMotorHP2, "150");
    Set(mgr->m_pdoMotorLength, "32");
    Set(mgr->m_pdoMotorInstallDate, "3/4/2021");
    Set(mgr->m_pdoBInput, "41");
    Set(mgr->m_pdoCGnd, "7");
    Set(mgr->m_pdoMeasurementTime, "noon");
    Print();

    // Pump table in quadrant 1: headers two lines below the heading's line, captions beside
    // the values, columns 1026 apart from x + 576.
    const int x1 = 7388 + 288;
    const Text* config = dc.FindText("Pump Configuration");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->x, x1);
    const int pumps = config->y + 2 * Normal();
    EXPECT_EQ(TextAt(x1 + 576 + 2015, pumps), "Top Pump");
    EXPECT_EQ(TextAt(x1 + 576 + 4 * 1026 + 2015, pumps), "Pump 5");
    EXPECT_EQ(TextAt(x1, pumps + Normal()), "Pump Manufacturer");
    // The third pump's value ends at 576 + 2 x 1026 + 2015 = 4643 from the box's inset, while the
    // first pump's cell in the same row stays empty.
    EXPECT_EQ(TextAt(x1 + 576 + 2 * 1026 + 2015, pumps + Normal()), "Maker C");
    EXPECT_EQ(TextAt(x1 + 576 + 2015, pumps + Normal()), "- * -");
    EXPECT_EQ(TextAt(x1, pumps + 2 * Normal()), "Pump Dexcription/Series");
    const int total = pumps + 8 * Normal();
    EXPECT_EQ(TextAt(x1, total), "Total Length of Pump Assembly");
    // The assembly total does not line up with the first pump column: it is shifted by 702, not
    // 576, so it ends 126 further right.
    EXPECT_EQ(TextAt(x1 + 702 + 2015, total), "85.00");
    EXPECT_EQ(TextAt(x1 + 702 + 2160, total), "ft");
    EXPECT_EQ(TextAt(x1, total + Normal()), "Shroud is Not Used");

    // Motor table and electrical parameters in quadrant 2.
    const int x2 = 288;
    const Text* motors = dc.FindText("Motor Assembly Description");
    ASSERT_NE(motors, nullptr);
    const int table = motors->y + Bold();
    // The motor columns are 1080 apart, wider than the pump table's 1026, and their headings stand
    // one bold step below the title.
    EXPECT_EQ(TextAt(x2 + 576 + 1080 + 2015, table), "Motor 2");
    EXPECT_EQ(TextAt(x2, table + 4 * Normal()), "HP");
    EXPECT_EQ(TextAt(x2 + 576 + 1080 + 2015, table + 4 * Normal()), "150");
    // Total length and installation date share this line, each with its own caption and value
    // position.
    const int lengthLine = table + 6 * Normal();
    EXPECT_EQ(TextAt(x2, lengthLine), "Total Length of Motor Assembly");
    EXPECT_EQ(TextAt(x2 + 1080 + 2015, lengthLine), "32.00");
    EXPECT_EQ(TextAt(x2 + 4050, lengthLine), "Installation Date");
    EXPECT_EQ(TextAt(x2 + 4212 + 2015, lengthLine), "3/4/2021");
    const Text* amps = dc.FindText("AMPS");
    ASSERT_NE(amps, nullptr);
    EXPECT_EQ(amps->x, x2);
    EXPECT_EQ(amps->y, lengthLine + 2 * Normal() + Bold());
    EXPECT_EQ(TextAt(x2 + 4320, amps->y), "VOLTS");
    const int groups = amps->y + Normal();
    EXPECT_EQ(TextAt(x2, groups + Normal()), "B Input");
    // The three groups start 2160 apart, and each value ends 1475 right of its caption: -540 +
    // 2015 here, 1620 + 2015 - 2160 in the second group and 3780 + 2015 - 4320 in the third.
    EXPECT_EQ(TextAt(x2 - 540 + 2015, groups + Normal()), "41");
    EXPECT_EQ(TextAt(x2 + 2160, groups + 2 * Normal()), "AC Input");
    EXPECT_EQ(TextAt(x2 + 1620 + 2015, groups + 2 * Normal()), "- * -");
    EXPECT_EQ(TextAt(x2 + 4320, groups + 2 * Normal()), "C-gnd");
    EXPECT_EQ(TextAt(x2 + 3780 + 2015, groups + 2 * Normal()), "7");
    const int last = groups + 4 * Normal();
    EXPECT_EQ(TextAt(x2, last), "Kilowatt");
    EXPECT_EQ(TextAt(x2 + 2160, last), "Power Factor");
    EXPECT_EQ(TextAt(x2 + 4050, last), "Date and Time of Measurement");
    // This value ends at 288 + 4860 + 2015 = 7163, just inside the box's right edge at 7298.
    EXPECT_EQ(TextAt(x2 + 4860 + 2015, last), "noon");
}

TEST_F(BaseWellFilePrintTest, PlungerLiftBoxes)
{
    Set(mgr->ARTLIFTTYPE, "Plunger Lift");
    Set(mgr->m_pdoTubMaxPressure, "250");
    Set(mgr->m_pdoCsgOD, "5.5");
    Set(mgr->m_pdoTubingRoughness, "0.0006");
    Set(mgr->m_pdoPlungerSV, "1");
    Set(mgr->m_pdoPlungerStandingValeDesc, "Ball and seat");
    Print();

    // Surface: cycle times and pressures side by side.
    const int left = 7388;
    const Text* cycle = dc.FindText("Plunger Cycle Times");
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->x, left + 1007);
    EXPECT_EQ(TextAt(left + 1152, cycle->y + Normal()), "Unloading");
    EXPECT_EQ(TextAt(left + 3744, cycle->y), "Surface Producing Pressures");
    EXPECT_EQ(TextAt(left + 3916, cycle->y + Normal()), "Tubing Pressure:");
    EXPECT_EQ(TextAt(left + 3916 + 1440, cycle->y + Normal()), "- * -");
    // Min and Max take the slot 144 right of the value where other rows print the unit. The two
    // values of a row end at 3916 + 1440 = 5356 and 5040 + 1440 = 6480 from the box's left edge.
    EXPECT_EQ(TextAt(left + 3916 + 1584, cycle->y + Normal()), "Min");
    EXPECT_EQ(TextAt(left + 5040 + 1440, cycle->y + Normal()), "250.0");
    EXPECT_EQ(TextAt(left + 5040 + 1584, cycle->y + 2 * Normal()), "Max");
    EXPECT_EQ(TextAt(left + 1007, cycle->y + 5 * Normal()), "Plunger Velocity");

    // Wellbore: tubing and casing side by side with the box's own captions.
    const int x = 288;
    const Text* tubing = dc.FindText("Tubing");
    ASSERT_NE(tubing, nullptr);
    EXPECT_EQ(tubing->x, x);
    EXPECT_EQ(TextAt(x + 3240, tubing->y), "Casing");
    EXPECT_EQ(TextAt(x + 3528, tubing->y + Normal()), "OD");
    // Each field prints with its own number of decimals: 5.5 becomes 5.500 here, 250 became 250.0
    // above, and the roughness below keeps its four.
    EXPECT_EQ(TextAt(x + 3528 + 1440, tubing->y + Normal()), "5.500");
    EXPECT_EQ(TextAt(x + 3528 + 1584, tubing->y + Normal()), "in");
    const int joint = tubing->y + 5 * Normal();
    EXPECT_EQ(TextAt(x, joint), "Avg. Joint Length:");
    EXPECT_EQ(TextAt(x + 3240, joint), "KB Correction:");
    EXPECT_EQ(TextAt(x, joint + 3 * Normal()), "Tubing Roughness:");
    EXPECT_EQ(TextAt(x + 2376, joint + 3 * Normal()), "0.0006");
    EXPECT_EQ(TextAt(x + 2520, joint + 3 * Normal()), "ft");
    const Text* standing = dc.FindText("Standing Valve Description:");
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(TextAt(x + 2376, standing->y + Normal()), "Ball and seat");

    Set(mgr->m_pdoPlungerSV, "0");
    Print();
    // The flag removes just the standing valve's rows. The section's heading stays, and the
    // description typed earlier is not printed although it was never cleared.
    EXPECT_TRUE(Has("Plunger"));
    EXPECT_FALSE(Has("Standing Valve Description:"));
}

TEST_F(BaseWellFilePrintTest, DataSetDescriptionAndComment)
{
    source.settings.dataSetOpen = 1;
    source.settings.dataSetDescription = "Monthly survey";
    Set(mgr->GENCMNT, "Pump changed out after the March workover; fluid level rising since.");
    Print();
    const Text* caption = dc.FindText("Dataset Description");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->x, 1440);
    // The description is not beside its caption like other values but one line below it, in the
    // value column.
    EXPECT_EQ(TextAt(1440 + 2880, caption->y), "<none>");
    EXPECT_EQ(TextAt(1440 + 2880, caption->y + Normal()), "Monthly survey");
    const Text* comment = dc.FindText("Comment");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->y, caption->y + 3 * Normal());
    const Text* body = dc.FindText("Pump changed out after the March workover; fluid level rising since.");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->inRect);
    // The comment's rectangle starts one line below its caption, ends 720 inside the right edge
    // (7298 - 720 = 6578) and stops 45 above the bottom edge. Since y grows upwards, that is -5931
    // + 45 = -5886.
    EXPECT_EQ(Corners(body->rect), Corners(CRect{1440, comment->y + Normal(), 7298 - 720, -5931 + 45}));
    // The flag is tested as a bit, so other format flags may be set beside it. Without word breaks
    // a long comment would not wrap within the rectangle.
    EXPECT_TRUE(body->format & DT_WORDBREAK);
}

TEST_F(BaseWellFilePrintTest, PageTwoCarriesOnlyThePressureTransientData)
{
    Set(mgr->m_pdoNetPay, "25");
    Print(2);
    // One frame, where page one has four.
    EXPECT_EQ(dc.ShapesOf(CRecordingDC::ShapeKind::Rectangle).size(), 1u);
    const Text* title = dc.FindText("Pressure Transient Data");
    ASSERT_NE(title, nullptr);
    // The title is centred on the box: 7298 / 2 = 3649.
    EXPECT_EQ(title->x, 7298 / 2);
    EXPECT_EQ(title->y, -1008);
    EXPECT_EQ(title->align, TA_CENTER);
    EXPECT_EQ(TextAt(288 + 3600, -1008), "Zone");
    EXPECT_EQ(TextAt(288, -1008 + Bold() + Normal()), "Formation Volume Factors");
    EXPECT_EQ(TextAt(288 + 3600 + 2448, -1008 + Bold()), "25.00");
    EXPECT_TRUE(Has("Page 2"));
    EXPECT_FALSE(Has("General"));
    EXPECT_FALSE(Has("Conditions"));
    // Everything but the footer lies in quadrant 0.
    for (const Text& t : dc.Texts()) {
        // Texts below the lower boxes' bottom edge are the footer's and have a smaller y, so they
        // are left out. For the rest, the start x must lie left of the first box's right edge.
        if (t.y > -11232) {
            EXPECT_LT(t.x, 7298) << t.text;
        }
    }
}

TEST_F(BaseWellFilePrintTest, SampleSheetToPdfAndPng)
{
    Set(mgr->WELLID, "42-317-30001");
    Set(mgr->WELLNAME, "Smith 1");
    Set(mgr->CONAME, "Permian Basin Operating");
    Set(mgr->ELEVATION, "2950");
    Set(mgr->GENCMNT, "Rods pulled and inspected in March; pump changed to 1.75 in.");
    Set(mgr->m_pdoPumpDepth, "5200");
    Set(mgr->m_pdoTbgOD, "2.875");
    Set(mgr->m_pdoMotorType, "0");
    Set(mgr->m_pdoRotation, "1");
    Set(mgr->m_pdoStaticBHP, "1450");
    Set(mgr->m_pdoBOPD, "42");
    for (int t = 0; t < 3; ++t) {
        Set(mgr->m_pdoRodType, "D", t);
        Set(mgr->m_pdoRodLength, t == 2 ? "1700" : "1750", t);
        Set(mgr->m_pdoRodDia, t == 0 ? "1" : "0.875", t);
    }
    source.settings.headerLineA = "Permian field office";
    // The fixture's fonts are given up here. From now on the print job and each rendered image
    // create fonts for their own context and delete them when done.
    DeletePrintFonts(&dc, &info);

    // Lets a print job drive the same PrintBaseWellFile that the other tests call directly. Fonts
    // are made once when printing begins and deleted when it ends, so they are there for OnPrint.
    struct Sheet : CPrintJob::Client {
        explicit Sheet(CWellDataDO_Mgr* m) : mgr(m) {}
        BOOL OnPreparePrinting(CPrintInfo* info) override
        {
            // One page is enough for the sample; the pressure transient page is left out.
            info->SetMaxPage(1);
            return 1;
        }
        void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
        {
            dc->SetMapMode(MM_TWIPS);
            CreatePrintFonts(dc, info);
        }
        // The sheet's positions are in twips, so this mode has to be in force whenever OnPrint
        // draws.
        void OnPrepareDC(CDC* dc, CPrintInfo*) override { dc->SetMapMode(MM_TWIPS); }
        void OnPrint(CDC* dc, CPrintInfo* info) override { mgr->PrintBaseWellFile(dc, info); }
        void OnEndPrinting(CDC* dc, CPrintInfo* info) override { DeletePrintFonts(dc, info); }
        CWellDataDO_Mgr* mgr;
    } sheet(mgr);
    const std::string pdf = testsupport::OutputDir() + "/welldata_base_well_file.pdf";
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(sheet, pdf, true, &error), 1) << error;
    EXPECT_GT(files::Size(pdf), 1000);

    // The first page on a 10.5 x 8 inch image at 150 dpi, for each layout of the sheet.
    auto render = [&](const std::string& name, QImage& image) {
        image = QImage(1575, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        // 150 dots per inch are 150 / 0.0254 = 5905.5 dots per metre, rounded up. The lowest box
        // edge, 11232 twips or 7.8 inches, falls at pixel 1170 of 1200, and the right edge, 14687
        // twips, near 1530 of 1575.
        image.setDotsPerMeterX(5906);
        image.setDotsPerMeterY(5906);
        QPainter painter(&image);
        CRecordingDC screen(&painter);
        screen.SetMapMode(MM_TWIPS);
        CreatePrintFonts(&screen, &info);
        info.m_nCurPage = 1;
        mgr->PrintBaseWellFile(&screen, &info);
        // Painting must be finished before the image is saved and handed back to the caller.
        painter.end();
        DeletePrintFonts(&screen, &info);
        return image.save(QString::fromStdString(testsupport::OutputDir() + "/" + name));
    };
    QImage image;
    ASSERT_TRUE(render("welldata_base_well_file.png", image));
    // Ink where the general box writes its rows (x 1440..4500 twips = 150..469 px).
    int inked = 0;
    // A pixel is 1440 / 150 = 9.6 twips, so these rows cover about 1152 to 2880 twips below the
    // top, under the heading at 1008.
    for (int y = 120; y < 300; ++y)
        for (int x = 150; x < 470; ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    // The area has 320 x 180 = 57600 pixels. Asking for more than 500 dark ones shows that text
    // was drawn without depending on the exact font.
    EXPECT_GT(inked, 500);
    QImage other;
    wd.m_strArtLiftType = "Electrical Submersible Pump";
    EXPECT_TRUE(render("welldata_base_well_file_esp.png", other));
    wd.m_strArtLiftType = "Plunger Lift";
    EXPECT_TRUE(render("welldata_base_well_file_plunger.png", other));
    // By now the second image holds the plunger lift sheet. If it equalled the rod pump one, the
    // production method would have had no effect on what is drawn.
    EXPECT_NE(other, image);
}

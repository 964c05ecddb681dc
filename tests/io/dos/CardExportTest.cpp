// The exports of an analysed dynamometer card: a minute of the generators' card recorded on
// their well, stored, opened in the session and analysed into strokes. The analysis-plot and
// pump-card tables are read back by Python's csv module; the ".dyn" stroke file and the
// ".D01" recording are read back line by line and through the DOS reader and held against
// the bytes their layouts give.
#include "io/dos/CExport_Mgr.h"
#include "../PythonCsvCheck.h"
#include "../WorkAreaFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "io/dos/CDOSDataFile.h"
#include "io/dos/CDOSTextLines.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CSensor.h"
#include "modules/dynamometer/DynoFixture.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Samples per second: 60 s give 60 * 30 = 1800 samples, and the interval 1 / 30 is written as
// 0.033333. The pump-card table's interval and the .D01 sample count are checked as fixed texts
// that follow from this rate, so change them together.
constexpr double kRate = 30.0;

// What the data set holds beside the card.
struct Options {
    bool counterbalance = false;
    bool valve = false;
};

// SetUp creates the managers after the work area because the export path comes from it, and
// TearDown deletes them before the work area goes. RecordAndAnalyse does the common first half of
// each test: it records, stores, reopens and analyses the card.
class CardExportTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        SetUpWorkArea("cardexport_", "G", "out");
        CRodDataBase::CreateRodDataBase();
        exporter = CExport_Mgr::CreateExport_Mgr();
        exporter->SetExportPath(files);
    }
    void TearDown() override
    {
        CExport_Mgr::DeleteExport_Mgr();
        CRodDataBase::DeleteRodDataBase();
        WorkAreaFixture::TearDown();
    }

    // Records the card (with a counterbalance record and a valve check when asked), stores the
    // data set, opens it in the session and analyses the card; the analysis.
    CDynTestAnalysis* RecordAndAnalyse(const Options& o = {})
    {
        // Declared before the data set that is given its address below, so the well is destroyed
        // after it.
        CWellData well;
        well.m_strWellName = "Card 9";
        dynofixture::FillWell(well);
        dynofixture::IdentifiedUnit(well.GetBeamPump());
        well.GetBeamPump().SetCBEMethod(1);
        well.m_pdoMotorType = 0;
        well.m_pdoRunTime = 18.0;
        CDataSet ds;
        ds.BorrowWellData(&well);
        // The creation time and the test time differ by seven minutes, so the exports show which
        // of the two they write: the .D01 header carries 08:05 and the .dyn file 08:12.
        ds.SetCreationTime(CTime(2026, 11, 3, 8, 5, 0));
        CTest* card = ds.AddNewTest("DYNAMOMETER", "DYNA");
        card->SetTestTime(CTime(2026, 11, 3, 8, 12, 0));
        CAcqSet* set = card->AddNewAcqSet("DYNA");
        CSensor* sensor = set->CreateSensor("LC-2041", "DYN");
        for (int i = 0; i < 6; ++i)
            sensor->SetCoefficient(i, i == 1 ? 0.5 : i == 5 ? 386.04 : 0.0);
        sensor->SetZeroOffset(0.25);
        for (CChannel* channel : dynofixture::RecordCard(set, 60.0, kRate, 8.0, false))
            channel->GetSignalData()->SetPersistent();
        if (o.counterbalance) {
            // A ramp, so that each index has its own load and the counterbalance value depends on
            // the cursor. At index 40 it is 8.0 + 0.01 * 40 = 8.4 thousand pounds, which the .dyn
            // file shows as 8400.000.
            std::vector<double> load(100);
            for (size_t i = 0; i < load.size(); ++i)
                load[i] = 8.0 + 0.01 * static_cast<double>(i);
            CAcqSet* cbe = ds.AddNewTest("DYNAMOMETER", "CBE")->AddNewAcqSet("CBE");
            dynofixture::AddChannel(cbe, 10, "LOAD", load, 5.0)->GetSignalData()->SetPersistent();
        }
        if (o.valve) {
            // Indices 0 to 99 hold 14.0 and 100 to 199 hold 9.5. The markers at 50 and 150 sit in
            // the middle of each level, clear of the step.
            std::vector<double> load(200, 14.0);
            std::fill(load.begin() + 100, load.end(), 9.5);
            CAcqSet* valve = ds.AddNewTest("DYNAMOMETER", "VALVE")->AddNewAcqSet("VALVE");
            dynofixture::AddChannel(valve, 10, "LOAD", load, 20.0)->GetSignalData()->SetPersistent();
        }
        CDataSet_Mgr writer;
        const std::string name = writer.StoreNewDataSet(&ds, ws, "G", "Card 9");
        // EXPECT rather than ASSERT, since googletest's fatal assertions need a function returning
        // void. A failure to open or analyse goes to the caller as a null pointer instead, which
        // each test checks with ASSERT_NE.
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(session->OpenDataSetPath(ws + "G/" + name), 1);
        CDataSet* open = session->GetDataSet();
        if (!open)
            return nullptr;
        CTest* test = open->FindTest("DYNAMOMETER", "DYNA");
        session->SetTest("DYNAMOMETER", test);
        if (CTest* cbe = open->FindTest("DYNAMOMETER", "CBE"))
            dynamic_cast<CCBETestAnalysis&>(*cbe->GetTestAnalysis()).SetCursor(40);
        if (CTest* valve = open->FindTest("DYNAMOMETER", "VALVE")) {
            auto& analysis = dynamic_cast<CValveTestAnalysis&>(*valve->GetTestAnalysis());
            analysis.SetTravellingValveMarker(50);
            analysis.SetStandingValveMarker(150);
        }
        auto* analysis = test ? dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
        // The order matters: the strokes are counted only after Calculate has succeeded. Two are
        // the least, because the .dyn test selects the stroke with index 1.
        if (!analysis || analysis->Calculate(1) != 1 || analysis->GetStrokeCount() < 2) {
            ADD_FAILURE() << "the card did not analyse";
            return nullptr;
        }
        return analysis;
    }
    std::string Read(const std::string& name) const
    {
        std::string bytes;
        files::ReadFile(files + name, bytes);
        return bytes;
    }
    // Runs the body under C and under a locale with a decimal comma.
    template <class Body>
    static void InEachLocale(Body body)
    {
        // A null locale only asks for the current one. The string it returns may be overwritten by
        // the next setlocale call, hence the copy.
        const char* old = std::setlocale(LC_ALL, nullptr);
        const std::string saved = old ? old : "C";
        for (const char* locale : testsupport::kTestLocales)
            if (testsupport::UseLocale(locale)) {
                SCOPED_TRACE(locale);
                // An ASSERT that fails inside the body returns from the body alone. The loop goes
                // on with the next locale, and the saved one is still restored at the end.
                body();
            }
        std::setlocale(LC_ALL, saved.c_str());
    }

    CExport_Mgr* exporter = nullptr;
    UiScript script;
};

// Within the six significant digits of "%g".
void ExpectG(double read, double value, const char* what, int line)
{
    // The sixth digit is rounded by at most half a unit, which is relatively largest just above a
    // power of ten: 100000.4 prints as 100000, off by 0.4 where 0.5 is allowed. The 1e-12 leaves
    // room when the value is zero.
    EXPECT_NEAR(read, value, 5e-6 * std::fabs(value) + 1e-12) << what << " on line " << line;
}

} // namespace

// The expected numbers come straight from plotchannels and are held against what Python parses
// from the exported file. Each case runs with tabs and with commas under each locale, since a
// decimal comma would split a number in the comma form.
TEST_F(CardExportTest, AnalysisPlotTablesReadBackInPythonsCsvModule)
{
    CDynTestAnalysis* a = RecordAndAnalyse();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->CanAnalyseTorque()) << a->GetMessages();
    const int strokeCount = a->GetCurrentStroke()->GetCount();
    struct Case {
        CDynTestAnalysis::PlotAxes axes;
        int rows;
        const char* names;  // as the csv module reads them, blank-separated here by "|"
        const char* units;
    };
    // The blanks after a name, as in "Elapsed Time ", must stay: skipinitialspace drops only those
    // in front, and the comparison is exact. The bar that ends the second case's units gives split
    // an empty third item, for the column that has no unit.
    const Case cases[] = {
        {{3, 1, 5}, strokeCount, "Elapsed Time |Polished Rod Load |Polished Rod Position ", "(Sec)|(KLbs)|(In)"},
        // A mechanical torque has a value less.
        {{1, 11, 16}, strokeCount - 1, "Polished Rod Position |Mechanical Net Gearbox Torque (Existing) - |Instantaneous SPM",
         "(In)|(Kin-Lb)|"},
    };
    for (const Case& c : cases) {
        a->SetPlotAxes(c.axes);
        // y1 and y2 start as copies of x and so have its length. The plotchannels calls get a bare
        // pointer without a size, so c.rows must be no less than what they write.
        std::vector<double> x(static_cast<size_t>(c.rows), 0.0), y1(x), y2(x);
        ASSERT_TRUE(plotchannels::GetPlotHorizontalData(x.data(), a));
        ASSERT_TRUE(plotchannels::GetPlotChannelData(y1.data(), c.axes.firstVertical, a));
        ASSERT_TRUE(plotchannels::GetPlotChannelData(y2.data(), c.axes.secondVertical, a));
        const size_t k = x.size() / 3;  // a row to compare
        InEachLocale([&] {
            for (const bool tabs : {true, false}) {
                SCOPED_TRACE(tabs ? "tabs" : "commas");
                exporter->SetExportFileName("plots.txt");
                ASSERT_TRUE(exporter->ExportAnalysisPlots(tabs));
                // Row count, captions, names, units, then one row of three numbers per point.
                const std::string check =
                    "rows=table(arg[0],skipinitialspace=True)\n"
                    "n=int(arg[1])\n"
                    "assert rows[0]==[str(n)],rows[0]\n"
                    "assert rows[1]==['X Axis','Y1 Axis','Y2 Axis'],rows[1]\n"
                    "assert rows[2]==arg[2].split('|'),rows[2]\n"
                    "assert rows[3]==(arg[3].split('|')),rows[3]\n"
                    "assert len(rows)==4+n,len(rows)\n"
                    "points=[[float(v) for v in r] for r in rows[4:]]\n"
                    "assert all(len(p)==3 for p in points)\n"
                    "k=int(arg[4])\n"
                    "for got,want in zip(points[k],map(float,arg[5:8])):\n"
                    "    assert abs(got-want)<=5e-6*abs(want)+1e-12,(k,got,want)\n";
                EXPECT_TRUE(pythoncsv::Check(files + "plots.txt", check,
                                             {tabs ? "\t" : ",", std::to_string(c.rows), c.names, c.units,
                                              std::to_string(k), text::Format("%.17g", x[k]),
                                              text::Format("%.17g", y1[k]), text::Format("%.17g", y2[k])}))
                    << Read("plots.txt").substr(0, 300);
            }
        });
    }
    // A quantity the stroke has no values for (no power recorded) is refused, the file kept.
    a->SetPlotAxes({3, 4, 5});
    const std::string before = Read("plots.txt");
    EXPECT_FALSE(exporter->ExportAnalysisPlots(true));
    EXPECT_EQ(Read("plots.txt"), before);
    ASSERT_FALSE(script.BoxTexts().empty());
    EXPECT_EQ(script.BoxTexts().back(), CExport_Mgr::kNoPlotValues);
}

TEST_F(CardExportTest, PumpCardTableHoldsTheTapersAndEveryStrokesSurfaceCardInFeetAndPounds)
{
    CDynTestAnalysis* a = RecordAndAnalyse();
    ASSERT_NE(a, nullptr);
    int total = 0;
    double longest = 0.0, heaviest = 0.0;
    for (int s = 0; s < a->GetStrokeCount(); ++s) {
        const CStrokeAnalysis* stroke = a->GetStroke(s);
        total += stroke->GetCount();
        // Over all strokes, in inches and thousands of pounds. The check converts them: a longest
        // position of 100 in must read 100 / 12 = 8.3333 ft, and the load is multiplied by 1000.
        longest = std::max(longest, *std::max_element(stroke->GetPosition().begin(), stroke->GetPosition().end()));
        heaviest = std::max(heaviest, *std::max_element(stroke->GetLoad().begin(), stroke->GetLoad().end()));
    }
    const CRodString& rods = a->GetWellData()->GetRodString();
    // The check's row numbers, counted from 0, rest on two tapers: 2 * 6 = 12 is the row of the
    // interval, 13 the total and 14 the first sample.
    ASSERT_EQ(rods.GetTaperCount(), 2);
    InEachLocale([&] {
        exporter->SetExportFileName("S01");
        ASSERT_TRUE(exporter->ExportPumpCard());
        // Six lines a taper (weight, modulus, area, length, 0.1, density), the sample interval,
        // the sample total, then position (ft) and load (lbf) of every sample of every stroke.
        const std::string check =
            "rows=table(',',skipinitialspace=True)\n"
            "tapers=[float(v) for v in arg[0].split('|')]\n"
            "for t in range(2):\n"
            "    got=[float(r[0]) for r in rows[6*t:6*t+6]]\n"
            "    assert all(len(r)==1 for r in rows[6*t:6*t+6])\n"
            "    assert rows[6*t+4]==['0.1'],rows[6*t+4]\n"
            "    assert all(abs(g-w)<=1e-6*abs(w)+1e-6 for g,w in zip(got,tapers[6*t:6*t+6])),(got,tapers)\n"
            "assert rows[12]==['0.033333'],rows[12]\n"
            "n=int(rows[13][0])\n"
            "assert n==int(arg[1]),n\n"
            "assert len(rows)==14+n,len(rows)\n"
            "card=[(float(p),float(l)) for p,l in rows[14:]]\n"
            "assert abs(max(p for p,l in card)-float(arg[2])/12)<1e-6,max(p for p,l in card)\n"
            "assert abs(max(l for p,l in card)-float(arg[3])*1000)<1e-3,max(l for p,l in card)\n";
        std::string tapers;
        for (int t = 0; t < 2; ++t)
            for (double v : {rods.GetTaperWeightPerFoot(t), rods.GetTaperModulus(t), rods.GetTaperArea(t),
                             rods.GetTaperLength(t), 0.1, rods.GetTaperDensity(t)})
                tapers += (tapers.empty() ? "" : "|") + text::Format("%.9g", v);
        EXPECT_TRUE(pythoncsv::Check(files + "S01", check,
                                     {tapers, std::to_string(total), text::Format("%.9g", longest),
                                      text::Format("%.9g", heaviest)}))
            << Read("S01").substr(0, 300);
    });
    // The debug table: the current stroke's card alone.
    exporter->SetExportFileName("X01");
    ASSERT_TRUE(exporter->ExportPumpCardDebug());
    const std::string debug = Read("X01");
    EXPECT_EQ(std::count(debug.begin(), debug.end(), '\n'), a->GetCurrentStroke()->GetCount());
    // Both sides are cut at the table's first line end, so this compares the first sample's line
    // only.
    EXPECT_EQ(debug.substr(0, debug.find("\r\n")), a->GetCurrentStroke()->FormatSurfaceCard().substr(0, debug.find("\r\n")));
    EXPECT_TRUE(script.BoxTexts().empty());
}

TEST_F(CardExportTest, DynFileOfTheCardReadsBackWithinItsResolution)
{
    struct Case {
        Options options;
        std::vector<std::string> counterbalance;  // the block's lines
    };
    // The block has three lines when a counterbalance was recorded and a lone 0 when not, so the
    // lines after it shift by two between the passes.
    for (const Case& c : {Case{{true, true}, {"1", "8400.000", "0.5"}}, Case{{false, false}, {"0"}}}) {
        SCOPED_TRACE(c.options.counterbalance ? "with counterbalance and valve check" : "card alone");
        CDynTestAnalysis* a = RecordAndAnalyse(c.options);
        ASSERT_NE(a, nullptr);
        a->SetCurrentStrokeIndex(1);
        const CStrokeAnalysis* stroke = a->GetCurrentStroke();
        ASSERT_NE(stroke, nullptr);
        exporter->SetExportFileName("CARD9.dyn");
        ASSERT_TRUE(exporter->ExportDyn());
        const std::string text = Read("CARD9.dyn");

        // The point count, then "position, load" with the load in pounds.
        const int n = stroke->GetCount();
        ASSERT_GT(n, 100);
        EXPECT_EQ(text.rfind(std::to_string(n) + "\r\n", 0), 0u);
        const CDOSTextLines lines(text);
        // One count line, n points, the block and seven closing lines: speed, longest position,
        // two valve loads, the fixed 1, the time and the run time. That makes n + 11 lines with a
        // counterbalance and n + 9 without.
        ASSERT_EQ(lines.Count(), static_cast<size_t>(n) + 1 + c.counterbalance.size() + 7);
        EXPECT_EQ(lines.Integer(1), n);
        for (int i = 0; i < n; ++i) {
            const std::string& line = lines.Raw(2 + i);
            const size_t comma = line.find(", ");
            ASSERT_NE(comma, std::string::npos) << line;
            ExpectG(text::LeadingDouble(line), stroke->GetPosition()[static_cast<size_t>(i)], "position", 2 + i);
            ExpectG(text::LeadingDouble(line.substr(comma + 2)), stroke->GetLoad()[static_cast<size_t>(i)] * 1000.0,
                    "load", 2 + i);
        }
        // The points end on line n + 1. From here the position moves on one line with each check,
        // so the checks must keep the file's order.
        int at = n + 2;
        for (const std::string& want : c.counterbalance)
            EXPECT_EQ(lines.Raw(at++), want);
        EXPECT_NEAR(lines.Number(at++), stroke->GetSpm(), 5e-4);
        EXPECT_NEAR(lines.Number(at++), 100.0, 5e-4) << "the longest position";
        CValveTestAnalysis* valve = a->FindValveTestAnalysis();
        EXPECT_EQ(lines.Raw(at++), valve ? text::Format("%.3f", valve->GetTVMeasuredLoad() * 1000.0) : "0.000");
        EXPECT_EQ(lines.Raw(at++), valve ? text::Format("%.3f", valve->GetSVMeasuredLoad() * 1000.0) : "0.000");
        // 14.0 - 9.5 = 4.5, so this holds only if each marker read its own level; equal or swapped
        // loads would fail.
        if (valve)
            EXPECT_GT(valve->GetTVMeasuredLoad() - valve->GetSVMeasuredLoad(), 4.0) << "the recorded loads";
        // The tail as the layout gives it: the fixed 1, the test's time in quotes, run time / 24.
        const std::string tail = "1\r\n\"11-03-2026, 08:12\"\r\n0.750\r\n";
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        // The next pass stores and opens a data set of its own. The analysis, stroke and valve
        // pointers come from this one, so none may be used after this.
        session->CloseDataSet();
    }
    EXPECT_TRUE(script.BoxTexts().empty());
}

TEST_F(CardExportTest, D01OfTheCardReadsBackThroughTheDOSReader)
{
    CDynTestAnalysis* a = RecordAndAnalyse();
    ASSERT_NE(a, nullptr);
    exporter->SetExportFileName("CARD9.D01");
    ASSERT_TRUE(exporter->ExportD01());
    const std::string bytes = Read("CARD9.D01");
    const int n = static_cast<int>(60.0 * kRate);
    // A header of 360 bytes and 12 bytes a sample: 360 + 12 * 1800 = 21960.
    ASSERT_EQ(bytes.size(), 360u + 12u * static_cast<size_t>(n));

    // Header bytes from the layout: the tag and its blanks, the well name ended by a NUL, the
    // stroke length 100.0f, the count scale, and the sample count 1800 = 0x0708.
    EXPECT_EQ(bytes.substr(0, 20), "0100 KOV" + std::string(12, ' '));
    // The length is given because a plain literal would end at the NUL. Name, NUL and blanks fill
    // the field: 6 + 1 + 13 = 20.
    EXPECT_EQ(bytes.substr(20, 20), std::string("Card 9\0", 7) + std::string(13, ' '));
    EXPECT_EQ(bytes.substr(40, 4), std::string("\x00\x00\xc8\x42", 4));
    EXPECT_EQ(bytes.substr(90, 11), std::string("11-03-2026\0", 11));
    EXPECT_EQ(bytes.substr(110, 6), std::string("08:05\0", 6));
    // 0x47380fc8, low byte first, is about 47119.78 in single precision, the scale behind the
    // tolerance below. It has no zero byte, so the literal needs no length.
    EXPECT_EQ(bytes.substr(130, 4), "\xc8\x0f\x38\x47");
    EXPECT_EQ(bytes.substr(170, 188), std::string(188, ' '));
    EXPECT_EQ(bytes.substr(358, 2), "\x08\x07");

    CDOSDataFile back;
    ASSERT_EQ(back.Read(files + "CARD9.D01", DOSFileKind::Dynamometer), DOSReadResult::Ok);
    EXPECT_EQ(back.GetWellName(), "Card 9");
    EXPECT_EQ(back.GetSensorSerial(), "LC-2041");
    EXPECT_EQ(back.GetStrokeLength(), 100.0f);
    EXPECT_EQ(back.GetCoefficient(1), 0.5f);
    EXPECT_EQ(back.GetCoefficient(5), 386.04f);
    EXPECT_EQ(back.GetZeroOffset(), 0.25f);
    EXPECT_EQ(back.GetDateTime().Format("%m-%d-%Y %H:%M"), "11-03-2026 08:05");
    ASSERT_EQ(back.GetSampleCount(), n);
    EXPECT_EQ(back.GetPowerValues(), nullptr);
    // Each count within one count of the recorded signal (1 / 47119.78 mV/V) and the rounding
    // of the scale to single precision.
    CChannel* load = session->GetTest("DYNAMOMETER")->FindAcqSet("DYNA")->FindChannel("LOAD");
    std::vector<double> signal(static_cast<size_t>(n));
    ASSERT_EQ(load->GetSignalSection(signal.data(), 0, n, true), n);
    // Every seventh sample, 258 in all; 7 * 257 = 1799, so the first and the last are both
    // checked.
    for (int i = 0; i < n; i += 7)
        EXPECT_NEAR(back.GetLoadCounts()[i] / static_cast<double>(back.GetScale()), signal[static_cast<size_t>(i)],
                    1.0 / 47119.0 + 1e-7 * std::fabs(signal[static_cast<size_t>(i)]))
            << i;
    // Compared exactly after narrowing, so a maximum worked out from the rounded counts would in
    // general not match.
    EXPECT_EQ(back.GetLoadMax(), static_cast<float>(*std::max_element(signal.begin(), signal.end())));
    EXPECT_TRUE(script.BoxTexts().empty());
}

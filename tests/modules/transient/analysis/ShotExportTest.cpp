// The text export of a pressure-transient test against files written out by hand: the three
// tab-separated tables of the shots with results and the aligned shot entry table.
#include "../TransientFixture.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/ui/dialogs/UiScript.h"

#include <fstream>
#include <sstream>

using transienttest::TransientFixture;

namespace {

// Times are day counts, so minutes are divided by 1440 before being added: 90 minutes gives
// 46000.0625.
constexpr double kStart = 46000.0;

struct ShotExport : TransientFixture {
    CDRAVTestAnalysis a;

    void SetUp() override
    {
        TransientFixture::SetUp();
        a.SetShotFileSite(site);
        // Entry copies this start into each shot as its reference time, so it must be set before
        // the first entry is added.
        a.m_TestStartTime.SetValue(kStart);
    }
    CShotEntry* Entry(double minutes, int kind = CShotEntry::kScheduled)
    {
        CShotEntry* s = a.AddShotEntry(kind, 0);
        // The entry is already in the list here, so the count less one is its zero-based place;
        // the six-digit numbers opening the lines of layout 3 run in the same order.
        s->m_nListIndex = a.GetShotCount() - 1;
        s->m_ReferenceTime = a.m_TestStartTime;
        s->m_AcquisitionTime.SetValue(kStart + minutes / 1440.0);
        return s;
    }
    // A shot with its readings and results.
    CShotEntry* Shot(double minutes, double casing, double bhp, double correction)
    {
        CShotEntry* s = Entry(minutes);
        s->SetBatteryVoltage(12.6);
        s->SetCasingPressure(casing);
        s->SetTransducerTemp(72.0);
        s->SetAcousticVelocity(1100.0);
        // With the velocity of 1100 this gives the 2475 of the tables: 4.5 × 1100 / 2, halved
        // because the sound goes down and back.
        s->SetTimeToLiquid(4.5, 1);
        // A percentage: 95 stands as 0.95 in layout 3, while the 2475.0 beside it stays
        // uncorrected.
        s->m_dLiquidCorrection = correction;
        s->m_bHasResults = 1;
        s->m_dBHP = bhp;
        return s;
    }
    std::string Written(int layout)
    {
        // Every call reuses this path, so an export must replace the earlier text; appended lines
        // would fail the next comparison.
        const std::string path = (folder / "shots.txt").string();
        EXPECT_EQ(a.Export(path, layout), 1);
        // Binary mode keeps the line ends as they were written, so the comparison is byte for
        // byte.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(ShotExport, TablesOfTheShotsWithResults)
{
    Shot(0.0, 85.3, 1234.5, 100.0);
    // 1300.25 lies exactly between two one-decimal values; layout 3 expects 1300.2, while the
    // tab-separated tables keep both decimals.
    CShotEntry* second = Shot(90.0, 120.0, 1300.25, 95.0);
    second->m_dLiquidAfterflow = 12.5;
    second->m_dGasAfterflow = 3.25;
    // Omitted shots drop out of layouts 0 to 2 but keep their line in layout 3, marked with #.
    Shot(120.0, 130.0, 1310.0, 100.0)->m_bOmitted = 1;
    Entry(150.0);                                        // no results
    // Acquired before the start, hence -30.00 in layout 3; as a pre-shot it gets the letter p
    // there and no line in the other tables.
    Shot(-30.0, 80.0, 1200.0, 100.0)->m_nKind = CShotEntry::kPreShot;

    EXPECT_EQ(Written(0), "0\t85.3\t2475\t1234.5\t0\t0\t\n"
                          "90\t120\t2475\t1300.25\t12.5\t3.25\t\n");
    // Layout 1 counts in hours, so 90 minutes becomes 1.5; layout 2 has the same columns in
    // minutes.
    EXPECT_EQ(Written(1), "0\t1234.5\t\n"
                          "1.5\t1300.25\t\n");
    EXPECT_EQ(Written(2), "0\t1234.5\t\n"
                          "90\t1300.25\t\n");
    // Every entry, its numbers aligned on their points: 1234.5 gets one space (its "1234."
    // padded to six), 0.95 none; texts of missing values are blanks of their width.
    EXPECT_EQ(Written(3),
              "000000-S      0.00   1  12.6    85.3   72.0   4.500  1100.0  2475.0  1.00   1234.5  \n"
              "000001-S     90.00   1  12.6   120.0   72.0   4.500  1100.0  2475.0  0.95   1300.2  \n"
              "000002-S#    120.00   1  12.6   130.0   72.0   4.500  1100.0  2475.0  1.00   1310.0  \n"
              "000003-S    150.00   1                                       1.00          \n"
              "000004-p    -30.00   1  12.6    80.0   72.0   4.500  1100.0  2475.0  1.00   1200.0  \n");

    // Hours as the elapsed unit in the entry table.
    a.m_nElapsedUnit = 1;
    const std::string hours = Written(3);
    // Twenty characters reach just past the elapsed time, the one column that the unit changes.
    EXPECT_EQ(hours.substr(0, 20), "000000-S      0.00  ");
    EXPECT_EQ(hours.substr(hours.find('\n') + 1, 20), "000001-S      1.50  ");
}

TEST_F(ShotExport, OmittedAndResultlessEntriesGiveEmptyTablesButTheirEntryLines)
{
    Shot(10.0, 85.0, 1250.0, 100.0)->m_bOmitted = 1;
    Entry(20.0);
    // Written also expects Export to return 1, so a table without lines still counts as a
    // successful export.
    for (int layout : {0, 1, 2})
        EXPECT_EQ(Written(layout), "") << layout;
    const std::string table = Written(3);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2);
}

TEST_F(ShotExport, AFileThatCannotBeWrittenIsReportedAndAnUnknownLayoutWritesNothing)
{
    Shot(10.0, 85.0, 1250.0, 100.0);
    UiScript script;
    // The shot above has results, so the failure comes from the folder that does not exist and not
    // from an empty table.
    EXPECT_EQ(a.Export((folder / "no such folder" / "shots.txt").string(), 0), 0);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"Error: Unable to open file."});

    const std::string path = (folder / "kept.txt").string();
    {
        std::ofstream old(path);
        // Opening the file for writing would empty it, so finding this text afterwards shows that
        // an unknown layout is turned down before the file is touched.
        old << "old";
    }
    EXPECT_EQ(a.Export(path, 4), 0);
    EXPECT_EQ(a.Export(path, -1), 0);
    std::ifstream in(path);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "old");
    // Still the one box of the failed open: an unknown layout is reported by its return value
    // alone.
    EXPECT_EQ(script.Boxes().size(), 1u);
}

/*
 * Checks batch printing by comparing the sheets a job draws: which part lands on which square,
 * where a new sheet starts, how often a header appears and how often a test is calculated. The
 * usual path is that AddDataSet writes a data set, the list and option bits are set on batch, Run
 * prints, and Parts reads a sheet back. Scripts makes an analysis leave parts empty or fail, and
 * Calculations counts its runs; both are keyed by the third string given to AddDataSet. Entries
 * print in the order they were added. The cancel test calls BeginBatch and EndBatch around its PDF
 * job itself.
 */
#include "../BatchPrintFixture.h"

#include "io/batchprint/CPrint_Mgr.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/sys/files/FileUtil.h"
#include "support/ProgressBoxCancel.h"

using namespace batchfixture;
using Texts = std::vector<std::string>;

namespace {

// Selects every acoustic part. One shot then gives sections 1 to 4, which fill a sheet exactly.
constexpr uint32_t kAllAcoustic = CBatchPrint_Mgr::kAcousticMask;

} // namespace

class BatchPrint : public BatchPrintFixture {};

TEST_F(BatchPrint, PositionsRunZeroToThreeThenSheetFullThenAgain)
{
    std::vector<int> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(batch->NextPrintPosition());
    // A sheet has squares 0 to 3. The fifth call answers -1 and hands out no square, and the sixth
    // starts again at 0, so a caller has to begin a new sheet when it sees -1.
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, -1, 0}));
}

TEST_F(BatchPrint, OptionBitsSetTheSwitchesOfTheirGroupInOrder)
{
    struct Case {
        uint32_t bit;
        int switchNumber;
    };
    // Switch numbers restart at 1 for each group and do not follow the bit order: 0x0040 is switch
    // 4 while 0x0008 is 5 and 0x0010 is 7. They therefore cannot be worked out by counting bits.
    const Case cases[] = {
        {0x0001, 1}, {0x0002, 2}, {0x0004, 3}, {0x0040, 4}, {0x0008, 5}, {0x0020, 6}, {0x0010, 7}, {0x0100, 1},
        {0x0080, 1}, {0x0200, 1}, {0x0400, 2}, {0x0800, 3}, {0x1000, 1}, {0x2000, 2}, {0x4000, 3}, {0x8000, 4},
    };
    // The failing bit is printed in hex, to match the table.
    for (const Case& c : cases)
        EXPECT_EQ(CBatchPrint_Mgr::SwitchOf(c.bit), c.switchNumber) << std::hex << c.bit;
}

TEST_F(BatchPrint, AcousticPartsFillOneSheetInSquareOrder)
{
    const std::string file = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "shot"}});
    batch->GetList().Add("A", file, 0);
    batch->SetPrintOptions(kAllAcoustic);
    const auto sheets = Run();
    // Fatal, because the lines below index into the sheets; the other tests guard their sheets in
    // the same way.
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(Parts(sheets[0]), (Texts{"shot section 1 square 0", "shot section 2 square 1", "shot section 3 square 2",
                                       "shot section 4 square 3"}));
    EXPECT_EQ(sheets[0].Count("HEADER shot"), 1);
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), file) << "page titles name the file printing";
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "A");
}

TEST_F(BatchPrint, AcousticWithoutCollarsLeavesTheFourthSquareEmptyAndTheNextTestStartsASheet)
{
    const std::string first = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "no collars"}});
    const std::string second = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "second"}});
    // Section 4 of this test has nothing to draw, so its sheet ends with square 3 free.
    Scripts()["no collars"].emptyParts = {4};
    batch->GetList().Add("A", first, 0);
    batch->GetList().Add("A", second, 0);
    batch->SetPrintOptions(kAllAcoustic);
    const auto sheets = Run();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Parts(sheets[0]),
              (Texts{"no collars section 1 square 0", "no collars section 2 square 1", "no collars section 3 square 2"}));
    // The second data set does not move into the free square. It opens its own sheet at square 0,
    // with its own header.
    EXPECT_EQ(Parts(sheets[1]).front(), "second section 1 square 0");
    EXPECT_EQ(sheets[1].Count("HEADER second"), 1);
}

TEST_F(BatchPrint, ADynamometerTestOfMoreThanFourPartsContinuesWithItsHeaderRepeated)
{
    const std::string file = AddDataSet("A", "WELL", {{"DYNAMOMETER", "DYNA", "dyna"}});
    batch->GetList().Add("A", file, 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kDynaMask);
    const auto sheets = Run();
    // Seven sections make two sheets: 1 to 4 fill the first, and 5 to 7 start again at square 0 on
    // the second.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Parts(sheets[0]).size(), 4u);
    EXPECT_EQ(Parts(sheets[1]), (Texts{"dyna section 5 square 0", "dyna section 6 square 1", "dyna section 7 square 2"}));
    EXPECT_EQ(sheets[0].Count("HEADER dyna"), 1);
    EXPECT_EQ(sheets[1].Count("HEADER dyna"), 1);
    EXPECT_EQ(Calculations()["dyna"], 1) << "calculated once for both sheets";
}

TEST_F(BatchPrint, TheDynamometerFamilySharesASheetAndPowerStartsItsOwn)
{
    const std::string file = AddDataSet("A", "WELL",
                                        {{"DYNAMOMETER", "DYNA", "dyna"},
                                         {"DYNAMOMETER", "CBE", "cbe"},
                                         {"POWER", "POWER", "power"}});
    batch->GetList().Add("A", file, 0);
    // One bit for each expected part. Overlay and pump cards take squares 0 and 1, the CBE part
    // follows on square 2, and power leaves square 3 free by opening a new sheet.
    batch->SetPrintOptions(CBatchPrint_Mgr::kDynaOverlay | CBatchPrint_Mgr::kDynaPumpCards |
                           CBatchPrint_Mgr::kCBEAnalysis | CBatchPrint_Mgr::kPowerCurrent);
    const auto sheets = Run();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Parts(sheets[0]), (Texts{"dyna section 1 square 0", "dyna section 2 square 1", "cbe section 1 square 2"}));
    EXPECT_EQ(Parts(sheets[1]), (Texts{"power section 1 square 0"}));
    // Counts headers of any name, so a second one from cbe on the shared sheet would show up here.
    EXPECT_EQ(sheets[0].Count("HEADER"), 1) << "one header a sheet, from the analysis that opens it";
    EXPECT_EQ(sheets[1].Count("HEADER power"), 1);
    for (const char* name : {"dyna", "cbe", "power"})
        EXPECT_EQ(Calculations()[name], 1) << name;
    EXPECT_EQ(WritePdf("dynamometer_family"), 2);
}

TEST_F(BatchPrint, BaseWellFilesPrintAheadOfTheirTestsAlwaysAsTheGeneralPageWithOneHeader)
{
    const std::string first = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "one"}});
    const std::string second = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "two"}});
    batch->GetList().Add("A", first, 0);
    batch->GetList().Add("A", second, 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kAcuDepth);
    batch->SetPrintWellFile(1);
    const auto sheets = Run();
    // The order is well page, part, well page, part. The base well file prints again for the
    // second data set although both belong to the same well.
    ASSERT_EQ(sheets.size(), 4u);
    // Sheets 0 and 2 are the well pages. They carry the banner once, but not the scripted "HEADER"
    // text of an analysis.
    for (size_t well : {0u, 2u}) {
        SCOPED_TRACE(well);
        EXPECT_TRUE(sheets[well].Has("General")) << "the general page, whatever the sheet number";
        EXPECT_EQ(sheets[well].Count("HEADER"), 0) << "the well page's own header only";
        EXPECT_EQ(sheets[well].Count(printframe::kBanner), 1);
        EXPECT_TRUE(Parts(sheets[well]).empty());
    }
    EXPECT_EQ(Parts(sheets[1]), (Texts{"one section 1 square 0"}));
    EXPECT_EQ(Parts(sheets[3]), (Texts{"two section 1 square 0"}));
    EXPECT_EQ(sheets[3].Count(printframe::kBanner), 1);
    EXPECT_EQ(WritePdf("well_pages"), 4) << "the printer gets the sheets the job drew";
}

TEST_F(BatchPrint, ASecondFailureOfADataSetShowsBothErrorTexts)
{
    const std::string file = AddDataSet("A", "WELL", {{"DYNAMOMETER", "DYNA", "dyna"}, {"DYNAMOMETER", "VALVE", "valve"}});
    // The scripted values make the analysis fail with this text; no part of it is left empty.
    Scripts()["dyna"] = {{}, true, "Missing: Pump Depth\r\n"};
    Scripts()["valve"] = {{}, true, "Missing: Pump Diameter\r\n"};
    batch->GetList().Add("A", file, 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kDynaOverlay | CBatchPrint_Mgr::kValveAnalysis);
    const auto sheets = Run();
    ASSERT_EQ(sheets.size(), 2u) << "each failure ends its sheet, and nothing blank follows";
    EXPECT_TRUE(sheets[0].Has("Missing: Pump Depth"));
    EXPECT_FALSE(sheets[0].Has("Missing: Pump Diameter"));
    EXPECT_TRUE(sheets[1].Has("Missing: Pump Depth"));
    EXPECT_TRUE(sheets[1].Has("Missing: Pump Diameter"));
    EXPECT_TRUE(Parts(sheets[1]).empty());
    // Each failure appends a line break and its text to the same list entry. The first sheet is
    // drawn after one failure and the second after two, which is why the second shows both texts.
    EXPECT_EQ(batch->GetList().GetEntry(0).errorText, "\nMissing: Pump Depth\r\n\nMissing: Pump Diameter\r\n");
    EXPECT_EQ(WritePdf("error_squares"), 2);
}

TEST_F(BatchPrint, NothingPrintableIsRefusedWithANoteAndNoPage)
{
    // The tests are there, but none carries a stored analysis.
    const std::string file = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "raw", false}});
    batch->GetList().Add("A", file, 0);
    batch->GetList().Add("A", "WELL.404", 0); // no such file: skipped without a word
    batch->SetPrintOptions(kAllAcoustic);
    // Starts as true, so the false expected below can only have been written by Run.
    bool prepared = true;
    EXPECT_TRUE(Run(&prepared).empty());
    EXPECT_FALSE(prepared);
    // One note for the whole job, not one for each of the two entries.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{CBatchPrint_Mgr::kNothingToPrint}));
}

// With "Print Base Well File" ticked a data set without the chosen parts (or without any
// analysed test) still prints its base well file, alone on its sheet.
TEST_F(BatchPrint, ABaseWellFilePrintsAloneWhenItIsChosen)
{
    const std::string raw = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "raw", false}});
    const std::string shot = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "shot"}});
    batch->GetList().Add("A", raw, 0);
    batch->GetList().Add("A", shot, 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kAcuDepth);
    batch->SetPrintWellFile(1);
    const auto sheets = Run();
    // The raw data set gives a well page only; the other gives a well page and one part.
    ASSERT_EQ(sheets.size(), 3u);
    // A well page counts as something to print, so the note about nothing to print must not
    // appear.
    EXPECT_TRUE(script.BoxTexts().empty());
    std::vector<int> wellPages;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].Has("General")) {
            wellPages.push_back(static_cast<int>(i));
            EXPECT_TRUE(Parts(sheets[i]).empty()) << i;
        }
    EXPECT_EQ(wellPages, (std::vector<int>{0, 1})) << "one for each data set, ahead of the parts";
    EXPECT_EQ(Parts(sheets[2]), (Texts{"shot section 1 square 0"}));

    // The base well file alone, no report part chosen at all.
    batch->GetList().RemoveAll();
    batch->GetList().Add("A", raw, 0);
    // No part bits at all. The base well file switch is still on from above, and it alone makes
    // the job printable.
    batch->SetPrintOptions(0);
    const auto alone = Run();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0].Has("General"));
    EXPECT_EQ(WritePdf("well_page_alone"), 1);
}

TEST_F(BatchPrint, AReloadedDataSetIsCalculatedOnceAndEveryEntryInListOrder)
{
    // Three data sets of one kind: each new entry loads its data set anew (the analysis may
    // come back at the old address), yet each is calculated exactly once and prints.
    for (const char* n : {"a", "b", "c"})
        batch->GetList().Add("A", AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", n}}), 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kAcuDepth | CBatchPrint_Mgr::kAcuBHP);
    const auto sheets = Run();
    ASSERT_EQ(sheets.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string n(1, static_cast<char>('a' + i));
        // Squares are handed out in turn and not by section number: with sections 1 and 3 chosen,
        // section 3 goes to square 1.
        EXPECT_EQ(Parts(sheets[static_cast<size_t>(i)]), (Texts{n + " section 1 square 0", n + " section 3 square 1"}));
        EXPECT_EQ(Calculations()[n], 1) << n;
    }
    // The next job starts afresh.
    EXPECT_EQ(Run().size(), 3u);
    // The count runs on across jobs: one calculation from the first run and one from the second.
    EXPECT_EQ(Calculations()["a"], 2);
}

TEST(PrintManager, HoldsItsConstructionStateBetweenStartUpAndShutDown)
{
    CPrint_Mgr* manager = CPrint_Mgr::CreatePrint_Mgr();
    // A second create returns the existing object, so the single delete below is enough.
    EXPECT_EQ(CPrint_Mgr::CreatePrint_Mgr(), manager) << "one object";
    EXPECT_EQ(manager->GetPageSelection(), "WF");
    EXPECT_EQ(manager->GetPageCount(), 0);
    // Neither count can be below zero, so a sum of zero proves both are empty.
    EXPECT_EQ(manager->GetFileEntryCount() + manager->GetVirtualPageCount(), 0u);
    // The manager outlives the test unless it is deleted here; afterwards the getter answers null.
    CPrint_Mgr::DeletePrint_Mgr();
    EXPECT_EQ(CPrint_Mgr::GetPrint_Mgr(), nullptr);
}

TEST_F(BatchPrint, AnAnalysisWithNothingToShowLeavesNoBlankSheet)
{
    const std::string first = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "no collars"}});
    const std::string second = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "collars"}});
    Scripts()["no collars"].emptyParts = {4};
    batch->GetList().Add("A", first, 0);
    batch->GetList().Add("A", second, 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kAcuCollars);
    const auto sheets = Run();
    // The one part chosen for the first data set is empty, so neither a sheet nor a header may
    // remain of it. The second data set opens the first sheet.
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(Parts(sheets[0]), (Texts{"collars section 4 square 0"}));
    EXPECT_EQ(sheets[0].Count("HEADER"), 1);
}

// A batch job shows a box with a bar and Cancel; Cancel, clicked part-way, stops it and keeps
// nothing of it: the PDF it was writing leaves the file there as it was. Run again to the end,
// it writes every sheet.
TEST_F(BatchPrint, CancelInTheProgressBoxKeepsNothingOfTheJob)
{
    // Four data sets of four parts each make four sheets, which leaves room to cancel between the
    // first and the last.
    for (int i = 0; i < 4; ++i)
        batch->GetList().Add("A", AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "shot"}}), 0);
    const std::string pdf = ws + "batch.pdf";
    ASSERT_TRUE(files::WriteFileAtomic(pdf, "an earlier printout"));
    batch->SetPrintOptions(kAllAcoustic);
    std::string error;
    {
        // Lives in its own block, so it is gone before the second job starts and cannot cancel
        // that one too.
        uitest::ProgressBoxCancel cancel("Batch Print", 1, testsupport::SharedDir("batch") + "/batch_progress.png");
        batch->BeginBatch();
        // A cancelled job returns 0 and gives its reason in the error text.
        EXPECT_EQ(CPrintJob::PrintToPdf(*batch, pdf, true, &error), 0);
        batch->EndBatch();
        EXPECT_GE(cancel.BarAtClick(), 1) << "the box showed how far the job was";
        // Below 4, the number of sheets: the click came before the job was done.
        EXPECT_LT(cancel.BarAtClick(), 4);
        EXPECT_TRUE(cancel.Modal());
        EXPECT_FALSE(cancel.Shown()) << "the box is down";
    }
    EXPECT_EQ(error, "The printing was cancelled.");
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(pdf, bytes));
    EXPECT_EQ(bytes, "an earlier printout");

    batch->GetList().RemoveAll();
    // Lists the data sets stored above again by file name, WELL.001 to WELL.004, without writing
    // new ones.
    for (int i = 1; i <= 4; ++i)
        batch->GetList().Add("A", "WELL.00" + std::to_string(i), 0);
    batch->SetPrintOptions(kAllAcoustic);
    batch->BeginBatch();
    EXPECT_EQ(CPrintJob::PrintToPdf(*batch, pdf, true, &error), 1) << error;
    batch->EndBatch();
    ASSERT_TRUE(files::ReadFile(pdf, bytes));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the PDF signature.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
}

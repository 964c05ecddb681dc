// The counterweight library file and its rebuild from the maker's tables, on synthetic
// tables of a fictitious crank maker.
#include "library/CCWDB.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/HandBytes.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HandBytes;

namespace {

// Turns the file into the same type that HandBytes gives, so both can be compared directly.
std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::string s;
    files::ReadFile(path, s);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The expected bytes are put together by hand and not by the library, so a mistake made alike in
// saving and loading would still be noticed.
TEST(CounterweightLibrary, FileMatchesHandBytesAndRoundTrips)
{
    const std::string dir = testsupport::FreshDir("cwdb_file");
    CCWDB db;
    CCWEntry* a = db.AddManufacturer("FICTIVE CRANKS");  // a fictitious maker
    CCrankEntry* crank = a->AddCrank("94110", 1200, 30);
    CMasterEntry* master = crank->AddMaster("OR", 900, 40, 3, 4, 5);
    master->AddAux("S", 100, 41, 6, 7, 2);
    db.AddManufacturer("FICTIVE TWO");
    // Adding a known name must return the existing entry, here the second one, so the count
    // written below stays at 2.
    EXPECT_EQ(db.AddManufacturer("FICTIVE TWO"), db.GetManufacturerAt(1));  // no second entry

    HandBytes b;
    // Classes and objects are numbered in one common sequence as they first appear: class 1, its
    // object 2, class 3, object 4 and so on. The leading 2 is the number of makers.
    b.U16(2).NewClass(1, "CCWEntry");  // class 1, object 2
    b.I32(0).Str("FICTIVE CRANKS").F64(0).F64(0).F64(0).F64(0);
    b.U16(1).NewClass(1, "CCrankEntry").I32(0).Str("94110").F64(1200).F64(30).I32(0);  // class 3
    b.U16(1).NewClass(1, "CMasterEntry").I32(0).Str("OR").F64(900).F64(40).F64(3).F64(4).F64(5);  // class 5
    b.U16(1).NewClass(1, "CAuxEntry").I32(0).Str("S").F64(100).F64(41).F64(6).F64(7).F64(2);    // class 7
    // CCWEntry has been written before, so only a reference to class 1 is stored in place of its
    // name. The final 0 is this maker's empty list of cranks.
    b.ClassRef(1).I32(0).Str("FICTIVE TWO").F64(0).F64(0).F64(0).F64(0).U16(0);

    const std::string path = path::Join(dir, CCWDB::kFileName);
    ASSERT_TRUE(db.Save(path));
    EXPECT_EQ(FileBytes(path), b.Bytes());

    CCWDB back;
    ASSERT_EQ(back.Load(path), CCWDB::LoadResult::ok);
    CStringArray names;
    ASSERT_TRUE(back.GetManufacturerNames(names));
    EXPECT_EQ(names.Items(), (std::vector<std::string>{"FICTIVE CRANKS", "FICTIVE TWO"}));
    const CAuxEntry* aux = back.FindAux("FICTIVE CRANKS", "94110", "OR", "S");
    ASSERT_TRUE(aux);
    EXPECT_EQ(aux->m_dArmOffset, 2);
    // An auxiliary weight that is not found adds nothing: 1200 + 900 + 100 = 2200.
    EXPECT_EQ(back.GetTotalWeight("FICTIVE CRANKS", "94110", "OR", "S", "absent"), 1200 + 900 + 100);
    // Without the master its auxiliaries cannot be found either, so only the crank's 1200 is left.
    EXPECT_EQ(back.GetTotalWeight("FICTIVE CRANKS", "94110", "absent", "S", "S"), 1200);
    EXPECT_EQ(back.GetTotalWeight("nobody", "94110", "OR", "S", "S"), 0);
    ASSERT_TRUE(back.Save(path));
    // Saving what was loaded must give the same file byte for byte, so loading loses no field.
    EXPECT_EQ(FileBytes(path), b.Bytes());

    CCWDB none;
    // names still holds the two makers from above, so the call has to clear it as well as return
    // false.
    EXPECT_FALSE(none.GetManufacturerNames(names));
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(none.Load(path::Join(dir, "absent.lib")), CCWDB::LoadResult::missing);
}

// Short tags have 15 bits for a number. This test goes past that limit, where the archive changes
// to a 32-bit form.
TEST(CounterweightLibrary, ClassMetAfterManyObjectsTakesTheLongTag)
{
    const std::string dir = testsupport::FreshDir("cwdb_big");
    CCWDB db;
    // Class 1 and these 0x7FFF makers use up the numbers to 0x8000, so LAST becomes 0x8001 and the
    // crank class 0x8002.
    for (int i = 0; i < 0x7FFF; ++i)
        db.AddManufacturer("M" + std::to_string(i));
    CCWEntry* last = db.AddManufacturer("LAST");
    last->AddCrank("A", 1, 2);
    last->AddCrank("B", 3, 4);
    const std::string path = path::Join(dir, CCWDB::kFileName);
    ASSERT_TRUE(db.Save(path));

    // Object 0x8001 is the last maker; CCrankEntry is class 0x8002; the second crank refers
    // to it in the long form.
    HandBytes tail;
    // 0x7FFF announces the long form. The 32-bit value has its top bit set to mark a class, giving
    // 0x80008002. The fields of crank B follow, and the last 0 is its empty list of masters.
    tail.U16(0x7FFF).U32(0x80000000u + 0x8002).I32(0).Str("B").F64(3).F64(4).I32(0).U16(0);
    const std::vector<uint8_t> bytes = FileBytes(path);
    // Must hold before the comparison, which steps back from the end of the file by the size of
    // the tail.
    ASSERT_GT(bytes.size(), tail.Size());
    EXPECT_TRUE(std::equal(tail.Bytes().begin(), tail.Bytes().end(), bytes.end() - static_cast<long>(tail.Size())));

    CCWDB back;
    ASSERT_EQ(back.Load(path), CCWDB::LoadResult::ok);
    EXPECT_EQ(back.GetManufacturerCount(), 0x8000);
    ASSERT_TRUE(back.FindCrank("LAST", "B"));
    EXPECT_EQ(back.FindCrank("LAST", "B")->m_dCrankArm, 4);
}

TEST(CounterweightLibrary, DamagedFileIsRefusedAndTheLibraryStays)
{
    const std::string dir = testsupport::FreshDir("cwdb_damaged");
    CCWDB db;
    db.AddManufacturer("FICTIVE CRANKS")->AddCrank("1", 1, 1);
    const std::string path = path::Join(dir, CCWDB::kFileName);
    ASSERT_TRUE(db.Save(path));
    const std::vector<uint8_t> good = FileBytes(path);

    // A complete entry but for its schema number, which is 2 where the library writes 1.
    HandBytes wrongSchema;
    wrongSchema.U16(1).NewClass(2, "CCWEntry").I32(0).Str("X").F64(0).F64(0).F64(0).F64(0).U16(0);
    HandBytes unknown;
    unknown.U16(1).NewClass(1, "CNoSuchEntry").I32(0);
    HandBytes bigCount;
    // 0xFFFF says that a 32-bit count follows. It promises 0x7FFFFFFF makers with no data behind
    // it, so loading must fail without relying on that number.
    bigCount.U16(0xFFFF).U32(0x7FFFFFFF);
    // The first case is a good file that lacks its last three bytes.
    const std::vector<std::vector<uint8_t>> cases = {
        std::vector<uint8_t>(good.begin(), good.end() - 3), wrongSchema.Bytes(), unknown.Bytes(), bigCount.Bytes()};
    UiScript script;
    for (const auto& c : cases) {
        ASSERT_TRUE(files::WriteFileAtomic(path, std::string(c.begin(), c.end())));
        EXPECT_EQ(db.Load(path), CCWDB::LoadResult::damaged);
        // The crank added at the start has to survive every failed load, so a load may replace the
        // library only once the file has been read in full.
        EXPECT_TRUE(db.FindCrank("FICTIVE CRANKS", "1"));
    }
    // Exactly one message box for each damaged file.
    EXPECT_EQ(script.BoxTexts().size(), cases.size());

    // A failed save leaves the file it would have replaced.
    EXPECT_FALSE(db.Save(path::Join(dir, "no/such/folder/ovc_cw.lib"), true));
}

TEST(CounterweightLibrary, ImportCsvBuildsTheLibraryAndLogs)
{
    const std::string dir = path::WithSeparator(testsupport::FreshDir("cwdb_csv"));
    // Three heading lines, which the import has to skip in each table.
    const std::string header = "synthetic tables of a fictitious maker\nheader 2\nheader 3\n";
    // Covers blanks around fields, surplus fields, a line one field short and an empty line. The
    // short line is logged but still adds its crank; the empty one leaves no trace in the log.
    ASSERT_TRUE(files::WriteFileAtomic(dir + "CRNK.csv", header +
                                                             " FICTIVE B , 1 , 1000, 20\n"
                                                             "FICTIVE A,7,500,10,x,x,x,x,x\n"
                                                             "FICTIVE B,2,800\n"
                                                             "\n"));
    // The first line is good and its ninth field is ignored. The other two name an unknown crank
    // and an unknown maker, and each is logged and skipped.
    ASSERT_TRUE(files::WriteFileAtomic(dir + "CRNK_WGHT.csv", header +
                                                                  "FICTIVE B,1,M1,100,40,1,2,3,ignored\n"
                                                                  "FICTIVE B,9,M1,100,40,1,2,3\n"
                                                                  "NOBODY,1,M1,100,40,1,2,3\n"));
    ASSERT_TRUE(files::WriteFileAtomic(dir + "CRNK_WGHT_WAUX.csv", header +
                                                                       "FICTIVE B,1,M1,S1,10,40,0,0,2\n"
                                                                       "FICTIVE B,1,M9,S1,10,40,0,0,2\n"));
    CCWDB db;
    // The tables are read from cranks to masters to auxiliaries, since each line needs the parent
    // that an earlier table has created.
    db.ImportCsv(dir);
    CStringArray names;
    db.GetManufacturerNames(names);
    // Makers stay in the order of their first line, unsorted, and FICTIVE B is listed once
    // although two lines name it.
    EXPECT_EQ(names.Items(), (std::vector<std::string>{"FICTIVE B", "FICTIVE A"}));
    ASSERT_TRUE(db.FindCrank("FICTIVE B", "2"));
    EXPECT_EQ(db.FindCrank("FICTIVE B", "2")->m_dCrankArm, 0);  // a short line does not keep old values
    ASSERT_TRUE(db.FindMaster("FICTIVE B", "1", "M1"));
    EXPECT_EQ(db.FindMaster("FICTIVE B", "1", "M1")->m_dValue5, 3);
    ASSERT_TRUE(db.FindAux("FICTIVE B", "1", "M1", "S1"));
    EXPECT_EQ(db.FindAux("FICTIVE B", "1", "M1", "S1")->GetMoment(10), 320);

    // The text is compared exactly, down to the empty line that comes before the first two
    // headings but not before the third.
    EXPECT_EQ(db.GetImportLog(), "\r\nParsing: CRNK.csv \r\n"
                                 "Short line (3 of 4 fields): FICTIVE B,2,800\r\n"
                                 "\r\nParsing: CRNK_WGHT.csv \r\n"
                                 "Crank not found: MFG- FICTIVE B, CrankNO- 9\r\n"
                                 "Manufacture not found: NOBODY\r\n"
                                 "Parsing: CRNK_WGHT_WAUX.csv \r\n"
                                 "Master not found: MFG- FICTIVE B, CrankNO- 1, MasterNO- M9\r\n");

    // A folder without the tables gives an empty library and no log.
    db.ImportCsv(path::WithSeparator(testsupport::FreshDir("cwdb_csv_none")));
    // The same db still held the makers of the first import, so an import has to clear library and
    // log even when it finds nothing to read.
    EXPECT_EQ(db.GetManufacturerCount(), 0);
    EXPECT_EQ(db.GetImportLog(), "");
}

// Starts with one crank that has one master and no auxiliary, and expects the missing places to be
// filled with entries named NONE while the existing ones keep their position.
TEST(CounterweightLibrary, WellConfigurationOfAnotherShapeIsPadded)
{
    CCWEntry entry;
    entry.AddCrank("ONLY", 100, 2)->AddMaster("M", 1, 1, 0, 0, 0);
    entry.PadToConfiguration();
    ASSERT_EQ(entry.GetCrankCount(), 2);
    EXPECT_EQ(entry.GetCrank(0)->m_strName, "ONLY");
    EXPECT_EQ(entry.GetMaster(0, 0)->m_strName, "M");
    EXPECT_EQ(entry.GetMaster(0, 1)->m_strName, "NONE");
    // The last place of the shape: second crank, second master, second auxiliary. It exists only
    // if padding has reached every level.
    EXPECT_EQ(entry.GetAux(1, 1, 1)->m_strName, "NONE");
    double weight = 0, moment = 0;
    entry.CalcWeightAndMoment(weight, moment);
    // The weight is that of master M alone; the crank's 100 is not part of it.
    EXPECT_EQ(weight, 1);
    // The crank does count here, with 100 * 2 = 200, and the master adds 1 * 1. The NONE entries
    // add nothing to either sum.
    EXPECT_EQ(moment, 200 + 1);
}

}  // namespace

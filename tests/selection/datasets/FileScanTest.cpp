// The file records and their name rules, and the scan worker on real data-set files: the
// messages it posts, a stop half-way, and files it cannot read.
#include "../SelectionFixture.h"

#include "selection/datasets/CFAThread.h"
#include "selection/datasets/CFileAttrib.h"
#include "selection/datasets/CFileAttribArray.h"

#include "framework/units/CUnitsManager.h"
#include "platform/core/BuildStamp.h"
#include "platform/ui/windows/CWnd.h"
#include "support/UiTestUtil.h"

#include <QWidget>

#include <algorithm>

namespace {

// The three ids are consecutive, so the receiver can pick out the scan's messages with one range
// test. kProgress has to stay the lowest and kDone the highest; an id outside that span would go
// to CWnd and never be recorded.
constexpr UINT kProgress = WM_USER + 500;
constexpr UINT kStatus = WM_USER + 501;
constexpr UINT kDone = WM_USER + 502;

// A window that keeps the scan's messages.
class ScanReceiver : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    ScanReceiver() { Own(new QWidget); }
    // Records the scan's three messages in order of arrival and answers 0 for them; every other
    // message keeps its normal CWnd handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= kProgress && message <= kDone) {
            messages.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Collects the lParam values of one message in arrival order, repeats included, so a test can
    // compare a whole sequence at once. The wParam is left out; a test that needs it reads
    // messages directly.
    std::vector<LPARAM> Of(UINT message) const
    {
        std::vector<LPARAM> out;
        for (const Message& m : messages)
            if (m.message == message)
                out.push_back(m.lParam);
        return out;
    }
    std::vector<Message> messages;
};

class FileScanTest : public seltest::WorkspaceFixture {
protected:
    // n data sets of well "Hawk 7" in "MyWells", listed in the array.
    void ListDataSets(int n)
    {
        // The day wraps after 28 so that it stays valid in March, and the seconds keep the times
        // apart: i = 28 falls on 1 March again, but at 08:00:28 instead of 08:00:00. The seconds
        // limit n to 60.
        for (int i = 0; i < n; ++i) {
            const std::string name = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 1 + i % 28, 8, 0, i),
                                             "Shot " + std::to_string(i + 1));
            // AddFile returns the index of the new record. Requiring it to be i ties record i to
            // the description "Shot i+1", which the tests rely on later.
            ASSERT_EQ(files.AddFile(PathOf("MyWells", name), name, CFileAttrib::kUnreadSignature), i);
        }
    }
    // Looks at the recorded messages and not at the thread, so it turns false again once messages
    // is cleared, until the next kDone arrives.
    bool ScanEnded() const { return !receiver.Of(kDone).empty(); }

    CFileAttribArray files;
    ScanReceiver receiver;
    // Declared last and therefore destroyed first, while the array and the receiver whose
    // addresses Setup was given still exist.
    CFAThread scan;
};

} // namespace

TEST(FileAttribArray, KindsAndNumbersComeFromTheFileNameAlone)
{
    struct Case {
        const char* name;
        int kind;
        int number;
        int dataSetNumber;
    };
    // Each row gives a name with its expected kind, number and data set number, where -1 stands
    // for none. In "WELL.1000E005" the digits before the E are the data set number 1000 and those
    // after it the number 5, giving kind 2; an L gives kind 4. Plain digits give kind 1 without a
    // data set number. An empty extension counts as number 0, and a number too large for an int
    // stops at 2147483647.
    const Case cases[] = {
        {"WELL.001", 1, 1, -1},
        {"Well.bwf", 0, -1, -1},
        {"WELL.BWF", 0, -1, -1},
        {"WELL.001E005", 2, 5, 1},
        {"WELL.1000E005", 2, 5, 1000},
        {"WELL.001L012", 4, 12, 1},
        {"well.002e007", 2, 7, 2},
        {"WELL.1000", 1, 1000, -1},
        {"WELL.TXT", -1, -1, -1},
        {"WELL.LOG", -1, -1, -1},  // an L, but no digits before it
        {"WELL", -1, -1, -1},
        {"WELL.", 1, 0, -1},
        {"WELL.001.tmp", -1, -1, -1},
        {"/ws/North.Field/WELL", -1, -1, -1},  // the folder's dot is not the file's
        {"/ws/North.Field/WELL.003", 1, 3, -1},
        {"WELL.99999999999", 1, 2147483647, -1},
    };
    for (const Case& c : cases) {
        // Both start at 0, so a row that expects -1 passes only if the call really writes its
        // outputs, even for a name it rejects.
        int number = 0;
        int dataSetNumber = 0;
        EXPECT_EQ(CFileAttribArray::ClassifyFileName(c.name, number, dataSetNumber), c.kind) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(dataSetNumber, c.dataSetNumber) << c.name;
        EXPECT_EQ(CFileAttribArray::GetFileKind(c.name), c.kind) << c.name;
    }
}

TEST(FileAttribArray, AddsDataFilesOnlyAndAnswersNeutrallyOutsideTheArray)
{
    CFileAttribArray files;
    // The name is a recognised one of kind 0, yet it is refused just like the text file: -1 comes
    // back and the array does not grow.
    EXPECT_EQ(files.AddFile("/g/Hawk.bwf", "Hawk.bwf", "--------"), -1);
    EXPECT_EQ(files.AddFile("/g/Hawk.txt", "Hawk.txt", "--------"), -1);
    EXPECT_EQ(files.GetSize(), 0);
    // Taken before the file is added, as a lower bound: the new record's time must not be earlier,
    // and the test need not know the exact second.
    const CTime before = CTime::GetCurrentTime();
    ASSERT_EQ(files.AddFile("/g/Hawk.004L002", "Hawk.004L002", "--------"), 0);
    const CFileAttrib* r = files.GetEntry(0);
    EXPECT_EQ(r->m_strPath, "/g/Hawk.004L002");
    EXPECT_EQ(r->m_strFileName, "Hawk.004L002");
    EXPECT_EQ(r->m_nKind, 4);
    EXPECT_EQ(r->m_nNumber, 2);
    EXPECT_EQ(r->m_nDataSetNumber, 4);
    EXPECT_EQ(files.GetSignature(0), "--------");
    EXPECT_EQ(files.GetDescription(0), "");
    EXPECT_GE(files.GetTime(0).GetTime(), before.GetTime());
    EXPECT_EQ(files.IsRead(0), 0);
    EXPECT_EQ(files.NeedsRead(0), 1);
    EXPECT_EQ(files.GetBuildDate(0), COleDateTime());

    const CTime neutral(1980, 1, 1, 1, 1, 1);
    // With one record in the array, 1 is the first index past the end, -1 lies below the start and
    // 1000 far beyond. NeedsRead answers 0 here although a fresh record answers 1, so an index
    // outside the array does not look like pending work.
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(files.GetEntry(index), nullptr);
        EXPECT_EQ(files.GetPath(index), "");
        EXPECT_EQ(files.GetSignature(index), "");
        EXPECT_EQ(files.GetKind(index), -1);
        EXPECT_EQ(files.IsRead(index), 0);
        EXPECT_EQ(files.NeedsRead(index), 0);
        EXPECT_EQ(files.GetTime(index).GetTime(), neutral.GetTime());
        EXPECT_EQ(files.GetBuildDate(index), COleDateTime());
        files.SetDescription(index, "x");  // ignored
    }
    EXPECT_EQ(CFileAttrib().m_Time.GetTime(), neutral.GetTime());
    COleDateTime stamp;
    // A stamp with invalid status must not come back out of the record: GetBuildDate still has to
    // report a valid one.
    stamp.SetStatus(COleDateTime::invalid);
    files.SetBuildStamp(0, stamp);
    EXPECT_EQ(files.GetBuildDate(0).GetStatus(), COleDateTime::valid);
    files.RemoveAllFiles();
    EXPECT_EQ(files.GetSize(), 0);
}

TEST_F(FileScanTest, TenFilesReportEveryThirdThenTheEnd)
{
    ListDataSets(10);
    EXPECT_FALSE(scan.Setup(&files, &receiver, kProgress, kStatus, kDone));
    scan.Start();
    EXPECT_TRUE(scan.IsRunning());
    ASSERT_TRUE(uitest::WaitFor([&] { return ScanEnded(); }, 10000));
    // Indexes 0, 3, 6 and 9 are reported, then a closing 0 that resets the progress. The count of
    // 10 travels in kDone, not in the last progress message.
    EXPECT_EQ(receiver.Of(kProgress), (std::vector<LPARAM>{0, 3, 6, 9, 0}));
    EXPECT_EQ(receiver.Of(kDone), (std::vector<LPARAM>{10}));
    EXPECT_TRUE(receiver.Of(kStatus).empty());
    for (const auto& m : receiver.messages)
        EXPECT_EQ(m.wParam, scan.GetScanNumber());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(files.IsRead(i), 1) << i;
        EXPECT_EQ(files.GetSignature(i), "A--------") << i;
        EXPECT_EQ(files.GetDescription(i), "Shot " + std::to_string(i + 1));
        // Repeats the time formula of ListDataSets; for i below 10 the wrap at 28 changes nothing.
        EXPECT_EQ(files.GetTime(i).GetTime(), CTime(2024, 3, 1 + i, 8, 0, i).GetTime());
        EXPECT_EQ(files.GetBuildDate(i), GetBuildDateTime());
    }
}

TEST_F(FileScanTest, AnEmptyArrayEndsAtOnce)
{
    scan.Setup(&files, &receiver, kProgress, kStatus, kDone);
    scan.Start();
    ASSERT_TRUE(uitest::WaitFor([&] { return ScanEnded(); }));
    // With no records, the one progress message is the closing 0, followed by kDone with a count
    // of 0.
    EXPECT_EQ(receiver.Of(kProgress), (std::vector<LPARAM>{0}));
    EXPECT_EQ(receiver.Of(kDone), (std::vector<LPARAM>{0}));
}

TEST_F(FileScanTest, AStoppedScanPostsNoEndAndKeepsWhatItRead)
{
    ListDataSets(40);
    scan.Setup(&files, &receiver, kProgress, kStatus, kDone);
    scan.Start();
    // Waits for the third record so that the stop lands inside the scan. The 40 files leave enough
    // work that record 39 should still be unread then.
    ASSERT_TRUE(uitest::WaitFor([&] { return files.IsRead(2) == 1; }, 10000));
    scan.Stop(TRUE);
    EXPECT_FALSE(scan.IsRunning());
    // Messages posted before the stop may still be queued. Delivering them first gives the missing
    // kDone a meaning, and keeps them from turning up after the clear below.
    PumpPostedMessages();
    EXPECT_FALSE(ScanEnded());
    const std::vector<LPARAM> progress = receiver.Of(kProgress);
    // The first progress value is a genuine 0 for record 0, so the search starts at the second. A
    // further 0 could only be the closing message, which a stopped scan must not post.
    EXPECT_TRUE(std::find(progress.begin() + 1, progress.end(), 0) == progress.end()) << "no final progress";
    EXPECT_EQ(files.IsRead(39), 0);
    for (int i = 0; i < 40 && files.IsRead(i); ++i)
        EXPECT_EQ(files.GetDescription(i), "Shot " + std::to_string(i + 1));

    // A new scan reads only what is left, under a new number.
    const uint32_t first = scan.GetScanNumber();
    // Without this, ScanEnded and Of would mix messages of both scans.
    receiver.messages.clear();
    scan.Start();
    ASSERT_TRUE(uitest::WaitFor([&] { return ScanEnded(); }, 10000));
    EXPECT_EQ(scan.GetScanNumber(), first + 1);
    EXPECT_EQ(files.IsRead(39), 1);
}

TEST_F(FileScanTest, FilesThatCannotBeReadKeepTheirPlaceholdersAndTheScanGoesOn)
{
    const std::string good = DataSet("MyWells", "Hawk 7", CTime(2024, 5, 1, 9, 0, 0), "Good");
    const std::string gone = DataSet("MyWells", "Hawk 7", CTime(2024, 5, 2, 9, 0, 0), "Gone");
    const std::string cut = DataSet("MyWells", "Hawk 7", CTime(2024, 5, 3, 9, 0, 0), "Cut");
    const std::string damaged = DataSet("MyWells", "Hawk 7", CTime(2024, 5, 4, 9, 0, 0), "Damaged");
    // Its well lies high up: reading it must not change the pressure offset of the open well.
    const std::string unsigned_ = DataSet("MyWells", "Hawk 7", CTime(2024, 5, 5, 9, 0, 0), "No signature",
                                          {{"DYNAMOMETER", "DYNA"}, {"POWER", "POWER"}}, 11.2);
    // The baseline for the last check. It is set before the scan, so a change made while reading
    // the high-lying well would show as a value other than 14.7.
    CUnitsManager::GetUnitsManager()->SetAtmosphericPressure(14.7, "PSI");
    const std::string cutUnsigned = DataSet("MyWells", "Hawk 7", CTime(2024, 5, 6, 9, 0, 0), "Cut, no signature");
    // The order fixes the indexes used below: good 0, gone 1, cut 2, damaged 3, unsigned_ 4,
    // cutUnsigned 5. The files are listed while still whole and spoiled afterwards.
    for (const std::string& name : {good, gone, cut, damaged, unsigned_, cutUnsigned})
        files.AddFile(PathOf("MyWells", name), name, CFileAttrib::kUnreadSignature);
    ASSERT_TRUE(files::Delete(PathOf("MyWells", gone)));
    Write(PathOf("MyWells", cut), Bytes(PathOf("MyWells", cut)).substr(0, 20));
    std::string bytes = Bytes(PathOf("MyWells", damaged));
    bytes[0] = 99;  // a header version no build wrote
    Write(PathOf("MyWells", damaged), bytes);
    EmptySignature(PathOf("MyWells", unsigned_));
    EmptySignature(PathOf("MyWells", cutUnsigned));
    // Read back after the signature was emptied, so the shortened copy keeps the empty signature
    // and loses just its last 10 bytes.
    const std::string whole = Bytes(PathOf("MyWells", cutUnsigned));
    Write(PathOf("MyWells", cutUnsigned), whole.substr(0, whole.size() - 10));

    scan.Setup(&files, &receiver, kProgress, kStatus, kDone);
    scan.Start();
    ASSERT_TRUE(uitest::WaitFor([&] { return ScanEnded(); }, 10000));
    // The count covers all six records, although only records 0 and 4 are read successfully.
    EXPECT_EQ(receiver.Of(kDone), (std::vector<LPARAM>{6}));
    EXPECT_EQ(files.IsRead(0), 1);
    EXPECT_EQ(files.GetDescription(0), "Good");
    for (int i : {1, 2, 3, 5}) {
        EXPECT_EQ(files.IsRead(i), 0) << i;
        EXPECT_EQ(files.GetSignature(i), "--------") << i;
        EXPECT_EQ(files.GetDescription(i), "") << i;
    }
    // Without a signature in its header the tests tell it.
    EXPECT_EQ(files.IsRead(4), 1);
    // D and P come from the DYNAMOMETER and POWER tests the file was written with; the other
    // places keep their dashes.
    EXPECT_EQ(files.GetSignature(4), "---D--P--");
    EXPECT_EQ(files.GetDescription(4), "No signature");
    EXPECT_DOUBLE_EQ(CUnitsManager::GetUnitsManager()->GetAtmosphericPressure(), 14.7);
}

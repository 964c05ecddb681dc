// The data export's summary file on a small workspace: a dotted group, data sets with every
// kind of test the export reads, an empty well ID and a damaged file; read back by Python's
// csv module for each delimiter.
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/dataexport/CWordReportConfig.h"
#include "io/dataexport/CWordReportDocument.h"
#include "../PythonCsvCheck.h"
#include "../WorkAreaFixture.h"
#include "../WordReportCheck.h"

#include "app/session/CDataSet_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kGroup = "North.Field";

// The fixture stores two readable data sets and one damaged one in a single group. A test saves
// its columns through a sheet's configuration, marks data sets on that sheet, runs BuildSummary or
// RunWordReport, and reads the written file back. The column choice goes through the configuration
// file in the workspace, so a later sheet in the same test meets what an earlier one saved.
class DataExportSummaryTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        SetUpWorkArea("summary_", kGroup, "out");
        // W1: every kind of test, a well ID holding the characters no cell may hold.
        Store("W1", "ID,1#\"x\"", {{"DYNAMOMETER", "DYNA"}, {"DYNAMOMETER", "VALVE"}, {"DYNAMOMETER", "CBE"},
                                   {"POWER", "POWER"}, {"ACCOUSTIC", "SINGLESHOT"}, {"ACCOUSTIC", "SINGLESHOT"},
                                   {"ACCOUSTIC", "SINGLESHOT"}});
        // W2: no well ID, only a shot.
        Store("W2", "", {{"ACCOUSTIC", "SINGLESHOT"}});
        // Written directly, because the data set writer would only give a readable file. The name
        // follows the pattern of the others, so the key for W3 and "001" in Select leads to it and
        // the export has to ask what to do.
        ASSERT_TRUE(files::WriteFileAtomic(ws + kGroup + "/W3.001", "damaged, not an archive"));
    }
    void Store(const std::string& well, const std::string& id, std::vector<std::pair<const char*, const char*>> tests)
    {
        // Declared before the data set that borrows it, so that it is destroyed after it. Swapping
        // the two declarations would leave the data set pointing at a dead record.
        CWellData record;
        record.m_strWellName = well;
        record.m_strWellID = id;
        // The line break, the semicolon and the tab would each split a row or a cell for one of
        // the delimiters tested, if they reached the file as they are.
        record.m_strComment = "line one\r\nline two; with a\ttab";
        record.m_pdoMotorComment = wordreportcheck::kMotorComment;
        record.m_pdoProductionDate = wordreportcheck::kProductionDate;
        CDataSet ds;
        ds.BorrowWellData(&record);
        // A fixed time, since the tests compare the date cell as text: this one must read
        // "12/21/26 - 09:30".
        ds.SetCreationTime(CTime(2026, 12, 21, 9, 30, 0));
        for (const auto& [type, sub] : tests)
            ds.AddNewTest(type, sub);
        CDataSet_Mgr writer;
        // The returned name is checked because Select asks for "001" by hand; a data set stored
        // under another number would not be the one selected. The record and the data set are
        // locals, so the store has to finish before they go.
        ASSERT_EQ(writer.StoreNewDataSet(&ds, ws, kGroup, well), well + ".001");
    }
    // Every column of every class chosen, saved as the pages would leave it.
    void ChooseEverything(CDataExportSheet& sheet)
    {
        CDataExportMgr& config = sheet.GetConfig();
        // The position of the walk is kept inside the configuration, so the body must not start a
        // second walk over the modules.
        for (std::string m = config.GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = config.GetNextModule())
            config.SetModuleColumns(m, 0);
        // Saved before the release, so that the choice is on file by the time the configuration is
        // let go.
        ASSERT_TRUE(config.SaveConfig());
        config.ReleaseAll();
    }
    // W3, the damaged file, is marked too. A test that calls this must therefore queue one IDNO
    // for each run it starts.
    void Select(CDataExportSheet& sheet)
    {
        CSelectedGroupInfo* group = sheet.AddGroup(kGroup);
        for (const char* well : {"W1", "W2", "W3"})
            group->AddItem(CSelectedTestInfo::MakeKey(well, "001"))->SetSelected(1);
    }
    // Python's csv module: every row as many fields as the header.
    void CheckWithPython(const std::string& path, const std::string& delimiter, int rows)
    {
        // The first argument is the delimiter, the second the number of rows with the header
        // counted. A delimiter follows the last cell as well, so each row must end in one empty
        // field with a filled one before it; a cell without a value therefore has to hold some
        // mark. The four backslashes reach Python as two, which is one backslash in its string: a
        // relative path in the first column must not contain it.
        const std::string script =
            "rows=table(arg[0])\n"
            "assert len(rows)==int(arg[1]),len(rows)\n"
            "n=len(rows[0])\n"
            "assert rows[0][:2]==['Well','Date'],rows[0][:2]\n"
            "assert all(r[-1]=='' and r[-2]!='' for r in rows),[r[-2:] for r in rows]\n"
            "assert all('\\\\' not in r[0] for r in rows),[r[0] for r in rows]\n"
            "bad=[(i,len(r)) for i,r in enumerate(rows) if len(r)!=n]\n"
            "assert not bad,(n,bad)\n";
        EXPECT_TRUE(pythoncsv::Check(path, script, {delimiter, std::to_string(rows)})) << "[" << delimiter << "] " << path;
    }
};

} // namespace

TEST_F(DataExportSummaryTest, EveryRowHasTheHeadersFieldsForEachDelimiterAndLocale)
{
    // A call with a null locale only asks for the current one. The text it returns may be
    // overwritten by the next setlocale call, hence the copy before the loop changes the locale.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    for (const char* locale : testsupport::kTestLocales) {
        if (!testsupport::UseLocale(locale))
            continue;
        // Each of the three occurs in W1's values: the comma in the well ID, the semicolon and the
        // tab in the comment. One left in place would give that row a field too many for its own
        // delimiter.
        for (const std::string delimiter : {",", ";", "\t"}) {
            CDataExportSheet sheet(nullptr, 0);
            ChooseEverything(sheet);
            Select(sheet);
            sheet.m_strDelimiter = delimiter;
            sheet.m_strOutputPath = files + "summary.txt";
            UiScript script;
            script.QueueAnswer(IDNO);  // keep the damaged file
            ASSERT_TRUE(sheet.BuildSummary());
            CheckWithPython(sheet.m_strOutputPath, delimiter, 3);  // header, W1, W2; W3 skipped
            std::string text;
            ASSERT_TRUE(files::ReadFile(sheet.m_strOutputPath, text));
            // The first line break ends the header, so two characters further W1's row begins. Its
            // ID has eight characters, of which the comma, the hash and the two quotes each become
            // one underscore: the length stays eight, and the comparison needs no search for the
            // cell's end.
            const size_t w1 = text.find("\r\n") + 2;
            EXPECT_EQ(text.substr(w1, 8), "ID_1__x_") << "the well ID's comma, hash and quotes";
            EXPECT_NE(text.find("\r\nNorth.Field/W2.001" + delimiter + "12/21/26 - 09:30" + delimiter),
                      std::string::npos)
                << "an empty well ID gives the relative path, the dotted group whole";
            // The carriage return and line feed together give one space, not two.
            EXPECT_NE(text.find("line one line two"), std::string::npos) << "a line break inside a value";
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(DataExportSummaryTest, AppendingWritesNoHeaderAndAnUnwritableFileKeepsTheWizard)
{
    CDataExportSheet sheet(nullptr, 0);
    ChooseEverything(sheet);
    Select(sheet);
    sheet.m_strOutputPath = files + "summary.csv";
    UiScript script;
    script.QueueAnswer(IDNO);
    script.QueueAnswer(IDNO);
    ASSERT_TRUE(sheet.BuildSummary());
    sheet.m_bAppend = 1;
    ASSERT_TRUE(sheet.BuildSummary());
    // The header and two rows from the first run, then two rows from the second. A repeated header
    // would have the right number of fields, so it is the count of five that would show it, by
    // being six.
    CheckWithPython(sheet.m_strOutputPath, ",", 5);

    script.QueueAnswer(IDNO);
    // The folder does not exist, so the file cannot be created whatever rights the test runs with.
    sheet.m_strOutputPath = files + "missing-folder/summary.csv";
    sheet.m_bAppend = 0;
    // Earlier runs have already put up boxes, so the number is noted here and the text of the last
    // box is looked at afterwards.
    const size_t boxes = script.BoxTexts().size();
    EXPECT_FALSE(sheet.BuildSummary());
    ASSERT_GT(script.BoxTexts().size(), boxes);
    // With position 0, rfind can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(script.BoxTexts().back().rfind("ERROR:", 0), 0u);
}

TEST_F(DataExportSummaryTest, ANewFileAndAnAppendWriteEveryCellFollowedByTheDelimiter)
{
    // The well ID and the valve check's travelling-valve leakage: W1 has an ID and a valve
    // test that cannot calculate, W2 neither.
    CDataExportSheet sheet(nullptr, 0);
    // Two columns are chosen by hand instead of all, which keeps the rows short enough to compare
    // whole. The damaged file is not selected here, so no answer has to be queued.
    CDataExportMgr& config = sheet.GetConfig();
    config.LoadConfig(1);
    // A column no longer available is a chosen one, and the order is its place among the chosen
    // columns of its own class; that is why both calls below pass 0. The assertion leaves only
    // this lambda, which must return nothing for it to compile.
    const auto choose = [&](const char* classKey, const char* column, int order) {
        CDataExportDataDesc* c = config.FindInfo(classKey)->FindColumn(column);
        ASSERT_NE(c, nullptr) << column;
        c->SetAvailable(0);
        c->SetOrder(order);
    };
    choose("CWellData", "WELLID", 0);
    choose("VALVE", "m_pdoTVLeakage", 0);
    ASSERT_TRUE(config.SaveConfig());
    config.ReleaseAll();
    CSelectedGroupInfo* group = sheet.AddGroup(kGroup);
    for (const char* well : {"W1", "W2"})
        group->AddItem(CSelectedTestInfo::MakeKey(well, "001"))->SetSelected(1);
    sheet.m_strDelimiter = ";";
    // The well's name cell and the date come before the chosen columns. W1 gives its cleaned ID
    // twice and X for a leakage that cannot be calculated. W2 has no ID, so its first cell is the
    // relative path while the Well ID column holds X, and with no valve test its leakage is X too.
    const std::string rows = "ID_1__x_;12/21/26 - 09:30;ID_1__x_;X;\r\n"
                             "North.Field/W2.001;12/21/26 - 09:30;X;X;\r\n";

    sheet.m_strOutputPath = files + "new.csv";
    ASSERT_TRUE(sheet.BuildSummary());
    std::string text;
    ASSERT_TRUE(files::ReadFile(sheet.m_strOutputPath, text));
    EXPECT_EQ(text, "Well;Date;Well ID;Leakage (BBL/D);\r\n" + rows);

    // A file written before, in the same layout: the rows follow it, with no header.
    const std::string before = "Well;Date;Well ID;Leakage (BBL/D);\r\nOld;12/01/26 - 08:00;Old;1.25;\r\n";
    sheet.m_strOutputPath = files + "kept.csv";
    // The old row carries values the workspace does not have, so the comparison with the text
    // before shows that the append left those bytes alone.
    ASSERT_TRUE(files::WriteFileAtomic(sheet.m_strOutputPath, before));
    sheet.m_bAppend = 1;
    ASSERT_TRUE(sheet.BuildSummary());
    ASSERT_TRUE(files::ReadFile(sheet.m_strOutputPath, text));
    EXPECT_EQ(text, before + rows);
}

TEST_F(DataExportSummaryTest, AllSingleShotsGiveOneLinePerShot)
{
    CDataExportSheet sheet(nullptr, 0);
    ChooseEverything(sheet);
    Select(sheet);
    // Without this flag a data set gives one row, as in the tests above. With it, and with the
    // class set below, each single shot gives its own: three and one, plus the header, make five.
    sheet.SetExportAllTests(1);
    sheet.SetChosenClass(CDataExportSheet::kSingleShotModule);
    sheet.m_strDelimiter = ";";
    sheet.m_strOutputPath = files + "shots.txt";
    UiScript script;
    script.QueueAnswer(IDNO);
    ASSERT_TRUE(sheet.BuildSummary());
    CheckWithPython(sheet.m_strOutputPath, ";", 5);  // header, three shots of W1, one of W2
    std::string text;
    ASSERT_TRUE(files::ReadFile(sheet.m_strOutputPath, text));
    size_t w1Lines = 0;
    // The line break is part of the search text, so only cells that open a row count; the same ID
    // appears again in the Well ID column. The header stands first, so W1's first row has a line
    // break before it as well.
    for (size_t at = text.find("\r\nID_1__x_;"); at != std::string::npos; at = text.find("\r\nID_1__x_;", at + 1))
        ++w1Lines;
    EXPECT_EQ(w1Lines, 3u);
}

TEST_F(DataExportSummaryTest, WordReportWritesTheBuiltInChoiceAndHandsTheDocumentOver)
{
    {
        // A Data Export choice before: Word Report replaces it whole.
        CDataExportSheet before(nullptr, 0);
        ChooseEverything(before);
    }
    // The second argument is 1 here and 0 for the sheets that make a plain summary.
    CDataExportSheet sheet(nullptr, 1);
    Select(sheet);
    UiScript script;
    script.QueueAnswer(IDNO);
    ASSERT_TRUE(sheet.RunWordReport());
    const std::string folder = path::Folder(sheet.m_strOutputPath);
    EXPECT_EQ(folder.rfind(files::RuntimeFolder() + "report-", 0), 0u) << folder;
    // The mask leaves out bits beyond the usual nine, and the rest must be exactly read, write and
    // search for the owner: group and others get nothing.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(path::FileName(sheet.m_strOutputPath), "KOVSummary.csv");
    // The picture ships beside an installed program; the test binary has none: tolerated.
    EXPECT_EQ(files::Exists(folder + "OstrivaneLogo.bmp"),
              files::Exists(files::ProgramDataFolder() + "OstrivaneLogo.bmp"));
    // Comparing the whole list also proves that nothing else was opened.
    ASSERT_EQ(script.Opened(), std::vector<std::string>{"file:" + folder + "KOVSummary.odt"});
    EXPECT_GT(files::Size(folder + "KOVSummary.odt"), 1000);

    // "export.cfg" now holds exactly the built-in choice.
    EXPECT_EQ(wordreportcheck::ChosenInConfig(ws), CWordReportConfig::kChosenCount);

    EXPECT_TRUE(wordreportcheck::SummaryHolds(sheet.m_strOutputPath, files));

    // The document as a person sees it.
    const std::string logo = path::Folder(files::ExecutablePath()) + "../../share/brindlemark/OstrivaneLogo.bmp";
    ASSERT_TRUE(files::Exists(logo));
    // Built again from the captions and rows the run left in the sheet, so this has to come after
    // RunWordReport.
    const auto doc = CWordReportDocument::Build(logo, sheet.GetReportCaptions(),
                                                sheet.GetReportRows());
    doc->setTextWidth(800);
    QImage page(800, 1100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the document does not paint the whole page.
    page.fill(Qt::white);
    QPainter painter(&page);
    doc->drawContents(&painter, QRectF(0, 0, 800, 1100));
    // The painter must let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(page.save(QString::fromStdString(testsupport::SharedDir("export") + "/export_word_report.png")));
}

TEST_F(DataExportSummaryTest, EachPowerTestExportsItsOwnValues)
{
    // Two power tests of two strokes each, the second drawing twice the power: the power
    // analyses share their result objects, so a row read while they pointed at another test
    // would repeat its values.
    ASSERT_TRUE(files::CreateFolder(ws + "Power"));
    const auto store = [&](const std::string& well, double scale) {
        CWellData record;
        record.m_strWellName = well;
        record.m_strWellID = "ID-" + well;
        CDataSet ds;
        ds.BorrowWellData(&record);
        ds.SetCreationTime(CTime(2026, 12, 21, 9, 30, 0));
        CAcqSet* set = ds.AddNewTest("POWER", "POWER")->AddNewAcqSet("POWER");
        // Samples in one stroke; the signal holds two strokes, 480 samples.
        const int n = 240;
        std::vector<double> kw(2 * n);
        for (int i = 0; i < 2 * n; ++i) {
            // One sine period a stroke. At scale 1 the power starts at 20, is 20 + 16 - 6 = 30 a
            // quarter in and 20 + 16 + 6 = 42 at three quarters, so the two halves of the stroke
            // have different peaks. It stays above zero, and scale 2 doubles every sample.
            const double s = std::sin(2 * std::numbers::pi * i / n);
            kw[static_cast<size_t>(i)] = scale * (20 + 16 * s * s - 6 * s);
        }
        CChannel* ch = set->AddChannel(0, "POWER", 30, 1, 1, 1);
        ch->SetCoefficient(1, 1.0);
        ch->SetUseEngUnits(true);
        CXData* signal = ch->CreateSignalData(2 * n, CXData::kDouble, CXData::kFixedMode);
        signal->SetDoubles(kw.data(), 0, 2 * n);
        signal->SetCount(2 * n);
        CDataSet_Mgr writer;
        ASSERT_EQ(writer.StoreNewDataSet(&ds, ws, "Power", well), well + ".001");
    };
    store("P1", 1.0);
    store("P2", 2.0);
    // The power columns close each row: their class is the last one registered.
    const auto powerCells = [&](const std::vector<const char*>& wells) {
        CDataExportSheet sheet(nullptr, 0);
        ChooseEverything(sheet);
        CSelectedGroupInfo* group = sheet.AddGroup("Power");
        for (const char* well : wells)
            group->AddItem(CSelectedTestInfo::MakeKey(well, "001"))->SetSelected(1);
        sheet.m_strOutputPath = files + "power.csv";
        std::vector<std::string> rows;
        // The lambda returns a value, so ASSERT cannot be used in it. The empty list makes the
        // caller's check on the size fail instead.
        if (!sheet.BuildSummary())
            return rows;
        std::string text;
        EXPECT_TRUE(files::ReadFile(sheet.m_strOutputPath, text));
        for (size_t at = text.find("\r\n") + 2; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            EXPECT_EQ(line.back(), ',') << "every cell is followed by the delimiter";
            // Starts at the closing delimiter and steps back one cell at a time. With two results
            // and the line "a,b,c,d," it goes from 7 to 5 to 3, and the substring from 4 with
            // length 3 is "c,d". This holds only while the power class has kResultCount chosen
            // columns at the end of the row.
            size_t from = line.size() - 1;
            for (int k = 0; k < CPwrTestAnalysis::kResultCount; ++k)
                from = line.rfind(',', from - 1);
            rows.push_back(line.substr(from + 1, line.size() - 2 - from));
            at = end + 2;
        }
        return rows;
    };
    // The wells exported alone give the reference, since no other test's results can be in the way
    // there.
    const std::vector<std::string> alone1 = powerCells({"P1"});
    const std::vector<std::string> alone2 = powerCells({"P2"});
    const std::vector<std::string> both = powerCells({"P1", "P2"});
    ASSERT_EQ(alone1.size(), 1u);
    ASSERT_EQ(alone2.size(), 1u);
    ASSERT_EQ(both.size(), 2u);
    // An X would mean a value that could not be calculated; two rows full of X would match each
    // other and prove nothing.
    EXPECT_EQ(alone1[0].find('X'), std::string::npos) << alone1[0];
    // Torque follows power: twice the power, twice the measured upstroke peak.
    EXPECT_NEAR(std::stod(alone2[0]), 2 * std::stod(alone1[0]), 0.2) << alone1[0] << " / " << alone2[0];
    EXPECT_EQ(both[0], alone1[0]);
    EXPECT_EQ(both[1], alone2[0]);
}

// The data export's summary file on a small workspace: a dotted group, data sets with every
// kind of test the export reads, an empty well ID and a damaged file; read back by Python's
// csv module for each delimiter.
#include "io/CDataExportDataDesc.h"
#include "io/CDataExportInfo.h"
#include "io/CDataExportSheet.h"
#include "io/CWordReportConfig.h"
#include "io/CWordReportDocument.h"
#include "PythonCsvCheck.h"
#include "WorkAreaFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "model/CDataSet.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/UiScript.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The dot shows whether the group name stays whole where paths are taken apart, since what follows
// a dot could pass for an extension.
constexpr const char* kGroup = "North.Field";

// Each test starts from the same three files in one group: two readable data sets and one damaged.
// The usual order is ChooseEverything, Select, the output settings, a queued answer for the
// damaged file, then BuildSummary.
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
        // The name looks like a data set but the content cannot be loaded, so every export over
        // the full selection asks a question and needs one IDNO queued.
        ASSERT_TRUE(files::WriteFileAtomic(ws + kGroup + "/W3.001", "damaged, not an archive"));
    }
    // Saves one new data set for the well. The ASSERT inside returns from this helper only; the
    // calling SetUp carries on after a failure here.
    void Store(const std::string& well, const std::string& id, std::vector<std::pair<const char*, const char*>> tests)
    {
        CWellData record;
        record.m_strWellName = well;
        record.m_strWellID = id;
        // Together with the comma in the motor comment, these values hold each of the three
        // delimiters the tests use, and a line break. If one reached a cell unchanged, the row
        // would split or gain a field.
        record.m_strComment = "line one\r\nline two; with a\ttab";
        record.m_pdoMotorComment = "Motor, rewound";
        record.m_pdoProductionDate = "12/01/26";
        CDataSet ds;
        // The data set works on the caller's record, which is declared first and so is destroyed
        // after it.
        ds.BorrowWellData(&record);
        ds.SetCreationTime(CTime(2026, 12, 21, 9, 30, 0));
        for (const auto& [type, sub] : tests)
            ds.AddNewTest(type, sub);
        CDataSet_Mgr writer;
        // The first data set of a well gets the number 001, which Select uses to build its keys.
        ASSERT_EQ(writer.StoreNewDataSet(&ds, ws, kGroup, well), well + ".001");
    }
    // Every column of every class chosen, saved as the pages would leave it.
    void ChooseEverything(CDataExportSheet& sheet)
    {
        CDataExportMgr& config = sheet.GetConfig();
        for (std::string m = config.GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = config.GetNextModule())
            config.SetModuleColumns(m, 0);
        // The choice must be in the file before ReleaseAll drops what is held in memory.
        ASSERT_TRUE(config.SaveConfig());
        config.ReleaseAll();
    }
    void Select(CDataExportSheet& sheet)
    {
        CSelectedGroupInfo* group = sheet.AddGroup(kGroup);
        // W3 is selected as well, so that the damaged file takes part in the export.
        for (const char* well : {"W1", "W2", "W3"})
            group->AddItem(CSelectedTestInfo::MakeKey(well, "001"))->SetSelected(1);
    }
    // Python's csv module: every row as many fields as the header.
    void CheckWithPython(const std::string& path, const std::string& delimiter, int rows)
    {
        // arg[0] is the delimiter and arg[1] the expected number of rows, header included. The
        // last header field must be empty because each line ends with a delimiter; the equal field
        // counts then catch a delimiter left inside a value.
        const std::string script =
            "rows=table(arg[0])\n"
            "assert len(rows)==int(arg[1]),len(rows)\n"
            "n=len(rows[0])\n"
            "assert rows[0][:2]==['Well','Date'],rows[0][:2]\n"
            "assert rows[0][-1]=='',rows[0][-1]\n"
            "bad=[(i,len(r)) for i,r in enumerate(rows) if len(r)!=n]\n"
            "assert not bad,(n,bad)\n";
        EXPECT_TRUE(pythoncsv::Check(path, script, {delimiter, std::to_string(rows)})) << "[" << delimiter << "] " << path;
    }
};

} // namespace

TEST_F(DataExportSummaryTest, EveryRowHasTheHeadersFieldsForEachDelimiterAndLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = old ? old : "C";
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // A locale not installed on the machine is passed over. The German one writes decimals
        // with a comma, so a number formatted by the locale would add a field when the delimiter
        // is a comma too.
        if (!std::setlocale(LC_ALL, locale))
            continue;
        for (const std::string delimiter : {",", ";", "\t"}) {
            // A new sheet for each round keeps the selection and settings of one delimiter out of
            // the next.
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
            // The first line break ends the header, so this is where W1's row begins.
            const size_t w1 = text.find("\r\n") + 2;
            // Each forbidden character becomes one underscore and the length stays the same: the 8
            // characters ID,1#"x" turn into ID_1__x_.
            EXPECT_EQ(text.substr(w1, 8), "ID_1__x_") << "the well ID's comma, hash and quotes";
            EXPECT_NE(text.find("\r\nNorth.Field\\W2.001" + delimiter + "12/21/26 - 09:30" + delimiter),
                      std::string::npos)
                << "an empty well ID gives the relative path, the dotted group whole";
            // The CR LF pair becomes a single blank, so the comment stays on its row.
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
    // One answer for each of the two runs below, as both meet the damaged file.
    script.QueueAnswer(IDNO);
    script.QueueAnswer(IDNO);
    ASSERT_TRUE(sheet.BuildSummary());
    sheet.m_bAppend = 1;
    ASSERT_TRUE(sheet.BuildSummary());
    // The first run writes the header, W1 and W2, the second only W1 and W2 again: 3 + 2 = 5 rows.
    // A repeated header would make it 6.
    CheckWithPython(sheet.m_strOutputPath, ",", 5);

    script.QueueAnswer(IDNO);
    // The folder does not exist, so the file cannot be opened for writing.
    sheet.m_strOutputPath = files + "missing-folder/summary.csv";
    sheet.m_bAppend = 0;
    // Counted beforehand, because the runs above may have left boxes in the list. The check that
    // the number grew also makes back() valid.
    const size_t boxes = script.BoxTexts().size();
    EXPECT_FALSE(sheet.BuildSummary());
    ASSERT_GT(script.BoxTexts().size(), boxes);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(script.BoxTexts().back().rfind("ERROR:", 0), 0u);
}

TEST_F(DataExportSummaryTest, AllSingleShotsGiveOneLinePerShot)
{
    CDataExportSheet sheet(nullptr, 0);
    ChooseEverything(sheet);
    Select(sheet);
    // With all tests exported, W1 gives a row for each of its three shots, where the summaries
    // above give it one row in all.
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
    // The line break in the pattern ties each match to the start of a row, and the delimiter makes
    // sure the whole first cell is compared.
    for (size_t at = text.find("\r\nID_1__x_;"); at != std::string::npos; at = text.find("\r\nID_1__x_;", at + 1))
        ++w1Lines;
    EXPECT_EQ(w1Lines, 3u);
}

TEST_F(DataExportSummaryTest, WordReportWritesTheBuiltInChoiceAndHandsTheDocumentOver)
{
    {
        // A Data Export choice before: Word Report replaces it whole.
        CDataExportSheet before(nullptr, 0);
        // The block ends this sheet's life before the report's sheet is made; only the saved
        // choice carries over.
        ChooseEverything(before);
    }
    CDataExportSheet sheet(nullptr, 1);
    Select(sheet);
    UiScript script;
    script.QueueAnswer(IDNO);
    ASSERT_TRUE(sheet.RunWordReport());
    const std::string folder = path::Folder(sheet.m_strOutputPath);
    EXPECT_EQ(folder.rfind(files::RuntimeFolder() + "report-", 0), 0u) << folder;
    // The report folder must be open to its owner alone, with no permission bit set for group or
    // others.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(path::FileName(sheet.m_strOutputPath), "KOVSummary.csv");
    // The picture ships beside an installed program; the test binary has none: tolerated.
    EXPECT_EQ(files::Exists(folder + "OstrivaneLogo.bmp"),
              files::Exists(files::ProgramDataFolder() + "OstrivaneLogo.bmp"));
    // Comparing the whole list shows that the document was opened and that nothing else was, the
    // CSV included.
    ASSERT_EQ(script.Opened(), std::vector<std::string>{"file:" + folder + "KOVSummary.odt"});
    EXPECT_GT(files::Size(folder + "KOVSummary.odt"), 1000);

    // "export.cfg" now holds exactly the built-in choice.
    CDataExportMgr stored;
    // The workspace says where "export.cfg" lies and the classes must be registered before their
    // columns can be loaded, so the order of these calls matters.
    stored.SetWorkspace(ws);
    stored.RegisterClasses();
    stored.LoadConfig(1);
    int chosen = 0;
    for (const auto& info : stored.GetClasses())
        chosen += info->CountChosen();
    // The earlier choice took in every column, so any of it left over would push the sum past the
    // built-in count.
    EXPECT_EQ(chosen, CWordReportConfig::kChosenCount);
    stored.ReleaseAll();

    // The header's 106 values; "#" around the dates and the six named columns when they
    // hold a value.
    const std::string script2 =
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='latin-1')))\n"
        "assert len(rows[0])==2+106+1,len(rows[0])\n"
        "h=rows[0][2:]\n"
        "assert h[44].startswith('Motor Comment') or 'omment' in h[44],h[44]\n"
        "r=rows[1]\n"
        "assert len(r)==len(rows[0]),len(r)\n"
        "assert r[1]=='#12/21/26 - 09:30#',r[1]\n"
        "v=r[2:]\n"
        "assert v[44]=='#Motor_ rewound#',v[44]\n"
        "assert v[33]=='#12/01/26#',v[33]\n"
        "for k in (38,48,49,94):\n"
        "    assert v[k]=='X' or (v[k].startswith('#') and v[k].endswith('#')),(k,v[k])\n"
        "assert all(not c.startswith('#') for i,c in enumerate(v) if i not in (33,38,44,48,49,94))\n";
    ASSERT_TRUE(files::WriteFileAtomic(files + "word.py", script2));
    // A failed Python assertion ends the script with a status other than 0, which is all that is
    // checked here.
    EXPECT_EQ(std::system(("python3 '" + files + "word.py' '" + sheet.m_strOutputPath + "'").c_str()), 0);

    // The document as a person sees it.
    const std::string logo = path::Folder(files::ExecutablePath()) + "../../share/brindlemark/OstrivaneLogo.bmp";
    ASSERT_TRUE(files::Exists(logo));
    // The document is built again from the sheet's captions and rows so that it can be drawn. The
    // picture is for looking at: the test checks only that it was saved.
    const auto doc = CWordReportDocument::Build(logo, sheet.GetReportCaptions(),
                                                sheet.GetReportRows());
    doc->setTextWidth(800);
    QImage page(800, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    doc->drawContents(&painter, QRectF(0, 0, 800, 1100));
    // The painter has to let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(page.save(QString::fromStdString(testsupport::SharedDir("export") + "/export_word_report.png")));
}

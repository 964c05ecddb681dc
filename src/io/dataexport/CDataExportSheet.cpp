/*
 * Runs the export wizard and turns the selected data sets into one delimited text. The constructor
 * builds the pages, and BuildSummary later picks one of two writers. A writer loads one data set
 * at a time, binds its well record and analyses to m_Config while the values are read, and
 * collects the rows in memory, so that WriteOut touches the file once, at the end. Header and rows
 * both follow the columns chosen in m_Config, so that choice must not change between them.
 * RunWordReport wraps the same path with a fixed column choice, a private folder and a document
 * made from the captions and rows kept on the way.
 */
#include "io/dataexport/CDataExportSheet.h"

#include "io/batchprint/BatchAnswers.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/CLogFile.h"
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/dataexport/CDataExportDataSetsPage.h"
#include "io/dataexport/CDataExportDateRangePage.h"
#include "io/dataexport/CDataExportFileSpecsPage.h"
#include "io/dataexport/CDataExportGroupsPage.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/dataexport/CDataExportProcessingPage.h"
#include "io/dataexport/CDataExportReportSummary.h"
#include "io/dataexport/CDataExportResultsPage.h"
#include "io/dataexport/CWordReportConfig.h"
#include "io/dos/CExport_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/well/CWellData.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/desktop/ShellOpen.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kEol = "\r\n";
// Stands in for an empty value, so a row keeps a visible entry in every column. Cell does not
// supply it; the two writers put it in after cleaning the value.
constexpr const char* kEmptyCell = "X";
constexpr const char* kWellDataModule = "Base Well Data";
constexpr const char* kWellDataClass = "CWellData";

} // namespace

// The order of the push_back calls fixes the indexes GetExportPage takes: 0 to 3 for the Word
// Report, 0 to 5 for the export. m_Pages owns the pages, and the property sheet is handed plain
// pointers to them.
CDataExportSheet::CDataExportSheet(CWnd* parent, int wordReport)
    : CPropertySheet(std::string(wordReport ? "Word Report" : "Data Export"), parent), m_bWordReport(wordReport)
{
    SetWizardMode();
    m_Config.RegisterClasses();
    m_Pages.push_back(std::make_unique<CDataExportDateRangePage>());
    m_Pages.push_back(std::make_unique<CDataExportGroupsPage>());
    m_Pages.push_back(std::make_unique<CDataExportDataSetsPage>());
    if (wordReport) {
        m_Pages.push_back(std::make_unique<CDataExportReportSummary>());
    } else {
        m_Pages.push_back(std::make_unique<CDataExportResultsPage>());
        m_Pages.push_back(std::make_unique<CDataExportFileSpecsPage>());
        m_Pages.push_back(std::make_unique<CDataExportProcessingPage>());
    }
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        m_Pages[i]->SetPageIndex(static_cast<int>(i));
        AddPage(m_Pages[i].get());
    }
}

// Defined here because the header only forward-declares CDataExportPageBase, and destroying the
// unique_ptrs in m_Pages needs the complete type.
CDataExportSheet::~CDataExportSheet() = default;

CDataExportPageBase* CDataExportSheet::GetExportPage(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Pages.size()) ? m_Pages[static_cast<size_t>(index)].get() : nullptr;
}

// The column configuration is given the same folder, separator included, so both work on one
// workspace.
void CDataExportSheet::SetWorkspace(const std::string& folder)
{
    m_strWorkspace = path::WithSeparator(folder);
    m_Config.SetWorkspace(m_strWorkspace);
}

std::string CDataExportSheet::GetWorkspace() const
{
    if (!m_strWorkspace.empty())
        return m_strWorkspace;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWS_Mgr()->GetWorkSpace() : std::string();
}

// ---- chosen groups ----

int CDataExportSheet::FindGroup(const std::string& name) const
{
    for (size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

// Adding a name twice gives back the existing group with its items, so a group appears once in the
// summary. The groups live behind unique_ptr, so a returned pointer stays valid when m_Groups
// grows.
CSelectedGroupInfo* CDataExportSheet::AddGroup(const std::string& name)
{
    if (const int at = FindGroup(name); at >= 0)
        return m_Groups[static_cast<size_t>(at)].get();
    m_Groups.push_back(std::make_unique<CSelectedGroupInfo>(name));
    return m_Groups.back().get();
}

// Destroys the group and moves the later ones down by one, so pointers to it and indexes above it
// are stale afterwards. An index out of range does nothing.
void CDataExportSheet::DeleteGroup(int index)
{
    if (index >= 0 && index < GetGroupCount())
        m_Groups.erase(m_Groups.begin() + index);
}

CSelectedGroupInfo* CDataExportSheet::GetGroup(int index) const
{
    return index >= 0 && index < GetGroupCount() ? m_Groups[static_cast<size_t>(index)].get() : nullptr;
}

int CDataExportSheet::CountSelectedDataSets() const
{
    int n = 0;
    for (const auto& g : m_Groups)
        n += g->CountSelected();
    return n;
}

// ---- the summary file ----

std::string CDataExportSheet::Cell(const std::string& value) const
{
    // A cell may hold neither the delimiter, nor a quote that a spreadsheet would read as
    // the start of a quoted field, nor a line break, nor the report's "#" and ",".
    std::string s = value;
    // Each offending character becomes one underscore, so the length stays the same: 12,5 "A"
    // turns into 12_5 _A_. With a delimiter of several characters, each of them is replaced
    // wherever it occurs. An empty value stays empty, which the callers test for.
    for (char& c : s)
        if (c == '#' || c == ',' || c == '"' || c == '\r' || c == '\n' ||
            (!m_strDelimiter.empty() && m_strDelimiter.find(c) != std::string::npos))
            c = '_';
    return s;
}

// A class with no chosen column still gets an entry, with an empty list, so callers can look
// classes up by key. The descriptions are raw; the callers pass them through Cell.
std::vector<std::pair<std::string, std::vector<std::string>>> CDataExportSheet::ChosenDescriptions()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> classes;
    for (const auto& info : m_Config.GetClasses()) {
        std::vector<CDataExportDataDesc*> chosen;
        info->GetColumns(chosen, 0);
        std::vector<std::string> descriptions;
        for (const CDataExportDataDesc* c : chosen)
            descriptions.push_back(c->GetDescription(true));
        classes.emplace_back(info->GetKey(), std::move(descriptions));
    }
    return classes;
}

// Loads the configuration, then names the chosen columns. With "," as delimiter and two columns A
// and B the result is "Well,Date,A,B," and a line end. It also refills m_ReportCaptions with the
// uncleaned descriptions, so it has work to do even when the header text is not wanted.
std::string CDataExportSheet::BuildHeader()
{
    // Kept as a copy and set again after the load, so that building the header leaves the caller's
    // current module in place.
    const std::string current = m_Config.GetCurrentModule();
    m_Config.LoadConfig(1);
    // Every cell is followed by the delimiter, the header's last one too, as in every row:
    // files written before and the rows appended to them keep one layout.
    std::string header = "Well" + m_strDelimiter + "Date" + m_strDelimiter;
    m_ReportCaptions.clear();
    for (const auto& [key, descriptions] : ChosenDescriptions())
        for (const std::string& d : descriptions) {
            header += Cell(d) + m_strDelimiter;
            m_ReportCaptions.push_back(d);
        }
    m_Config.SetCurrentModule(current);
    return header + kEol;
}

// Appends one value for each chosen well column, or as many empty strings when the data set has no
// well record, so the columns after them do not shift. The current module is left on the well
// data.
void CDataExportSheet::AddWellDataValues(CDataSet& ds, std::vector<std::string>& values)
{
    CDataExportInfo* info = m_Config.FindInfo(kWellDataClass);
    if (!info)
        return;
    m_Config.SetCurrentModule(kWellDataModule);
    const size_t before = values.size();
    if (CWellData* well = ds.GetWellData()) {
        m_Config.AttachWellData(kWellDataClass, well);
        std::vector<CDataExportDataDesc*> chosen;
        info->GetColumns(chosen, 0);
        for (const CDataExportDataDesc* c : chosen)
            values.push_back(c->GetValueText());
        CLogFile::GetLogFile().Print(LogLevel::Trace, "Well Data found! %d Well Data items", static_cast<int>(chosen.size()));
        // The catalogue must not stay bound to a record released with its data set.
        info->Release();
        m_Config.LoadConfig(0);
    } else {
        std::vector<CDataExportDataDesc*> chosen;
        info->GetColumns(chosen, 0);
        values.insert(values.end(), chosen.size(), std::string());
    }
    // Steps the progress for the values added by this call only, empty ones included, so the
    // number of steps does not depend on which records a data set holds.
    if (m_OnValue)
        for (size_t i = before; i < values.size(); ++i)
            m_OnValue();
}

// Appends one value per chosen column of the class in each case: a null test, a test without an
// analysis and a failed calculation all give empty strings. The values must be read between
// AttachAnalysis and Release, while the class is bound to this analysis.
void CDataExportSheet::AddTestValues(const std::string& classKey, CTest* test, std::vector<std::string>& values)
{
    CDataExportInfo* info = m_Config.FindInfo(classKey);
    if (!info)
        return;
    m_Config.SetCurrentModule(m_Config.GetModuleName(info->GetModuleIndex()));
    CTestAnalysis* analysis = test ? test->GetTestAnalysis() : nullptr;
    bool calculated = false;
    // The fixed answers have to be installed before the first calculation step. Calculate comes
    // last, after the results are built and the data prepared, and its zero return marks failure.
    if (analysis) {
        // Nobody answers questions during the export: the calculation takes the fixed answers.
        batchanswers::Install(analysis);
        analysis->BuildResults();
        analysis->PrepareData(1);
        calculated = analysis->Calculate(0) != 0;
        m_Config.AttachAnalysis(classKey, analysis);
    }
    std::vector<CDataExportDataDesc*> chosen;
    m_Config.GetClassColumns(chosen, 0, classKey);
    for (const CDataExportDataDesc* c : chosen) {
        values.push_back(calculated ? c->GetValueText() : std::string());
        if (m_OnValue)
            m_OnValue();
    }
    if (analysis) {
        // The analysis goes with its data set: the class must not keep it.
        info->Release();
        m_Config.LoadConfig(0);
    }
}

// Well data goes first whatever its place among the classes, while BuildHeader follows the class
// order. The two line up only as long as CWellData is the first class registered. A test that is
// not found is passed on as null and gives empty cells.
std::vector<std::string> CDataExportSheet::BuildRow(CDataSet& ds)
{
    std::vector<std::string> values;
    AddWellDataValues(ds, values);
    for (const auto& info : m_Config.GetClasses()) {
        const std::string key = info->GetKey();
        if (key == kWellDataClass)
            continue;
        CTest* test = ds.FindTest(CDataExportMgr::GetTestTypeKey(key), m_Config.GetSubTypeKey(key));
        AddTestValues(key, test, values);
    }
    return values;
}

std::string CDataExportSheet::RelativePath(const CSelectedGroupInfo& group, const CSelectedTestInfo& item)
{
    return group.GetName() + "/" + item.GetFileName();
}

// Falls back to m_strRelativePath when there is no well or its ID is empty, so the writers must
// set that field for the current data set before they call this.
std::string CDataExportSheet::FirstCell(CDataSet& ds) const
{
    CWellData* well = ds.GetWellData();
    const std::string id = well ? well->GetWellID() : std::string();
    return Cell(id.empty() ? m_strRelativePath : id);
}

std::string CDataExportSheet::DateText(CDataSet& ds) const
{
    // Cleaned before the marks are added, since Cell would turn the enclosing "#" into
    // underscores.
    const std::string date = Cell(ds.FormatTime());
    return m_bWordReport ? "#" + date + "#" : date;
}

// The old content and the new rows are joined in memory and the whole text is written in one
// atomic replacement. An empty output path counts as a failure and gets its own wording in the
// box.
bool CDataExportSheet::WriteOut(const std::string& body, bool append)
{
    std::string text;
    if (append)
        files::ReadFile(m_strOutputPath, text);  // a missing file is started afresh
    text += body;
    if (!m_strOutputPath.empty() && files::WriteFileAtomic(m_strOutputPath, text))
        return true;
    AfxMessageBox(text::Format(kOpenFailed, m_strOutputPath.c_str(),
                               m_strOutputPath.empty() ? "No file name was given." : "The file could not be written."),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Puts the picture in the folder of m_strOutputPath, so that path must be set first.
void CDataExportSheet::CopyLogo() const
{
    // The picture ships with the program's data; a missing one is no reason to stop.
    const std::string from = files::ProgramDataFolder() + kLogoName;
    if (files::Exists(from))
        files::Copy(from, path::Join(path::Folder(m_strOutputPath), kLogoName), false);
}

std::string CDataExportSheet::PrivateReportFolder()
{
    // A fresh folder of this user only, made by mkdtemp (0700): no name someone could plant a
    // link under beforehand, and no other run of the program writes into it.
    const std::string base = files::RuntimeFolder();
    if (!files::CreateFolder(base))
        return {};
    // mkdtemp needs the six X at the very end and overwrites them in place, so the string must be
    // writable and the slash can only be added afterwards.
    std::string pattern = base + "report-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern + "/";
}

// Overrides whatever delimiter, append flag and output path were set before. It returns true once
// the document is written, even if the desktop does not open it, because KeepUnopenedReport then
// deals with the files.
bool CDataExportSheet::RunWordReport()
{
    const std::string folder = PrivateReportFolder();
    if (folder.empty()) {
        AfxMessageBox(text::Format(kOpenFailed, files::RuntimeFolder().c_str(), "No private folder could be made."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_strDelimiter = ",";
    m_bAppend = 0;
    m_strOutputPath = folder + kSummaryName;
    // The built-in choice has to be saved before the summary is built: WriteSummary removes and
    // registers the classes again and reloads the configuration for each data set, so a choice
    // held only in memory would be lost.
    m_Config.LoadConfig(1);
    CWordReportConfig::Apply(m_Config);
    if (!m_Config.SaveConfig()) {
        AfxMessageBox(text::Format(kOpenFailed, m_Config.GetConfigPath().c_str(), "The file could not be written."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_Config.ReleaseAll();
    m_Config.LoadConfig(1);
    if (!BuildSummary())
        return false;
    const std::string document = folder + CWordReportDocument::kDocumentName;
    if (!CWordReportDocument::Write(document, folder + kLogoName, m_ReportCaptions, m_ReportRows)) {
        AfxMessageBox(text::Format(kOpenFailed, document.c_str(), "The file could not be written."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!ShellOpenDocument(document))
        KeepUnopenedReport(folder);
    return true;
}

// An empty export path counts as none, and so does an empty HOME; the root folder is the last
// resort.
std::string CDataExportSheet::KeptReportFolder()
{
    if (const CExport_Mgr* exports = CExport_Mgr::GetExport_Mgr(); exports && !exports->GetExportPath().empty())
        return path::WithSeparator(exports->GetExportPath());
    const char* home = std::getenv("HOME");
    return path::WithSeparator(home && *home ? home : "/");
}

void CDataExportSheet::KeepUnopenedReport(const std::string& privateFolder)
{
    const std::string kept = KeptReportFolder();
    bool copied = files::CreateFolder(kept);
    // The first failed copy ends the copying, and the box then names the private folder instead. A
    // file that does not exist, such as the optional logo, is passed over without counting as a
    // failure.
    for (const char* name : {CWordReportDocument::kDocumentName, kSummaryName, kLogoName}) {
        const std::string from = privateFolder + name;
        if (copied && files::Exists(from))
            copied = files::Copy(from, kept + name, false);
    }
    const std::string document = CWordReportDocument::kDocumentName;
    if (copied)
        AfxMessageBox(text::Format(kReportKept, (kept + document).c_str()), MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(text::Format(kReportNotKept, kept.c_str(), (privateFolder + document).c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
}

// Builds one row per selected data set and keeps a second copy in m_ReportRows for the document,
// with the values as read rather than cleaned.
bool CDataExportSheet::WriteSummary()
{
    if (m_bWordReport)
        CopyLogo();
    m_ReportRows.clear();
    // Built in append mode too, because the call also loads the configuration and fills
    // m_ReportCaptions; only its text is then dropped.
    std::string body = BuildHeader();
    if (m_bAppend)
        body.clear();
    const std::string workspace = GetWorkspace();
    for (const auto& group : m_Groups)
        for (int i = 0; i < group->GetItemCount(); ++i) {
            CSelectedTestInfo* item = group->GetItem(i);
            if (!item->IsSelected())
                continue;
            // Each data set starts from freshly registered classes with the configuration loaded
            // again, so no binding or state is carried over from the one before.
            m_Config.RemoveAll();
            m_Config.RegisterClasses();
            m_Config.LoadConfig(1);
            CDataSet_Mgr reader;
            std::unique_ptr<CDataSet> ds = reader.LoadDataSet(workspace, group->GetName(), item->GetFileName());
            // Set before FirstCell is called below, which uses it for a well without an ID.
            m_strRelativePath = RelativePath(*group, *item);
            if (!ds) {
                if (!GoOn())
                    return false;
                continue;  // the data-set manager has told the user
            }
            std::string line = FirstCell(*ds) + m_strDelimiter + DateText(*ds) + m_strDelimiter;
            const std::vector<std::string> values = BuildRow(*ds);
            m_ReportRows.push_back({FirstCell(*ds), ds->FormatTime(), values});
            for (size_t k = 0; k < values.size(); ++k) {
                // The order matters: cleaning first keeps the "#" marks added next, and the test
                // for an empty value keeps a marked position without data at plain "X" instead of
                // "##". The index k counts values only, without the Well and Date cells.
                std::string value = Cell(values[k]);
                if (m_bWordReport && !value.empty() &&
                    std::find(std::begin(kMarkedPositions), std::end(kMarkedPositions), static_cast<int>(k)) !=
                        std::end(kMarkedPositions))
                    value = "#" + value + "#";
                line += (value.empty() ? std::string(kEmptyCell) : value) + m_strDelimiter;
            }
            body += line + kEol;
            // The configuration lets go of the data set's objects while they still exist; ds is
            // destroyed at the end of this pass.
            m_Config.ReleaseAll();
            if (!GoOn())
                return false;  // called off: the file stays as it was
        }
    return WriteOut(body, m_bAppend != 0);
}

// Writes a row for every single-shot test of a data set, where WriteSummary writes one per data
// set. Only the well data and single-shot columns appear, whatever is chosen in other modules.
// Three shots give three rows with the same well, date and well data cells.
bool CDataExportSheet::WriteAllSingleShots()
{
    m_Config.LoadConfig(1);
    const std::string chosenClass = "SINGLESHOT";
    std::vector<std::string> wellHeader, shotHeader;
    for (const auto& [key, descriptions] : ChosenDescriptions()) {
        if (key == kWellDataClass)
            wellHeader = descriptions;
        else if (key == chosenClass)
            shotHeader = descriptions;
    }
    std::string body;
    if (!m_bAppend) {
        body = "Well" + m_strDelimiter + "Date" + m_strDelimiter;
        for (const auto* list : {&wellHeader, &shotHeader})
            for (const std::string& d : *list)
                body += Cell(d) + m_strDelimiter;
        body += kEol;
    }
    const auto cells = [&](const std::vector<std::string>& values) {
        std::string s;
        for (const std::string& v : values) {
            const std::string c = Cell(v);
            s += (c.empty() ? std::string(kEmptyCell) : c) + m_strDelimiter;
        }
        return s;
    };
    const std::string workspace = GetWorkspace();
    for (const auto& group : m_Groups)
        for (int i = 0; i < group->GetItemCount(); ++i) {
            CSelectedTestInfo* item = group->GetItem(i);
            if (!item->IsSelected())
                continue;
            CDataSet_Mgr reader;
            std::unique_ptr<CDataSet> ds = reader.LoadDataSet(workspace, group->GetName(), item->GetFileName());
            m_strRelativePath = RelativePath(*group, *item);
            if (!ds) {
                if (!GoOn())
                    return false;
                continue;
            }
            const std::string start = FirstCell(*ds) + m_strDelimiter + Cell(ds->FormatTime()) + m_strDelimiter;
            std::vector<std::string> well;
            // Read once per data set and repeated in each of its rows, so the progress is stepped
            // once for these values, not once per shot.
            AddWellDataValues(*ds, well);
            CObArray shots;
            ds->CollectTests("ACCOUSTIC", "SINGLESHOT", shots);
            // A data set without shots still gets a row, with "X" under each single-shot column.
            if (shots.GetSize() == 0) {
                std::vector<std::string> none(shotHeader.size());
                body += start + cells(well) + cells(none) + kEol;
            }
            for (int k = 0; k < shots.GetSize(); ++k) {
                std::vector<std::string> values;
                // An object that is not a CTest becomes null here, and AddTestValues answers that
                // with empty values, so the row keeps its width.
                AddTestValues(chosenClass, dynamic_cast<CTest*>(shots.GetAt(k)), values);
                body += start + cells(well) + cells(values) + kEol;
            }
            m_Config.ReleaseAll();
            if (!GoOn())
                return false;  // called off: the file stays as it was
        }
    return WriteOut(body, m_bAppend != 0);
}

// Without a callback the run goes on. A refusal sticks: later calls return false even if the
// callback would agree again.
bool CDataExportSheet::GoOn()
{
    if (m_OnDataSet && !m_OnDataSet())
        m_bCancelled = true;
    return !m_bCancelled;
}

bool CDataExportSheet::BuildSummary()
{
    // The only place where the flag is cleared. A writer called directly after a cancelled run
    // would stop at its first data set, so start runs here.
    m_bCancelled = false;
    if (m_bExportAll && m_strChosenClass == kSingleShotModule)
        return WriteAllSingleShots();
    return WriteSummary();
}

#pragma once
// The data-export wizard behind "&Data Export..." and "&Word Report...": it collects a date
// range, groups, data sets and result columns, then writes the summary file, a delimited
// text with a header row and one row of values per chosen data set (or per acoustic
// single-shot test). The Word Report mode writes "KOVSummary.csv" for the report document.
//
// Every row has the header's fields: a module whose test a data set lacks, a failed
// calculation or a data set without a well record gives empty values ("X"), never fewer
// cells; the delimiter, quotes, "#", "," and line breaks never reach a cell. Every cell,
// the header's last one included, is followed by the delimiter, so a row appended to a file
// written earlier has that file's layout.
#include "io/exportconfig/CDataExportMgr.h"
#include "io/exportconfig/CSelectedGroupInfo.h"
#include "io/dataexport/CWordReportDocument.h"
#include "platform/core/datetime/CTime.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDataExportPageBase;
class CDataSet;
class CTest;

class CDataExportSheet : public CPropertySheet {
public:
    static constexpr const char* kSummaryName = "KOVSummary.csv";
    static constexpr const char* kLogoName = "OstrivaneLogo.bmp";
    static constexpr const char* kSingleShotModule = "Acoustic Single Shot";
    static constexpr const char* kOpenFailed = "ERROR:\nUnable to write the summary file\n%s\n\n%s";
    static constexpr const char* kWrittenNote = "The summary file was written:\n%s";
    // The desktop took no hand-off of the Word Report: where its files are kept instead.
    static constexpr const char* kReportKept =
        "No program of this desktop opened the Word Report.\n\nThe report is kept as\n%s\n"
        "with its summary file beside it. Open it with a word processor.";
    static constexpr const char* kReportNotKept =
        "No program of this desktop opened the Word Report, and it could not be copied to\n%s\n\n"
        "It stays in\n%s\nuntil you log out.";
    // Value positions (zero-based) Word Report mode encloses in "#".
    static constexpr int kMarkedPositions[] = {33, 38, 44, 48, 49, 94};

    CDataExportSheet(CWnd* parent, int wordReport);
    ~CDataExportSheet() override;

    int IsWordReport() const { return m_bWordReport; }
    // The pages in order: Date Range, Select Groups, Select Data Sets, then Select Results,
    // Output Specifications and Compiling, or Report Summary.
    CDataExportPageBase* GetExportPage(int index) const;
    CDataExportMgr& GetConfig() { return m_Config; }

    // ---- what the pages fill ----
    int64_t m_nStartTime = 0;
    int64_t m_nEndTime = 0;
    int m_bDateFilter = 1;
    std::string m_strDelimiter = ",";
    std::string m_strOutputPath;
    std::string m_strBatchConfigPath;
    int m_bAppend = 0;
    // The output file a recalled batch configuration named, until the user chooses a file
    // in this run: rows are appended to it only after a question.
    std::string m_strRecalledOutputPath;
    std::string m_strRelativePath;

    const std::string& GetChosenClass() const { return m_strChosenClass; }
    void SetChosenClass(const std::string& name) { m_strChosenClass = name; }
    int GetExportAllTests() const { return m_bExportAll; }
    void SetExportAllTests(int flag) { m_bExportAll = flag ? 1 : 0; }

    // Today for the week list; the clock's unless one was given (tests).
    CTime GetToday() const { return m_Today.GetTime() != 0 ? m_Today : CTime::GetCurrentTime(); }
    void SetToday(CTime today) { m_Today = today; }
    // A data set created then is reported: without the date filter always, else when it lies
    // after the start, up to and including the end (a week's end is the next Sunday's first
    // instant, so every moment lies in one week).
    bool PassesDateFilter(CTime created) const
    {
        return !m_bDateFilter || (created.GetTime() > m_nStartTime && created.GetTime() <= m_nEndTime);
    }

    // The workspace the data sets are read from; the session's when never set.
    void SetWorkspace(const std::string& folder);
    std::string GetWorkspace() const;

    int FindGroup(const std::string& name) const;
    CSelectedGroupInfo* AddGroup(const std::string& name);
    void DeleteGroup(int index);
    CSelectedGroupInfo* GetGroup(int index) const;
    int GetGroupCount() const { return static_cast<int>(m_Groups.size()); }
    int CountSelectedDataSets() const;

    // ---- the summary file ----
    // Writes the file; false (with an error box) when it cannot be written, the old file
    // then unchanged. False too, with no box, when m_OnDataSet calls the run off: nothing is
    // written then (WasCancelled).
    bool BuildSummary();
    bool WasCancelled() const { return m_bCancelled; }
    bool WriteSummary();
    bool WriteAllSingleShots();
    std::string BuildHeader();
    // The values of one data set, one per chosen column in header order.
    std::vector<std::string> BuildRow(CDataSet& ds);
    void AddWellDataValues(CDataSet& ds, std::vector<std::string>& values);
    // The chosen columns of one class for a test (empty values when there is none, or when
    // its calculation fails).
    void AddTestValues(const std::string& classKey, CTest* test, std::vector<std::string>& values);
    // Stepped once per value written (the progress page's bar).
    std::function<void()> m_OnValue;
    // Asked after each data set read whether to go on (the progress box's Cancel).
    std::function<bool()> m_OnDataSet;

    // ---- the Word Report ----
    // The built-in column choice in "export.cfg", then the summary file and the report
    // document in the private report folder, and the document handed to the desktop once.
    // When the desktop takes no hand-off, the files are copied to the export folder (they
    // would go with the runtime folder) and a box names the document there.
    // False (with an error box) when a file could not be written.
    bool RunWordReport();
    // The folder a report the desktop did not open is kept in: the export manager's folder,
    // else the user's home folder; ends with the separator.
    static std::string KeptReportFolder();
    // A new folder of this user only (0700) for one report's files; empty when none can be
    // made.
    static std::string PrivateReportFolder();
    const std::vector<std::string>& GetReportCaptions() const { return m_ReportCaptions; }
    const std::vector<WordReportRow>& GetReportRows() const { return m_ReportRows; }

private:
    // Copies the report's files from the private folder to KeptReportFolder and says where.
    static void KeepUnopenedReport(const std::string& privateFolder);
    // The chosen columns of every module, class by class in registration order: the order of
    // both the header and the rows.
    std::vector<std::pair<std::string, std::vector<std::string>>> ChosenDescriptions();
    std::string Cell(const std::string& value) const;
    // "group/file" of a chosen data set: its first cell when its well has no ID.
    static std::string RelativePath(const CSelectedGroupInfo& group, const CSelectedTestInfo& item);
    std::string FirstCell(CDataSet& ds) const;
    std::string DateText(CDataSet& ds) const;
    bool WriteOut(const std::string& body, bool withHeaderWritten);
    void CopyLogo() const;

    int m_bWordReport = 0;
    int m_bExportAll = 0;
    CTime m_Today;
    std::string m_strChosenClass;
    std::string m_strWorkspace;
    CDataExportMgr m_Config;
    std::vector<std::unique_ptr<CSelectedGroupInfo>> m_Groups;
    std::vector<std::unique_ptr<CDataExportPageBase>> m_Pages;
    std::vector<std::string> m_ReportCaptions;
    std::vector<WordReportRow> m_ReportRows;
private:
    // One more data set read: false when the run is called off.
    bool GoOn();
    bool m_bCancelled = false;
};

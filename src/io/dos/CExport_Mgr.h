#pragma once
// Writes the session's data to files for other programs: the DOS formats (".wf" well file,
// ".dyn" stroke file, ".D01" dynamometer, ".T01"/".S01" valve and ".PWR"/".P01" power files)
// and delimited text tables of graph data (analysis plots, pump cards, acquisition-set
// samples, plunger-lift collar tables). The caller sets the folder and the file name, then calls one export.
//
// Every export first checks that the session holds what it writes, then builds the whole
// file in memory and writes it atomically: a refused or failed export leaves an existing file
// as it was and says why. DOS text files end their lines in CR LF, as the DOS software's
// text-mode writers stored them.
//
// The program keeps one export manager (CreateExport_Mgr at start-up). User-interface thread.
#include <cstdint>
#include <string>
#include <vector>

class CAcqSet;
class CDataSet;
class CDynTestAnalysis;
class CProfileFile;
class CTest;
class CWellData;
class CPLiftTestAnalysis;
class CPwrTestAnalysis;

class CExport_Mgr {
public:
    static constexpr const char* kSection = "ExportMGR";
    static constexpr const char* kPathKey = "PathExport";
    static constexpr const char* kOpenDOSFailed = "Unable to Open DOS Eport File";
    static constexpr const char* kOpenTextFailed = "OpenFile_ASCII:\nWas not able to open the file";
    // Refusals: the session lacks what the export writes.
    static constexpr const char* kNoDynamometerTest = "NOTE:\nThere is no dynamometer test with a \"DYNA\" recording to export.";
    static constexpr const char* kNoValveTest = "NOTE:\nThere is no valve-check test with a marker set to export.";
    static constexpr const char* kNoPowerAnalysis = "NOTE:\nThere is no power analysis to export.";
    static constexpr const char* kNoWellData = "NOTE:\nThere is no well record to export.";
    static constexpr const char* kNoStroke = "NOTE:\nThere is no analysed stroke to export.";
    static constexpr const char* kNoCollars = "NOTE:\nThere is no plunger-lift analysis with collars to export.";
    static constexpr const char* kNoChannels = "NOTE:\nNone of the chosen channels is in the recording.";
    static constexpr const char* kNoPlotValues = "NOTE:\nThe stroke has no values for the chosen plot quantities.";
    static constexpr const char* kValveWritten = "%d valve file(s) written.";

    static constexpr int kMaxDOSSamples = 32766;
    // The DOS instrument's count scale (raw counts per mV/V), stored as the bytes c8 0f 38 47.
    static constexpr float kCountScale = 47119.78125f;

    CExport_Mgr();
    virtual ~CExport_Mgr();
    CExport_Mgr(const CExport_Mgr&) = delete;
    CExport_Mgr& operator=(const CExport_Mgr&) = delete;

    static CExport_Mgr* CreateExport_Mgr();
    static void DeleteExport_Mgr();
    static CExport_Mgr* GetExport_Mgr();

    // "ExportMGR"/"PathExport": the folder (the home folder when never set), written back at once.
    void LoadSettings(CProfileFile& profile);
    [[nodiscard]] bool SaveSettings(CProfileFile& profile) const;

    // An empty text leaves the folder; else it becomes the folder with a trailing separator.
    void SetExportPath(const std::string& folder);
    std::string GetExportPath() const { return m_strExportPath; }
    void SetExportFileName(const std::string& name) { m_strFileName = name; }
    std::string GetExportFileName() const { return m_strFileName; }
    std::string GetExportFilePath() const { return m_strExportPath + m_strFileName; }

    // ---- the DOS formats, from the session; true when the file was written ----
    bool ExportWellFile();
    bool ExportDyn();
    bool ExportD01();
    // Writes "<base>.T01" and "<base>.S01" for the markers set; the number of files written.
    int ExportValve();
    bool ExportPower(bool fromStroke);

    // ---- text tables, from the session; true when the file was written ----
    bool ExportPumpCard();
    bool ExportPumpCardDebug();
    bool ExportAcqSet(CAcqSet* set, const std::vector<std::string>& channels, const std::string& delimiter,
                      const std::string& numberFormat, bool timeColumn);
    bool ExportCollarTable(bool tabs);
    // The current stroke's analysis-plot curves of the "DYNAMOMETER" test: the horizontal and
    // the two vertical quantities under their names, tab- or comma-separated.
    bool ExportAnalysisPlots(bool tabs);

    // ---- the bytes of each file, from the objects given (for the exports and their tests) ----
    // ".D01" of the test's "DYNA" set; empty when the test has none or no "LOAD" channel.
    static std::string FormatD01(CTest& test, CWellData* well, CDataSet* dataSet);
    // A valve file of the test's "VALVE" set with the marker (in samples of the recording).
    static std::string FormatValve(CTest& test, int marker, CWellData* well, CDataSet* dataSet);
    static std::string FormatPower(CPwrTestAnalysis& power, CWellData* well, CDataSet* dataSet);
    static std::string FormatAcqSet(CAcqSet& set, const std::vector<std::string>& channels,
                                    const std::string& delimiter, const std::string& numberFormat, bool timeColumn);
    // The plunger-lift collar table: header and one row per collar, comma or tab separated.
    static std::string FormatCollarTable(const CPLiftTestAnalysis& lift, bool tabs);
    // The current stroke's plot curves: the row count, the axis captions, their names and
    // units, then horizontal, first and second vertical value a row. Empty without a current
    // stroke or when a chosen quantity has no values for it.
    static std::string FormatAnalysisPlots(CDynTestAnalysis& analysis, bool tabs);
    // The rod string's tapers, the sample interval, the sample total and every stroke's
    // surface card (feet, pounds); empty without a stroke.
    static std::string FormatPumpCard(CDynTestAnalysis& analysis, const CWellData& well);
    // ---- lines of a text file's image, each ended in CR LF ----
    // The text and a line end (only the line end for an empty text).
    static void WriteLine(std::string& file, const std::string& text);
    // The value with the format ("%.3f" when none is given), or only the line end for a value
    // never entered.
    static void WriteNumber(std::string& file, double value, const char* format = nullptr);
    // The value, or the fallback for a value never entered.
    static void WriteNumberOr(std::string& file, double value, double fallback, const char* format = nullptr);
    // "%d", or only the line end for the integer never entered (0x80000001).
    static void WriteInt(std::string& file, int32_t value);

    // A DOS text20 field: the text, a NUL, blanks to 20 bytes; 20 characters or more cut, no NUL.
    static std::string Text20(const std::string& text);
    // The DOS count of a signal value (mV/V).
    static int32_t SignalToCount(double signal);

private:
    // Writes atomically; a failure shows the message given.
    static bool WriteFile(const std::string& path, const std::string& bytes, const char* failure);
    static void Refuse(const char* message);
    // One valve file of the test's "VALVE" recording with the marker; true when written.
    static bool WriteValveTest(CTest& test, int marker, const std::string& path);

    std::string m_strExportPath;
    std::string m_strFileName;
};

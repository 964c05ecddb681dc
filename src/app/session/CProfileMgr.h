#pragma once
// The user's preferences: user-level options, which test modules to show, print-header
// preferences, the card-graph display options, a few analysis choices and the diagnostic-log
// switch. They live in the program's profile in sections "USERLEVEL", "LICENSE",
// "PRINTPREFS" and "DYNAGRAPHOPTIONS"; setters change memory only until SaveSettings.
// The program keeps one (CreateProfileMgr at start-up). Used on the user-interface thread.
//
// Hidden access switches: a switch is on when a line of the text file "password" in the
// workspace folder holds its access word (without case, anywhere in the line). The words
// themselves are settings, not part of the program: profile section "ACCESSWORDS", one key
// per switch; a switch whose word is not set stays off.
#include "app/graphs/GraphTextSettings.h"
#include "platform/sys/files/CProfileFile.h"

#include <string>
#include <string_view>

class CProfileMgr {
public:
    static constexpr const char* kPasswordFileName = "password";
    static constexpr const char* kAccessWordsSection = "ACCESSWORDS";
    static constexpr const char* kLibraryAdminKey = "LibraryAdmin";   // "&Manage Library"
    static constexpr const char* kExportAllTestKey = "ExportAllTest"; // "Export All Test"

    // Settings in the given profile (the program's own by default); the password file in the
    // user's workspace folder until SetWorkSpace names another. Log switch and level 0; the
    // other values are set by LoadSettings. An access word the user's profile does not hold
    // comes from the program's settings file shipped beside it (ProgramSettingsPath()).
    explicit CProfileMgr(std::string profilePath = CProfileFile::DefaultPath(),
                         std::string programSettingsPath = ProgramSettingsPath());
    static std::string ProgramSettingsPath();
    virtual ~CProfileMgr();
    CProfileMgr(const CProfileMgr&) = delete;
    CProfileMgr& operator=(const CProfileMgr&) = delete;

    // The program's preferences; GetProfileMgr() is none before creation and after deletion.
    static CProfileMgr* CreateProfileMgr(std::string profilePath = CProfileFile::DefaultPath());
    static void DeleteProfileMgr();
    static CProfileMgr* GetProfileMgr();

    const std::string& GetProfilePath() const { return m_profile.GetPath(); }

    // Every key with its default; "GasFree", "AdjustForGas" and "AdjustForTime" are not read
    // but set to 0, so they last one session only.
    void LoadSettings();
    // Every key, those three included; false when any could not be written (the others are
    // written all the same).
    [[nodiscard]] bool SaveSettings();

    // The folder that holds the password file; a separator is appended when missing.
    void SetWorkSpace(std::string_view folder);
    const std::string& GetWorkSpace() const { return m_workSpace; }

    // Whether a line of the password file holds the word; false without the file, and for an
    // empty word. The file is read again at every call.
    bool PasswordFileHasWord(std::string_view word) const;
    // The switch whose access word is kept under the key of section "ACCESSWORDS".
    bool HasAccess(std::string_view accessKey) const;
    bool IsLibraryAdmin() const { return HasAccess(kLibraryAdminKey); }

    // USERLEVEL
    int GetExtraWarnings() const { return m_extraWarnings; }
    void SetExtraWarnings(int on) { m_extraWarnings = on; }
    int GetDataHints() const { return m_dataHints; }
    void SetDataHints(int on) { m_dataHints = on; }
    int GetControlHints() const { return m_controlHints; }
    void SetControlHints(int on) { m_controlHints = on; }
    int GetAdvAnalysis() const { return m_advAnalysis; }
    void SetAdvAnalysis(int on) { m_advAnalysis = on; }
    int GetAllowPRTTorque() const { return m_allowPRTTorque; }
    void SetAllowPRTTorque(int on) { m_allowPRTTorque = on; }
    int GetDataGuide() const { return m_dataGuide; }
    void SetDataGuide(int on) { m_dataGuide = on; }
    // 100 for an empty text, else the number the text starts with (0 when none).
    double GetAcousticThreshold() const;
    // "100.0" for the missing value, else "%f".
    void SetAcousticThreshold(double threshold);
    std::string GetStrokeProcMethod() const { return m_strokeProcMethod; }
    void SetStrokeProcMethod(const std::string& method) { m_strokeProcMethod = method; }
    std::string GetFilterType() const { return m_filterType; }
    void SetFilterType(const std::string& type) { m_filterType = type; }
    // 0.5 for an empty text, else the number the text starts with.
    double GetFractionSampleRate() const;
    // "0.5" for the missing value, else "%f".
    void SetFractionSampleRate(double fraction);
    // 1 for an empty text, else the integer the text starts with.
    int GetAcousticMethod() const;
    // "0" for the integer missing value, else "%d".
    void SetAcousticMethod(int method);

    // LICENSE
    int GetLastRun() const { return m_lastRun; }
    void SetLastRun(int dayOfYear) { m_lastRun = dayOfYear; }
    // The full date of the last accepted opening notice ("2026-12-27"), kept beside LastRun.
    std::string GetLastRunDate() const { return m_lastRunDate; }
    void SetLastRunDate(const std::string& date) { m_lastRunDate = date; }
    int GetScreenSizeDlg() const { return m_screenSizeDlg; }
    void SetScreenSizeDlg(int on) { m_screenSizeDlg = on; }
    int GetLastAcousticShot() const { return m_lastAcousticShot; }
    void SetLastAcousticShot(int dayOfYear) { m_lastAcousticShot = dayOfYear; }
    int GetShowGdaModule() const { return m_gda; }
    void SetShowGdaModule(int on) { m_gda = on; }
    int GetShowDynModule() const { return m_dyn; }
    void SetShowDynModule(int on) { m_dyn = on; }
    int GetShowPowerModule() const { return m_power; }
    void SetShowPowerModule(int on) { m_power = on; }
    int GetShowAcousticModule() const { return m_accu; }
    void SetShowAcousticModule(int on) { m_accu = on; }
    int GetShowDravModule() const { return m_drav; }
    void SetShowDravModule(int on) { m_drav = on; }
    int GetShowLltModule() const { return m_llt; }
    void SetShowLltModule(int on) { m_llt = on; }
    int GetShowPlungerLiftModule() const { return m_plift; }
    void SetShowPlungerLiftModule(int on) { m_plift = on; }

    // PRINTPREFS
    int GetPrintHeader() const { return m_printHeader; }
    void SetPrintHeader(int on) { m_printHeader = on; }
    int GetShowDateTime() const { return m_showDateTime; }
    void SetShowDateTime(int on) { m_showDateTime = on; }
    int GetShowPageNums() const { return m_showPageNums; }
    void SetShowPageNums(int on) { m_showPageNums = on; }
    std::string GetHeaderLineA() const { return m_headerLineA; }
    void SetHeaderLineA(const std::string& line) { m_headerLineA = line; }
    std::string GetHeaderLineB() const { return m_headerLineB; }
    void SetHeaderLineB(const std::string& line) { m_headerLineB = line; }
    std::string GetDateTimeFormat() const { return m_dateTimeFormat; }
    void SetDateTimeFormat(const std::string& format) { m_dateTimeFormat = format; }
    int GetDBG_Log() const { return m_dbgLog; }
    void SetDBG_Log(int on) { m_dbgLog = on; }
    int GetLogLevel() const { return m_logLevel; }
    void SetLogLevel(int level) { m_logLevel = level; }

    // DYNAGRAPHOPTIONS
    int GetOneGraph() const { return m_oneGraph; }
    void SetOneGraph(int on) { m_oneGraph = on; }
    int GetWrfPlusFo() const { return m_wrfPlusFo; }
    void SetWrfPlusFo(int on) { m_wrfPlusFo = on; }
    int GetWrf() const { return m_wrf; }
    void SetWrf(int on) { m_wrf = on; }
    int GetMeasuredTV() const { return m_measuredTV; }
    void SetMeasuredTV(int on) { m_measuredTV = on; }
    int GetMeasuredSV() const { return m_measuredSV; }
    void SetMeasuredSV(int on) { m_measuredSV = on; }
    int GetFoMaxLine() const { return m_foMaxLine; }
    void SetFoMaxLine(int on) { m_foMaxLine = on; }
    int GetFoCalcFromQF() const { return m_foCalcFromQF; }
    void SetFoCalcFromQF(int on) { m_foCalcFromQF = on; }
    int GetFoCalcFromValve() const { return m_foCalcFromValve; }
    void SetFoCalcFromValve(int on) { m_foCalcFromValve = on; }
    int GetZeroLoad() const { return m_zeroLoad; }
    void SetZeroLoad(int on) { m_zeroLoad = on; }
    int GetPumpFillage() const { return m_pumpFillage; }
    void SetPumpFillage(int on) { m_pumpFillage = on; }
    int GetGasFree() const { return m_gasFree; }
    void SetGasFree(int on) { m_gasFree = on; }
    int GetAdjustForGas() const { return m_adjustForGas; }
    void SetAdjustForGas(int on) { m_adjustForGas = on; }
    int GetAdjustForTime() const { return m_adjustForTime; }
    void SetAdjustForTime(int on) { m_adjustForTime = on; }

    // Kept in memory only: the batch report's header lines, and the mode-bar option, which
    // is always the bitmap-button bars.
    std::string GetReportHeaderLineA() const { return m_reportHeaderLineA; }
    void SetReportHeaderLineA(const std::string& line) { m_reportHeaderLineA = line; }
    std::string GetReportHeaderLineB() const { return m_reportHeaderLineB; }
    void SetReportHeaderLineB(const std::string& line) { m_reportHeaderLineB = line; }
    int GetBitmapModeBars();

    // The program's graph text settings ("GRFX"), loaded and saved in the profile given.
    GraphTextSettings& GetGraphTextSettings() { return m_graphText; }
    void LoadGraphTextSettings(const CProfileFile& profile) { ::LoadGraphTextSettings(profile, m_graphText); }
    [[nodiscard]] bool SaveGraphTextSettings(CProfileFile& profile) const
    {
        return ::SaveGraphTextSettings(profile, m_graphText);
    }
    // What a graph copies when it is initialised: the profile manager's settings, or the
    // defaults before there is one.
    static const GraphTextSettings& CurrentGraphTextSettings();

private:
    struct Key;
    static const Key* Keys(std::size_t& count);

    CProfileFile m_profile;
    CProfileFile m_programSettings;
    GraphTextSettings m_graphText;
    std::string m_workSpace;

    std::string m_userLevelSection = "USERLEVEL";
    std::string m_licenseSection = "LICENSE";
    std::string m_printPrefsSection = "PRINTPREFS";
    std::string m_dynaGraphSection = "DYNAGRAPHOPTIONS";

    int m_extraWarnings = 1;
    int m_dataHints = 1;
    int m_controlHints = 0;
    int m_advAnalysis = 0;
    int m_allowPRTTorque = 0;
    int m_dataGuide = 1;
    std::string m_lastRunDate;
    std::string m_acousticThresh = "100";
    std::string m_strokeProcMethod = "MethodD";
    std::string m_filterType = "LowPass";
    std::string m_fractionSampleRate = "0.5";
    std::string m_acousticMethodSelect = "0";

    int m_lastRun = 0;
    int m_screenSizeDlg = 1;
    int m_lastAcousticShot = 0;
    int m_gda = 0;
    int m_dyn = 1;
    int m_power = 1;
    int m_accu = 1;
    int m_drav = 0;
    int m_llt = 0;
    int m_plift = 0;

    int m_printHeader = 1;
    int m_showDateTime = 1;
    int m_showPageNums = 1;
    std::string m_headerLineA;
    std::string m_headerLineB;
    std::string m_dateTimeFormat = "%x %X";
    int m_dbgLog = 0;
    int m_logLevel = 0;

    int m_oneGraph = 0;
    int m_wrfPlusFo = 0;
    int m_wrf = 0;
    int m_measuredTV = 0;
    int m_measuredSV = 0;
    int m_foMaxLine = 1;
    int m_foCalcFromQF = 0;
    int m_foCalcFromValve = 0;
    int m_zeroLoad = 0;
    int m_pumpFillage = 1;
    int m_gasFree = 0;
    int m_adjustForGas = 0;
    int m_adjustForTime = 0;

    std::string m_reportHeaderLineA;
    std::string m_reportHeaderLineB;
    int m_bitmapModeBars = 1;
};

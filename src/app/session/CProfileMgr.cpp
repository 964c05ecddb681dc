/*
 * One table ties each stored preference to its section, key, member and default, and both
 * LoadSettings and SaveSettings walk it, so reading and writing cannot drift apart. Between the
 * two, the accessors work on the members alone. A single shared instance is created, handed out
 * and deleted through static functions. The access switches take another path: a word is looked up
 * in the user's profile, then in the program's settings, and is searched for in the password file
 * at each call.
 */
#include "app/session/CProfileMgr.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <fstream>

namespace {

// Owns the shared instance. It is null before CreateProfileMgr and after DeleteProfileMgr, and no
// lock guards it.
CProfileMgr* g_profileMgr = nullptr;

}  // namespace

// One stored value: its section and key, and either an int or a text member with its default.
struct CProfileMgr::Key {
    // Pointers to members rather than addresses, so one static table serves whichever instance
    // walks it.
    std::string CProfileMgr::*section;
    const char* name;
    // Exactly one of intValue and textValue is set in a row. Load and save test intValue and
    // otherwise follow textValue without a check, so a row with neither would dereference a null
    // member pointer.
    int CProfileMgr::*intValue;
    std::string CProfileMgr::*textValue;
    int intDefault;
    const char* textDefault;
    bool loaded;  // false: written at save, reset to the default at load
};

// In the order SaveSettings writes them.
const CProfileMgr::Key* CProfileMgr::Keys(std::size_t& count)
{
    using P = CProfileMgr;
    // A new preference needs a member and a row here; load and save then pick it up. A text row
    // must have a non-null default, because it is turned into a std::string, while the default of
    // the other kind is a mere filler. The defaults repeat the member initialisers in the class,
    // so change both together.
    static const Key keys[] = {
        {&P::m_userLevelSection, "ExtraWarnings", &P::m_extraWarnings, nullptr, 1, nullptr, true},
        {&P::m_userLevelSection, "DataHints", &P::m_dataHints, nullptr, 1, nullptr, true},
        {&P::m_userLevelSection, "ControlHints", &P::m_controlHints, nullptr, 0, nullptr, true},
        {&P::m_userLevelSection, "AdvAnalysis", &P::m_advAnalysis, nullptr, 0, nullptr, true},
        {&P::m_userLevelSection, "AllowPRTTorque", &P::m_allowPRTTorque, nullptr, 0, nullptr, true},
        {&P::m_userLevelSection, "DataGuide", &P::m_dataGuide, nullptr, 1, nullptr, true},
        {&P::m_userLevelSection, "AcousticThresh", nullptr, &P::m_acousticThresh, 0, "100", true},
        {&P::m_userLevelSection, "StrokeProcMethod", nullptr, &P::m_strokeProcMethod, 0, "MethodD", true},
        {&P::m_userLevelSection, "FilterType", nullptr, &P::m_filterType, 0, "LowPass", true},
        {&P::m_userLevelSection, "FractionSampleRate", nullptr, &P::m_fractionSampleRate, 0, "0.5", true},
        {&P::m_userLevelSection, "AcousticMethodSelect", nullptr, &P::m_acousticMethodSelect, 0, "0", true},
        {&P::m_licenseSection, "LastRun", &P::m_lastRun, nullptr, 0, nullptr, true},
        {&P::m_licenseSection, "LastRunDate", nullptr, &P::m_lastRunDate, 0, "", true},
        {&P::m_licenseSection, "ScreenSizeDlg", &P::m_screenSizeDlg, nullptr, 1, nullptr, true},
        {&P::m_licenseSection, "LastAcousticShot", &P::m_lastAcousticShot, nullptr, 0, nullptr, true},
        {&P::m_licenseSection, "GDA", &P::m_gda, nullptr, 0, nullptr, true},
        {&P::m_licenseSection, "DYN", &P::m_dyn, nullptr, 1, nullptr, true},
        {&P::m_licenseSection, "POWER", &P::m_power, nullptr, 1, nullptr, true},
        {&P::m_licenseSection, "ACCU", &P::m_accu, nullptr, 1, nullptr, true},
        {&P::m_licenseSection, "DRAV", &P::m_drav, nullptr, 0, nullptr, true},
        {&P::m_licenseSection, "LLT", &P::m_llt, nullptr, 0, nullptr, true},
        {&P::m_licenseSection, "PLIFT", &P::m_plift, nullptr, 0, nullptr, true},
        {&P::m_printPrefsSection, "PrintHeader", &P::m_printHeader, nullptr, 1, nullptr, true},
        {&P::m_printPrefsSection, "ShowDateTime", &P::m_showDateTime, nullptr, 1, nullptr, true},
        {&P::m_printPrefsSection, "ShowPageNums", &P::m_showPageNums, nullptr, 1, nullptr, true},
        {&P::m_printPrefsSection, "HeaderLineA", nullptr, &P::m_headerLineA, 0, "", true},
        {&P::m_printPrefsSection, "HeaderLineB", nullptr, &P::m_headerLineB, 0, "", true},
        {&P::m_printPrefsSection, "DateTimeFormat", nullptr, &P::m_dateTimeFormat, 0, "%x %X", true},
        {&P::m_printPrefsSection, "DBG_Log", &P::m_dbgLog, nullptr, 0, nullptr, true},
        {&P::m_printPrefsSection, "LogLevel", &P::m_logLevel, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "OneGraph", &P::m_oneGraph, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "WrfPlusFo", &P::m_wrfPlusFo, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "Wrf", &P::m_wrf, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "MeasuredTV", &P::m_measuredTV, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "MeasuredSV", &P::m_measuredSV, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "FoMaxLine", &P::m_foMaxLine, nullptr, 1, nullptr, true},
        {&P::m_dynaGraphSection, "FoCalcFromQF", &P::m_foCalcFromQF, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "FoCalcFromValve", &P::m_foCalcFromValve, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "ZeroLoad", &P::m_zeroLoad, nullptr, 0, nullptr, true},
        {&P::m_dynaGraphSection, "PumpFillage", &P::m_pumpFillage, nullptr, 1, nullptr, true},
        {&P::m_dynaGraphSection, "GasFree", &P::m_gasFree, nullptr, 0, nullptr, false},
        {&P::m_dynaGraphSection, "AdjustForGas", &P::m_adjustForGas, nullptr, 0, nullptr, false},
        {&P::m_dynaGraphSection, "AdjustForTime", &P::m_adjustForTime, nullptr, 0, nullptr, false},
    };
    // The table is static, so the returned pointer stays valid after the call; the count has to
    // travel separately because the array size is lost in the pointer.
    count = std::size(keys);
    return keys;
}

// No preference is read here: the members hold their initialisers until LoadSettings is called.
CProfileMgr::CProfileMgr(std::string profilePath, std::string programSettingsPath)
    : m_profile(std::move(profilePath)), m_programSettings(std::move(programSettingsPath)),
      m_workSpace(files::WorkspaceFolder())
{
}

std::string CProfileMgr::ProgramSettingsPath()
{
    return path::Join(files::ProgramDataFolder(), "settings.ini");
}

CProfileMgr::~CProfileMgr() = default;

CProfileMgr* CProfileMgr::CreateProfileMgr(std::string profilePath)
{
    // The path counts only for the call that creates the instance; a later call returns the
    // existing one and ignores its argument. The caller still has to run LoadSettings.
    if (!g_profileMgr)
        g_profileMgr = new CProfileMgr(std::move(profilePath));
    return g_profileMgr;
}

void CProfileMgr::DeleteProfileMgr()
{
    delete g_profileMgr;
    // Clearing the pointer lets GetProfileMgr report that there is none and lets CreateProfileMgr
    // build a new one. Pointers and references obtained earlier are dangling from here on.
    g_profileMgr = nullptr;
}

CProfileMgr* CProfileMgr::GetProfileMgr() { return g_profileMgr; }

// Overwrites each member in the table, so changes not yet saved are lost when it is called again.
void CProfileMgr::LoadSettings()
{
    std::size_t count = 0;
    const Key* keys = Keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Key& k = keys[i];
        const std::string& section = this->*k.section;
        // With loaded false the profile is not consulted at all: a GasFree of 1 written by the
        // last save still comes back as 0.
        if (k.intValue)
            this->*k.intValue = k.loaded ? m_profile.GetProfileInt(section, k.name, k.intDefault) : k.intDefault;
        else
            this->*k.textValue = k.loaded ? m_profile.GetProfileString(section, k.name, k.textDefault) : k.textDefault;
    }
}

const GraphTextSettings& CProfileMgr::CurrentGraphTextSettings()
{
    // Built on the first call and kept until the program ends, so a reference to it can be
    // returned. The other reference points into the manager and dies with it, which is why a graph
    // should copy the settings instead of holding on to them.
    static const GraphTextSettings kDefaults;
    const CProfileMgr* manager = GetProfileMgr();
    return manager ? manager->m_graphText : kDefaults;
}

bool CProfileMgr::SaveSettings()
{
    std::size_t count = 0;
    const Key* keys = Keys(count);
    // The values are collected first and handed to the profile in one call, whose result is the
    // only report of failure.
    std::vector<CProfileFile::Entry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Key& k = keys[i];
        // Integers are turned into decimal text so that both kinds fit the same entry type.
        entries.push_back({this->*k.section, k.name,
                           k.intValue ? text::Format("%d", this->*k.intValue) : this->*k.textValue});
    }
    return m_profile.WriteProfileStrings(entries);
}

void CProfileMgr::SetWorkSpace(std::string_view folder)
{
    // Nothing from the password file is cached, so the next access check already looks in the new
    // folder.
    m_workSpace = path::WithSeparator(folder);
}

bool CProfileMgr::PasswordFileHasWord(std::string_view word) const
{
    // An empty word is found in every line, and an empty folder would mean the current
    // folder: neither may switch anything on.
    const std::string wanted = text::ToUpper(text::Trim(word));
    if (wanted.empty() || m_workSpace.empty())
        return false;
    std::ifstream file(path::Join(m_workSpace, kPasswordFileName));
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line)) {
        // Both sides are in upper case and the word may sit inside a longer one: "abc" is found in
        // "xABCy". Only the wanted word is trimmed; blanks around it in the line do not disturb a
        // substring search.
        if (text::ToUpper(line).find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

bool CProfileMgr::HasAccess(std::string_view accessKey) const
{
    // A key the user's profile lacks reads as a value no key can hold, and then the
    // program's own settings answer.
    static constexpr std::string_view kAbsent = "\n";
    std::string word = m_profile.GetProfileString(kAccessWordsSection, accessKey, kAbsent);
    // Only an absent key falls through to the program's settings. A key that is present but empty
    // gives an empty word, which differs from the marker, so the switch stays off whatever the
    // program's settings hold.
    if (word == kAbsent)
        word = m_programSettings.GetProfileString(kAccessWordsSection, accessKey);
    return PasswordFileHasWord(word);
}

double CProfileMgr::GetAcousticThreshold() const
{
    // The empty case is tested first because a text without a leading number would read as 0, not
    // 100.
    return m_acousticThresh.empty() ? 100.0 : text::LeadingDouble(m_acousticThresh);
}

void CProfileMgr::SetAcousticThreshold(double threshold)
{
    // The comparison is exact, so only the missing value itself is replaced. Other values keep six
    // decimals: 12.5 is stored as "12.500000", and 0.1234567 reads back as 0.123457.
    m_acousticThresh = threshold == CDataInfo::kMissingDouble ? "100.0" : text::Format("%f", threshold);
}

double CProfileMgr::GetFractionSampleRate() const
{
    return m_fractionSampleRate.empty() ? 0.5 : text::LeadingDouble(m_fractionSampleRate);
}

void CProfileMgr::SetFractionSampleRate(double fraction)
{
    // The missing value is stored as the same 0.5 that the getter gives for an empty text, so both
    // ways of having no value read alike.
    m_fractionSampleRate = fraction == CDataInfo::kMissingDouble ? "0.5" : text::Format("%f", fraction);
}

int CProfileMgr::GetAcousticMethod() const
{
    // An empty text and the default text differ here: empty gives 1, while the table's default "0"
    // gives 0.
    return m_acousticMethodSelect.empty() ? 1 : text::LeadingInt(m_acousticMethodSelect);
}

void CProfileMgr::SetAcousticMethod(int method)
{
    // A missing method therefore reads back as 0, not as the 1 of an empty text.
    m_acousticMethodSelect = method == CDataInfo::kMissingInt ? "0" : text::Format("%d", method);
}

int CProfileMgr::GetBitmapModeBars()
{
    // Set again at each call, which is why this getter is not const; the result is 1 whatever the
    // member held.
    m_bitmapModeBars = 1;
    return m_bitmapModeBars;
}

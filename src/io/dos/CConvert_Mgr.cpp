/*
 * Converts the DOS program's well, deviation, test and pressure transient files into the current
 * data set and well record formats. Classify picks a reader by extension, and the readers fill a
 * working pair: a well record and a data set that borrows it. Flags note whether a well file or a
 * test was read, and these decide what the store methods write to the chosen group. Stored names
 * and problems collect in two lists that are shown at the end of a run. The DOS folder must be set
 * before files are read, since paths are made by putting it in front of the name.
 */
#include "io/dos/CConvert_Mgr.h"

#include "io/batchprint/BatchAnswers.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/CLogFile.h"
#include "instrument/CSensor_Mgr.h"
#include "io/dos/CDOSTextLines.h"
#include "io/dos/CDOSTransientFile.h"
#include "io/dos/CDOSWellFile.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// The single manager: null until CreateConvert_Mgr runs and null again after DeleteConvert_Mgr.
CConvert_Mgr* g_pConvert_Mgr = nullptr;

// The DOS instrument's converter and load channel.
constexpr double kVoltsPerCount = 4.770701e-6;
constexpr double kLoadGain = 27.667;
// Samples per second: the first rate serves the dynamometer records, the second the valve and
// counterbalance records.
constexpr double kDynaRate = 20.0;
constexpr double kValveRate = 5.0;

std::string Upper(std::string s)
{
    // The lambda takes unsigned char because toupper is undefined for negative char values, which
    // DOS names with accented letters can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The name up to its first ".".
std::string BaseName(const std::string& name)
{
    // With no dot, find returns npos and substr keeps the whole name; "A.B.WF" gives "A".
    return name.substr(0, name.find('.'));
}

std::string DefaultDOSFolder()
{
    const char* home = std::getenv("HOME");
    // An unset and an empty HOME are treated alike: both fall back to the root folder.
    return path::WithSeparator(home && *home ? home : "/");
}

// The file's last-write time as a moment (the file system keeps it in UTC).
CTime LastWriteTime(const std::string& path)
{
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path, ec);
    if (ec)
        return CTime::GetCurrentTime();
    // The file clock may count from another epoch than the system clock, so the stamp is converted
    // before its seconds are taken.
    const auto system = std::chrono::file_clock::to_sys(stamp);
    return CTime(std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count());
}

CTime TestTime(const CDOSDataFile& dos, const std::string& path)
{
    // The date recorded in the file wins; the last-write time stands in only when that date is not
    // valid.
    const COleDateTime& when = dos.GetDateTime();
    if (when.GetStatus() == COleDateTime::valid)
        return CTime(when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(), when.GetMinute(), when.GetSecond());
    return LastWriteTime(path);
}

// Copies n values into a fixed-size persistent buffer. The capacity is at least 1 even for an
// empty record, while the count tells how many values really count. A null source gives count 0
// whatever n is, so callers can pass an absent column straight through.
template <class T>
std::unique_ptr<CXData> FixedBuffer(const T* values, int n, uint32_t kind)
{
    auto buffer = std::make_unique<CXData>(std::max(n, 1), kind, CXData::kFixedMode);
    if (n > 0 && values) {
        if constexpr (std::is_same_v<T, int32_t>)
            buffer->SetLongs(values, 0, n);
        else
            buffer->SetDoubles(values, 0, n);
    }
    buffer->SetCount(values ? n : 0);
    buffer->SetPersistent();
    return buffer;
}

// Engineering values from the signal, for a channel that shows them; stored with the data set.
void ConvertToEngineering(CChannel* channel)
{
    // The flag is read at this moment, so a caller must switch engineering units on before it
    // hands over the signal or counts.
    if (!channel->IsUseEngUnits())
        return;
    channel->ConvertSignalToEngineering();
    if (channel->GetEngineeringData())
        channel->GetEngineeringData()->SetPersistent();
}

// Raw counts into the channel, converted to its signal and engineering values.
void SetCounts(CChannel* channel, const int32_t* counts, int n)
{
    channel->SetRawData(FixedBuffer(counts, n, CXData::kLong));
    channel->ConvertRawToSignal();
    ConvertToEngineering(channel);
}

// A channel of 20 samples a second in volts mode, as the DOS power meter recorded it.
CChannel* AddMeterChannel(CAcqSet* set, int number, const char* name, const char* label, const char* units)
{
    CChannel* channel = set->AddChannel(number, name, 20.0, 1.0, 1.0, 1.0);
    channel->SetVoltsMode();
    channel->SetLabel(label);
    channel->SetEngUnits(units);
    return channel;
}

// Motor power: the file's values are a hundredth of the kilowatts.
void AddPowerChannel(CAcqSet* set, const double* power, int n)
{
    CChannel* channel = AddMeterChannel(set, 0, "POWER", "Power", "KW");
    channel->SetCoefficient(1, 100.0);
    // Has to precede ConvertToEngineering, which otherwise returns at once and leaves the channel
    // without stored kilowatts.
    channel->SetUseEngUnits(true);
    channel->SetSignalData(FixedBuffer(power, n, CXData::kDouble));
    ConvertToEngineering(channel);
}

// Unlike power, the current is stored directly as engineering values, with no signal behind it and
// no conversion.
void AddCurrentChannel(CAcqSet* set, const double* current, int n)
{
    AddMeterChannel(set, 9, "CURRENT", "Current", "Amps")->SetEngineeringData(FixedBuffer(current, n, CXData::kDouble));
}

// The load sensor of a binary header; the load channel's excitation.
CSensor* AddLoadSensor(CAcqSet* set, const CDOSDataFile& dos)
{
    // May return null; the callers pass the result on to AddLoadChannel unchecked, so the load
    // channel is made either way.
    CSensor* sensor = set->CreateSensor(dos.GetSensorSerial().c_str(), "DYNA");
    if (!sensor)
        return nullptr;
    // Only these three coefficients are carried over from the header to the sensor.
    for (int i : {0, 1, 5})
        sensor->SetCoefficient(i, dos.GetCoefficient(i));
    const double offset = dos.GetZeroOffset();
    // The zero offset changes sign for a PRT sensor: a header value of 0.5 is stored as -0.5 there
    // and as 0.5 for other sensors.
    sensor->SetZeroOffset(sensor->IsPRTSensor() ? -offset : offset);
    return sensor;
}

double Excitation(const CDOSDataFile& dos)
{
    // The header's scale is turned into volts at the converter, in thousands of counts, then
    // divided by the amplifier gain. A scale of 29000 gives 29000 * 1000 * 4.770701e-6 / 27.667,
    // or about 5.0.
    return dos.GetScale() * 1000.0 * kVoltsPerCount / kLoadGain;
}

// Builds the load channel shared by the dynamometer, valve and counterbalance records. SetCounts
// converts the counts at once, so the excitation, the sensor's calibration and the engineering
// flag must all be set before it; moved after it, they would come too late for the stored values.
CChannel* AddLoadChannel(CAcqSet* set, const CDOSDataFile& dos, CSensor* sensor, double rate)
{
    CChannel* load = set->AddChannel(10, "LOAD", rate, kLoadGain, kVoltsPerCount, kVoltsPerCount);
    load->SetExcitation(Excitation(dos));
    load->SetLabel("Load");
    load->SetEngUnits("K Lbs");
    CSensor_Mgr::ApplyLoadCalibration(sensor, load);
    load->SetUseEngUnits(true);
    SetCounts(load, dos.GetLoadCounts(), dos.GetSampleCount());
    return load;
}

} // namespace

CConvert_Mgr::CConvert_Mgr() = default;

CConvert_Mgr::~CConvert_Mgr() = default;

// Repeated calls return the same object, so the working state and file list are shared by all
// callers until DeleteConvert_Mgr.
CConvert_Mgr* CConvert_Mgr::CreateConvert_Mgr()
{
    if (!g_pConvert_Mgr)
        g_pConvert_Mgr = new CConvert_Mgr();
    return g_pConvert_Mgr;
}

void CConvert_Mgr::DeleteConvert_Mgr()
{
    delete g_pConvert_Mgr;
    g_pConvert_Mgr = nullptr;
}

CConvert_Mgr* CConvert_Mgr::GetConvert_Mgr()
{
    return g_pConvert_Mgr;
}

// ---- settings and choices ----

void CConvert_Mgr::LoadSettings(const CProfileFile& profile, const std::string& defaultGroup)
{
    // SetDOSPath returns 0 for an empty string, so a profile that holds the key with no value also
    // ends up at the default folder.
    if (!SetDOSPath(profile.GetProfileString(kSection, kPathKey, DefaultDOSFolder())))
        SetDOSPath(DefaultDOSFolder());
    // A group from the profile may not lead out of the work area.
    const std::string group = profile.GetProfileString(kSection, kGroupKey, defaultGroup);
    SetGroup(path::IsSafeName(group) ? group : defaultGroup);
}

bool CConvert_Mgr::SaveSettings(CProfileFile& profile) const
{
    return profile.WriteProfileStrings({{kSection, kPathKey, m_strDOSPath}, {kSection, kGroupKey, m_strGroup}});
}

int CConvert_Mgr::SetDOSPath(const std::string& folder)
{
    // Cleared before the check, so an empty argument leaves no folder set and does not keep the
    // old one. A folder that is accepted ends in a separator, which the readers rely on when they
    // append a file name.
    m_strDOSPath.clear();
    if (folder.empty())
        return 0;
    m_strDOSPath = path::WithSeparator(folder);
    return 1;
}

int CConvert_Mgr::SetWellFile(const std::string& name)
{
    m_strWellFile = name;
    return name.empty() ? 0 : 1;
}

void CConvert_Mgr::SetGroup(const std::string& group)
{
    m_strGroup = group;
    // The flag follows the name: an empty group counts as not chosen.
    m_bGroupChosen = group.empty() ? 0 : 1;
}

// Returns the new length of the list. Duplicates are not filtered, so a name added twice is
// converted twice by ConvertDOSFiles.
int CConvert_Mgr::AddFile(const std::string& name)
{
    m_files.push_back(name);
    return static_cast<int>(m_files.size());
}

void CConvert_Mgr::ReleaseWorking()
{
    // The data set only borrows the record: it goes first.
    m_pDataSet.reset();
    m_pWellData.reset();
}

// Starts an empty well record and data set and clears both read flags, so nothing from an earlier
// conversion reaches the next store. The record is created first because the data set borrows it.
void CConvert_Mgr::NewWorking()
{
    ReleaseWorking();
    m_pWellData = std::make_unique<CWellData>();
    m_pDataSet = std::make_unique<CDataSet>();
    m_pDataSet->BorrowWellData(m_pWellData.get());
    m_pDataSet->SetDescription(m_strDescription);
    m_bWellRead = m_bTestsRead = false;
}

// Ends a selection: the working pair, well names and file list go, while the DOS folder and the
// group stay for the next one.
void CConvert_Mgr::Reset()
{
    ReleaseWorking();
    m_strWellFile.clear();
    m_strBaseWellFile.clear();
    m_bRefreshList = 1;
    m_files.clear();
}

// ---- classification ----

DOSFileRole CConvert_Mgr::Classify(const std::string& fileName, DOSFileKind* kind)
{
    // Set first, so a caller that passes a kind gets None for anything that is not a test file.
    // The pointer itself may be null.
    if (kind)
        *kind = DOSFileKind::None;
    const size_t dot = fileName.find('.');
    if (dot == std::string::npos)
        return DOSFileRole::None;
    const std::string ext = Upper(fileName.substr(dot + 1));
    if (ext.starts_with("WF"))
        return DOSFileRole::WellFile;
    // The two-letter prefixes must be tested before the single letters below. DW, DA and DY also
    // start with D and would otherwise be taken for dynamometer tests: "WELL.DA1" is a pressure
    // transient file, "WELL.D01" a dynamometer file.
    if (ext.starts_with("DW"))
        return DOSFileRole::Deviation;
    if (ext.starts_with("DA"))
        return DOSFileRole::PressureTransient;
    if (ext.starts_with("DY"))
        return DOSFileRole::Skipped;
    static const std::pair<char, DOSFileKind> kTests[] = {
        {'D', DOSFileKind::Dynamometer}, {'T', DOSFileKind::TravellingValve}, {'S', DOSFileKind::StandingValve},
        {'C', DOSFileKind::Counterbalance}, {'P', DOSFileKind::Power}, {'A', DOSFileKind::Acoustic},
    };
    for (const auto& [letter, k] : kTests)
        if (!ext.empty() && ext.front() == letter) {
            if (kind)
                *kind = k;
            return DOSFileRole::Test;
        }
    return DOSFileRole::None;
}

std::vector<std::string> CConvert_Mgr::FilesOfWell(const std::string& well) const
{
    return files::ListFiles(m_strDOSPath, well + ".*");
}

// ---- conversions ----

int CConvert_Mgr::ConvertDOSFiles()
{
    // Converts the listed files into one working pair. An empty list returns 0 without messages;
    // otherwise the result is 1 even if nothing could be stored, and the outcome is told only by
    // the message boxes. Reset at the end empties the list, so a second call needs a new
    // selection.
    ReleaseWorking();
    m_stored.clear();
    m_problems.clear();
    if (m_files.empty())
        return 0;
    NewWorking();
    // The second argument names the well file to read, so a listed well file is looked up under
    // the base name of m_strWellFile and not under its own name.
    for (const std::string& file : m_files)
        ConvertFile(file, BaseName(m_strWellFile));
    if (m_bTestsRead)
        StoreDataSet(m_strBaseWellFile);
    if (m_bWellRead)
        StoreWellFile(m_strBaseWellFile);
    ShowStored();
    ShowProblems();
    Reset();
    return 1;
}

// Treats each listed well file as a whole well: ConvertWell takes in the files in the DOS folder
// that share its base name. Other list entries are passed over. The list is kept afterwards,
// unlike in ConvertDOSFiles.
int CConvert_Mgr::ConvertWellFiles()
{
    ReleaseWorking();
    m_stored.clear();
    m_problems.clear();
    if (m_files.empty())
        return 0;
    for (const std::string& file : m_files) {
        if (Classify(file) != DOSFileRole::WellFile)
            continue;
        const std::string name = BaseName(file);
        // Each well starts with its own pair; sharing one would mix one well's tests and record
        // values into the next.
        NewWorking();
        ConvertWell(name);
        if (m_bWellRead)
            StoreWellFile(name);
        ReleaseWorking();
    }
    ShowStored();
    ShowProblems();
    return 1;
}

// Reads the files of one well and stores its data set if a test was read. The well record is left
// in place, and storing it is the caller's task, as ConvertWellFiles does when m_bWellRead is set.
void CConvert_Mgr::ConvertWell(const std::string& name)
{
    if (!m_pDataSet)
        NewWorking();
    m_strBaseWellFile = name;
    for (const std::string& file : FilesOfWell(name))
        ConvertFile(file, name);
    if (m_bTestsRead)
        StoreDataSet(name);
}

// Sends one file to its reader and raises the flag that later makes ConvertDOSFiles or ConvertWell
// store the result. Flags are only raised here, so one failed file does not cancel what others
// brought in.
void CConvert_Mgr::ConvertFile(const std::string& file, const std::string& wellFileName)
{
    DOSFileKind kind = DOSFileKind::None;
    switch (Classify(file, &kind)) {
    case DOSFileRole::WellFile:
        if (ReadWellFile(wellFileName))
            m_bWellRead = true;
        break;
    case DOSFileRole::Deviation:
        // Sets no flag: a survey only fills the working well record, so a deviation file alone
        // does not cause anything to be stored.
        ReadDeviationFile(file);
        break;
    case DOSFileRole::PressureTransient:
        if (ReadPressureTransientFile(file))
            m_bTestsRead = true;
        break;
    case DOSFileRole::Test:
        if (ReadTestFile(file, kind))
            m_bTestsRead = true;
        break;
    case DOSFileRole::Skipped:
    case DOSFileRole::None:
        break;
    }
}

bool CConvert_Mgr::StoreDataSet(const std::string& name)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session || !m_pDataSet)
        return false;
    m_pDataSet->SetName(name);
    m_pDataSet->StampCreatorBuild();
    // Storing may analyse the converted tests; nobody answers questions meanwhile.
    batchanswers::Install(m_pDataSet.get());
    // The returned name is what the user is shown as stored; an empty one means failure, with the
    // cause fetched from the data set manager. A failure is reported at once and does not enter
    // the problem list.
    const std::string stored = session->GetDataSet_Mgr()->StoreNewDataSet(
        m_pDataSet.get(), session->GetWS_Mgr()->GetWorkSpace(), m_strGroup, name);
    if (stored.empty()) {
        const std::string& cause = session->GetDataSet_Mgr()->GetLastFailure();
        AfxMessageBox(text::Format(kStoreFailedFormat, (name + " (data set)").c_str(),
                                   cause.empty() ? "unknown cause" : cause.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_stored.push_back(stored);
    return true;
}

bool CConvert_Mgr::StoreWellFile(const std::string& name)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session || !m_pWellData)
        return false;
    const std::string workspace = session->GetWS_Mgr()->GetWorkSpace();
    const std::string target = CBWF_Mgr::WellFilePath(workspace, m_strGroup, name);
    // The question is asked only when the target exists. Any answer but Yes keeps the old file and
    // puts a note in the problem list, so the refusal also shows in the closing message.
    if (files::Exists(target) &&
        AfxMessageBox(text::Format(kReplaceQuestion, name.c_str(), m_strGroup.c_str()), MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
        m_problems.push_back(name + CBWF_Mgr::kExtension + ": kept as it was, not replaced");
        return false;
    }
    CBWF_Mgr* wellFiles = session->GetBWF_Mgr();
    if (!wellFiles->StoreWellData(m_pWellData.get(), workspace, m_strGroup, name)) {
        const std::string& cause = wellFiles->GetLastFailure();
        AfxMessageBox(text::Format(kStoreFailedFormat, (name + CBWF_Mgr::kExtension).c_str(),
                                   cause.empty() ? "unknown cause" : cause.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_stored.push_back(name + CBWF_Mgr::kExtension);
    return true;
}

void CConvert_Mgr::ShowStored() const
{
    if (m_stored.empty()) {
        AfxMessageBox(kNothingStored, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string list;
    for (const std::string& file : m_stored)
        list += file + "\n";
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // Without a session there is no workspace path, and the note shows the bare group name as the
    // folder.
    const std::string folder = session ? path::Join(session->GetWS_Mgr()->GetWorkSpace(), m_strGroup) : m_strGroup;
    AfxMessageBox(text::Format(kStoredNote, m_strGroup.c_str(), folder.c_str(), list.c_str()),
                  MB_OK | MB_ICONINFORMATION);
}

void CConvert_Mgr::ShowProblems() const
{
    if (m_problems.empty())
        return;
    std::string list;
    for (const std::string& p : m_problems)
        list += p + "\n";
    AfxMessageBox(text::Format(kSkippedNote, list.c_str()), MB_OK | MB_ICONINFORMATION);
}

// ---- readers ----

int CConvert_Mgr::ReadWellFile(const std::string& name)
{
    if (!m_pWellData)
        NewWorking();
    const std::string path = m_strDOSPath + BaseName(name) + ".wf";
    // The folder is listed without case: the file may be "NAME.WF".
    std::string found = path;
    // The exact lower-case path is tried first, then the first match of the listing. If neither is
    // there, found keeps the original path and the read below fails and is reported under that
    // name.
    if (!files::Exists(found)) {
        const auto matches = files::ListFiles(m_strDOSPath, BaseName(name) + ".wf");
        if (!matches.empty())
            found = m_strDOSPath + matches.front();
    }
    if (CDOSWellFile::Read(found, *m_pWellData) != DOSWellFileResult::Ok) {
        AfxMessageBox(CDOSDataFile::kIdsOpenTextFailed, MB_OK);
        m_problems.push_back(path::FileName(found) + ": could not be read");
        return 0;
    }
    return 1;
}

// Reads a whole file and tells three outcomes apart: an absent file is silent, an unreadable one
// gives a message and a problem entry. The working pair is made before the file is looked at, so
// callers can use m_pDataSet and m_pWellData after a successful read.
CConvert_Mgr::TextRead CConvert_Mgr::ReadOptionalText(const std::string& file, std::string& bytes)
{
    if (!m_pDataSet || !m_pWellData)
        NewWorking();
    const std::string path = m_strDOSPath + file;
    if (!files::Exists(path))
        return TextRead::Missing;  // passed over without a message
    if (files::IsFolder(path) || !files::ReadFile(path, bytes)) {
        AfxMessageBox(CDOSDataFile::kIdsOpenTextFailed, MB_OK);
        m_problems.push_back(file + ": could not be read");
        return TextRead::Unreadable;
    }
    return TextRead::Read;
}

int CConvert_Mgr::ReadDeviationFile(const std::string& file)
{
    std::string bytes;
    if (ReadOptionalText(file, bytes) != TextRead::Read)
        return 0;
    const CDOSTextLines lines(bytes);
    CDeviatedWellbore& survey = m_pWellData->GetDeviatedWellbore();
    // Any survey already in the well record is replaced as a whole and not merged with the new
    // points.
    survey = CDeviatedWellbore();
    survey.Clear();
    // Every slot is written, and slot i comes from line index i + 1. A blank line or one with a
    // single number stores a missing pair, so later points keep their slot.
    for (int i = 0; i < CDeviatedWellbore::kDefaultSlots; ++i) {
        std::string_view line = lines.Raw(i + 1);
        double md = kMissingValue, tvd = kMissingValue;
        const std::string first = text::Trim(line);
        if (!first.empty()) {
            // Two numbers separated by white space.
            const size_t gap = first.find_first_of(" \t,");
            const std::string second = gap == std::string::npos ? std::string() : text::Trim(first.substr(gap + 1));
            if (!second.empty()) {
                md = text::LeadingDouble(first);
                tvd = text::LeadingDouble(second);
                // Only the first slot may stand at the surface: "0 0" there becomes 1.0 and 1.0,
                // while in a later slot it becomes a missing pair. This test must come before the
                // zero test, which would drop the surface point.
                if (i == 0 && md <= 0.1 && tvd <= 0.1) {
                    md = tvd = 1.0;
                } else if (md == 0.0 || tvd == 0.0) {
                    md = tvd = kMissingValue;
                }
            }
        }
        survey.SetPoint(i, md, tvd);
    }
    return 1;
}

int CConvert_Mgr::ReadTestFile(const std::string& file, DOSFileKind kind)
{
    if (!m_pDataSet)
        NewWorking();
    const std::string path = m_strDOSPath + file;
    CDOSDataFile dos;
    const DOSReadResult result = dos.Read(path, kind);
    // Acoustic files are judged by their acoustic count, the other kinds by their sample count.
    // This decides whether a short file is still worth converting.
    const bool hasData = kind == DOSFileKind::Acoustic ? dos.GetAcousticCount() > 0 : dos.GetSampleCount() > 0;
    if (result == DOSReadResult::OpenFailed || result == DOSReadResult::UnknownKind ||
        (result == DOSReadResult::ShortFile && !hasData)) {
        m_problems.push_back(file + ": " + (dos.GetMessage().empty() ? "could not be read" : dos.GetMessage()) +
                             " Not converted.");
        return 0;
    }
    // A cut-off file that holds some samples is converted all the same, but the user is told that
    // it is incomplete.
    if (result == DOSReadResult::ShortFile)
        m_problems.push_back(file + ": " + dos.GetMessage() + " The samples present were converted.");

    CTest* test = nullptr;
    switch (kind) {
    case DOSFileKind::Dynamometer: test = ReadDynamometerFile(dos, file); break;
    case DOSFileKind::TravellingValve:
    case DOSFileKind::StandingValve: test = ReadValveFile(dos, file, kind); break;
    case DOSFileKind::Counterbalance: test = ReadCBEFile(dos, file); break;
    case DOSFileKind::Power: test = ReadPowerFile(dos); break;
    case DOSFileKind::Acoustic: test = ReadAcousticFile(dos, file); break;
    default: break;
    }
    if (!test)
        return 0;
    // Set here for all kinds, after the reader has made the test. The description is filled in
    // only where the reader gave none, such as for a power file, whose reader sets no description.
    test->SetTestTime(TestTime(dos, path));
    if (test->GetDescription().empty())
        test->SetDescription(file);
    return 1;
}

CTest* CConvert_Mgr::ReadDynamometerFile(const CDOSDataFile& dos, const std::string& file)
{
    CTest* test = m_pDataSet->AddNewTest("DYNAMOMETER", "DYNA");
    test->SetDescription(file);
    CAcqSet* set = test->AddNewAcqSet("DYNA");
    CSensor* sensor = AddLoadSensor(set, dos);
    AddLoadChannel(set, dos, sensor, kDynaRate);
    const int n = dos.GetSampleCount();

    CChannel* accel = set->AddChannel(12, "ACCEL", kDynaRate, kLoadGain, kVoltsPerCount, kVoltsPerCount);
    accel->SetExcitation(Excitation(dos));
    accel->SetLabel("Acceleration");
    accel->SetEngUnits("in/sec^2");
    const double c5 = dos.GetCoefficient(5);
    // The division is guarded: a coefficient of 0 counts as 1 and gives 386.04, while a
    // coefficient of 2 gives 193.02.
    accel->SetCoefficient(1, 386.04 / (c5 == 0.0 ? 1.0 : c5));
    accel->SetUseEngUnits(true);
    SetCounts(accel, dos.GetAccelCounts(), n);

    AddCurrentChannel(set, dos.GetCurrentValues(), n);
    // Power is optional in a dynamometer file and gets a channel only when there are values; the
    // current channel is made in either case, if need be with an empty buffer.
    if (dos.GetPowerValues())
        AddPowerChannel(set, dos.GetPowerValues(), n);
    return test;
}

CTest* CConvert_Mgr::ReadValveFile(const CDOSDataFile& dos, const std::string& file, DOSFileKind kind)
{
    const bool travelling = kind == DOSFileKind::TravellingValve;
    CTest* test = AddLoadRecord(dos, "VALVE", file + (travelling ? " Traveling Valve" : " Standing Valve"));
    // The marker belongs to the valve analysis, so it is set only if the test's analysis has that
    // type. The file kind chooses which of the two markers is filled.
    if (auto* a = dynamic_cast<CValveTestAnalysis*>(test->GetTestAnalysis())) {
        if (travelling)
            a->SetTravellingValveMarker(dos.GetMarker());
        else
            a->SetStandingValveMarker(dos.GetMarker());
    }
    return test;
}

CTest* CConvert_Mgr::ReadCBEFile(const CDOSDataFile& dos, const std::string& file)
{
    CTest* test = AddLoadRecord(dos, "CBE", file + " CBE");
    if (auto* a = dynamic_cast<CCBETestAnalysis*>(test->GetTestAnalysis()))
        a->SetCursor(dos.GetMarker());
    // Changes the working well record, not the test, so it reaches a well file only if that record
    // is stored as well.
    m_pWellData->GetBeamPump().SetCBEMethod(1);
    return test;
}

// Common part of the valve and counterbalance readers: one test with one load channel at the
// slower rate. The sub-type names both the test and its acquisition set; the marker is left to the
// caller, as its meaning differs.
CTest* CConvert_Mgr::AddLoadRecord(const CDOSDataFile& dos, const char* subType, const std::string& description)
{
    CTest* test = m_pDataSet->AddNewTest("DYNAMOMETER", subType);
    test->SetDescription(description);
    CAcqSet* set = test->AddNewAcqSet(subType);
    CSensor* sensor = AddLoadSensor(set, dos);
    AddLoadChannel(set, dos, sensor, kValveRate);
    return test;
}

CTest* CConvert_Mgr::ReadPowerFile(const CDOSDataFile& dos)
{
    CTest* test = m_pDataSet->AddNewTest("POWER", "POWER");
    CAcqSet* set = test->AddNewAcqSet("POWER");
    AddPowerChannel(set, dos.GetPowerValues(), dos.GetSampleCount());
    AddCurrentChannel(set, dos.GetCurrentValues(), dos.GetSampleCount());
    return test;
}

CTest* CConvert_Mgr::ReadAcousticFile(const CDOSDataFile& dos, const std::string& file)
{
    CTest* test = m_pDataSet->AddNewTest("ACCOUSTIC", "SINGLESHOT");
    // Only version 2 files with a known delta time get it in the description, rounded to whole
    // units: a value of 12 for "W.A01" gives "W.A01 - Delta time: 12".
    if (dos.GetAcousticVersion() == 2 && dos.GetDeltaTime() != kMissingValue)
        test->SetDescription(text::Format("%s - Delta time: %.f", file.c_str(), dos.GetDeltaTime()));
    else
        test->SetDescription(file);
    // The pressure set exists only when the file has pressures. They are stored directly as
    // engineering values, without raw counts or a conversion.
    if (dos.GetPressureCount() > 0) {
        CAcqSet* pressures = test->AddNewAcqSet("PRESSURE");
        CChannel* p = pressures->AddChannel(4, "PRESSURE", 1.0, kLoadGain, kVoltsPerCount, kVoltsPerCount);
        p->SetLabel("Casing Pres.");
        p->SetEngUnits("psig");
        p->SetEngineeringData(FixedBuffer(dos.GetPressures(), dos.GetPressureCount(), CXData::kDouble));
    }
    CAcqSet* shot = test->AddNewAcqSet("SHOT");
    if (CSensor* gun = shot->CreateSensor("Undefined", "QF")) {
        // Any polarity other than zero means an implosion pulse; zero means an explosion pulse.
        if (dos.GetPolarity() != 0)
            gun->SetImplosionPulse();
        else
            gun->SetExplosionPulse();
        gun->SetGunSerialNo("Well Gun");
    }
    CChannel* acoustic = shot->AddChannel(15, "ACOUSTIC", 1000.0, 21.0, kVoltsPerCount, kVoltsPerCount);
    acoustic->SetVoltsMode();
    acoustic->SetLabel("Acoustic Shot");
    SetCounts(acoustic, dos.GetAcousticCounts(), dos.GetAcousticCount());
    test->GetAnalysisHolder().SetShotDetectionMethod(0);
    return test;
}

int CConvert_Mgr::ReadPressureTransientFile(const std::string& file)
{
    std::string bytes;
    if (ReadOptionalText(file, bytes) != TextRead::Read)
        return 0;
    const std::string path = m_strDOSPath + file;
    CDOSTransientFile dae;
    dae.Parse(bytes);
    // Gaps and unreadable lines are only noted for the closing message; whatever was parsed is
    // still converted.
    if (dae.GetMissingFitPoints() > 0)
        m_problems.push_back(file + text::Format(": %d velocity fit points announced but missing.",
                                                 dae.GetMissingFitPoints()));
    if (dae.GetSkippedLines() > 0)
        m_problems.push_back(file + text::Format(": %d unreadable lines passed over.", dae.GetSkippedLines()));
    // The well record is updated before the shots are handled, because their velocities use the
    // average joint length read from it below.
    dae.ApplyToWell(*m_pWellData);

    CTest* test = m_pDataSet->AddNewTest("DRAV", "DRAV");
    test->SetDescription(kTransientDescription);
    // The set gets no channels here: the shot values go into the analysis as entries.
    test->AddNewAcqSet("SHOT");
    auto* analysis = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis());
    const COleDateTime& start = dae.GetStart();
    // The header's start is used only when there is a header and its date value is not zero;
    // otherwise the last-write time serves.
    test->SetTestTime(dae.HasHeader() && start.GetValue() != 0.0
                          ? CTime(start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(), start.GetMinute(),
                                  start.GetSecond())
                          : LastWriteTime(path));
    // Without this type of analysis the test stays in the data set with no shots, and still counts
    // as read.
    if (!analysis)
        return 1;
    if (dae.HasHeader()) {
        analysis->m_Settings.applyGasCorrection = dae.UsesGasCorrection() ? 1 : 0;
        analysis->m_Settings.testType = dae.IsFallOff() ? 1 : 0;
        analysis->m_Settings.dryWellbore = dae.IsDryWellbore() ? 1 : 0;
    }
    analysis->m_TestStartTime = start;

    const double joint = m_pWellData->GetAvgJointLength();
    for (const CDOSTransientFile::Shot& shot : dae.GetShots()) {
        const auto& x = shot.x;
        CShotEntry* entry = analysis->AddShotEntry(CShotEntry::kScheduled, 0);
        entry->m_ReferenceTime = start;
        // Whole minutes, and the fraction as whole seconds.
        const double minutes = std::floor(x[0]);
        // The fraction is cut to whole seconds, not rounded: 2.75 minutes gives 2 minutes and 45
        // seconds. The sum of 165 seconds is divided by 86400 because a time span counts in days.
        const double seconds = std::trunc((x[0] - minutes) * 60.0);
        entry->m_AcquisitionTime =
            start + COleDateTimeSpan((minutes * 60.0 + seconds) / 86400.0);
        entry->m_strLabel = x[0] <= 0.001 ? "Producing" : "Transient";
        entry->SetBatteryVoltage(x[3]);
        entry->SetCasingPressure(x[1]);
        entry->SetTransducerTemp(x[4]);
        // The joint rate becomes a velocity through the joint length, doubled for the way down and
        // back: 20 with joints of 31 gives 20 * 31 * 2 = 1240.
        entry->SetAcousticVelocity(x[6] * joint * 2.0);
        entry->SetDepthToLiquid(x[2], 1);
        // Read after both times are set on the entry. The tolerance of 0.15 minutes, or 9 seconds,
        // absorbs the cut to whole seconds: an elapsed time of 30 matches a fit point at 30.1 but
        // not one at 30.2. The first match in the list wins.
        const double elapsed = entry->GetElapsedMinutes();
        for (const CDOSTransientFile::FitPoint& p : dae.GetFitPoints())
            if (std::fabs(p.minutes - elapsed) <= 0.15) {
                entry->m_bFitPoint = 1;
                entry->SetFitPointVelocity(p.jointsPerSec);
                break;
            }
        entry->SetStatus(1);
    }
    // Runs after the loop, so the velocity points are built with all shots entered and their fit
    // points marked. The order matters: fit type, reset, points, fit, and then the recalculation
    // that depends on the fitted velocities.
    analysis->m_nFitType = 1;
    analysis->ResetVelocityFit();
    analysis->BuildVelocityPoints();
    analysis->ApplyVelocityFit();
    analysis->RecalculateAll();
    return 1;
}

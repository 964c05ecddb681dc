/*
 * Ties a shot entry to one file of the group folder: the stored name is vetted, turned into a
 * path, and the trace's data set is read or written through it. Load, Save and Exists take their
 * path from GetPath, which is empty for a name IsOwnFile turns down, so the ownership rule sits in
 * one place. LoadTrace and StoreTrace choose by m_bOwnFile between the shot file and a test of the
 * open data set. A new trace goes through AttachTrace before StoreTrace, because Save writes
 * nothing without a data set; ReleaseTrace comes last.
 */
#include "modules/transient/shots/CShotFile.h"

#include "app/session/CDataSet_Mgr.h"
#include "framework/CLogFile.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"
#include "platform/core/archive/CException.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <cstdio>

namespace {

// A stored name as the log can show it: control characters become '?'.
std::string Printable(std::string name)
{
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return name;
}

// "<data-set file><letter>%03d", or %d from 1000.
std::string NumberedName(const CShotFileSite& site, char letter, int n)
{
    // Sixteen bytes hold the letter, the longest int and the terminating zero.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, n <= 999 ? "%c%03d" : "%c%d", letter, n);
    return site.dataSetFileName + suffix;
}

// "<well>.<number>": a data-set file's name (a well name holds no '.'; at least three digits).
bool IsDataSetName(const std::string& name)
{
    // "Well A.003" passes with the digits "003"; ".003", "Well A.03" and "A.B.003" do not.
    const size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || name.find('.', dot + 1) != std::string::npos)
        return false;
    const std::string digits = name.substr(dot + 1);
    return digits.size() >= 3 && digits.find_first_not_of("0123456789") == std::string::npos;
}

bool EndsWith(const std::string& name, const std::string& end)
{
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// The name belongs to a data set other than the site's, or to the group. A shot file
// belongs to the data set whose name it carries, whether the group still holds that data
// set or not: a removed data set's files are never taken over by another.
bool IsAnotherDataSetsFile(const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return true;  // the program's hidden files: temporary files, undo copies
    // A copy is judged by the data-set file it was made from, so its suffix is cut off before the
    // tests below.
    std::string base = name;
    for (const char* copy : {CDataSet_Mgr::kBackupSuffix, CDataSet_Mgr::kTempSuffix})
        if (EndsWith(base, copy))
            base.resize(base.size() - std::char_traits<char>::length(copy));
    if (IsDataSetName(base))
        return true;
    if (base.size() > 4 && text::CompareNoCase(base.substr(base.size() - 4), ".bwf") == 0)
        return true;
    // "<data-set file><letter><number>" (this one's names of the series' pattern were taken
    // before this is asked).
    const size_t digits = base.find_last_not_of("0123456789");
    // The last character that is not a digit counts as the letter, whichever it is. "Well
    // A.003P012" gives position 10, and the ten characters before it, "Well A.003", are a data-set
    // file's name. A name without trailing digits, or with nothing before the letter, is no shot
    // file of this pattern.
    if (digits == std::string::npos || digits + 1 == base.size() || digits == 0)
        return false;
    return IsDataSetName(base.substr(0, digits));
}

} // namespace

CShotFile::CShotFile(char letter) : m_letter(letter) {}

// Defined here because the header only declares CDataSet, and unique_ptr needs the complete type
// to delete it.
CShotFile::~CShotFile() = default;

// The letter stays this object's own. The refused flag travels with the name it was worked out
// from.
void CShotFile::CopyStoredFrom(const CShotFile& other)
{
    m_strFileName = other.m_strFileName;
    m_bRefused = other.m_bRefused;
    m_bOwnFile = other.m_bOwnFile;
    m_nTestIndex = other.m_nTestIndex;
}

void CShotFile::SetFileName(const std::string& name, bool strip)
{
    const auto slash = strip ? name.find_last_of('\\') : std::string::npos;
    m_strFileName = slash == std::string::npos ? name : name.substr(slash + 1);
    // Both flags describe the file of the previous name; clearing them lets the new name be loaded
    // and, if need be, logged.
    m_bDamaged = false;
    m_bForeignLogged = false;
    // An empty name is not refused: it means that no file has been chosen yet, and Save then picks
    // one.
    m_bRefused = !m_strFileName.empty() && !path::IsSafeName(m_strFileName);
}

bool CShotFile::SetStoredName(const std::string& name, bool strip, const std::string& dataSetFile)
{
    SetFileName(name, strip);
    if (!m_bRefused)
        return true;
    CLogFile::GetLogFile().Print(LogLevel::Warning,
                                 "Data set %s names the shot file \"%s\", which is not a file of its group: "
                                 "the shot's trace is treated as missing\n",
                                 dataSetFile.c_str(), Printable(m_strFileName).c_str());
    return false;
}

std::string CShotFile::GetPath(const CShotFileSite& site) const
{
    // IsOwnFile looks at the disk on each call, so the same name can gain or lose its path between
    // calls.
    if (m_strFileName.empty() || m_bRefused || !IsOwnFile(site, m_letter, m_strFileName))
        return {};
    return site.folder + m_strFileName;
}

bool CShotFile::IsOwnFile(const CShotFileSite& site, char letter, const std::string& name)
{
    if (!path::IsSafeName(name))
        return false;
    const std::string path = site.folder + name;
    // The series is tested first because IsAnotherDataSetsFile would also turn down this data
    // set's own series names. A missing file is accepted, so that Save can create it; a link or
    // folder under the name is not.
    if (IsSeriesName(site, letter, name))
        return files::IsPlainFile(path) || !files::Exists(path);
    // A name outside the series must already exist as a plain file, so no new file is ever created
    // under such a name.
    return files::IsPlainFile(path) && !IsAnotherDataSetsFile(name);
}

void CShotFile::LogForeign(const CShotFileSite& site)
{
    // A refused name is left to SetStoredName, which has its own message for it.
    if (m_bForeignLogged || m_strFileName.empty() || m_bRefused)
        return;
    m_bForeignLogged = true;
    CLogFile::GetLogFile().Print(LogLevel::Warning,
                                 "Data set %s names the shot file \"%s\", which is not one of its own files: "
                                 "the shot's trace is treated as missing\n",
                                 site.dataSetFileName.c_str(), Printable(m_strFileName).c_str());
}

bool CShotFile::Exists(const CShotFileSite& site) const
{
    const std::string path = GetPath(site);
    return !path.empty() && !m_bDamaged && files::Exists(path);
}

std::string CShotFile::MakeName(const CShotFileSite& site, int first) const
{
    // A first outside 1 to kLastNumber starts the search at 1; numbers below a valid first are not
    // tried. Nothing is reserved: until the file is written, a second call returns the same name.
    for (int n = first < 1 || first > kLastNumber ? 1 : first; n <= kLastNumber; ++n) {
        std::string name = NumberedName(site, m_letter, n);
        if (!files::Exists(site.folder + name))
            return name;
    }
    return {};
}

bool CShotFile::IsSeriesName(const CShotFileSite& site, char letter, const std::string& name)
{
    const std::string& stem = site.dataSetFileName;
    // The four extra characters are the letter and at least three digits.
    if (stem.empty() || name.size() < stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
        name[stem.size()] != letter)
        return false;
    const std::string digits = name.substr(stem.size() + 1);
    // Six digits reach kLastNumber and keep std::stoi within range.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(digits);
    // Building the name again rejects wrong padding: "0012" gives 12, which is written "012" and
    // does not match.
    return n >= 1 && NumberedName(site, letter, n) == name;
}

// Deletes each series file that named lacks, so named must be complete: an empty set removes the
// whole series for this letter. A file that cannot be deleted is logged and left out of the
// result.
std::vector<std::string> CShotFile::RemoveOrphans(const CShotFileSite& site, char letter,
                                                  const std::set<std::string>& named)
{
    std::vector<std::string> removed;
    if (site.folder.empty() || site.dataSetFileName.empty())
        return removed;
    for (const std::string& name : files::ListFiles(site.folder, site.dataSetFileName + letter + "*")) {
        // The wildcard also matches longer names, such as a series name with an extension;
        // IsSeriesName keeps those from being deleted.
        if (!IsSeriesName(site, letter, name) || named.count(name))
            continue;
        const std::string path = site.folder + name;
        if (!files::Delete(path)) {
            CLogFile::GetLogFile().Print(LogLevel::Error, "Shot file %s names no shot and could not be removed\n",
                                         path.c_str());
            continue;
        }
        CLogFile::GetLogFile().Print(LogLevel::Warning, "Shot file %s named no shot of %s and was removed\n",
                                     path.c_str(), site.dataSetFileName.c_str());
        removed.push_back(name);
    }
    return removed;
}

void CShotFile::CreateDataSet(const CShotFileSite& site)
{
    // A data set already held is destroyed here, so pointers to it end with this call.
    m_pDataSet = std::make_unique<CDataSet>();
    m_pDataSet->BorrowWellData(site.wellData);
    m_pDataSet->StampCreatorBuild();
}

void CShotFile::FreeDataSet()
{
    m_pDataSet.reset();
}

bool CShotFile::Save(const CShotFileSite& site, bool withTitle, int listIndex)
{
    if (!m_pDataSet)
        return false;
    // When every number is taken the name stays empty, GetPath gives no path and Save returns
    // false without a log entry.
    if (m_strFileName.empty())
        m_strFileName = MakeName(site, 1);
    const std::string path = GetPath(site);
    // Without a group folder the path would be the bare name, which would be written to the
    // working directory.
    if (path.empty() || site.folder.empty()) {
        if (!site.folder.empty())
            LogForeign(site);
        return false;
    }
    if (withTitle) {
        char title[32];
        std::snprintf(title, sizeof title, "Shot No. %d", listIndex);
        m_pDataSet->SetDescription(title);
    }
    try {
        CAtomicFile out(path);
        CArchive ar(out.GetFile(), CArchive::store, 4096, path);
        m_pDataSet->Serialize(ar);
        // The archive is closed before the commit, so that what it still buffers is in the file
        // when that takes its final name.
        ar.Close();
        out.Commit();
    } catch (const CException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "Shot file %s not written: %s\n", path.c_str(), e.what());
        return false;
    }
    // The damaged contents have been replaced, so Load and Exists may use the file again.
    m_bDamaged = false;
    return true;
}

std::unique_ptr<CDataSet> CShotFile::Read(const std::string& path, CWellData* wellData)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    auto dataSet = std::make_unique<CDataSet>();
    try {
        CArchive ar(file, CArchive::load, 4096, path);
        dataSet->Serialize(ar);
        ar.Close();
    } catch (...) {
        // The archive is already gone when the handler runs, so the file can be closed here before
        // the error goes on to the caller.
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    // Shot files always show the open well file's record.
    dataSet->ReleaseWellData();
    dataSet->BorrowWellData(wellData);
    return dataSet;
}

bool CShotFile::Load(const CShotFileSite& site)
{
    if (m_pDataSet)
        return true;
    const std::string path = GetPath(site);
    if (path.empty()) {
        // Only a file that is really there is logged as foreign; an older file that has vanished
        // simply counts as missing.
        if (files::Exists(site.folder + m_strFileName))
            LogForeign(site);
        return false;
    }
    // A damaged file is not read again until SetFileName or a successful Save clears the flag.
    if (m_bDamaged)
        return false;
    try {
        m_pDataSet = Read(path, site.wellData);
    } catch (const CException& e) {
        m_bDamaged = true;
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "Shot file %s is damaged and was not loaded: %s\n", path.c_str(),
                                     e.what());
        return false;
    }
    // Null means that the file could not be opened. It is not marked damaged, so a later call
    // tries again.
    return m_pDataSet != nullptr;
}

CTest* CShotFile::FindAcousticTest() const
{
    return m_pDataSet ? m_pDataSet->FindTest("ACCOUSTIC", "SINGLESHOT") : nullptr;
}

CTest* CShotFile::LoadTrace(const CShotFileSite& site, const CTest* ownerTest, int& keepsTrace)
{
    if (!m_bOwnFile) {
        CDataSet* ds = ownerTest ? ownerTest->GetDataSet() : nullptr;
        return ds ? ds->GetTest(m_nTestIndex) : nullptr;
    }
    return LoadData(site, keepsTrace) ? FindAcousticTest() : nullptr;
}

bool CShotFile::LoadData(const CShotFileSite& site, int& keepsTrace)
{
    if (m_pDataSet)
        return true;
    if (m_strFileName.empty()) {
        // Only a missing name clears the flag; with a damaged, foreign or absent file the entry
        // still claims its trace.
        keepsTrace = 0;
        return false;
    }
    return Load(site);
}

void CShotFile::AttachTrace(const CShotFileSite& site, CTest* trace)
{
    // An entry with own-file flag 0 does nothing here; its trace joins the open data set in
    // StoreTrace.
    if (m_bOwnFile && trace) {
        CreateDataSet(site);
        m_pDataSet->AddTest(trace);
    }
}

int CShotFile::StoreTrace(const CShotFileSite& site, const CTest* ownerTest, CTest* trace, int keepsTrace,
                          bool withTitle, int listIndex)
{
    if (!keepsTrace)
        return 0;
    if (m_bOwnFile)
        return Save(site, withTitle, listIndex) ? 1 : 0;
    // The index AddTest returns is what LoadTrace later uses to find the trace again.
    if (CDataSet* ds = ownerTest ? ownerTest->GetDataSet() : nullptr; ds && trace)
        m_nTestIndex = ds->AddTest(trace);
    return 0;
}

// Traces held as tests of the open data set are left alone, since that data set is not this
// object's.
void CShotFile::ReleaseTrace()
{
    // A soft shot's trace goes as well: nothing reaches it after the release, and a week of
    // shots must not keep every trace in memory.
    if (m_bOwnFile)
        FreeDataSet();
}

#include "modules/transient/shots/CShotFile.h"

#include "framework/CLogFile.h"
#include "model/CDataSet.h"
#include "model/CTest.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/sys/CAtomicFile.h"
#include "platform/sys/FileUtil.h"

#include <cstdio>

CShotFile::CShotFile(char letter) : m_letter(letter) {}

CShotFile::~CShotFile() = default;

void CShotFile::CopyStoredFrom(const CShotFile& other)
{
    m_strFileName = other.m_strFileName;
    m_bOwnFile = other.m_bOwnFile;
    m_nTestIndex = other.m_nTestIndex;
}

void CShotFile::SetFileName(const std::string& name, bool strip)
{
    const auto slash = strip ? name.find_last_of('\\') : std::string::npos;
    m_strFileName = slash == std::string::npos ? name : name.substr(slash + 1);
    m_bDamaged = false;
}

std::string CShotFile::GetPath(const CShotFileSite& site) const
{
    return m_strFileName.empty() ? std::string() : site.folder + m_strFileName;
}

bool CShotFile::Exists(const CShotFileSite& site) const
{
    const std::string path = GetPath(site);
    return !path.empty() && !m_bDamaged && files::Exists(path);
}

std::string CShotFile::MakeName(const CShotFileSite& site, int first) const
{
    int n = first < 1 || first > kLastNumber ? 1 : first;
    char suffix[16];
    for (; n <= kLastNumber; ++n) {
        std::snprintf(suffix, sizeof suffix, n <= 999 ? "%c%03d" : "%c%d", m_letter, n);
        std::string name = site.dataSetFileName + suffix;
        if (!files::Exists(site.folder + name))
            return name;
    }
    return {};
}

void CShotFile::CreateDataSet(const CShotFileSite& site)
{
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
    if (m_strFileName.empty())
        m_strFileName = MakeName(site, 1);
    const std::string path = GetPath(site);
    if (m_strFileName.empty() || site.folder.empty())
        return false;
    if (withTitle) {
        char title[32];
        std::snprintf(title, sizeof title, "Shot No. %d", listIndex);
        m_pDataSet->SetDescription(title);
    }
    try {
        CAtomicFile out(path);
        CArchive ar(out.GetFile(), CArchive::store, 4096, path);
        m_pDataSet->Serialize(ar);
        ar.Close();
        out.Commit();
    } catch (const CException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "Shot file %s not written: %s\n", path.c_str(), e.what());
        return false;
    }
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
    if (path.empty() || m_bDamaged)
        return false;
    try {
        m_pDataSet = Read(path, site.wellData);
    } catch (const CException& e) {
        m_bDamaged = true;
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "Shot file %s is damaged and was not loaded: %s\n", path.c_str(),
                                     e.what());
        return false;
    }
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
        keepsTrace = 0;
        return false;
    }
    return Load(site);
}

void CShotFile::AttachTrace(const CShotFileSite& site, CTest* trace)
{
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
    if (CDataSet* ds = ownerTest ? ownerTest->GetDataSet() : nullptr; ds && trace)
        m_nTestIndex = ds->AddTest(trace);
    return 0;
}

void CShotFile::ReleaseTrace()
{
    // A soft shot's trace goes as well: nothing reaches it after the release, and a week of
    // shots must not keep every trace in memory.
    if (m_bOwnFile)
        FreeDataSet();
}

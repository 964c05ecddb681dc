/*
 * Loads and stores one archived well record per file and keeps the current record, its name and an
 * open flag together. The operations that make a file current start with Reset, go through
 * LoadWellData or StoreWellData, and set the name only once that has succeeded, so a failure
 * leaves the manager empty. Reset leaves the failure text alone, so the reason for a failed store
 * can still be read afterwards.
 */
#include "app/session/CBWF_Mgr.h"

#include "app/session/CWS_Mgr.h"
#include "framework/units/CUnitsManager.h"
#include "model/well/CWellData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/FailureText.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr size_t kArchiveBuffer = 4096;

} // namespace

CBWF_Mgr::~CBWF_Mgr() = default;

std::string CBWF_Mgr::WellFilePath(const std::string& workspace, const std::string& group,
                                   const std::string& name)
{
    const std::string fileName = name + kExtension;
    // The full file name is checked as well as the bare name, because adding the extension makes a
    // new name that must pass by itself. The workspace is not checked and has to come from the
    // caller in usable form.
    if (!path::IsSafeName(group) || !path::IsSafeName(name) || !path::IsSafeName(fileName))
        return {};
    return path::Join(path::Join(workspace, group), fileName);
}

int CBWF_Mgr::SetFileName(const std::string& name)
{
    m_strFileName.clear();
    if (name.empty())
        return 0;
    m_strFileName = name;
    return 1;
}

void CBWF_Mgr::Reset()
{
    m_pWellData.reset();
    m_strFileName.clear();
    m_bOpen = 0;
}

std::unique_ptr<CWellData> CBWF_Mgr::LoadWellData(const std::string& workspace, const std::string& group,
                                                  const std::string& name)
{
    const std::string filePath = WellFilePath(workspace, group, name);
    // A folder is refused here because on some platforms fopen opens one for reading and only the
    // later reads fail.
    if (filePath.empty() || files::IsFolder(filePath))
        return nullptr;
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file) {
        m_strLastFailure = FailureText(std::make_exception_ptr(CFileException::FromErrno(errno, filePath)));
        return nullptr;
    }
    // Reading the record sets the catalogue's atmospheric offset: a refused file must not
    // leave its offset behind.
    CUnitsManager::AtmosphereScope atmosphere;
    // Declared outside the try so that the handler can drop a half-read record and the result
    // survives the block.
    std::unique_ptr<CWellData> wellData;
    try {
        wellData = std::make_unique<CWellData>();
        // The archive lives only inside the try block, so it is gone on both paths before fclose
        // closes the file under it.
        CArchive ar(file, CArchive::load, kArchiveBuffer, filePath);
        wellData->Serialize(ar);
        ar.Close();
        m_strLastFailure.clear();
    } catch (...) {
        wellData.reset();
        m_strLastFailure = CurrentFailureText();
    }
    std::fclose(file);
    if (wellData) {
        // Reached only with a complete record; without Keep the scope would not let the offset
        // read from this file stand.
        atmosphere.Keep();
        // The flag is set although the record goes to the caller, so a load for another purpose
        // also marks the manager open.
        m_bOpen = 1;
    }
    return wellData;
}

int CBWF_Mgr::StoreWellData(CWellData* wellData, const std::string& workspace, const std::string& group,
                            const std::string& name)
{
    m_strLastFailure.clear();
    if (!wellData)
        return 1;
    const std::string filePath = WellFilePath(workspace, group, name);
    if (filePath.empty()) {
        m_strLastFailure = "the group or file name is not valid";
        return 0;
    }
    try {
        // The order matters: the archive is closed first, which hands its buffered bytes to the
        // file, and only then does Commit put the new file in place. An exception before Commit
        // skips the replacement.
        CAtomicFile out(filePath);
        CArchive ar(out.GetFile(), CArchive::store, kArchiveBuffer, filePath);
        wellData->Serialize(ar);
        ar.Close();
        out.Commit();
    } catch (...) {
        m_strLastFailure = CurrentFailureText();  // the file on disk is as it was
        return 0;
    }
    // Cleared only after the commit, so a record whose store failed still counts as modified.
    wellData->SetModified(0);
    return 1;
}

int CBWF_Mgr::NewWellFile(const std::string& workspace, const std::string& group, std::string name)
{
    // Reset clears m_strFileName; the by-value name keeps its text even when the caller passed the
    // manager's own.
    Reset();
    m_pWellData = std::make_unique<CWellData>();
    m_pWellData->m_strWellName = name;
    if (!StoreWellData(m_pWellData.get(), workspace, group, name)) {
        Reset();
        return 0;
    }
    SetFileName(name);
    return 1;
}

int CBWF_Mgr::NewWellFileFrom(const std::string& workspace, const std::string& group, std::string name,
                              const std::string& sourceGroup, const std::string& sourceName)
{
    Reset();
    m_pWellData = LoadWellData(workspace, sourceGroup, sourceName);
    if (!m_pWellData)
        return 0;
    // The record is renamed in memory only; the source file keeps its well name, since the store
    // below goes to the new path.
    m_pWellData->m_strWellName = name;
    if (!StoreWellData(m_pWellData.get(), workspace, group, name)) {
        // Also takes back the open flag that the successful load of the source has set.
        Reset();
        return 0;
    }
    SetFileName(name);
    return 1;
}

int CBWF_Mgr::OpenWellFile(const std::string& workspace, const std::string& group, std::string name)
{
    Reset();
    m_pWellData = LoadWellData(workspace, group, name);
    if (!m_pWellData)
        return 0;
    SetFileName(name);
    return 1;
}

int CBWF_Mgr::StoreCurrent(const std::string& workspace, const std::string& group)
{
    // Without a current record this gives 1 and writes nothing, as StoreWellData does for null.
    return StoreWellData(m_pWellData.get(), workspace, group, m_strFileName);
}

bool CBWF_Mgr::SaveSettings(CProfileFile& profile) const
{
    return profile.WriteProfileString(CWS_Mgr::kSection, "BWF", m_strFileName);
}

void CBWF_Mgr::LoadSettings(const CProfileFile& profile)
{
    SetFileName(profile.GetProfileString(CWS_Mgr::kSection, "BWF", ""));
}

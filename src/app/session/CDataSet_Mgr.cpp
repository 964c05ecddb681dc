/*
 * Creates, loads, names and stores numbered data-set files, holding at most one data set as the
 * open one. Loading builds a separate data set first and hands it over only when the whole file
 * was read; storing goes through a single helper that turns exceptions into a failure text. A
 * normal store uses the group passed in and the file name set earlier, so SetFileName has to come
 * before StoreDataSet. Loading may ask the operator about deleting a bad file, so LoadDataSet can
 * show message boxes.
 */
#include "app/session/CDataSet_Mgr.h"

#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "framework/units/CUnitsManager.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/FailureText.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/CStreamBuffer.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CDataSet_Mgr, CObject)

namespace {

constexpr size_t kArchiveBuffer = 4096;

// Writes the data set whole or not at all; on failure the file is as it was and the result
// says why. Any failure, running out of memory too, comes back as its text.
std::string WriteDataSet(CDataSet& dataSet, const std::string& filePath)
{
    // Close empties the archive into the temporary output before Commit replaces the real file; an
    // exception from any step skips Commit. An empty result means success, so callers test the
    // text itself.
    try {
        CAtomicFile out(filePath);
        CArchive ar(out.GetFile(), CArchive::store, kArchiveBuffer, filePath);
        dataSet.Serialize(ar);
        ar.Close();
        out.Commit();
    } catch (...) {
        return CurrentFailureText();
    }
    return {};
}

} // namespace

CDataSet_Mgr::~CDataSet_Mgr() = default;

std::string CDataSet_Mgr::DataSetPath(const std::string& workspace, const std::string& group,
                                      const std::string& fileName)
{
    if (!path::IsSafeName(group) || !path::IsSafeName(fileName))
        return {};
    return path::Join(path::Join(workspace, group), fileName);
}

std::string CDataSet_Mgr::NumberedFileName(const std::string& wellName, int number)
{
    // Number 7 of well "A" gives "A.007", 999 gives "A.999" and 1000 gives "A.1000"; the width
    // grows instead of being cut.
    return number <= 999 ? text::Format("%s.%03d", wellName.c_str(), number)
                         : text::Format("%s.%-d", wellName.c_str(), number);
}

int CDataSet_Mgr::SetFileName(const std::string& name)
{
    m_strFileName.clear();
    // An index belongs to the previous name, so a caller that has one must call SetFileIndex after
    // SetFileName.
    m_nFileIndex = -1;
    if (name.empty())
        return 0;
    m_strFileName = name;
    return 1;
}

std::string CDataSet_Mgr::GetDisplayName() const
{
    // The first dot counts, not the last: "A.001" gives "A", but "A.B.001" also gives "A".
    const size_t dot = m_strFileName.find('.');
    return dot == std::string::npos ? std::string() : m_strFileName.substr(0, dot);
}

int CDataSet_Mgr::SetGroup(const std::string& group)
{
    m_strGroup.clear();
    if (group.empty())
        return 0;
    m_strGroup = group;
    return 1;
}

CWellData* CDataSet_Mgr::GetWellData() const
{
    return m_pDataSet ? m_pDataSet->GetWellData() : nullptr;
}

int CDataSet_Mgr::BorrowWellData(CWellData* wellData)
{
    if (!m_pDataSet)
        return 0;
    m_pDataSet->BorrowWellData(wellData);
    return 1;
}

std::string CDataSet_Mgr::GetCreationTimeText() const
{
    return m_pDataSet ? m_pDataSet->FormatTime() : std::string();
}

void CDataSet_Mgr::SetCurrentTest(CTest* test)
{
    // A null test is ignored and leaves the present selection, so this cannot be used to clear it.
    if (test && m_pDataSet)
        m_pDataSet->SetCurrentTest(test);
}

void CDataSet_Mgr::Reset()
{
    m_pDataSet.reset();
    m_strFileName.clear();
    m_strGroup.clear();
    m_nFileIndex = -1;
    m_strCreatedText.clear();
}

void CDataSet_Mgr::ReleaseDataSet()
{
    // Name, group, index and created-on text stay, so the same file can be loaded again under
    // them.
    m_pDataSet.reset();
}

int CDataSet_Mgr::CreateDataSet()
{
    Reset();
    m_pDataSet = std::make_unique<CDataSet>();
    return 1;
}

void CDataSet_Mgr::OfferDelete(const char* format, const std::string& filePath, const std::string& fileName)
{
    // The format must hold exactly one %s, which takes the file name. Any answer other than Yes
    // keeps the file.
    if (AfxMessageBox(text::Format(format, fileName.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (files::IsReadOnly(filePath))
        AfxMessageBox("Can not delete file, it has a read only attribute.\n", MB_OK);
    else
        files::Delete(filePath);
}

std::unique_ptr<CDataSet> CDataSet_Mgr::LoadDataSet(const std::string& workspace, const std::string& group,
                                                    const std::string& fileName)
{
    const std::string filePath = DataSetPath(workspace, group, fileName);
    // Missing files and folders return without a message, and before the size test, so that the
    // delete offer is made only for a file that exists.
    if (filePath.empty() || !files::Exists(filePath) || files::IsFolder(filePath))
        return nullptr;
    if (files::Size(filePath) == 0) {
        OfferDelete("File %s has 0 length!\nWould you like to delete file?", filePath, fileName);
        return nullptr;
    }
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file)
        return nullptr;
    // Declared outside the try so that the buffer is still alive when fclose runs; a stream must
    // not outlive the buffer it uses.
    CStreamBuffer buffer;
    buffer.Attach(file);

    // Reading the well record sets the catalogue's atmospheric offset: a refused file must
    // not leave its offset behind.
    CUnitsManager::AtmosphereScope atmosphere;
    std::unique_ptr<CDataSet> dataSet;
    // Two outcomes are kept apart: damaged means the archive or file layer refused the content and
    // leads to a delete offer, while a failure text covers every other exception and leads only to
    // a message.
    bool damaged = false;
    std::string failure;
    try {
        dataSet = std::make_unique<CDataSet>();
        // The data set gets an empty well record of its own before Serialize runs.
        dataSet->SetWellData(std::make_unique<CWellData>());
        CArchive ar(file, CArchive::load, kArchiveBuffer, filePath);
        dataSet->Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        damaged = true;
    } catch (const CFileException&) {
        damaged = true;
    } catch (...) {
        failure = CurrentFailureText();
    }
    // Closed before any message, because on Windows a file that is still open this way cannot be
    // deleted.
    std::fclose(file);
    if (damaged || !failure.empty()) {
        dataSet.reset();  // nothing of a refused file stays in memory
        if (damaged) {
            OfferDelete("File %s is corrupted!\nWould you like to delete file?", filePath, fileName);
        } else {
            // Not the file's fault (say, out of memory): it is kept as it is.
            AfxMessageBox(text::Format("Unable to open %s: %s.", fileName.c_str(), failure.c_str()),
                          MB_OK | MB_ICONEXCLAMATION);
        }
        return nullptr;
    }
    atmosphere.Keep();
    return dataSet;
}

int CDataSet_Mgr::LoadDataSetFile(const std::string& workspace, const std::string& group,
                                  const std::string& fileName)
{
    // The old data set goes first, so two are not held in memory at once; a failed load therefore
    // leaves none open. Name and group are not set here and remain the caller's task.
    ReleaseDataSet();
    m_pDataSet = LoadDataSet(workspace, group, fileName);
    return m_pDataSet ? 1 : 0;
}

std::string CDataSet_Mgr::NextFreeFileName(const std::string& workspace, const std::string& group,
                                           const std::string& wellName) const
{
    if (!path::IsSafeName(wellName))
        return {};
    // Gaps are filled: with "A.001" and "A.003" present the result is "A.002". The name is only
    // free at the moment of the test; nothing reserves it.
    for (int n = 1; n <= kMaxFileNumber; ++n) {
        const std::string name = NumberedFileName(wellName, n);
        const std::string filePath = DataSetPath(workspace, group, name);
        // An unsafe group or file name ends the search with an empty result.
        if (filePath.empty())
            return {};
        if (!files::Exists(filePath))
            return name;
    }
    return {};
}

std::string CDataSet_Mgr::StoreNewDataSet(CDataSet* dataSet, const std::string& workspace,
                                          const std::string& group, const std::string& wellName) const
{
    if (!dataSet)
        return {};
    const std::string name = NextFreeFileName(workspace, group, wellName);
    if (name.empty())
        return {};
    // The caller takes the result as the data set's file name: a name only for a file that
    // now exists.
    m_strLastFailure = WriteDataSet(*dataSet, DataSetPath(workspace, group, name));
    // The failure text is a mutable member, which lets this const method record why a store
    // failed.
    return m_strLastFailure.empty() ? name : std::string();
}

int CDataSet_Mgr::StoreDataSet(const std::string& workspace, const std::string& group, int backup,
                               int temporary)
{
    m_strLastFailure.clear();
    if (!m_pDataSet)
        return 0;
    std::string filePath = DataSetPath(workspace, group, m_strFileName);
    if (filePath.empty()) {
        m_strLastFailure = "the group or file name is not valid";
        return 0;
    }
    // The suffix is added after the path check and before the backup, so "A.001" is written as
    // "A.001.tmp" and a backup made in the same call copies that file.
    if (temporary)
        filePath += kTempSuffix;
    // The query is tested before it is called, since calling an empty std::function throws. The
    // backup result is not used: the store goes ahead even when no copy was made.
    if (backup && m_isAcquireMode && m_isAcquireMode())
        BackupFile(filePath);
    m_strLastFailure = WriteDataSet(*m_pDataSet, filePath);
    return m_strLastFailure.empty() ? 1 : 0;
}

int CDataSet_Mgr::BackupFile(const std::string& filePath)
{
    if (files::Size(filePath) <= 0)
        return 0;  // missing or empty: the last good backup stays
    const std::string backupPath = filePath + kBackupSuffix;
    // The copy replaces the old backup by rename (a link under the backup's name included,
    // never written through); only a backup that cannot be replaced so (say, read-only) is
    // deleted first.
    if (files::Copy(filePath, backupPath, false, files::LinkAtTarget::Replace))
        return 1;
    // Between this delete and the second copy there is no backup, which is why the replacing copy
    // is tried first.
    files::Delete(backupPath);
    return files::Copy(filePath, backupPath, false, files::LinkAtTarget::Replace) ? 1 : 0;
}

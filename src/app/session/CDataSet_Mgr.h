#pragma once
// Data-set files: "<workspace><group>/<well>.NNN", each one archived data set with its well
// record, numbered from "001" to "999" and then "1000" on. The manager holds the open data
// set, names new files with the lowest free number, loads and checks files, and stores the
// open data set under its name, as a ".tmp" copy beside it, and with a "_BU" backup copy.
//
// Every name is checked with path::IsSafeName before it becomes part of a path. Every store
// replaces its file whole or not at all, and the backup is complete before the file it
// copies is replaced, so a crash leaves a readable file under the real name and the backup.
#include "platform/core/CObject.h"

#include <functional>
#include <memory>
#include <string>

class CDataSet;
class CTest;
class CWellData;

class CDataSet_Mgr : public CObject {
    DECLARE_DYNAMIC(CDataSet_Mgr)

public:
    static constexpr char kTempSuffix[] = ".tmp";
    static constexpr char kBackupSuffix[] = "_BU";
    static constexpr int kMaxFileNumber = 999999;

    CDataSet_Mgr() = default;
    ~CDataSet_Mgr() override;
    CDataSet_Mgr(const CDataSet_Mgr&) = delete;
    CDataSet_Mgr& operator=(const CDataSet_Mgr&) = delete;

    // "<workspace><group>/<fileName>"; empty when the group or the name is not a safe name.
    static std::string DataSetPath(const std::string& workspace, const std::string& group,
                                   const std::string& fileName);
    // "%s.%03d" up to 999, "%s.%-d" from 1000.
    static std::string NumberedFileName(const std::string& wellName, int number);

    CDataSet* GetDataSet() const { return m_pDataSet.get(); }

    // Clears the name and the index (-1); empty gives 0, else the name is kept and 1 returned.
    int SetFileName(const std::string& name);
    std::string GetFileName() const { return m_strFileName; }
    // The file name up to its first '.'; empty when it has none.
    std::string GetDisplayName() const;
    void SetFileIndex(int index) { m_nFileIndex = index; }
    int GetFileIndex() const { return m_nFileIndex; }
    int SetGroup(const std::string& group);
    std::string GetGroup() const { return m_strGroup; }

    // The open data set's well record; null without one.
    CWellData* GetWellData() const;
    // Lends the record to the open data set (the caller keeps owning it); 0 without a data
    // set.
    int BorrowWellData(CWellData* wellData);
    // "%m/%d/%y - %H:%M" of the open data set's creation; empty without one.
    std::string GetCreationTimeText() const;
    // The created-on text shown with the open data set: the date text of the chooser row it
    // was opened from. Reset empties it.
    void SetCreatedText(const std::string& text) { m_strCreatedText = text; }
    const std::string& GetCreatedText() const { return m_strCreatedText; }
    void SetCurrentTest(CTest* test);

    // Deletes the data set and clears name, group and index. Close does the same.
    void Reset();
    void Close() { Reset(); }
    // Deletes the data set only.
    void ReleaseDataSet();
    // A new empty data set becomes the open one, after Reset.
    int CreateDataSet();

    // Reads a data-set file into a new data set for the caller; null when the file is missing
    // or unreadable. An empty or damaged file is named in a message that offers to delete it
    // (a read-only file is kept, with a message saying so); nothing of it is kept in memory.
    [[nodiscard]] std::unique_ptr<CDataSet> LoadDataSet(const std::string& workspace, const std::string& group,
                                          const std::string& fileName);
    // ReleaseDataSet, then LoadDataSet; the result becomes the open data set. 0 when none.
    [[nodiscard]] int LoadDataSetFile(const std::string& workspace, const std::string& group, const std::string& fileName);

    // The lowest numbered name of the well that no file or folder of the group takes; empty
    // when all are taken or the names are not safe.
    std::string NextFreeFileName(const std::string& workspace, const std::string& group,
                                 const std::string& wellName) const;
    // Writes the data set as the next free file of the well and returns its name; empty when
    // nothing was written.
    [[nodiscard]] std::string StoreNewDataSet(CDataSet* dataSet, const std::string& workspace, const std::string& group,
                                const std::string& wellName) const;
    // Writes the open data set under its name, or as the ".tmp" copy beside it; with backup in
    // acquire mode a "_BU" copy of the previous file is made first. 1 when written, 0 when
    // there is nothing to write or the file could not be written (it is then as it was, and
    // GetLastFailure says why). Any failure, running out of memory too, is returned, never
    // raised.
    [[nodiscard]] int StoreDataSet(const std::string& workspace, const std::string& group, int backup, int temporary);
    // Why the last store failed ("the disk is full", ...); empty after a store that wrote, or
    // that had nothing to write.
    const std::string& GetLastFailure() const { return m_strLastFailure; }
    // Copies a non-empty file to its name with "_BU" appended; 1 when the copy was made.
    static int BackupFile(const std::string& filePath);

    // Tells the manager whether the program is in acquire mode (the session's mode manager);
    // without it backups are never made.
    void SetAcquireModeQuery(std::function<bool()> isAcquireMode) { m_isAcquireMode = std::move(isAcquireMode); }

private:
    // Asks whether to delete the file named in the message, and does so on Yes unless read-only.
    static void OfferDelete(const char* format, const std::string& filePath, const std::string& fileName);

    std::unique_ptr<CDataSet> m_pDataSet;
    std::string m_strFileName;
    std::string m_strGroup;
    int m_nFileIndex = -1;
    mutable std::string m_strLastFailure;
    std::string m_strCreatedText;
    std::function<bool()> m_isAcquireMode;
};

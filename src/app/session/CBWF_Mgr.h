#pragma once
// Base well files: "<workspace><group>/<well>.bwf", each one archived well record. The
// manager holds the current file's record and name; the session owns it and drives it.
//
// Every name is checked with path::IsSafeName before it becomes part of a path; a name that
// is not safe is treated as a file that cannot be opened or created. Saves replace the file
// whole or not at all.
#include <memory>
#include <string>

class CProfileFile;
class CWellData;

class CBWF_Mgr {
public:
    static constexpr char kExtension[] = ".bwf";

    CBWF_Mgr() = default;
    virtual ~CBWF_Mgr();
    CBWF_Mgr(const CBWF_Mgr&) = delete;
    CBWF_Mgr& operator=(const CBWF_Mgr&) = delete;

    // "<workspace><group>/<name>.bwf"; empty when the group or the name is not a safe name.
    static std::string WellFilePath(const std::string& workspace, const std::string& group,
                                    const std::string& name);

    // Empty clears the name and gives 0; else the name is kept and 1 returned.
    int SetFileName(const std::string& name);
    std::string GetFileName() const { return m_strFileName; }
    CWellData* GetWellData() const { return m_pWellData.get(); }
    int HasWellData() const { return m_pWellData != nullptr; }
    int IsOpen() const { return m_bOpen; }

    // Deletes the current record, clears the name and the open flag.
    void Reset();

    // Reads the base well file into a new record for the caller, and sets the open flag. Null
    // when the file cannot be opened or is damaged (the old file stays as it is); the caller
    // tells the operator.
    [[nodiscard]] std::unique_ptr<CWellData> LoadWellData(const std::string& workspace, const std::string& group,
                                            const std::string& name);
    // Writes the record as that base well file, whole or not at all, and clears the record's
    // modified flag. 1 when written or when the record is null, 0 when it could not be written
    // (an existing file then stays as it was, and GetLastFailure says why). Any failure,
    // running out of memory too, is returned, never raised.
    [[nodiscard]] int StoreWellData(CWellData* wellData, const std::string& workspace, const std::string& group,
                      const std::string& name);

    // A record with default contents named after the file, stored under the name, becomes
    // current with that name; the open flag stays cleared until the file is opened. 0 (and
    // the manager empty) when the file could not be written.
    int NewWellFile(const std::string& workspace, const std::string& group, std::string name);
    // The source well's file, renamed to the new well, stored under the new name in the group,
    // becomes current (open). 0 (and the manager empty) when the source cannot be loaded or the
    // new file could not be written.
    int NewWellFileFrom(const std::string& workspace, const std::string& group, std::string name,
                        const std::string& sourceGroup, const std::string& sourceName);
    // Loads the file and makes it current with its name; 0 (the manager empty) when it cannot.
    // The name is taken by value: the session passes this manager's own name.
    [[nodiscard]] int OpenWellFile(const std::string& workspace, const std::string& group, std::string name);
    // Stores the current record under the current name.
    [[nodiscard]] int StoreCurrent(const std::string& workspace, const std::string& group);
    // Why the last store or load failed; empty after one that succeeded.
    const std::string& GetLastFailure() const { return m_strLastFailure; }

    // "FIOMGR"/"BWF": the current name. Loading sets the name only and opens nothing.
    [[nodiscard]] bool SaveSettings(CProfileFile& profile) const;  // false when not written
    void LoadSettings(const CProfileFile& profile);

private:
    std::unique_ptr<CWellData> m_pWellData;
    std::string m_strFileName;
    int m_bOpen = 0;
    std::string m_strLastFailure;
};

#pragma once
// The counterweight library: per crank maker its cranks, the master weights on each crank
// and the auxiliary weights on each master weight, kept in "ovc_cw.lib" and rebuilt from the
// maker's three comma-separated tables. The counterweight dialog makes one while it is open.
//
// Loading reads the whole file before anything changes: a damaged file is refused and the
// library in memory stays. Saving replaces the file only when the new one is complete.
#include "library/CCWEntry.h"
#include "platform/core/collections/COwnedArray.h"

#include <string>

class CCWDB {
public:
    static constexpr const char* kFileName = "ovc_cw.lib";

    CCWDB() = default;
    virtual ~CCWDB() = default;
    CCWDB(const CCWDB&) = delete;
    CCWDB& operator=(const CCWDB&) = delete;

    enum class LoadResult { ok, missing, damaged };
    // Replaces the library with the file's; missing leaves it empty; damaged keeps it as it
    // was and, unless quiet, tells the user.
    [[nodiscard]] LoadResult Load(const std::string& path, bool quiet = false);
    // Writes the library; false (the old file kept, a message unless quiet) on failure.
    [[nodiscard]] bool Save(const std::string& path, bool quiet = false) const;
    // Rebuilds the library from "CRNK.csv", "CRNK_WGHT.csv" and "CRNK_WGHT_WAUX.csv" in the
    // folder (a text ending with the separator), logging its progress and problems.
    void ImportCsv(const std::string& folder);
    void Clear();

    CCWEntry* AddManufacturer(const std::string& name);
    CCWEntry* FindManufacturer(const std::string& name) const;
    bool GetManufacturerNames(CStringArray& names) const;
    int GetManufacturerCount() const { return m_manufacturers.GetSize(); }
    CCWEntry* GetManufacturerAt(int i) const { return m_manufacturers.GetAt(i); }
    CCrankEntry* FindCrank(const std::string& mfg, const std::string& crank) const;
    CMasterEntry* FindMaster(const std::string& mfg, const std::string& crank, const std::string& master) const;
    CAuxEntry* FindAux(const std::string& mfg, const std::string& crank, const std::string& master,
                       const std::string& aux) const;
    double GetTotalWeight(const std::string& mfg, const std::string& crank, const std::string& master,
                          const std::string& aux1, const std::string& aux2) const;

    const std::string& GetImportLog() const { return m_strImportLog; }

private:
    void ImportTable(const std::string& folder, int table);

    COwnedArray<CCWEntry> m_manufacturers;
    std::string m_strImportLog;
    std::string m_strLine;  // one log line being formatted
};

#pragma once
// The kept acoustic trace of one shot entry: the shot file's name, the data set read from it
// or made for it (owned), the attached acoustic test and where that test lives (its own shot
// file, or a test of the open data set in entries of older files). Both shot entries keep
// their trace through one of these; they differ only in the letter of their file names.
//
// A shot file is written whole through CAtomicFile: a failed write leaves the old file, the
// name and the data set as they were. A damaged shot file is logged and counts as missing.
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDataSet;
class CShotFileSite;
class CTest;

class CShotFile {
public:
    static constexpr int kLastNumber = 999999;

    explicit CShotFile(char letter);
    ~CShotFile();
    CShotFile(const CShotFile&) = delete;
    CShotFile& operator=(const CShotFile&) = delete;

    // The stored fields, copied (no data set, no test).
    void CopyStoredFrom(const CShotFile& other);

    const std::string& GetFileName() const { return m_strFileName; }
    // With strip, keeps what follows the last backslash (older files stored whole paths).
    // A name that is not a plain file name of the group folder ("../", a path, a control
    // character) is kept as it was stored but refused: it has no path, so nothing reads or
    // writes through it and the trace counts as missing.
    void SetFileName(const std::string& name, bool strip = true);
    bool IsNameRefused() const { return m_bRefused; }
    // The read side of an entry's stored name: sets it and, when it is refused, logs the
    // data-set file that holds it. False when refused.
    bool SetStoredName(const std::string& name, bool strip, const std::string& dataSetFile);
    int m_bOwnFile = 1;
    int m_nTestIndex = 0;

    // The site's folder followed by the name; empty without a name, with a refused one, and
    // with a name that is not one of this data set's own files (IsOwnFile).
    std::string GetPath(const CShotFileSite& site) const;
    // The path is not empty, the file system has it, and it did not prove damaged.
    bool Exists(const CShotFileSite& site) const;
    // The first free "<data-set file><letter>%03d" (then %d) from first; empty when all taken.
    std::string MakeName(const CShotFileSite& site, int first) const;
    // The name is one MakeName gives for the site's data-set file and the letter.
    static bool IsSeriesName(const CShotFileSite& site, char letter, const std::string& name);
    // Whether a stored name may be read and written as this data set's shot file: a series
    // name that is no link, folder or other non-file in the group folder (a missing one is
    // written anew); or, for files written before the series' names, an existing plain file
    // that is no file of another data set: not a data-set file (nor its "_BU" or ".tmp" copy),
    // not a shot file named after another data-set file (whether the group still holds that
    // data set or not), not a base well file
    // (".bwf") and not a hidden file of the program's own.
    static bool IsOwnFile(const CShotFileSite& site, char letter, const std::string& name);
    // Removes the files of the site's folder with a series name that is not in named: shot
    // files written for a shot whose data set was never saved (the program was stopped in
    // between). Each is logged; the names removed are returned.
    static std::vector<std::string> RemoveOrphans(const CShotFileSite& site, char letter,
                                                  const std::set<std::string>& named);

    // A new data set bound to the site's well record (not owned) with this build's stamp.
    void CreateDataSet(const CShotFileSite& site);
    CDataSet* GetDataSet() const { return m_pDataSet.get(); }
    void FreeDataSet();

    // True when written. Takes a free name first when there is none; with title the data set
    // is described "Shot No. <listIndex>".
    [[nodiscard]] bool Save(const CShotFileSite& site, bool withTitle, int listIndex);
    // True when the data set is present or was read. A damaged file is logged, remembered
    // (Exists then says no) and gives false.
    [[nodiscard]] bool Load(const CShotFileSite& site);
    // The data set of the file, bound to wellData (not owned); null when the file cannot be
    // opened. Raises CArchiveException for a damaged file.
    static std::unique_ptr<CDataSet> Read(const std::string& path, class CWellData* wellData);

    // The steps both entries take with their trace. ownerTest is the analysis's test: entries
    // of older files keep their trace as a test of its data set (own-file flag 0).
    // The attached trace: the shot file's acoustic test, read when needed, or the open data
    // set's test; null when neither can be had. A kept trace without a file name is not kept.
    CTest* LoadTrace(const CShotFileSite& site, const CTest* ownerTest, int& keepsTrace);
    // The data set is present or was read; a kept trace without a file name is not kept.
    [[nodiscard]] bool LoadData(const CShotFileSite& site, int& keepsTrace);
    // A newly acquired trace goes into a new data set of the shot file.
    void AttachTrace(const CShotFileSite& site, CTest* trace);
    // 1 when the shot file was written; traces of older files are handed to the open data set
    // (which the session saves) and give 0.
    [[nodiscard]] int StoreTrace(const CShotFileSite& site, const CTest* ownerTest, CTest* trace, int keepsTrace,
                                 bool withTitle, int listIndex);
    void ReleaseTrace();

    // The acoustic test of the data set ("ACCOUSTIC", "SINGLESHOT"), or null.
    CTest* FindAcousticTest() const;
    bool IsDamaged() const { return m_bDamaged; }

private:
    char m_letter;
    std::string m_strFileName;
    std::unique_ptr<CDataSet> m_pDataSet;
    bool m_bDamaged = false;
    bool m_bRefused = false;
    bool m_bForeignLogged = false;  // a name not of this data set was logged on a read or write
    // Logs, once, that the stored name is not this data set's file.
    void LogForeign(const CShotFileSite& site);
};

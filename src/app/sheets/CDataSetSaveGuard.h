#pragma once
// What an analysis sheet does with the open data set when it goes: it remembers the data set's
// bytes when it opens and writes the file only when they differ at the end (an edit, or what
// the analysis itself wrote), asks before rewriting a file that a later build of the program
// saved, and tells the operator when the save did not happen.
#include <cstdint>
#include <string>
#include <vector>

class CDataSet;
class CSession_Mgr;

class CDataSetSaveGuard {
public:
    enum class Outcome { NotOurs, Unchanged, Declined, Saved, Failed };

    static constexpr const char* kLaterBuildQuestion =
        "NOTE:\n\nThis data set was saved by a later version of the program (%s).\nSaving it here may drop what "
        "this version cannot read.\n\nSave the changes anyway?";
    static constexpr const char* kSaveFailed =
        "ERROR:\n\nThe data set could not be saved.\nThe changes made during this analysis are not in its file.";

    CDataSetSaveGuard() = default;
    explicit CDataSetSaveGuard(CDataSet* dataSet) { Watch(dataSet); }

    // Remembers the data set as its file would hold it now.
    void Watch(CDataSet* dataSet);
    CDataSet* GetDataSet() const { return m_pDataSet; }
    bool HasChanged() const;
    // Saves through the session when the data set is still the session's and changed; a failed
    // save is reported in a message box.
    [[nodiscard]] Outcome SaveIfChanged(CSession_Mgr* session) const;

    // The data set as its file would hold it.
    static std::vector<uint8_t> Snapshot(CDataSet* dataSet);

private:
    CDataSet* m_pDataSet = nullptr;
    std::vector<uint8_t> m_opened;
};

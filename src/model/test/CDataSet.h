#pragma once
// What one data-set file holds: a header (creation time, name, content signature,
// description, the builds that created and last saved it), the well record as it was when
// the tests were taken, and the tests. The data set owns its tests, and its well record when
// it was handed over by SetWellData (a loaded data set owns the record read from its file);
// a record lent by BorrowWellData stays its owner's.
//
// The file is this record from its first byte: the header, the well record's stream, then
// the tests as an object array of tagged CTest objects; nothing follows.
#include "platform/core/collections/CObArray.h"
#include "platform/core/collections/COwnedArray.h"
#include "platform/core/CObject.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"

#include <cstdint>
#include <memory>
#include <string>

class CTest;
class CWellData;

class CDataSet : public CObject {
    DECLARE_SERIAL(CDataSet)

public:
    static constexpr uint32_t kVersion = 4;
    static constexpr char kEmptySignature[] = "---------";

    CDataSet();  // created now, by no known build
    ~CDataSet() override;  // deletes the tests, then the well record when owned
    CDataSet(const CDataSet&) = delete;
    CDataSet& operator=(const CDataSet&) = delete;

    // The record it held before is released first (deleted when it was owned).
    // SetWellData hands the record over to the data set; BorrowWellData lends it.
    void SetWellData(std::unique_ptr<CWellData> wellData);
    void BorrowWellData(CWellData* wellData);
    // Hands the owned record back to the caller; the data set goes on using it as a borrowed
    // one. Null (and nothing changed) when the record is not owned.
    [[nodiscard]] std::unique_ptr<CWellData> TakeWellData();
    void ReleaseWellData();
    CWellData* GetWellData() const { return m_pWellData; }
    int OwnsWellData() const { return m_pOwnedWellData ? 1 : 0; }

    CTime GetCreationTime() const { return m_CreationTime; }
    void SetCreationTime(CTime t) { m_CreationTime = t; }
    // The creation time by a strftime pattern; "%m/%d/%y - %H:%M" for null.
    std::string FormatTime(const char* format = nullptr) const;
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    uint32_t GetDataSetWord() const { return m_dwDataSetWord; }
    void SetDataSetWord(uint32_t word) { m_dwDataSetWord = word; }
    const std::string& GetDescription() const { return m_strDescription; }
    void SetDescription(const std::string& text) { m_strDescription = text; }
    // As last built or loaded; see BuildSignature.
    const std::string& GetSignature() const { return m_strSignature; }

    // The build that last saved the file (as loaded; storing writes this program's build).
    const COleDateTime& GetSavingBuild() const { return m_SavingBuild; }
    // The build stamp of the program that wrote the file: the saving build.
    const COleDateTime& GetBuildStamp() const { return m_SavingBuild; }
    const COleDateTime& GetCreatorBuild() const { return m_CreatorBuild; }
    void SetCreatorBuild(const COleDateTime& stamp) { m_CreatorBuild = stamp; }
    // The creator build becomes this program's build.
    void StampCreatorBuild();
    // "Build: Dec 21 2026 -- 17:22:09", or " " when the creator build is null or invalid.
    std::string GetCreatorBuildText() const;

    int GetTestCount() const { return m_Tests.GetSize(); }
    CTest* GetTest(int index) const;  // null outside the list
    int FindTestIndex(const CTest* test) const;  // -1 when absent
    // Appends a test (the data set owns it from then on) and links it; a test already in
    // the list is not added again. Returns its index.
    int AddTest(CTest* test);
    CTest* AddNewTest(const std::string& type, const std::string& subType);
    // 1 when the test was in the list and is deleted; 0 otherwise.
    int DeleteTest(CTest* test);
    // Takes the test out of the list without deleting it; the caller owns it again.
    void RemoveTest(CTest* test);
    void DeleteAllTests();

    // The first current test of the keys, else the last test of the keys, else null.
    CTest* FindTest(const std::string& type, const std::string& subType) const;
    // Makes the test the only current one of its keys; null does nothing.
    void SetCurrentTest(CTest* test);
    // Clears the current flag of every test that has a set and matches: both keys empty
    // match every such test, an empty sub-type matches the type, else both keys must match.
    void ClearCurrentFlags(const std::string& type, const std::string& subType);
    // Appends every test of exactly these keys to the caller's array (not owned there).
    void CollectTests(const std::string& type, const std::string& subType, CObArray& out) const;

    // Drops null entries and lets every test drop its null sets.
    void PurgeTests();
    // Points every test at this data set.
    void LinkTests();
    // One character per kind of test held, '-' for kinds absent; stored and returned.
    const std::string& BuildSignature();

    // The header, then the children. A well record is made (owned) when none is attached.
    void Serialize(CArchive& ar) override;
    // Version 4. An older header leaves what it lacks at its defaults; a version outside
    // 1 to 4 raises CArchiveException(badSchema).
    virtual void SerializeHeader(CArchive& ar);
    // The well record, the test array, then purge, link and the signature. Loading replaces
    // the tests; a null entry is dropped, any other entry than a CTest raises badClass.
    virtual void SerializeChildren(CArchive& ar);

private:
    CWellData* m_pWellData = nullptr;              // the record in use
    std::unique_ptr<CWellData> m_pOwnedWellData;   // the same record when owned
    CTime m_CreationTime;
    std::string m_strName;
    uint32_t m_dwDataSetWord = 0;
    std::string m_strSignature;
    std::string m_strDescription;
    COleDateTime m_SavingBuild;   // zero, valid
    COleDateTime m_CreatorBuild;  // invalid until stamped
    COwnedArray<CTest> m_Tests;
};

/*
 * Keeps a list of owned tests together with one well data record, and reads and writes them as a
 * unit. Adding, deleting or removing a test rebuilds a short signature string that shows by letter
 * position which kinds of test are present. Lookup by type and subtype prefers the test flagged
 * current. The well record may be owned or borrowed: m_pWellData is the pointer in use, while
 * m_pOwnedWellData is set only when the data set must free it. Loading replaces the tests, then
 * purges, links and signs them in that order.
 */
#include "model/test/CDataSet.h"

#include "model/test/CAcqSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "platform/sys/CProgramClock.h"

IMPLEMENT_SERIAL(CDataSet, CObject, 1)

namespace {

bool Matches(const CTest* test, const std::string& type, const std::string& subType)
{
    return test->GetType() == type && test->GetSubType() == subType;
}

} // namespace

CDataSet::CDataSet() : m_CreationTime(CProgramClock::NowTime())
{
    // Marks the build as unknown until StampCreatorBuild or a load sets it; GetCreatorBuildText
    // returns a single blank meanwhile.
    m_CreatorBuild.SetStatus(COleDateTime::invalid);
}

CDataSet::~CDataSet()
{
    DeleteAllTests();
    ReleaseWellData();
}

void CDataSet::SetWellData(std::unique_ptr<CWellData> wellData)
{
    ReleaseWellData();
    // Taken before the move, after which wellData.get() would be null.
    m_pWellData = wellData.get();
    m_pOwnedWellData = std::move(wellData);
}

void CDataSet::BorrowWellData(CWellData* wellData)
{
    if (wellData && wellData == m_pOwnedWellData.get())
        return;  // its own record stays owned (TakeWellData hands it over)
    ReleaseWellData();
    m_pWellData = wellData;
}

std::unique_ptr<CWellData> CDataSet::TakeWellData()
{
    // Only ownership leaves: m_pWellData still points at the record, which is now borrowed, so the
    // caller must keep it alive while the data set uses it. A record that was borrowed already
    // gives null.
    return std::move(m_pOwnedWellData);
}

void CDataSet::ReleaseWellData()
{
    m_pOwnedWellData.reset();
    m_pWellData = nullptr;
}

std::string CDataSet::FormatTime(const char* format) const
{
    return m_CreationTime.Format(format ? format : "%m/%d/%y - %H:%M");
}

void CDataSet::StampCreatorBuild()
{
    m_CreatorBuild = GetBuildDateTime();
}

std::string CDataSet::GetCreatorBuildText() const
{
    if (m_CreatorBuild.GetStatus() != COleDateTime::valid)
        return " ";
    return m_CreatorBuild.Format("Build: %b %d %Y -- %X");
}

CTest* CDataSet::GetTest(int index) const
{
    return m_Tests.GetAt(index);
}

int CDataSet::FindTestIndex(const CTest* test) const
{
    return m_Tests.Find(test);
}

int CDataSet::AddTest(CTest* test)
{
    // The list owns its entries, so the same test must not be in it twice or it would be deleted
    // twice. A test already present just gives its index.
    const int present = FindTestIndex(test);
    if (present >= 0)
        return present;
    m_Tests.Add(test);
    const int index = m_Tests.GetUpperBound();
    if (test)
        test->SetDataSet(this);
    BuildSignature();
    return index;
}

CTest* CDataSet::AddNewTest(const std::string& type, const std::string& subType)
{
    auto* test = new CTest(type, subType);
    AddTest(test);
    return test;
}

int CDataSet::DeleteTest(CTest* test)
{
    const int index = FindTestIndex(test);
    // A null argument can match an empty slot in the list, but is refused here; PurgeTests is what
    // removes such slots.
    if (index < 0 || !test)
        return 0;
    m_Tests.DeleteAt(index);
    BuildSignature();
    return 1;
}

void CDataSet::RemoveTest(CTest* test)
{
    const int index = FindTestIndex(test);
    if (index >= 0) {
        // Handed back to the caller, who owns it again.
        (void)m_Tests.TakeAt(index).release();
        // The test may outlive this data set: it must not keep pointing at it.
        if (test && test->GetDataSet() == this)
            test->SetDataSet(nullptr);
    }
    BuildSignature();
}

void CDataSet::DeleteAllTests()
{
    m_Tests.DeleteAll();
}

// Two passes: the first test of this kind flagged current wins, otherwise the one added last. With
// three matching tests at 0, 1 and 2, a flag on 1 returns 1; with no flag the result is 2.
CTest* CDataSet::FindTest(const std::string& type, const std::string& subType) const
{
    for (CObject* object : m_Tests) {
        auto* test = static_cast<CTest*>(object);
        if (test && Matches(test, type, subType) && test->IsCurrent())
            return test;
    }
    for (int i = m_Tests.GetUpperBound(); i >= 0; --i) {
        auto* test = GetTest(i);
        if (test && Matches(test, type, subType))
            return test;
    }
    return nullptr;
}

void CDataSet::SetCurrentTest(CTest* test)
{
    if (!test)
        return;
    // Clearing comes first because it also covers the test itself; the other way round it could
    // wipe the flag just set.
    ClearCurrentFlags(test->GetType(), test->GetSubType());
    test->SetCurrent(1);
}

void CDataSet::ClearCurrentFlags(const std::string& type, const std::string& subType)
{
    for (CObject* object : m_Tests) {
        auto* test = static_cast<CTest*>(object);
        if (!test || test->GetAcqSetCount() == 0)
            continue;
        // Both strings empty match every test, an empty subtype matches the whole type, and
        // otherwise both must be equal. Tests without acquisition sets were skipped above and keep
        // their flag.
        const bool match = (type.empty() && subType.empty()) ||
                           (subType.empty() && test->GetType() == type) || Matches(test, type, subType);
        if (match)
            test->SetCurrent(0);
    }
}

void CDataSet::CollectTests(const std::string& type, const std::string& subType, CObArray& out) const
{
    for (CObject* object : m_Tests) {
        auto* test = static_cast<CTest*>(object);
        // Matches are added in list order whether current or not; the data set keeps owning them.
        if (test && Matches(test, type, subType))
            out.Add(test);
    }
}

void CDataSet::PurgeTests()
{
    // Runs backwards so that a deletion shifts only entries already visited: removing slot 2 of 5
    // moves 3 and 4 down, and the loop goes on with 1.
    for (int i = m_Tests.GetUpperBound(); i >= 0; --i) {
        CTest* test = GetTest(i);
        if (!test)
            m_Tests.DeleteAt(i);
        else
            test->PurgeAcqSets();
    }
}

void CDataSet::LinkTests()
{
    // Tests read from an archive have not gone through AddTest, so their back pointer is set here.
    for (CObject* test : m_Tests) {
        if (test)
            static_cast<CTest*>(test)->SetDataSet(this);
    }
}

const std::string& CDataSet::BuildSignature()
{
    // Each kind of test writes its letter at a fixed position, so kEmptySignature needs at least
    // nine characters. An ACCOUSTIC test and a DYNAMOMETER test of subtype VALVE put 'A' at 0 and
    // 'V' at 4, leaving the rest as it was. Position 6 has two sources, and the later test in the
    // list decides between 'p' and 'P'.
    std::string signature = kEmptySignature;
    for (CObject* object : m_Tests) {
        const auto* test = static_cast<const CTest*>(object);
        if (!test)
            continue;
        const std::string& type = test->GetType();
        const std::string& subType = test->GetSubType();
        if (type == "ACCOUSTIC") {
            signature[0] = 'A';
        } else if (type == "DRAV") {
            signature[1] = 'T';
        } else if (type == "LIQLEVTRACK") {
            signature[2] = 'L';
        } else if (type == "DYNAMOMETER") {
            if (subType == "DYNA") {
                signature[3] = 'D';
                const CAcqSet* dyna = test->FindAcqSet("DYNA");
                if (dyna && dyna->FindChannel("POWER") && dyna->FindChannel("CURRENT"))
                    signature[6] = 'p';
            } else if (subType == "VALVE") {
                signature[4] = 'V';
            } else if (subType == "CBE") {
                signature[5] = 'C';
            }
        } else if (type == "POWER") {
            signature[6] = 'P';
        } else if (type == "GEN_DATA_ACQ") {
            signature[7] = 'G';
        } else if (type == "PLUNGER_LIFT") {
            signature[8] = 'U';
        }
    }
    m_strSignature = signature;
    return m_strSignature;
}

void CDataSet::Serialize(CArchive& ar)
{
    SerializeHeader(ar);
    SerializeChildren(ar);
}

void CDataSet::SerializeHeader(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_strSignature.empty())
            BuildSignature();
        // The build written before m_CreatorBuild is that of the running program; a load puts it
        // in m_SavingBuild.
        ar << kVersion << m_CreationTime << m_strName << m_dwDataSetWord << m_strSignature << m_strDescription
           << GetBuildDateTime() << m_CreatorBuild;
        return;
    }

    uint32_t version = 0;
    ar >> version;
    // A version this program does not know has fields it cannot place.
    if (version < 1 || version > kVersion)
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    ar >> m_CreationTime >> m_strName >> m_dwDataSetWord >> m_strSignature;
    // Each later version appended fields, so the number tells where to stop. A version 2 file has
    // a description but neither build time, and those members keep the values they had.
    if (version > 1)
        ar >> m_strDescription;
    if (version > 2)
        ar >> m_SavingBuild;
    if (version > 3)
        ar >> m_CreatorBuild;
}

void CDataSet::SerializeChildren(CArchive& ar)
{
    // The record is always part of the layout, so one is created when none is set. A load fills
    // whichever record is in use, a borrowed one included.
    if (!m_pWellData)
        SetWellData(std::make_unique<CWellData>());
    m_pWellData->Serialize(ar);
    if (ar.IsLoading()) {
        // Whatever is read stays in the list, so the data set frees it if the file is damaged.
        DeleteAllTests();
    }
    m_Tests.Serialize(ar);
    PurgeTests();
    LinkTests();
    // Last, because purging can change which acquisition sets a test has, and the signature looks
    // into them. On loading it replaces the one read with the header.
    BuildSignature();
}

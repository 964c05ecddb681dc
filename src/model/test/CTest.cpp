/*
 * Holds one measurement together: its keys and time stamps, the acquisition sets it owns and the
 * holder through which its analysis is reached. Both constructors go through Reset, which ties the
 * holder to this test. Channel lookups find the set by name first and then ask that set. Well data
 * comes through the data set once one is linked, otherwise from the pointer set directly. Saving
 * and loading share one field order, with the sets and the analysis holder after the plain fields.
 */
#include "model/test/CTest.h"

#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/CProgramClock.h"

IMPLEMENT_SERIAL(CTest, CObject, 1)

CTest::CTest()
{
    Reset();
}

CTest::CTest(const std::string& type, const std::string& subType)
{
    Reset();
    m_strType = type;
    m_strSubType = subType;
}

CTest::~CTest()
{
    DeleteAllAcqSets();
}

void CTest::Reset()
{
    m_TestTime = CProgramClock::NowTime();
    // Copied rather than read from the clock again, so both stamps start out equal.
    m_SecondTime = m_TestTime;
    m_nKind = kDefaultKind;
    m_dwTestWord = 0;
    m_strType.clear();
    m_strSubType.clear();
    m_strDescription.clear();
    m_pWellData = nullptr;
    m_pDataSet = nullptr;
    m_Analysis.SetTest(this);
}

std::unique_ptr<CTest> CTest::Clone() const
{
    auto copy = std::make_unique<CTest>(m_strType, m_strSubType);
    copy->m_TestTime = m_TestTime;
    copy->m_SecondTime = m_SecondTime;
    copy->m_dwTestWord = m_dwTestWord;
    copy->m_strDescription = m_strDescription;
    copy->m_nKind = m_nKind;
    // Null entries are skipped, so later sets move down in the copy: from A, null, B the copy
    // holds B at index 1, not 2.
    for (CObject* object : m_AcqSets) {
        if (object)
            copy->m_AcqSets.Add(static_cast<CAcqSet*>(object)->Clone());
    }
    return copy;
}

std::string CTest::FormatTime(const char* format) const
{
    return m_TestTime.Format(format ? format : "%m/%d/%y");
}

void CTest::SetCurrent(int flag)
{
    if (CTestAnalysis* analysis = GetCurrentAnalysis())
        analysis->SetCurrent(flag);
}

int CTest::IsCurrent() const
{
    const CTestAnalysis* analysis = GetCurrentAnalysis();
    return analysis ? analysis->IsCurrent() : 0;
}

void CTest::SetDataSet(CDataSet* dataSet)
{
    m_pDataSet = dataSet;
    // With the direct pointer dropped there is one source of well data. After SetDataSet(nullptr)
    // GetWellData returns null until a new link is set.
    m_pWellData = nullptr;
}

void CTest::SetAcqTime()
{
    m_TestTime = CProgramClock::NowTime();
}

CWellData* CTest::GetWellData() const
{
    return m_pDataSet ? m_pDataSet->GetWellData() : m_pWellData;
}

int CTest::AddAcqSet(CAcqSet* set)
{
    m_AcqSets.Add(set);
    return m_AcqSets.GetUpperBound();
}

CAcqSet* CTest::AddNewAcqSet(const char* name)
{
    return m_AcqSets.Add(std::make_unique<CAcqSet>(name));
}

void CTest::DeleteAcqSet(CAcqSet* set)
{
    const int index = m_AcqSets.Find(set);
    if (index >= 0)
        m_AcqSets.DeleteAt(index);
}

void CTest::DeleteAcqSetByName(const std::string& name)
{
    DeleteAcqSet(FindAcqSet(name));
}

void CTest::DeleteAllAcqSets()
{
    m_AcqSets.DeleteAll();
}

CAcqSet* CTest::FindAcqSet(const std::string& name) const
{
    for (CObject* object : m_AcqSets) {
        auto* set = static_cast<CAcqSet*>(object);
        if (set && set->GetName() == name)
            return set;
    }
    return nullptr;
}

CAcqSet* CTest::GetAcqSet(int index) const
{
    return m_AcqSets.GetAt(index);
}

CChannel* CTest::FindChannel(const std::string& setName, const std::string& channelName) const
{
    const CAcqSet* set = FindAcqSet(setName);
    return set ? set->FindChannel(channelName) : nullptr;
}

CChannel* CTest::FindChannelById(const std::string& setName, int32_t number) const
{
    const CAcqSet* set = FindAcqSet(setName);
    return set ? set->FindChannelById(number) : nullptr;
}

void CTest::PurgeAcqSets()
{
    // Runs from the end so that a deletion moves only entries already checked; going upwards, the
    // entry after a deleted one would be skipped.
    for (int i = m_AcqSets.GetUpperBound(); i >= 0; --i) {
        if (!m_AcqSets.GetAt(i))
            m_AcqSets.DeleteAt(i);
    }
}

void CTest::Serialize(CArchive& ar)
{
    constexpr uint32_t kVersion = 4;
    if (ar.IsStoring()) {
        ar << kVersion << m_TestTime << m_strType << m_strSubType << m_dwTestWord << m_strDescription
           << m_nKind << m_strInstrument << m_SecondTime;
        m_AcqSets.Serialize(ar);
        m_Analysis.Serialize(ar);
        return;
    }

    uint32_t version = 0;
    ar >> version >> m_TestTime >> m_strType >> m_strSubType >> m_dwTestWord >> m_strDescription;
    // Later fields are read only when the record has them. A version 2 record supplies the kind,
    // while the instrument text and the second time keep the values the test had before loading.
    if (version > 1)
        ar >> m_nKind;
    if (version > 2)
        ar >> m_strInstrument;
    if (version > 3)
        ar >> m_SecondTime;
    // Whatever was read stays in the test, so the test frees it if the record is damaged.
    DeleteAllAcqSets();
    m_AcqSets.Serialize(ar);
    m_Analysis.Serialize(ar);
}

/*
 * Runs one short acquisition on behalf of a page. The calls build on each other: Open makes the
 * link, NewSet and AddChannel fill a set owned here, Start programs and starts it, and Stop ends
 * both acquisition and link. Read and Mean share a single buffer, so each Read overwrites the
 * values of the one before.
 */
#include "setup/checks/CCheckAcquisition.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/resources/StringTable.h"

namespace {
constexpr const char* kAttemptFailed = "NOTE:\n Tarnivo Connection Attempt Failed.";
} // namespace

CCheckAcquisition::~CCheckAcquisition()
{
    DropSet();
}

bool CCheckAcquisition::Open(CWnd* owner)
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->StartQZ())
        return true;
    StringTable::AddMissing({{IDS_CONNECTION_ATTEMPT_FAILED, kAttemptFailed}});
    const std::string text = StringTable::Load(IDS_CONNECTION_ATTEMPT_FAILED);
    if (owner)
        owner->MessageBox(text, {}, MB_OK);
    return false;
}

void CCheckAcquisition::DropSet()
{
    if (!m_pSet)
        return;
    // The driver keeps pointers to the programmed channels until told otherwise.
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ReleaseAcqSet(m_pSet.get());
    // Freed only after the release above; in the other order the driver would hold pointers to
    // destroyed channels.
    m_pSet.reset();
}

CAcqSet* CCheckAcquisition::NewSet(const std::string& name)
{
    DropSet();
    m_pSet = std::make_unique<CAcqSet>(name.c_str());
    return m_pSet.get();
}

CChannel* CCheckAcquisition::AddChannel(int32_t number, const std::string& name, double rate, int32_t samples)
{
    if (!m_pSet)
        return nullptr;
    CChannel* channel = m_pSet->AddChannel(number, name, rate, 0.0, 0.0, 0.0);
    if (!channel)
        return nullptr;
    channel->SetVoltsMode();
    channel->CreateSignalData(samples, CXData::kDouble, CXData::kRingMode);
    return channel;
}

bool CCheckAcquisition::Start(Callback callback, void* argument)
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return false;
    // The chain stops at the first failure, so a missing set is never programmed and ends at
    // StopQZ below.
    if (m_pSet && da->ProgramAcqInfo(m_pSet.get()) && da->StartAcq()) {
        // Registered only once the acquisition runs, so a failed start leaves no registration
        // behind.
        if (callback)
            if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
                sch->Register(callback, argument, CSCH_Mgr::kKeyNewData);
        return true;
    }
    da->StopQZ();
    return false;
}

void CCheckAcquisition::Stop(Callback callback, void* argument)
{
    // Unregistered even when the link is already closed, so the scheduler does not keep the
    // argument of a page that is going away.
    if (callback)
        if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
            sch->Unregister(callback, argument);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsConnected()) {
        da->StopAcq();
        da->StopQZ();
    }
}

int32_t CCheckAcquisition::Read(CChannel* channel, int32_t most)
{
    if (!channel || most <= 0)
        return 0;
    // Limited to the buffer's size: a request for 5000 reads at most 2000.
    const int32_t n = channel->ReadSignal(m_values.data(), most < kReadMax ? most : kReadMax);
    return n > 0 ? n : 0;
}

double CCheckAcquisition::Mean(int32_t count) const
{
    // The count must be the one the last Read returned, since a larger one averages stale values.
    // Three values 12, 13 and 14 give 39 / 3 = 13.
    if (count <= 0)
        return 0.0;
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i)
        sum += m_values[static_cast<size_t>(i)];
    return sum / count;
}

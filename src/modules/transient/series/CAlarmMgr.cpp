/*
 * Keeps a list of owned alarms and an index to the current one, which every addition moves to the
 * newest entry. Construction adds the default alarm and then selects it by name, so a new manager
 * has a valid current alarm.
 */
#include "modules/transient/series/CAlarmMgr.h"

IMPLEMENT_SERIAL(CAlarmMgr, CObject, 1)

CAlarmMgr::CAlarmMgr()
{
    AddDefaultAlarms();
    SelectAlarm(CAlarm::kLiquidDepth);
}

CAlarmMgr::~CAlarmMgr() = default;

int CAlarmMgr::AddAlarm(const std::string& name, const std::string& unitCategory, const std::string& unitKey)
{
    auto alarm = std::make_unique<CAlarm>(name);
    alarm->SetUnit(unitCategory, unitKey);
    m_Alarms.push_back(std::move(alarm));
    m_nCurrent = GetAlarmCount() - 1;
    return 1;
}

void CAlarmMgr::AddDefaultAlarms()
{
    AddAlarm(CAlarm::kLiquidDepth, "FT", "FT");
}

int CAlarmMgr::SelectAlarm(const std::string& name)
{
    int found = -1;
    for (int i = 0; i < GetAlarmCount(); ++i)
        if (m_Alarms[static_cast<size_t>(i)]->GetName() == name)
            found = m_nCurrent = i;
    return found;
}

// The range check also covers m_nCurrent at its initial -1, so GetCurrentAlarm gives null before
// the first alarm is added.
CAlarm* CAlarmMgr::GetAlarm(int i) const
{
    return i >= 0 && i < GetAlarmCount() ? m_Alarms[static_cast<size_t>(i)].get() : nullptr;
}

CAlarm* CAlarmMgr::GetCurrentAlarm() const
{
    return GetAlarm(m_nCurrent);
}

bool CAlarmMgr::IsCurrentAlarmActive() const
{
    const CAlarm* alarm = GetCurrentAlarm();
    return alarm && alarm->Evaluate() != 0;
}

bool CAlarmMgr::IsAnyAlarmTriggered() const
{
    // Reads the stored flag and does not evaluate, unlike IsCurrentAlarmActive.
    for (const auto& alarm : m_Alarms)
        if (alarm->IsTriggered())
            return true;
    return false;
}

#pragma once
// The alarms of liquid-level tracking and which one is current (evaluated and edited). Made
// with the default alarm "Liquid Depth" (bounds in feet); lives as long as its manager.
#include "modules/transient/series/CAlarm.h"

#include <memory>
#include <string>
#include <vector>

class CAlarmMgr : public CObject {
    DECLARE_SERIAL(CAlarmMgr)

public:
    CAlarmMgr();
    ~CAlarmMgr() override;

    // Appends a new alarm and makes it current; 1.
    int AddAlarm(const std::string& name, const std::string& unitCategory, const std::string& unitKey);
    void AddDefaultAlarms();
    // Makes the last alarm of that name (case-sensitive) current and gives its index; -1 (the
    // current one unchanged) when none has it.
    int SelectAlarm(const std::string& name);
    CAlarm* GetCurrentAlarm() const;
    int GetAlarmCount() const { return static_cast<int>(m_Alarms.size()); }
    CAlarm* GetAlarm(int i) const;
    bool IsCurrentAlarmActive() const;
    bool IsAnyAlarmTriggered() const;

private:
    std::vector<std::unique_ptr<CAlarm>> m_Alarms;
    int m_nCurrent = -1;
};

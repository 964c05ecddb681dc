#pragma once
// One watched quantity of a liquid-level-tracking run: a low and a high bound that split the
// values into three ranges, and for each range whether to beep, show the alarm window and
// raise the instrument's relay. The evaluation has no memory: it depends only on the value,
// the bounds and the action word at the time of the call. Not stored with a test.
#include "model/MissingValue.h"
#include "platform/core/CObject.h"

#include <cstdint>
#include <string>

class CAlarm : public CObject {
    DECLARE_SERIAL(CAlarm)

public:
    // Action word bits.
    static constexpr int32_t kLowBeep = 0x00000001;
    static constexpr int32_t kLowVisual = 0x00000002;
    static constexpr int32_t kLowRelay = 0x00000004;
    static constexpr int32_t kMidBeep = 0x00000008;
    static constexpr int32_t kMidVisual = 0x00000010;
    static constexpr int32_t kMidRelay = 0x00000020;
    static constexpr int32_t kHighBeep = 0x00000040;
    static constexpr int32_t kHighVisual = 0x00000080;
    static constexpr int32_t kHighRelay = 0x00000100;
    static constexpr int32_t kLowEnabled = 0x10000000;
    static constexpr int32_t kMidEnabled = 0x20000000;
    static constexpr int32_t kHighEnabled = 0x40000000;
    static constexpr int32_t kLowMask = 0x7;
    static constexpr int32_t kMidMask = 0x38;
    static constexpr int32_t kHighMask = 0x1C0;

    static constexpr const char* kLiquidDepth = "Liquid Depth";
    static constexpr const char* kBatteryVoltage = "Battery Voltage";

    CAlarm() = default;
    explicit CAlarm(std::string name);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetUnitKey() const { return m_strUnitKey; }
    const std::string& GetUnitCategory() const { return m_strUnitCategory; }
    void SetUnit(std::string category, std::string key);

    double GetValue() const { return m_dValue; }
    void SetValue(double value) { m_dValue = value; }
    double GetLowBound() const { return m_dLowBound; }
    void SetLowBound(double value) { m_dLowBound = value; }
    double GetHighBound() const { return m_dHighBound; }
    void SetHighBound(double value) { m_dHighBound = value; }
    int32_t GetActionFlags() const { return m_nActions; }
    void SetActionFlags(int32_t flags) { m_nActions = flags; }
    int IsTriggered() const { return m_bTriggered; }
    void SetTriggered(int flag) { m_bTriggered = flag; }

    bool HasLowBeep() const { return Has(kLowBeep); }
    bool HasLowVisual() const { return Has(kLowVisual); }
    bool HasLowRelay() const { return Has(kLowRelay); }
    bool HasMidBeep() const { return Has(kMidBeep); }
    bool HasMidVisual() const { return Has(kMidVisual); }
    bool HasMidRelay() const { return Has(kMidRelay); }
    bool HasHighBeep() const { return Has(kHighBeep); }
    bool HasHighVisual() const { return Has(kHighVisual); }
    bool HasHighRelay() const { return Has(kHighRelay); }
    bool IsLowEnabled() const { return Has(kLowEnabled); }
    bool IsMidEnabled() const { return Has(kMidEnabled); }
    bool IsHighEnabled() const { return Has(kHighEnabled); }

    // The action bits that apply to the current value.
    [[nodiscard]] int32_t Evaluate() const;
    bool WantsBeep() const { return (Evaluate() & (kLowBeep | kMidBeep | kHighBeep)) != 0; }
    bool WantsVisual() const { return (Evaluate() & (kLowVisual | kMidVisual | kHighVisual)) != 0; }
    bool WantsRelay() const { return (Evaluate() & (kLowRelay | kMidRelay | kHighRelay)) != 0; }
    bool IsLowActive() const { return (Evaluate() & kLowMask) != 0; }
    bool IsMidActive() const { return (Evaluate() & kMidMask) != 0; }
    bool IsHighActive() const { return (Evaluate() & kHighMask) != 0; }

    // What the alarm window shows ("\r\n" between lines).
    std::string GetAlarmText() const;

private:
    bool Has(int32_t bit) const { return (m_nActions & bit) != 0; }

    std::string m_strName;
    std::string m_strUnitKey;
    std::string m_strUnitCategory;
    double m_dValue = kMissingValue;
    double m_dLowBound = kMissingValue;
    double m_dHighBound = kMissingValue;
    int32_t m_nActions = 0;
    int m_bTriggered = 0;
};

/*
 * Connects the test and schedule settings to their data objects, checks the schedule and moves the
 * values to and from an archive. CreateObjects hands each data object the address of a struct
 * member, so the settings are reached both through the objects and directly by the methods here.
 * CheckSchedule only reports what is wrong, while GetLinearInterval also repairs the rate it
 * reads. Both Serialize methods go through the Field overloads, which pick the direction from the
 * archive.
 */
#include "modules/transient/analysis/TransientSettings.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "platform/core/archive/CArchive.h"

namespace {

constexpr int kDouble = 1;
constexpr int kInt = 3;

// Integers are stored as int32_t whatever the width of int, so loading needs a local of that type
// before the assignment.
void Field(CArchive& ar, int& v)
{
    if (ar.IsStoring()) {
        ar << int32_t(v);
    } else {
        int32_t x = 0;
        ar >> x;
        v = x;
    }
}

void Field(CArchive& ar, double& v)
{
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

} // namespace

void TransientSettings::CreateObjects(CGroupObject* group, const char* scheduleTypeName,
                                      const char* scheduleTypeCaption)
{
    if (!group)
        return;
    // The member goes through a void pointer, so the compiler cannot check it against the type
    // code: kInt must be paired with an int member and kDouble with a double.
    auto make = [group](const char* name, const char* caption, int type, void* member, const char* unit = nullptr,
                        const char* category = nullptr, const char* format = nullptr, bool hasMinimum = false,
                        double minimum = 0.0) {
        CDataObject* object = CDataManager::CreateDataObject(group, name, caption);
        if (!object)
            return;
        object->Bind(type, member, 1, 1);
        if (unit)
            object->SetUnit(unit, category);
        if (format)
            object->SetFormatInfo(new CFormatInfo(format));
        if (hasMinimum)
            object->SetMinimum(minimum, 4);
    };
    make("m_pdoTestType", "Test type", kInt, &testType);
    make("m_pdoApplyGasCorrFactor", "Apply gaseous liquid column correction factor", kInt, &applyGasCorrection);
    make("m_pdoAutoStartShots", "Automatically start recording shot trace at pressure drop", kInt, &autoStartShots);
    make("m_pdoDryWellbore", "Dry wellbore (no fluid measurements)", kInt, &dryWellbore);
    make("m_pdoShotStartPress", "Fall Off Auto-Acquire Pressure", kDouble, &shotStartPressure, "PSI", "PSI", "%.2f");
    make(scheduleTypeName, scheduleTypeCaption, kInt, &scheduleType);
    make("m_pdoShowStatusFloater", "Test Type", kInt, &showStatusFloater);
    make("m_pdoSchedIntervalLinear", "Schedule Interval (linear)", kDouble, &linearRate, "NOUNITS", "NOUNITS",
         "%.2f", true, 0.001);
    make("m_pdoSchedIntervalLog", "Schedule Interval (log)", kDouble, &logRate, "NOUNITS", "NOUNITS", "%.2f", true,
         kMinLogRate);
    // The longest interval may not be 0: the gun would fire on every poll.
    make("m_pdoSchedDeltaMax", "Maximum Schedule Interval", kDouble, &deltaMax, "HR", "HR", nullptr, true,
         1.0 / 3600.0);
    // Held in seconds, while the maximum above is in hours with a floor of 1/3600 h, which is one
    // second.
    make("m_pdoSchedDeltaMin", "Minimum Schedule Interval", kDouble, &deltaMin, "SEC", "MIN", nullptr, true, 0.0);
    make("m_pdoSchedSaveInterval", "Save Full Trace Interval", kInt, &saveInterval, "NOUNITS", "NOUNITS", nullptr,
         true, 0.0);
    make("m_pdoRecoverTime", "Recover Time", kDouble, &recoverTime, "SEC", "MIN", nullptr, true, 10.0);
    make("m_pdoAutoShowRecent", "Show most recent acquisition in analysis screens", kInt, &autoShowRecent);
}

double TransientSettings::GetLinearInterval()
{
    // The replacement is written back to the member, so the setting itself changes, not just the
    // result.
    if (linearRate == kMissingValue || linearRate < 1e-8)
        linearRate = 1.0;
    // At 20 shots per hour this is 1 / 20 / 24, about 0.00208 days or 3 minutes.
    return 1.0 / linearRate / 24.0;
}

std::string TransientSettings::CheckSchedule() const
{
    std::string message;
    // The density matters only to the logarithmic schedule, so a bad one is ignored while the
    // linear schedule is chosen.
    if (scheduleType == 1 && (logRate == kMissingValue || logRate < kMinLogRate))
        message += "The logarithmic schedule needs at least 1 measurement per log cycle.\r\n";
    // The two intervals are compared only when the maximum is itself valid and a minimum is
    // entered. A maximum of 12 h counts as 43200 s and passes against a minimum of 120 s.
    if (deltaMax == kMissingValue || deltaMax <= 0.0)
        message += "The maximum schedule interval must be above 0.\r\n";
    else if (deltaMin != kMissingValue && deltaMax * 3600.0 < deltaMin)
        message += "The maximum schedule interval is shorter than the minimum schedule interval.\r\n";
    return message;
}

void TransientSettings::SerializeTest(CArchive& ar)
{
    // Values carry no tags and are read back by position, so reordering, adding or dropping a call
    // here shifts everything stored after it.
    Field(ar, testType);
    Field(ar, applyGasCorrection);
    Field(ar, dryWellbore);
    Field(ar, autoStartShots);
    Field(ar, shotStartPressure);
    Field(ar, autoShowRecent);
    Field(ar, scheduleType);
    Field(ar, showStatusFloater);
}

void TransientSettings::SerializeSchedule(CArchive& ar)
{
    Field(ar, linearRate);
    Field(ar, logRate);
    Field(ar, deltaMax);
    Field(ar, deltaMin);
    Field(ar, saveInterval);
}

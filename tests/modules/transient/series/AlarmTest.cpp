/*
 * Checks how an alarm sorts a value into a range below, between or above its two bounds, and which
 * of the set actions follow from that. The text tests go through the same bounds and flags,
 * because the range found also chooses the wording and the limit that is quoted. The manager tests
 * cover the alarm present from the start, selection by name and the triggered state. Each test
 * builds its own objects, so no order between the tests is needed.
 */
#include "modules/transient/series/CAlarmMgr.h"

#include <gtest/gtest.h>

namespace {

// An action bit has no effect unless its range is enabled as well, so the tests combine these
// three flags with the actions.
constexpr int32_t kAllEnabled = CAlarm::kLowEnabled | CAlarm::kMidEnabled | CAlarm::kHighEnabled;

// The shallow limit is the low bound and the deep limit the high one, since depth grows downwards.
CAlarm DepthAlarm(double shallow, double deep, int32_t actions, double value)
{
    CAlarm alarm(CAlarm::kLiquidDepth);
    alarm.SetLowBound(shallow);
    alarm.SetHighBound(deep);
    alarm.SetActionFlags(actions);
    alarm.SetValue(value);
    return alarm;
}

TEST(Alarm, EvaluateByRange)
{
    const int32_t every = 0x1FF | kAllEnabled;
    // With bounds 2000 and 3000, each range keeps three of the nine action bits: 0x7 below, 0x38
    // between, 0x1C0 above. At 1000.0 the low beep remains and the high relay is dropped, because
    // that bit belongs to another range. A missing value triggers nothing.
    struct Case {
        double value;
        int32_t actions;
        int32_t expected;
    } cases[] = {
        {1999.9, every, 0x7},
        {2000.0, every, 0x38},  // on a bound: the middle range
        {3000.0, every, 0x38},
        {3000.1, every, 0x1C0},
        {3000.1, 0x1FF | CAlarm::kLowEnabled | CAlarm::kMidEnabled, 0},  // range 3 not enabled
        {3150.5, CAlarm::kHighVisual | CAlarm::kHighEnabled, CAlarm::kHighVisual},
        {1000.0, CAlarm::kLowBeep | CAlarm::kHighRelay | kAllEnabled, CAlarm::kLowBeep},
        {kMissingValue, every, 0},
    };
    for (const Case& c : cases) {
        const CAlarm alarm = DepthAlarm(2000.0, 3000.0, c.actions, c.value);
        EXPECT_EQ(alarm.Evaluate(), c.expected) << c.value << " actions " << c.actions;
    }
    CAlarm relay = DepthAlarm(2000.0, 3000.0, every, 3500.0);
    EXPECT_TRUE(relay.WantsBeep());
    EXPECT_TRUE(relay.WantsRelay());
    EXPECT_TRUE(relay.IsHighActive());
    EXPECT_FALSE(relay.IsLowActive());
}

TEST(Alarm, MissingBoundsCompareBelowEveryValue)
{
    // No low bound: range 1 never applies; no high bound: every value lies above it.
    CAlarm alarm(CAlarm::kLiquidDepth);
    alarm.SetActionFlags(0x1FF | kAllEnabled);
    alarm.SetValue(-5000.0);
    EXPECT_EQ(alarm.Evaluate(), 0x1C0);
    // The value still lies in the third range, so with just the middle one enabled nothing is
    // left.
    alarm.SetActionFlags(CAlarm::kMidBeep | CAlarm::kMidEnabled);
    EXPECT_EQ(alarm.Evaluate(), 0);
}

// The limit line ends with the signed distance: 3150.5 - 3000 = +150.5. Whole numbers appear
// without decimals.
TEST(Alarm, TextOfTheDeepExample)
{
    const CAlarm alarm = DepthAlarm(2000.0, 3000.0, CAlarm::kHighVisual | CAlarm::kHighEnabled, 3150.5);
    EXPECT_EQ(alarm.GetAlarmText(), "USER ALARM:\r\n\r\nALARM:\r\nLiquid Depth is too Deep:"
                                    "\r\n\t-Liquid Depth:\t\t3150.5\r\n\t-Deep Limit:\t\t3000\t+150.5");
}

// Below the low bound the distance is negative, 1750 - 2000 = -250, and inside the limits no limit
// line appears. The voltage alarm reads Low where the depth alarm reads Shallow.
TEST(Alarm, TextOtherRangesAndNames)
{
    const CAlarm shallow = DepthAlarm(2000.0, 3000.0, CAlarm::kLowBeep | CAlarm::kLowEnabled, 1750.0);
    EXPECT_EQ(shallow.GetAlarmText(), "USER ALARM:\r\n\r\nALARM:\r\nLiquid Depth is too Shallow:"
                                      "\r\n\t-Liquid Depth:\t\t1750\r\n\t-Shallow Limit:\t\t2000\t-250");
    const CAlarm inside = DepthAlarm(2000.0, 3000.0, CAlarm::kMidBeep | CAlarm::kMidEnabled, 2500.0);
    EXPECT_EQ(inside.GetAlarmText(),
              "USER ALARM:\r\n\r\nALARM:\r\nLiquid Depth is inside the alarm limits:\r\n\t-Liquid Depth:\t\t2500");
    CAlarm volts("Battery Voltage");
    volts.SetLowBound(11.0);
    volts.SetHighBound(14.0);
    volts.SetActionFlags(CAlarm::kLowBeep | CAlarm::kLowEnabled);
    volts.SetValue(10.5);
    EXPECT_NE(volts.GetAlarmText().find("is too Low:"), std::string::npos);
    EXPECT_NE(volts.GetAlarmText().find("-Low Limit:\t\t11\t-0.5"), std::string::npos);
    // Without a value or actions there is no range to report, so the text is the error message.
    EXPECT_EQ(CAlarm(CAlarm::kLiquidDepth).GetAlarmText(), "ERROR:\r\n\r\nNo Alarm has been triggered!!!");
}

TEST(AlarmMgr, DefaultAlarmAndSelection)
{
    CAlarmMgr alarms;
    ASSERT_EQ(alarms.GetAlarmCount(), 1);
    // This pointer is used again after two more alarms are added, so adding must not move the
    // existing alarm.
    CAlarm* depth = alarms.GetCurrentAlarm();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetName(), "Liquid Depth");
    EXPECT_EQ(depth->GetUnitKey(), "FT");
    EXPECT_EQ(depth->GetActionFlags(), 0);
    depth->SetValue(1234.0);
    EXPECT_FALSE(alarms.IsCurrentAlarmActive());  // no actions set

    alarms.AddAlarm("Liquid Depth", "FT", "M");
    alarms.AddAlarm("Other", "FT", "FT");
    // A name that is not found returns -1 and leaves the current alarm as it was, here the one
    // added last.
    EXPECT_EQ(alarms.SelectAlarm("liquid depth"), -1);  // names are case-sensitive
    EXPECT_EQ(alarms.GetCurrentAlarm()->GetName(), "Other");
    // Two alarms now have this name, at index 0 and 1.
    EXPECT_EQ(alarms.SelectAlarm("Liquid Depth"), 1);  // the later twin wins
    EXPECT_EQ(alarms.GetCurrentAlarm()->GetUnitKey(), "M");

    EXPECT_FALSE(alarms.IsAnyAlarmTriggered());
    depth->SetTriggered(1);
    EXPECT_TRUE(alarms.IsAnyAlarmTriggered());
}

} // namespace

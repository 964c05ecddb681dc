/*
 * Sorts a value into the range below, between or above two bounds and reports the configured
 * actions for it. Evaluate cuts m_nActions down to the bits of that range, and GetAlarmText builds
 * its message from the same result, so text and actions agree.
 */
#include "modules/transient/series/CAlarm.h"

#include "modules/transient/shots/ShotTexts.h"

#include <cstdio>

IMPLEMENT_SERIAL(CAlarm, CObject, 1)

CAlarm::CAlarm(std::string name) : m_strName(std::move(name)) {}

void CAlarm::SetUnit(std::string category, std::string key)
{
    m_strUnitCategory = std::move(category);
    m_strUnitKey = std::move(key);
}

int32_t CAlarm::Evaluate() const
{
    if (m_dValue == kMissingValue)
        return 0;
    // A missing bound is the most negative double, so it compares below every value.
    int32_t result = 0;
    // The bounds themselves belong to the middle range: with 10 and 20, the value 10 is inside,
    // 9.9 is low and 20.1 is high.
    if (m_dValue < m_dLowBound && IsLowEnabled())
        result |= m_nActions & kLowMask;
    if (m_dValue >= m_dLowBound && m_dValue <= m_dHighBound && IsMidEnabled())
        result |= m_nActions & kMidMask;
    if (m_dValue > m_dHighBound && IsHighEnabled())
        result |= m_nActions & kHighMask;
    return result;
}

std::string CAlarm::GetAlarmText() const
{
    // Zero also covers a missing value and a range that is disabled or has no action bits.
    const int32_t applies = Evaluate();
    if (applies == 0)
        return "ERROR:\r\n\r\nNo Alarm has been triggered!!!";
    const bool depth = m_strName == kLiquidDepth;
    const char* lowWord = depth ? "Shallow" : "Low";
    const char* highWord = depth ? "Deep" : "High";
    const bool low = (applies & kLowMask) != 0;
    const bool mid = (applies & kMidMask) != 0;
    const bool high = (applies & kHighMask) != 0;

    std::string text = "USER ALARM:\r\n\r\nALARM:\r\n" + m_strName;
    if (IsLowEnabled() && low)
        text += std::string(" is too ") + lowWord + ":";
    else if (IsMidEnabled() && mid)
        text += " is inside the alarm limits:";
    else if (IsHighEnabled() && high)
        text += std::string(" is too ") + highWord + ":";
    text += "\r\n\t-" + m_strName + ":\t\t" + shottexts::Format("%lg", m_dValue);
    // The difference is value minus bound: 25 against 20 prints +5, while 8 against 10 prints -2
    // with the sign from the number itself.
    auto limitLine = [&text](const char* word, double bound, double difference) {
        char line[160];
        std::snprintf(line, sizeof line, "\r\n\t-%s Limit:\t\t%lg\t%s%lg", word, bound, difference > 0.0 ? "+" : "",
                      difference);
        text += line;
    };
    if (low)
        limitLine(lowWord, m_dLowBound, m_dValue - m_dLowBound);
    if (high)
        limitLine(highWord, m_dHighBound, m_dValue - m_dHighBound);
    return text;
}

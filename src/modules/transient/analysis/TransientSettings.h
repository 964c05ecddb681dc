#pragma once
// The test and schedule settings both shot series keep, their data objects and their stored
// block (the selected index before it is the caller's).
#include "model/MissingValue.h"

#include <string>

class CArchive;
class CGroupObject;

struct TransientSettings {
    int testType = 0;           // 0 build-up/draw-down, 1 fall-off
    int applyGasCorrection = 1;
    int dryWellbore = 0;
    int autoStartShots = 0;
    double shotStartPressure = kMissingValue;  // psi
    int autoShowRecent = 1;
    int scheduleType = 1;       // 0 linear, 1 logarithmic
    int showStatusFloater = 0;
    double recoverTime = 60.0;  // s
    double linearRate = 20.0;   // measurements per hour
    double logRate = 30.0;      // measurements per log cycle
    double deltaMax = 12.0;     // h
    double deltaMin = 120.0;    // s
    int saveInterval = 1;

    // The smallest logarithmic density: a density of 0 would make the growth infinite.
    static constexpr double kMinLogRate = 1.0;

    // The settings objects of the group; the schedule type under the given name and caption.
    void CreateObjects(CGroupObject* group, const char* scheduleTypeName, const char* scheduleTypeCaption);
    // Days between linear shots; a rate not entered or below 1e-8 becomes 1 first.
    double GetLinearInterval();
    // Empty when the schedule can run; else why not ("\r\n" after each line).
    std::string CheckSchedule() const;
    // int test type .. int floating status window, then the five schedule values.
    void SerializeTest(CArchive& ar);
    void SerializeSchedule(CArchive& ar);
};

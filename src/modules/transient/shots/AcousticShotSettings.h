#pragma once
// The acoustic analysis's user settings that a shot series keeps as its template and hands to
// every shot's acoustic analysis, in their stored order. The lettered settings are the
// acoustic analysis's own; the template copies them without reading them.
#include "framework/datainfo/CDataInfo.h"
#include "model/MissingValue.h"

#include <string>

class CArchive;
class CQFTestAnalysis;

struct AcousticShotSettings {
    static constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

    int settingA = 4;               // kick step index
    int traceScaleStep = 0;         // the tracking series' trace display scale step
    double muteTolerance = 0.5;     // s
    int settingB = 0;               // kick choice: low-pass
    int settingC = kMissingInt;     // kick choice: the kick
    int settingD = kMissingInt;     // kick choice: the shot start
    int settingE = 0;               // copied, not stored
    double threshold = 100.0;       // F: shot detection threshold, mV
    int startMode = 1;              // G: shot-start detection mode
    int settingH = 0;               // copied, not stored
    int collarWindowStart = kMissingInt;  // I
    int depthMethod = 0;            // 0 Automatic .. 3 Acoustic Velocity
    int markerPosition = kMissingInt;     // J
    int filterType = 0;
    int applyCollarCount = 1;
    double settingK = 50.0;         // collar period
    double settingL = kMissingValue;  // collar reference
    int settingM = 1;
    int settingN = 1;
    double methodGasGravity = kMissingValue;
    std::string methodCalc = "User";
    std::string methodCompanion = "Calc";
    double methodPressure = kMissingValue;
    double methodVelocity = kMissingValue;  // ft/s

    // From and into an acoustic analysis (withScale: the trace-scale step too; withH: setting H).
    void LoadFrom(const CQFTestAnalysis& a, bool withScale, bool withH);
    void StoreInto(CQFTestAnalysis& a, bool withScale, bool withH) const;
    // B, C and D, which a reprocessed shot whose liquid level was found hands back.
    void TakeKickChoice(const CQFTestAnalysis& a);

    // The stored block: reserved int, A, the int after A (given), mute tolerance, B, C, D, I,
    // method, J, filter, collar count, K, L, M, N, gas gravity, two texts, pressure, velocity.
    void Serialize(CArchive& ar, int32_t& reservedFirst, int32_t& afterA);
};

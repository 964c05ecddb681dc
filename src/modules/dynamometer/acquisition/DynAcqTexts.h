#pragma once
// The dynamometer acquisition screens' string-table texts and dialog templates.
#include "platform/ui/WinDefs.h"

#include <string>

struct DialogTemplate;

namespace dynacq {

inline constexpr UINT kCommunicationProblem = 1299;
inline constexpr UINT kRecordingSeconds = 1317;  // "RECORDING %.1f Seconds of Data, ..."
inline constexpr UINT kRecordingMinutes = 1320;
inline constexpr UINT kRecording = 1323;
inline constexpr UINT kDisplaying = 1325;
inline constexpr UINT kPressReset = 1329;
inline constexpr UINT kConnectionFailed = 1335;
inline constexpr UINT kRecordSecondsButton = 1341;  // "[Alt-&D] Record %.1f Seconds of Data..."
inline constexpr UINT kRecordMinutesButton = 1347;
inline constexpr UINT kNoSensor = 1519;
inline constexpr UINT kNoConnection = 1522;
inline constexpr UINT kNoCoefficients = 1525;
inline constexpr UINT kCbeNoConnection = 1130;

// Tab captions.
inline constexpr UINT kTabMessage = 21501;
inline constexpr UINT kTabLoad = 21502;
inline constexpr UINT kTabAcceleration = 21503;
inline constexpr UINT kTabPower = 21504;
inline constexpr UINT kTabCurrent = 21505;
inline constexpr UINT kTabCbeOverTime = 21506;

// The page buttons ("< Pg Up", "?", "Pg Dwn >") along the bottom of a page template.
void AddNavButtons(DialogTemplate& t);

// The text of an id (the entries and templates are added on first use).
std::string Text(UINT id);
// A text with one "%.1f" filled in.
std::string Format(UINT id, double value);
// Adds the templates and texts to the program's resources; more than once does no harm.
void Register();

} // namespace dynacq

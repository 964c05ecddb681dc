#pragma once
// The dynamometer acquisition screens' string-table texts and dialog templates.
#include "platform/ui/windows/WinDefs.h"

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
// The counterbalance methods, their instructions and the valve checks' instructions.
inline constexpr UINT kCbeMethod1 = 1493;
inline constexpr UINT kCbeMethod2 = 1496;
inline constexpr UINT kCbeMethod3 = 1498;
inline constexpr UINT kCbeMethod4 = 1500;
inline constexpr UINT kCbeMethod2Text = 1503;
inline constexpr UINT kCbeMethod2Title = 1507;
inline constexpr UINT kCbeMethod3Text = 1511;
inline constexpr UINT kCbeMethod3Title = 1515;
inline constexpr UINT kTravelingValve = 1528;
inline constexpr UINT kStandingValve = 1531;

// Tab captions (a range of their own: the well pages' hints use 21500-21514).
inline constexpr UINT kTabMessage = 39501;
inline constexpr UINT kTabLoad = 39502;
inline constexpr UINT kTabAcceleration = 39503;
inline constexpr UINT kTabPower = 39504;
inline constexpr UINT kTabCurrent = 39505;
inline constexpr UINT kTabCbeOverTime = 39506;
inline constexpr UINT kTabInstruction = 39507;
inline constexpr UINT kTabCbeMethods = 39508;
inline constexpr UINT kTabCbeStatic2 = 39509;
inline constexpr UINT kTabCbeStatic3 = 39510;

// Pictures.
inline constexpr int kPictureHighVoltage = 197;
inline constexpr int kPicturePolishedRodTransducer = 233;

// An empty page template of the module's page size (420 x 236) with its caption.
DialogTemplate PageTemplate(int id, const char* caption);
// The page buttons ("< Pg Up", "?", "Pg Dwn >") along the bottom of a page template.
void AddNavButtons(DialogTemplate& t);

// The text of an id (the entries and templates are added on first use).
std::string Text(UINT id);
// A text with one "%.1f" filled in.
std::string Format(UINT id, double value);
// Adds the templates and texts to the program's resources; more than once does no harm.
void Register();

} // namespace dynacq

#pragma once
// Which pages the dynamometer analysis sheet shows for a "DYNA" test, from what the analysis
// found possible and what the test recorded. Kept apart from the sheet so the rules read (and
// are checked) as one table of cases.
#include <string>
#include <vector>

namespace dynanalrules {

enum class Page {
    RawData,
    Errors,
    Overlay,
    PumpCard,
    Torque,
    RodLoading,
    LoadCurrent,
    RotaFlexPowerTorque,
    PowerTorque,
    PowerResults,
    AnalysisPlots,
};

struct DynaFacts {
    bool preCalculated = false;  // inputs checked and strokes prepared
    bool card = false, rods = false, power = false, torque = false;  // analyses possible
    bool messages = false;       // the analysis has problem lines to show
    bool prtSensor = false;      // recorded with a polished-rod transducer
    bool allowPrtTorque = false; // the user level allows torque with one
    bool currentChannel = false, powerChannel = false;
    bool electricMotor = false;
    bool rotaFlex = false;       // the well record's unit is a RotaFlex
};

// The pages in the order the sheet adds them; the raw-data page always comes first.
std::vector<Page> DynaPages(const DynaFacts& facts);

// The page's class name, for messages and tests.
std::string PageClassName(Page page);

} // namespace dynanalrules

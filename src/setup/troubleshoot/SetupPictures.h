#pragma once
// The drawings the Setup step's pages show: the instrument's panels and connectors with
// arrows at what the operator is to use, the connected and failed checks, the computer's
// serial cable, the polished-rod transducer and the upside-down warnings. Register adds them to the program's pictures once.
namespace setuppictures {

enum : int {
    kPrtBody = 138,
    kCablePlug = 139,
    kPrtOnRod = 140,
    kTopPanel = 142,
    kMasterSwitch = 143,
    kCoaxConnect = 144,
    kMasterCable = 145,
    kConnectionMade = 273,
    kPowerPanelArrow = 276,
    kCoaxConnectK2 = 278,
    kTopPanelK2 = 280,
    kMasterCableK2 = 282,
    kSerialCable = 285,
    kPowerPanel = 344,
    kPrtUpsideDown = 353,
    kTopPanelK3 = 345,
    kCoaxConnectK3 = 346,
    kMasterCableK3 = 348,
    kDiagnosticPassed = 363,
    kDiagnosticFailed = 364,
    kDiagnosticPlain = 365,
    kAccelUpsideDown = 441,
};

void Register();

} // namespace setuppictures

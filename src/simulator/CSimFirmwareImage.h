#pragma once
// Our own firmware images for the simulated USB model: Intel-hex files with a part in the
// controller's internal RAM (which carries the marker the simulated controller recognises)
// and a part in external memory, so a load goes through both paths. They are written into
// a folder of the simulation's own, never where a real instrument's images are looked for.
#include <string>

class CSimFirmwareImage {
public:
    // Writes `fileName` into `folder` with the marker; false with the reason.
    [[nodiscard]] static bool Write(const std::string& folder, const std::string& fileName, const char* marker,
                                    std::string& error);
    // The Intel-hex text of such an image.
    static std::string Text(const char* marker);
};

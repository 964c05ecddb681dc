#pragma once
// The base-well-file catalogue as data: every entry with its key, caption, the kind of value
// it binds, storage unit and category, range, format and whether the data export lists it,
// page by page in binding order (which is also the order of the export's well-data columns).
#include <cstdint>
#include <span>

class CDataObject;
class CWellDataDO_Mgr;

struct WellDataEntry {
    enum Value : uint8_t {
        kNumber,     // double
        kInteger,    // int32_t
        kText,       // std::string
        kNumber8,    // eight doubles, one per rod taper
        kTextList8,  // eight texts of a string array, one per rod taper
    };
    // Range flags: a value outside is refused (error) or let through after a warning.
    static constexpr int kError = 4;
    static constexpr int kWarning = 0;

    CDataObject* CWellDataDO_Mgr::*member;  // where the manager keeps the object
    const char* key;
    const char* caption;
    Value value;
    const char* unit;      // storage unit, or none: shown as stored
    const char* category;  // display category, with the unit
    bool hasRange;
    double minimum;
    double maximum;
    int flags;
    const char* format;  // printf format of the format info, or none
    bool listed;

    // The cell store's type code and the number of cells bound.
    int TypeCode() const;
    int Cells() const { return value == kNumber8 || value == kTextList8 ? 8 : 1; }
};

// The seven pages, in the order they are created and bound.
enum class WellDataPage { kGeneral, kWellbore, kConditions, kSurface, kReservoir, kSubsurface, kElectric };
constexpr int kWellDataPageCount = 7;

std::span<const WellDataEntry> GetWellDataEntries(WellDataPage page);

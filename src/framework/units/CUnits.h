#pragma once
// One physical unit of the catalogue and the routines that convert values of a unit to and
// from the base unit of its family.
#include <string>

class CUnits;
class CUnitsManager;

// A conversion routine: direction 0 converts a value in `unit` to the family's base unit,
// direction 1 converts a value in the base unit to `unit`.
using UnitsConversion = double (*)(double value, const CUnits& unit, int direction);

// x * f and x / f; most units.
double LinearConversion(double value, const CUnits& unit, int direction);
// f / x both ways (seconds per stroke against strokes per minute).
double ReciprocalConversion(double value, const CUnits& unit, int direction);
// Degrees Fahrenheit against the Rankine base.
double FahrenheitConversion(double value, const CUnits& unit, int direction);
// Degrees Celsius against the Rankine base; the freezing point comes back as exactly 0.
double CelsiusConversion(double value, const CUnits& unit, int direction);
// Degrees API against specific gravity (grams per cubic centimetre).
double ApiGravityConversion(double value, const CUnits& unit, int direction);
// Gauge pressure against absolute psi, through the catalogue's atmospheric offset.
double GaugePressureConversion(double value, const CUnits& unit, int direction);

class CUnits {
public:
    // `manager` is the catalogue whose atmospheric offset gauge units read; a unit made
    // outside a catalogue uses the standard atmosphere.
    CUnits(int categoryId, std::string key, std::string name, double factor,
           UnitsConversion routine, const CUnitsManager* manager = nullptr);
    virtual ~CUnits() = default;
    CUnits(const CUnits&) = delete;
    CUnits& operator=(const CUnits&) = delete;

    // The display text ("ft", "psi (g)").
    virtual std::string GetName() const;
    // The key that names the unit in code and in stored unit presets ("FT", "PSIG").
    const std::string& GetKey() const { return m_key; }

    int GetCategoryId() const { return m_categoryId; }
    // Base units in one of this unit (linear units); see the routine for the others.
    double GetFactor() const { return m_factor; }
    UnitsConversion GetConversion() const { return m_routine; }
    // 1 when a larger value in this unit is a smaller value in the base unit.
    int GetReverseOrder() const { return m_reverseOrder; }
    void SetReverseOrder(int reverse) { m_reverseOrder = reverse; }
    const CUnitsManager* GetManager() const { return m_manager; }

    double ToBase(double value) const { return m_routine(value, *this, 0); }
    double FromBase(double value) const { return m_routine(value, *this, 1); }

private:
    int m_categoryId;
    std::string m_name;
    std::string m_key;
    double m_factor;
    UnitsConversion m_routine;
    int m_reverseOrder = 0;
    const CUnitsManager* m_manager;
};

/*
 * Converts values to and from a family's base unit through the routine chosen when a unit is made.
 * The routines read the factor or the atmospheric pressure at the time of the call.
 */
#include "framework/units/CUnits.h"

#include "framework/units/CUnitsManager.h"

#include <cmath>
#include <utility>

// A null routine becomes LinearConversion, so ToBase and FromBase can call it unchecked.
CUnits::CUnits(int categoryId, std::string key, std::string name, double factor,
               UnitsConversion routine, const CUnitsManager* manager)
    : m_categoryId(categoryId), m_name(std::move(name)), m_key(std::move(key)),
      m_factor(factor), m_routine(routine ? routine : &LinearConversion), m_manager(manager) {}

std::string CUnits::GetName() const { return m_name; }

double LinearConversion(double value, const CUnits& unit, int direction)
{
    return direction == 0 ? value * unit.GetFactor() : value / unit.GetFactor();
}

double ReciprocalConversion(double value, const CUnits& unit, int /*direction*/)
{
    // Dividing into the factor is its own inverse, so the direction is not needed: with 60, 4
    // gives 15 and 15 gives 4.
    return unit.GetFactor() / value;
}

double FahrenheitConversion(double value, const CUnits& /*unit*/, int direction)
{
    return direction == 0 ? value + 459.67 : value - 459.67;
}

double CelsiusConversion(double value, const CUnits& /*unit*/, int direction)
{
    if (direction == 0)
        return (value + 273.15) * 1.8;
    // Without the snap the freezing point would show as a tiny negative number.
    if (std::fabs(value - 491.67) < 0.00001)
        return 0.0;
    return value / 1.8 - 273.15;
}

double ApiGravityConversion(double value, const CUnits& /*unit*/, int direction)
{
    return direction == 0 ? 141.5 / (value + 131.5) : 141.5 / value - 131.5;
}

double GaugePressureConversion(double value, const CUnits& unit, int direction)
{
    const CUnitsManager* manager = unit.GetManager();
    const double atmosphere = manager ? manager->GetAtmosphericPressure()
                                      : CUnitsManager::kStandardAtmosphere;
    // The factor scales only the part above atmosphere: 10 bar (g) is the atmosphere plus
    // 145.03796 psi.
    return direction == 0 ? atmosphere + value * unit.GetFactor()
                          : (value - atmosphere) / unit.GetFactor();
}

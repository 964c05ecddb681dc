#pragma once
// One grade of the sucker-rod catalogue: its name as rod strings store it, its material and
// allowable-stress rule, and its strength (psi), modulus of elasticity (psi) and density
// (lb/ft3).
#include "platform/core/CObject.h"

#include <string>

class CRodEntry : public CObject {
    DECLARE_SERIAL(CRodEntry)
public:
    CRodEntry() = default;
    CRodEntry(std::string name, std::string description, double strength, double modulus,
              double density, std::string material, std::string stressMethod);

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetMaterial() const { return m_material; }
    const std::string& GetStressMethod() const { return m_stressMethod; }
    double GetStrength() const { return m_strength; }
    double GetModulus() const { return m_modulus; }
    double GetDensity() const { return m_density; }

private:
    std::string m_name;
    std::string m_description;
    std::string m_material;
    std::string m_stressMethod;
    double m_strength = 0.0;
    double m_modulus = 0.0;
    double m_density = 0.0;
};

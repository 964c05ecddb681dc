/*
 * Builds one catalogue grade: the texts are passed by value and moved into place, the numbers are
 * stored unchecked, and the entry offers no setters afterwards.
 */
#include "model/well/CRodEntry.h"

#include <utility>

IMPLEMENT_SERIAL(CRodEntry, CObject, 1)

CRodEntry::CRodEntry(std::string name, std::string description, double strength, double modulus,
                     double density, std::string material, std::string stressMethod)
    : m_name(std::move(name)),
      m_description(std::move(description)),
      m_material(std::move(material)),
      m_stressMethod(std::move(stressMethod)),
      m_strength(strength),
      m_modulus(modulus),
      m_density(density)
{
}

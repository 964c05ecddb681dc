/*
 * Builds one table row; the shorter constructor delegates to the longer one, which moves both
 * strings into the fields.
 */
#include "library/CPipeProperties.h"

#include <utility>

CPipeProperties::CPipeProperties(double od, double weight, double id)
    : CPipeProperties(od, "No Grade", "No Joint", weight, id)
{
}

CPipeProperties::CPipeProperties(double od, std::string grade, std::string joint, double weight, double id)
    : m_dOD(od), m_dWeight(weight), m_dID(id), m_strGrade(std::move(grade)), m_strJoint(std::move(joint))
{
}

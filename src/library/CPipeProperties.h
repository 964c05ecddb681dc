#pragma once
// One row of a casing or tubing table: outside diameter, nominal weight, inside diameter,
// grade and joint.
#include "platform/core/CObject.h"

#include <string>

class CPipeProperties : public CObject {
public:
    // Grade "No Grade" and joint "No Joint", as every built-in row has.
    CPipeProperties(double od, double weight, double id);
    CPipeProperties(double od, std::string grade, std::string joint, double weight, double id);

    double m_dOD;      // in
    double m_dWeight;  // lb/ft
    double m_dID;      // in
    std::string m_strGrade;
    std::string m_strJoint;
};

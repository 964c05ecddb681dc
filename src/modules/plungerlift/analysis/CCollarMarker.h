#pragma once
// A tubing collar passed by the falling plunger: the annotation with the plunger's velocity
// there and the collar's depth.
#include "modules/plungerlift/analysis/CAnnotation.h"

class CCollarMarker : public CAnnotation {
    DECLARE_SERIAL(CCollarMarker)

public:
    static constexpr uint32_t kVersion = 0;

    CCollarMarker();
    CCollarMarker(const std::string& label, const std::string& description, int index, double rate);

    // The annotation, then version, velocity and depth.
    void Serialize(CArchive& ar) override;

    // "%.2f" of the velocity and of the depth (the collar list's columns).
    std::string GetVelocityText() const;
    std::string GetDepthText() const;

    double m_dVelocity = 0.0;  // ft/min
    double m_dDepth = 0.0;     // ft
};

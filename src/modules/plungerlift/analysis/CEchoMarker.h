#pragma once
// A plunger echo seen on the acoustic trace: the annotation with the collar it belongs to and
// the acoustic velocity worked out from it.
#include "modules/plungerlift/analysis/CAnnotation.h"

class CEchoMarker : public CAnnotation {
    DECLARE_SERIAL(CEchoMarker)

public:
    static constexpr uint32_t kVersion = 1;

    CEchoMarker();
    CEchoMarker(const std::string& label, const std::string& description, int index, double rate);

    // The annotation, then version, collar and (version 1 on) the acoustic velocity.
    void Serialize(CArchive& ar) override;

    int32_t m_nCollar = -1;       // -1: none
    double m_dAcousticVel = 0.0;  // ft/s
};

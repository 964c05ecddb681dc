/*
 * Adds velocity and depth to an annotation, stores them after the annotation's own fields and
 * formats them for display.
 */
#include "modules/plungerlift/analysis/CCollarMarker.h"

#include "platform/core/archive/CArchive.h"

#include <cstdio>

IMPLEMENT_SERIAL(CCollarMarker, CAnnotation, 1)

namespace {

std::string TwoDecimals(double v)
{
    // snprintf cuts the text at 63 characters, so even a huge stored value cannot overrun the
    // buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

} // namespace

CCollarMarker::CCollarMarker() : CAnnotation(kUnsetText, "*", -1, 250.0)
{
}

CCollarMarker::CCollarMarker(const std::string& label, const std::string& description, int index, double rate)
    : CAnnotation(label, description, index, rate)
{
}

void CCollarMarker::Serialize(CArchive& ar)
{
    CAnnotation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersion << m_dVelocity << m_dDepth;
        return;
    }
    // Both fields are read whatever the version, but the number has to be consumed to reach them.
    uint32_t version = 0;
    ar >> version >> m_dVelocity >> m_dDepth;
}

std::string CCollarMarker::GetVelocityText() const
{
    return TwoDecimals(m_dVelocity);
}

std::string CCollarMarker::GetDepthText() const
{
    return TwoDecimals(m_dDepth);
}

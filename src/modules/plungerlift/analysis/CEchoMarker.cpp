/*
 * Stores an annotation followed by its collar and acoustic velocity, and still loads records
 * written without the velocity.
 */
#include "modules/plungerlift/analysis/CEchoMarker.h"

#include "platform/core/archive/CArchive.h"

IMPLEMENT_SERIAL(CEchoMarker, CAnnotation, 1)

CEchoMarker::CEchoMarker() : CAnnotation(kUnsetText, "*", -1, 250.0)
{
}

CEchoMarker::CEchoMarker(const std::string& label, const std::string& description, int index, double rate)
    : CAnnotation(label, description, index, rate)
{
}

void CEchoMarker::Serialize(CArchive& ar)
{
    CAnnotation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersion << m_nCollar << m_dAcousticVel;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_nCollar;
    // A version 0 record ends after the collar; reading on would consume whatever follows it. The
    // velocity then keeps its value, 0.0 in a new marker.
    if (version >= 1)
        ar >> m_dAcousticVel;
}

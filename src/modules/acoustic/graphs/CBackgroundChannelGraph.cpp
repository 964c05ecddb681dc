#include "modules/acoustic/graphs/CBackgroundChannelGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCDynData.h"

#include <cmath>

int CBackgroundChannelGraph::Rescale()
{
    if (m_bHold || !GraphUsable() || IsStopped() || !m_pDyn || m_pDyn->GetCount() <= 0)
        return 0;
    double dataMin = 0.0, dataMax = 0.0;
    if (!m_pGraph->GetDataRange(m_pDyn.get(), false, dataMin, dataMax))
        return 0;
    // Below a millivolt the noise would only be magnified; otherwise the channel graph's rule.
    if (std::fabs(dataMax - dataMin) >= 0.001 && CBaseChannelGraph::Rescale())
        m_bRescalePending = 0;
    return 1;
}

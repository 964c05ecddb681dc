#include "simulator/CSimScenario.h"

void CSimScenario::SetGenerator(int channel, Generator generator)
{
    if (channel >= 0 && channel < kChannels)
        m_generators[static_cast<size_t>(channel)] = std::move(generator);
}

bool CSimScenario::HasGenerator(int channel) const
{
    return channel >= 0 && channel < kChannels && m_generators[static_cast<size_t>(channel)] != nullptr;
}

double CSimScenario::Sample(int channel, int64_t index, double rate) const
{
    if (!HasGenerator(channel))
        return 0.0;
    return m_generators[static_cast<size_t>(channel)](index, rate);
}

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
    if (m_testButton.load() && channel >= 0 && channel < kChannels && m_testGenerators[static_cast<size_t>(channel)])
        return m_testGenerators[static_cast<size_t>(channel)](index, rate);
    if (!HasGenerator(channel))
        return 0.0;
    return m_generators[static_cast<size_t>(channel)](index, rate);
}

void CSimScenario::WithTestButton(int channel, Generator held)
{
    if (channel >= 0 && channel < kChannels)
        m_testGenerators[static_cast<size_t>(channel)] = std::move(held);
}

// The plunger echoes on the acoustic trace, each tied to the collar struck before it, the
// acoustic velocity they give and the gas gravity it implies; the pressure averages of one step.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "model/well/CWellData.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>

namespace {

constexpr const char* kEchoDefinedText = "Echo has already been defined for the current collar";
constexpr const char* kNoCasingText = "A casing channel was not acquire; therefore, could not get a pressure reading.";

// Mean of the samples in a window of one step centred on i, cut to the data. With a step of 60, i
// = 100 averages samples 70 to 129, while i = 20 averages only 0 to 49. An empty window gives 0.0,
// not the missing mark.
double StepAverage(const float* data, int count, int n, int i, int stepSamples)
{
    if (!data || count <= 0)
        return 0.0;
    const int h = stepSamples / 2;
    const int from = i <= h ? 0 : i - h;
    const int to = std::min({i + h, n, count});
    double sum = 0.0;
    int taken = 0;
    for (int k = std::max(from, 0); k < to; ++k, ++taken)
        sum += data[k];
    return taken > 0 ? sum / taken : 0.0;
}

} // namespace

double CPLiftTestAnalysis::GetAvgTubingPressure(int i) const
{
    return StepAverage(m_pTubingData, m_nTubingCount, GetNumPoints(), i,
                       static_cast<int>(m_nStepIncrement * m_dSampleRate));
}

double CPLiftTestAnalysis::GetAvgCasingPressure(int i) const
{
    return StepAverage(m_pCasingData, m_nCasingCount, GetNumPoints(), i,
                       static_cast<int>(m_nStepIncrement * m_dSampleRate));
}

// Averages around the marker where the shut-in begins. Without casing data it returns the missing
// mark and adds its message only if the text does not hold it already, since repeated calculations
// come through here.
double CPLiftTestAnalysis::GetCasingPressureAtShutIn()
{
    if (!m_pCasingData) {
        // Told in the analysis' message text: this runs inside the calculation and printing.
        if (m_strText.find(kNoCasingText) == std::string::npos)
            m_strText += std::string(kNoCasingText) + "\r\n";
        return kMissingValue;
    }
    const CAnnotation& shutIn = IsCycleStartValveOpen() ? m_MarkerB : m_MarkerA;
    return GetAvgCasingPressure(shutIn.GetIndex());
}

// Returns the last collar in the list lying strictly before the index, or -1 when none does. A
// collar on the same sample does not count.
int CPLiftTestAnalysis::FindCollarBefore(int index) const
{
    int found = -1;
    for (int k = 0; k < GetCollarCount(); ++k)
        if (m_Collars[static_cast<size_t>(k)]->GetIndex() < index)
            found = k;
    return found;
}

int CPLiftTestAnalysis::CollarHasEcho(int collar) const
{
    // An echo ahead of all collars carries -1, so this test also allows only one such echo.
    return std::any_of(m_Echoes.begin(), m_Echoes.end(), [collar](const auto& e) { return e->m_nCollar == collar; })
               ? 1
               : 0;
}

void CPLiftTestAnalysis::NumberEchoes()
{
    // The label follows the collar's position in the list, not the echo's: an echo tied to
    // position 4 reads "E4" even if it is the first echo.
    for (const auto& echo : m_Echoes)
        echo->SetLabel("E" + std::to_string(echo->m_nCollar));
}

void CPLiftTestAnalysis::AddEcho()
{
    const int c = m_EchoCursor.GetIndex();
    const int collar = FindCollarBefore(c);
    if (CollarHasEcho(collar)) {
        AfxMessageBox(kEchoDefinedText, MB_OK);
        return;
    }
    // Finds the first echo at or after the cursor. Inserting there keeps the list in ascending
    // order, and an echo already on that very sample ends the call silently.
    auto at = std::find_if(m_Echoes.begin(), m_Echoes.end(), [c](const auto& e) { return e->GetIndex() >= c; });
    if (at != m_Echoes.end() && (*at)->GetIndex() == c)
        return;
    auto echo = std::make_unique<CEchoMarker>("ECHO", "", c, m_dSampleRate);
    echo->SetIndex(c);
    echo->m_nCollar = collar;
    m_Echoes.insert(at, std::move(echo));
    m_bEchoesChanged = 1;
    NumberEchoes();
    const int second = static_cast<int>(m_dSampleRate);
    // Moves the cursor a second past the new echo, or a second back if that would leave the
    // window. At 30 samples a second and a window end of 2800, a cursor at 2790 goes to 2760.
    m_EchoCursor.SetIndex(c + second > m_nViewEnd ? c - second : c + second);
    CalcAcousticVelocity();
}

void CPLiftTestAnalysis::DeleteEcho()
{
    if (m_nSelectedEcho < 0 || m_nSelectedEcho >= static_cast<int>(m_Echoes.size()))
        return;
    const auto at = m_Echoes.begin() + m_nSelectedEcho;
    // The index must be read before the erase invalidates the iterator. It leaves the cursor where
    // the echo stood.
    m_EchoCursor.SetIndex((*at)->GetIndex());
    m_Echoes.erase(at);
    m_nSelectedEcho = -1;
    m_bEchoesChanged = 1;
    NumberEchoes();
    CalcAcousticVelocity();
}

void CPLiftTestAnalysis::CalcAVFromEchoes()
{
    // Cleared first, so that the early returns below cannot leave a gravity from an earlier
    // calculation.
    m_dEchoGasGravity = kMissingValue;
    double sum = 0.0;
    int counted = 0;
    for (const auto& echo : m_Echoes) {
        // Skips an echo with no collar before it, and one whose stored number no longer fits the
        // collar list.
        if (echo->m_nCollar < 0 || echo->m_nCollar >= GetCollarCount())
            continue;
        const CCollarMarker& collar = *m_Collars[static_cast<size_t>(echo->m_nCollar)];
        const double dt = (echo->GetIndex() - collar.GetIndex()) / m_dSampleRate;
        const double d = collar.m_dDepth;
        // An echo on the first collar (no depth yet) or on the collar's own sample gives no
        // velocity, and is left out of the mean.
        if (d == 0.0 || dt == 0.0 || collar.m_dVelocity == kMissingValue) {
            echo->m_dAcousticVel = kMissingValue;
            continue;
        }
        // Sound travels down to the plunger and back, hence the 2. The plunger has fallen on from
        // the collar for dt seconds at a velocity per minute: depth 3000, velocity 600 and dt 5
        // give 2 * (3000 + 50) / 5 = 1220.
        echo->m_dAcousticVel = 2.0 * (d + collar.m_dVelocity * dt / 60.0) / dt;
        sum += echo->m_dAcousticVel;
        ++counted;
    }
    if (counted == 0) {
        m_dEchoAcousticVel = kMissingValue;
        return;
    }
    m_dEchoAcousticVel = sum / counted;
    CWellData* well = GetWellData();
    if (!well)
        return;
    m_dEchoGasGravity = CalcGasGravityFromVelocity(m_dEchoAcousticVel, CalcMeanGasColumnTemp(well, kMissingValue),
                                                   GetCasingPressureAtShutIn(), well->GetAtmosphericPressure(),
                                                   m_WorkImpurities.GetCO2(), m_WorkImpurities.GetH2S(),
                                                   m_WorkImpurities.GetN2());
}

// AddEcho and DeleteEcho also end here, so editing echoes renews the echo velocity only while
// method 2 is selected.
void CPLiftTestAnalysis::CalcAcousticVelocity()
{
    // The stored acoustic test (1) is read when the gas page retrieves it.
    if (m_nSGMethod == 0)
        (void)CalcAVFromGasMethod();
    else if (m_nSGMethod == 2)
        CalcAVFromEchoes();
}

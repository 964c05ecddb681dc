// The acoustic velocity and gas gravity by the gas-properties methods: an entered velocity, an
// entered gravity, or the gas composition (its real-gas heat capacities and compressibility).
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "app/session/CDataSet_Mgr.h"
#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cmath>

// Speed of sound in a real gas, from an absolute temperature in Rankine and an absolute pressure.
// The gravity is handed to CalcGasProperties to be filled in and may have changed even when the
// result is missing, so the caller should pass a copy.
double CPLiftTestAnalysis::CompositionSoundSpeed(CGasComposition& composition, double tempR, double pressurePsia,
                                                 double& gravity)
{
    double pc = 0.0, tc = 0.0;
    // Written as !(x > 0.0) so that a NaN is refused along with zero and negative values.
    if (!composition.CalcGasProperties(gravity, pc, tc) || !(pc > 0.0) || !(tc > 0.0) || !(gravity > 0.0))
        return kMissingValue;
    const double T = tempR, P = pressurePsia;
    // The molar volume below divides by the pressure.
    if (P < 0.00000001)
        return kMissingValue;
    // The gas constant appears in two unit systems: R goes with the heat capacities, R2 with
    // pressure times volume.
    const double G = gravity, t = T - 460.0, R = 1.987, R2 = 10.73;
    const double cp0 = 3.7771 - 0.001105 * t + 7.5281 * G + 0.65621 * G * G + 0.014609 * t * G;
    double cv = cp0 - R;
    const double z = CalcZFactorDPR(T / tc, P / pc);
    if (!std::isfinite(z) || !(z > 0.0))
        return kMissingValue;
    const double V = z * R2 * T / P;
    const double c1 = 0.4361778 * R2 * R2 * tc * tc / (pc * pc);
    const double c2 = 0.027271364 * R2 * R2 * std::pow(tc, 4) / pc;
    const double c3 = -0.015674794 * std::pow(R2, 3) * std::pow(tc, 5) / (pc * pc);
    const double E = std::exp(-c1 / (V * V));
    cv += 6.0 / (T * T * T * V) * (c2 + c3 * (V * (E - 1.0) / c1 + E / (2.0 * V)));
    // The slopes of z are taken by small forward steps. The pressure step is 1, so that difference
    // needs no division; the temperature step is half a degree. With z = 0.9000 and z2 = 0.9002,
    // dzdt is 0.0004.
    const double z1 = CalcZFactorDPR(T / tc, (P + 1.0) / pc);
    const double z2 = CalcZFactorDPR((T + 0.5) / tc, P / pc);
    const double dzdp = z1 - z, dzdt = (z2 - z) / 0.5;
    const double cp = R * std::pow(z + T * dzdt, 2) / (z - P * dzdp) + cv;
    const double k = (cp / cv) / (1.0 - P * dzdp / z);
    // Square of the speed in feet per second; 29 * G is the molar mass, taken from air. With z =
    // 1, k = 1.3, T = 560 and G = 0.65 the root is about 1385.
    const double a2 = 32.17 * z * k * 1545.0 * T / (29.0 * G);
    return a2 > 0.0 && std::isfinite(a2) ? std::sqrt(a2) : kMissingValue;
}

// Returns 1 when the chosen method produced its values, and 0 for a missing well, missing input or
// an unknown method name.
int CPLiftTestAnalysis::CalcAVFromGasMethod()
{
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    const double temperature = CalcMeanGasColumnTemp(well, kMissingValue);
    const double atmosphere = well->GetAtmosphericPressure();
    // A lambda, so the casing pressure is fetched only when no pressure was entered; fetching it
    // can add a line to the message text.
    auto pressure = [&] { return m_dAVPressure != kMissingValue ? m_dAVPressure : GetCasingPressureAtShutIn(); };
    if (m_strAVGasMethod == "User") {
        if (m_dInputAVAcousticVel == kMissingValue)
            return 0;
        m_dMethAVAcousticVel = m_dInputAVAcousticVel;
        if (m_strAVGravitySource == "Calc") {
            m_dMethAVGasGravity =
                CalcGasGravityFromVelocity(m_dInputAVAcousticVel, temperature, GetCasingPressureAtShutIn(), atmosphere,
                                           well->GetCO2Percent(), well->GetH2SPercent(), well->GetN2Percent());
            return 1;
        }
        const double entered = well->GetGasGravity();
        // A gravity of zero or less counts as not entered. The velocity has already been taken
        // over by then, even though the call returns 0.
        m_dMethAVGasGravity = entered > 0.0 && entered != kMissingValue ? entered : kMissingValue;
        return m_dMethAVGasGravity != kMissingValue ? 1 : 0;
    }
    if (m_strAVGasMethod == "GasGravity") {
        m_dMethAVGasGravity = m_dInputAVGasGravity;
        // The leading :: is needed: the class has its own CalcAcousticVelocity, which would hide
        // the free function.
        m_dMethAVAcousticVel = ::CalcAcousticVelocity(temperature, pressure(), m_dInputAVGasGravity, atmosphere,
                                                    m_GasImpurities.GetCO2(), m_GasImpurities.GetH2S(),
                                                    m_GasImpurities.GetN2());
        return 1;
    }
    if (m_strAVGasMethod == "GasComposition") {
        const double kept = m_dMethAVGasGravity;
        // Mean of surface and bottomhole temperature, turned from Fahrenheit to Rankine: 80 and
        // 160 give 580.
        const double T = (well->GetSurfaceTemp() + well->GetBottomholeTemp()) / 2.0 + 460.0;
        const double gauge = pressure();
        double gravity = kept;
        // The missing mark is tested before the atmosphere is added, because the sum would no
        // longer equal the mark. The work is done on a local gravity, so a failure leaves the
        // previous result in place.
        const double speed = gauge != kMissingValue ? CompositionSoundSpeed(m_GasComposition, T, atmosphere + gauge, gravity)
                                                    : kMissingValue;
        if (speed == kMissingValue) {
            m_dMethAVGasGravity = kept;
            return 0;
        }
        m_dMethAVGasGravity = gravity;
        m_dMethAVAcousticVel = speed;
        return 1;
    }
    return 0;
}

std::unique_ptr<CDataSet> CPLiftTestAnalysis::OpenDataSetFile(const std::string& folder, const std::string& group,
                                                              const std::string& file)
{
    // The data-set reader asks about an empty or damaged file itself and keeps nothing of it.
    CDataSet_Mgr reader;
    return reader.LoadDataSet(folder, group, file);
}

// Returns 0 only when no data set was loaded. A 1 does not promise new values: it also covers a
// file without an acoustic test and a calculation that gave nothing.
int CPLiftTestAnalysis::RetrieveAcousticVelocity(const std::string& folder, const std::string& group,
                                                 const std::string& file)
{
    std::unique_ptr<CDataSet> dataSet = OpenDataSetFile(folder, group, file);
    if (!dataSet)
        return 0;
    CTest* test = dataSet->FindTest("ACCOUSTIC", "SINGLESHOT");
    auto* acoustic = test ? dynamic_cast<CQFTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    if (!acoustic) {
        AfxMessageBox(kNoAcousticTestText, MB_OK);
        return 1;
    }
    acoustic->BuildResults();
    acoustic->PrepareData(1);
    const bool calculated = acoustic->Calculate(0) != 0;
    const double v = acoustic->m_Depth.velocity, g = acoustic->m_Pressures.gasGravity;
    // Velocity, gravity and file reference are replaced together or not at all, so they describe
    // the same test. They are copied because the data set is released on return.
    if (calculated && v != kMissingValue && g != kMissingValue) {
        m_dPrevAcuAcousticVel = v;
        m_dPrevAcuGasGravity = g;
        m_strFileRef = group + "/" + file;
    } else {
        // The operator would otherwise not know why nothing changed.
        AfxMessageBox(kNoAcousticValuesText, MB_OK);
    }
    return 1;
}

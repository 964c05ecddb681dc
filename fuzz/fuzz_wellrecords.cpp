// Loads arbitrary bytes as the small records a well record embeds: rod string, deviation
// survey, gas composition (new form) and gas impurities, one after the other, then works out
// the values the analyses ask of them. Any outcome but a clean load or a CArchiveException is
// a finding.
#include "model/well/CDeviatedWellbore.h"
#include "model/well/CGasComposition.h"
#include "model/well/CGasImpurities.h"
#include "model/well/CRodDataBase.h"
#include "model/well/CRodString.h"
#include "platform/core/archive/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CRodDataBase catalogue;
    CArchive ar(data, size);
    CRodString rods(&catalogue);
    CDeviatedWellbore survey;
    CGasComposition gas;
    CGasImpurities impurities;
    try {
        rods.Serialize(ar);
        survey.Serialize(ar);
        gas.Serialize(ar);
        impurities.Serialize(ar);
    } catch (const CArchiveException&) {
    }
    std::string message;
    rods.CheckComplete(message);
    rods.CalcDeviationLoads(&survey);
    (void)rods.GetSpringConstant();
    (void)survey.MDtoTVD(1234.5);
    (void)survey.IsDeviated();
    double gravity = 0, pressure = 0, temperature = 0;
    (void)gas.CalcGasProperties(gravity, pressure, temperature);
    (void)impurities.GetTotal();
    return 0;
}

/*
 * Takes the fluid and reservoir inputs of the build-up analyses out of a well record and checks
 * whether they suffice. FromWell passes everything but the rates through Positive, so later checks
 * need only compare with the missing marker. ReservoirRate and ListGaps then work on the copied
 * values alone, without the record.
 */
#include "modules/transient/analysis/BuildUpInputs.h"

#include "model/well/CWellData.h"

namespace {

double Positive(double v)
{
    return v != kMissingValue && v > 0.0 ? v : kMissingValue;
}

} // namespace

BuildUpInputs BuildUpInputs::FromWell(const CWellData* well)
{
    BuildUpInputs in;
    if (!well)
        return in;
    in.rate = {well->GetOilRate(), well->GetWaterRate(), well->GetGasRate()};
    in.volumeFactor = {Positive(well->m_pdoOilBo), Positive(well->m_pdoWaterBw), Positive(well->m_pdoGasBg)};
    in.viscosity = {Positive(well->m_pdoOilVisc), Positive(well->m_pdoWaterVisc), Positive(well->m_pdoGasVisc)};
    in.netPay = Positive(well->m_pdoNetPay);
    in.wellboreRadius = Positive(well->m_pdoWellBoreRadius);
    in.porosity = Positive(well->m_pdoReservoirPorosity);
    in.compressibility = Positive(well->m_pdoTotalCompressibilty);
    return in;
}

double BuildUpInputs::ReservoirRate() const
{
    double total = 0.0;
    // With rates 100, 50, 0 and only an oil factor of 1.2 the total is 120; the water adds
    // nothing.
    for (int p = 0; p < 3; ++p)
        total += FactorOrZero(p) * rate[p];
    return total;
}

bool BuildUpInputs::ProducingPhaseLacksViscosity() const
{
    for (int p = 0; p < 3; ++p)
        if (rate[p] > 0.0 && Has(volumeFactor[p]) && !Has(viscosity[p]))
            return true;
    return false;
}

bool BuildUpInputs::ListGaps(std::string& text, bool withViscosity) const
{
    const size_t before = text.size();
    if (TotalRate() <= 1e-6)
        text += "Oil, Water, Gas Production Data missing.\r\nNeed at least one.\r\n";
    if (withViscosity && !Has(viscosity[0]) && !Has(viscosity[1]) && !Has(viscosity[2]))
        text += "Oil, Water, Gas Viscosity Data missing.\r\nNeed at least one.\r\n";
    const bool noFactor = !Has(volumeFactor[0]) && !Has(volumeFactor[1]) && !Has(volumeFactor[2]);
    if (noFactor)
        text += "Oil, Water, Gas Formation Volume Factor Data missing.\r\nNeed at least one.\r\n";
    if (!Has(porosity))
        text += "Reservoir Porosity Data missing.\r\n";
    if (!Has(compressibility))
        text += "Total Compressibility Data missing.\r\n";
    if (!Has(wellboreRadius))
        text += "Wellbore Radius Data missing.\r\n";
    if (!Has(netPay))
        text += "Net Pay Data missing.\r\n";
    // Tested only when neither broader gap applies, so one cause is not listed twice: water at 80
    // with only an oil factor ends here.
    if (TotalRate() > 1e-6 && !noFactor && ReservoirRate() <= 0.0)
        text += "Formation Volume Factor missing for the producing phase.\r\n";
    // Comparing lengths keeps text already in the caller's string from counting as a gap.
    return text.size() == before;
}

#pragma once
// The plunger well of the cycle tests and the cycle benchmark: the tubing intake at 6000 ft,
// pipes, fluids and rates enough for the gas traverses.
#include "model/well/CWellData.h"

namespace plifttest {

inline void FillPlungerWell(CWellData& well)
{
    well.m_pdoPumpDepth = 6000.0;
    well.m_pdoDatumDepth = 6500.0;
    well.m_pdoSurfaceTemp = 80;
    well.m_pdoBHTemp = 160;
    well.m_pdoKellyBushing = 0;
    well.m_pdoTbgOD = 2.375;
    well.m_pdoTbgID = 1.995;
    well.m_pdoCsgOD = 5.5;
    well.m_pdoCsgID = 4.892;
    well.m_pdoBOPD = 10;
    well.m_pdoBWPD = 10;
    well.m_pdoMCF = 100;
    well.m_pdoOilAPI = 35;
    well.m_pdoSG_Water = 1.05;
    well.m_dAtmosphericPressure = 14.7;
    well.m_strArtLiftType = "Plunger Lift";
}

} // namespace plifttest

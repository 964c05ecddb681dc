#pragma once
// A vertical well with the entries the well calculations read; tests add the pipes, pump
// and production they need.
#include "model/well/CWellData.h"

#include <gtest/gtest.h>

namespace calctest {

struct WellFixture : ::testing::Test {
    CWellData well;
    void SetUp() override
    {
        well.m_pdoSurfaceTemp = 80;
        well.m_pdoBHTemp = 180;
        well.m_pdoDatumDepth = 5000;
        well.m_pdoKellyBushing = 0;
        well.m_dAtmosphericPressure = 14.7;
        well.m_pdoOilAPI = 35;
        well.m_pdoSG_Water = 1.05;
    }
};

} // namespace calctest

#pragma once
// The built-in casing table (rows in ascending OD, each OD in the order it is listed).
#include "library/CBaseTubularDB.h"

class CCasingDB : public CBaseTubularDB {
public:
    CCasingDB();
    void Fill() override;
};

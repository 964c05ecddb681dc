#pragma once
// The built-in tubing table (rows in ascending OD, each OD in the order it is listed).
#include "library/CBaseTubularDB.h"

class CTubingDB : public CBaseTubularDB {
public:
    CTubingDB();
    void Fill() override;
};

#pragma once
// The first page of a valve check: how to stop the unit for the travelling-valve and the
// standing-valve checks.
#include "app/sheets/CBase_Page.h"

class CValveAcqInstructPage : public CBase_Page {
public:
    static constexpr int kTemplate = 178;
    static constexpr int kHelpContext = 3;
    enum : int { IDC_TRAVELING_LABEL = 2231, IDC_STANDING_LABEL = 2232, IDC_TRAVELING = 2234, IDC_STANDING = 2233 };

    CValveAcqInstructPage();

protected:
    BOOL OnInitDialog() override;
};

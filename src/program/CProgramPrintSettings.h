#pragma once
// The printouts' page-header preferences and titles, from the profile manager and the session.
#include "model/print/CPrintSettingsSource.h"

class CProgramPrintSettings : public CPrintSettingsSource {
public:
    Settings GetSettings() const override;
};

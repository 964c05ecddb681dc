#pragma once
// The surface equipment of a plunger-lift, flowing or gas-lift well: compressor, flow line and controller.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

class CPLiftSurfaceEqpPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 3699;
    static constexpr UINT kCaption = 21453;

    CPLiftSurfaceEqpPage();

    static DialogTemplate MakeTemplate();
};

#pragma once
// The acoustic transducer page of the Setup sheet. So far it holds its template and tab
// caption only; choosing, entering and zeroing the transducers is still to come.
#include "app/sheets/CBase_Page.h"

class CAcuSensorPage : public CBase_Page {
public:
    static constexpr int kTemplate = 153;
    static constexpr UINT kCaption = 21449;

    explicit CAcuSensorPage(int templateId = kTemplate, UINT captionId = kCaption) : CBase_Page(templateId, captionId) {}
};

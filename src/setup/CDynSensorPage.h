#pragma once
// The dynamometer transducer page of the Setup sheet. So far it holds its template and tab
// caption only; choosing, entering and zeroing the transducers is still to come.
#include "app/sheets/CBase_Page.h"

class CDynSensorPage : public CBase_Page {
public:
    static constexpr int kTemplate = 152;
    static constexpr UINT kCaption = 21448;

    explicit CDynSensorPage(int templateId = kTemplate, UINT captionId = kCaption) : CBase_Page(templateId, captionId) {}
};

#pragma once
// A static text over QLabel. A class that paints the control itself overrides OnPaint.
#include "platform/ui/CWnd.h"

class QLabel;

class CStatic : public CWnd {
public:
    std::string GetClassName() const override { return "Static"; }
    QLabel* Label() const;

protected:
    void OnStyleChanged() override;
};

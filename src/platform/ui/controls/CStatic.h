#pragma once
// A static text over QLabel. A class that paints the control itself overrides OnPaint.
#include "platform/ui/windows/CWnd.h"

#include <string>

class QLabel;

// A static's text as the program gives it: "&" marks the next letter (shown without the "&"),
// "&&" shows one "&", unless the static has SS_NOPREFIX. GetWindowText gives the text back as
// it was set.
void SetStaticText(QLabel* label, const std::string& text, bool noPrefix);
std::string GetStaticText(const QLabel* label);

class CStatic : public CWnd {
public:
    std::string GetClassName() const override { return "Static"; }
    QLabel* Label() const;

protected:
    void OnStyleChanged() override;
};

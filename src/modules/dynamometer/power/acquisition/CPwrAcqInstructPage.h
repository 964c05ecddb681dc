#pragma once
// The first page of the power acquisition: the high-voltage warning first, then the
// instrument is started and the display runs; the page shows how to connect the probes.
#include "app/sheets/CBase_Page.h"

#include <QFont>

class CPwrAcqInstructPage : public CBase_Page {
public:
    static constexpr int kTemplate = 182;
    static constexpr int kHelpContext = 31;
    enum : int { IDC_TITLE = 2235, IDC_TEXT = 2236 };

    CPwrAcqInstructPage();
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;

private:
    QFont m_titleFont, m_textFont;
};

#pragma once
// The plain page with a heading and a message (instructions, or an analysis' problem lines
// under "ERRORS and WARNINGS"). The sheet fills both before it adds the page; lines of the
// message end in CR LF.
#include "app/sheets/CBase_Page.h"

class CMessagePage : public CBase_Page {
public:
    static constexpr int kTemplate = 121;
    enum : int { IDC_MESSAGE = 2394, IDC_HEADING = 2423 };

    explicit CMessagePage(int templateId = kTemplate, UINT captionId = 0);

    std::string m_strMessage;
    std::string m_strHeading;

protected:
    BOOL OnInitDialog() override;
};

#pragma once
// One page of the high-voltage warning: the picture, "!!!!! CAUTION !!!!!" and its text. The
// first two pages offer Next, the last Finish; none offers Back.
#include "platform/ui/dialogs/CPropertyPage.h"

#include <QFont>
#include <memory>
#include <string>

class CPictureStatic;

class CPwrWarningPage : public CPropertyPage {
public:
    static constexpr int kTemplate1 = 195;
    static constexpr int kTemplate2 = 196;
    static constexpr int kTemplate3 = 198;
    enum : int { IDC_PICTURE = 3446, IDC_HEADING = 3447, IDC_TEXT = 2272 };

    CPwrWarningPage(int templateId, std::string text, bool last);
    ~CPwrWarningPage() override;
    BOOL OnSetActive() override;
    const std::string& GetText() const { return m_strText; }

protected:
    BOOL OnInitDialog() override;

private:
    std::string m_strText;
    bool m_bLast;
    QFont m_headingFont, m_textFont;
    std::unique_ptr<CPictureStatic> m_pPicture;
};

class CPwrWarningPage1 : public CPwrWarningPage {
public:
    CPwrWarningPage1();
};

class CPwrWarningPage2 : public CPwrWarningPage {
public:
    CPwrWarningPage2();
};

class CPwrWarningPage3 : public CPwrWarningPage {
public:
    CPwrWarningPage3();
};

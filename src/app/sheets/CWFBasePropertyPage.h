#pragma once
// The base of every page of the well-file and data-set sheets: the management pages and the
// well-data pages of the well-file editor. It makes the page's normal and semibold fonts
// before the base page's initialisation, and tells its sheet the name it goes by in the data
// guide whenever it comes to the front (the management pages have none).
#include "app/sheets/CBase_Page.h"

#include <QFont>

#include <string>

class CWFBasePropertySheet;

class CWFBasePropertyPage : public CBase_Page {
public:
    CWFBasePropertyPage(int templateId, UINT captionId);

    // The page's name in the data guide ("Wellbore", "Current Conditions"); empty by default.
    virtual std::string GetPageName() const { return {}; }

    const QFont& GetNormalFont() const { return m_NormalFont; }
    const QFont& GetBoldFont() const { return m_BoldFont; }
    CWFBasePropertySheet* GetWFSheet() const;

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;

    QFont m_NormalFont;
    QFont m_BoldFont;   // the normal font at semibold weight
};

#pragma once
// The base of the two sheets that show a well record page by page: the base well file's in
// acquire mode and the open data set's in recall mode. Each starts with its management page;
// once a record is loaded the sheet adds the General page, the Data Guide page when the
// preference shows it, and the pages of the record's production method, followed by the
// pressure-transient page when that module is shown. The well-data pages come from
// WellDataPages by class name; a class without a maker is left out.
//
// The sheet remembers the name of the page in front (told by each page as it becomes active)
// and rebuilds the production-method pages when the record's method changes.
#include "app/sheets/CBasePropertySheet.h"

#include <memory>
#include <string>
#include <vector>

class CWFBasePropertyPage;
class CWellData;

class CWFBasePropertySheet : public CBasePropertySheet {
public:
    static constexpr const char* kGeneralPageName = "General Well Information";
    static constexpr const char* kGeneralPage = "CGeneralPage";
    static constexpr const char* kDataGuidePage = "CDataGuidePage";
    static constexpr const char* kDravPage = "CDravPage";

    CWFBasePropertySheet(const std::string& caption, CWnd* parent, UINT selectPage);

    // The page classes of the record's production method, in tab order (exact comparisons,
    // tested in this order: ESP; plunger lift; flowing wells and gas lift, which share the
    // plunger-lift pages; anything else, a rod pump), then the pressure-transient page when
    // it is shown. A null record has the rod-pump pages.
    static std::vector<std::string> MethodPageClasses(const CWellData* record, bool showDrav);

    // Replaces every page after the leading ones (management, General and, when the sheet has
    // one, Data Guide) by the pages of the session's record.
    virtual void BuildPages();

    void SetActivePageName(const std::string& name) { m_strActivePageName = name; }
    const std::string& GetActivePageName() const { return m_strActivePageName; }
    int GetLeadingPageCount() const { return m_nLeadingPages; }

protected:
    // The management page first, then, while a record is loaded, the well-data pages.
    void AddPages(std::unique_ptr<CWFBasePropertyPage> managementPage, bool recordLoaded);
    // After the management page: General, Data Guide when the preference is on, then the
    // production-method pages. The derived sheets call it while their record is loaded.
    void AddWellDataPages();
    // Adds a page of the class; false when it has no maker or the sheet is full.
    bool AddWellDataPage(const std::string& pageClass);

private:
    std::string m_strActivePageName = kGeneralPageName;
    int m_nLeadingPages = 1;
};

#pragma once
// The base of the two sheets that show a well record page by page: the base-well-file sheet
// of acquire mode and the data-set sheet of recall mode. After its management page a sheet
// holds the well-data pages: "General", "Data Guide" while the user's DataGuide preference is
// on, then the pages of the well's production method and, when the pressure-transient module
// is shown, its page. The pages are made through WellDataPages by class name.
//
// The sheet also carries the data guide: its table of what each analysis needs on which page,
// the name of the page in front, the ids a page is to highlight and the tab marks of the
// pages that hold a needed field. Nothing of the guide shows while the preference is off; the
// well record's list of analyses is then left as it is.
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CPageSelectionDB.h"

#include <memory>
#include <string>
#include <vector>

class CWellData;
class CWFBasePropertyPage;

class CWFBasePropertySheet : public CBasePropertySheet {
public:
    // Tab images: none, the page in front, a page that holds a needed field.
    enum TabImage : int { kTabPlain = 0, kTabActive = 1, kTabNeeded = 2 };
    static constexpr const char* kGeneralPageName = "General Well Information";

    CWFBasePropertySheet(const std::string& caption, CWnd* parent = nullptr, UINT selectPage = 0);
    CWFBasePropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CWFBasePropertySheet() override;

    // Adds "General", "Data Guide" (while the preference is on) and the production-method pages
    // after the management page. The sheets call it once, when a well record is loaded.
    void AddWellDataPages();
    // Replaces every page after the leading ones (management, General, Data Guide) by the
    // pages of the current record's production method.
    virtual void BuildPages();

    // The classes of the pages after the leading ones, in tab order, for a production method.
    static std::vector<std::string> MethodPageClasses(const std::string& productionMethod, bool showDrav);

    void SetActivePageName(const std::string& name) { m_strActivePageName = name; }
    const std::string& GetActivePageName() const { return m_strActivePageName; }
    // Append the ids of the edits (labels) the selected analyses need on the page in front;
    // a field needed twice comes twice.
    void GetGuideEditIds(std::vector<int>& ids) const;
    void GetGuideLabelIds(std::vector<int>& ids) const;
    // Marks the tab of every page that holds a needed field, the page in front winning.
    void UpdateGuideTabs();

    const CPageSelectionDB& GetPageSelectionDB() const { return *m_pPageSelectionDB; }
    // Whether the guide shows: the DataGuide preference (on without a profile).
    static bool GuideShown();
    static bool DravShown();
    // The number of pages before the production-method pages.
    int GetLeadingPageCount() const;
    CWFBasePropertyPage* GetWFPage(int index) const;

protected:
    BOOL OnInitDialog() override;

private:
    // Whether an analysis of the record's guide list needs a field on the page of that name.
    bool PageHoldsNeeds(const CWellData& well, const std::string& pageName) const;
    void CollectIds(std::vector<int>& ids, bool edits) const;
    void AddMade(const std::string& pageClass);

    std::unique_ptr<CPageSelectionDB> m_pPageSelectionDB;
    std::string m_strActivePageName = kGeneralPageName;
};

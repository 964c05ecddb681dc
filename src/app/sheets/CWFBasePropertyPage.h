#pragma once
// The base of every page of the well-file and data-set sheets: the well-data pages and the
// two management pages. It carries the page's name, by which the data guide's table addresses
// it, and shows the data guide's needs while the page is in front: each needed field framed
// in red 2 pixels outside it (drawn again at every repaint) and its label in a semibold red
// font (given at activation, taken back when the page is left).
//
// The well-data pages share two more things handled here: "&Save" (2162) saves the well data
// through the session, and the page's bound controls are deleted with its window.
#include "app/sheets/CBase_Page.h"

#include <QFont>

#include <string>
#include <vector>

class CDC;
class CWFBasePropertySheet;

class CWFBasePropertyPage : public CBase_Page {
public:
    enum : int { IDC_SAVE = 2162 };
    static constexpr int kSemiboldWeight = 600;
    // How far outside a needed field its frame lies, in pixels.
    static constexpr int kFrameGap = 2;

    CWFBasePropertyPage(int templateId, UINT captionId);
    ~CWFBasePropertyPage() override;

    const std::string& GetPageName() const { return m_strPageName; }
    // The sheet the page is in, when it is a well-file or data-set sheet.
    CWFBasePropertySheet* GetWFSheet() const;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // Frames the needed fields of the page on the context (the page's own coordinates).
    virtual void HighlightGuideEdits(CDC& dc);
    virtual void HighlightGuideLabels();
    virtual void ClearGuideLabels();

    // The fonts made from the dialog's font when the page was initialised.
    bool HasFonts() const { return m_bFonts; }
    const QFont& GetNormalFont() const { return m_normalFont; }
    const QFont& GetSemiboldFont() const { return m_semiboldFont; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnPaint(QPainter& painter) override;
    // "&Save": the well data (and the data set, when one is open) through the session.
    virtual void OnSave();

    // The ids the sheet collects for this page (none outside such a sheet).
    std::vector<int> GuideEditIds() const;
    std::vector<int> GuideLabelIds() const;

    std::string m_strPageName;

private:
    QFont m_normalFont;
    QFont m_semiboldFont;
    bool m_bFonts = false;
};

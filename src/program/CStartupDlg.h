#pragma once
// The opening notice, shown on the first start of each day: the operating conditions on a
// picture, the build, the maker's contact line. "&Accept" (OK) lets the program start; any
// other answer ends it. "&Full Text..." shows the whole agreement.
#include "platform/ui/dialogs/CDialog.h"

#include <QImage>

class CStartupDlg : public CDialog {
public:
    enum {
        IDD = 209, IDC_FULL_TEXT = 1001, IDC_CONDITIONS = 1745, IDC_BUILD = 2457, IDC_CONTACT = 2453,
    };
    static constexpr UINT IDB_BACKGROUND = 297;
    static constexpr UINT IDS_CONTACT = 1038;

    explicit CStartupDlg(CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();
    static const char* ConditionsText();
    // The background picture (our own drawing of a well site at dusk).
    static const QImage& Background();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnPaint(QPainter& painter) override;
};

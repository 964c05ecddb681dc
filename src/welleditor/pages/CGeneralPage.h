#pragma once
// "General": the well's identity, elevation, production method and comment, and the open data
// set's description. Picking another production method makes the sheet exchange its
// production-method pages and empties the data guide's selection, whose analyses depend on the
// method. The description is plain text that reaches the data set when the page is left or
// saved from.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/DialogTemplate.h"

class CGeneralPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 122;
    static constexpr UINT kCaption = 21452;
    static constexpr int kHelpContext = 45;
    static constexpr int kDescriptionMax = 80;
    enum : int {
        IDC_WELL_ID = 1245,
        IDC_WELL_NAME = 1231,
        IDC_COMPANY = 1243,
        IDC_OPERATOR = 1261,
        IDC_LEASE = 1273,
        IDC_DESCRIPTION = 1246,
        IDC_DESCRIPTION_LABEL = 2994,
        IDC_ELEVATION = 2518,
        IDC_ELEVATION_UNIT = 2522,
        IDC_METHOD = 2167,
        IDC_COMMENT = 1278,
    };

    CGeneralPage();

    BOOL OnKillActive() override;
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnSave() override;

private:
    static int OnLiftTypeChanged(intptr_t page, int reason);
    void CopyDescription();

    CEdit m_description;
};

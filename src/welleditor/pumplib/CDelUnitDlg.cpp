/*
 * Asks for confirmation before a pumping unit is deleted, naming the unit by the three keys given
 * to the constructor. The dialog deletes nothing itself: the caller acts on what DoModal returns.
 */
#include "welleditor/pumplib/CDelUnitDlg.h"

#include "platform/core/TextUtil.h"
#include "welleditor/pumplib/LibraryStrings.h"

#include <utility>

CDelUnitDlg::CDelUnitDlg(std::string mfg, std::string cls, std::string api, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_strMfg(std::move(mfg)), m_strClass(std::move(cls)), m_strApi(std::move(api))
{
}

DialogTemplate CDelUnitDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Delete Pumping Unit";
    t.cx = 200;
    t.cy = 82;
    t.items = {
        {IDC_TEXT, K::Static, "", 0, 10, 8, 180, 44},
        {IDOK, K::PushButton, "Delete", BS_DEFPUSHBUTTON, 86, 60, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 142, 60, 50, 14},
    };
    return t;
}

BOOL CDelUnitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The keys fill the loaded text in the order manufacturer, class, API. This has to follow the
    // base call, which creates the static control that takes the text.
    SetDlgItemText(IDC_TEXT, text::Format(libstrings::Load(libstrings::kDeleteInformationFor).c_str(),
                                          m_strMfg.c_str(), m_strClass.c_str(), m_strApi.c_str()));
    return TRUE;
}

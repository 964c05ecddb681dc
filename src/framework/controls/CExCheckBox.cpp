#include "framework/controls/CExCheckBox.h"

#include "platform/core/TextUtil.h"

IMPLEMENT_DYNCREATE(CExCheckBox, CExButton)

CExCheckBox::CExCheckBox() : CExButton("1"), m_strUncheckedText("0") {}

int CExCheckBox::SetCheckValues(int checked, int unchecked)
{
    return SetCheckStrings(text::Format("%d", checked), text::Format("%d", unchecked));
}

int CExCheckBox::SetCheckStrings(const std::string& checked, const std::string& unchecked)
{
    m_strButtonValue = checked;
    m_strUncheckedText = unchecked;
    m_bSetWhenEmpty = 0;
    return 1;
}

int CExCheckBox::Commit()
{
    // The box has already changed its state when the click is reported.
    return StoreText(GetCheck() == BST_CHECKED ? m_strButtonValue : m_strUncheckedText);
}

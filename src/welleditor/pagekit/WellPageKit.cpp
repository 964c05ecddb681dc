/*
 * Builds page templates out of positioned items and later connects the controls to data objects. A
 * page starts from Frame, appends rows with Field and Item, and binds the controls by the same ids
 * when its dialog is set up. The binding functions return null when there is no data object or
 * when the control manager does not give back the expected class. The refresh functions then
 * broadcast WM_DO_UPDATE, addressed either to a page or to one data object.
 */
#include "welleditor/pagekit/WellPageKit.h"

#include "app/sheets/CBase_Page.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"

#include <sstream>

namespace wellpage {

// The buttons start at y 290 - 17 = 273 and are 14 high, so they end at 287, 3 units above the
// bottom edge. Page content has to stay above 273.
DialogTemplate Frame(int id, const std::string& caption)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = kWidth;
    t.cy = kHeight;
    Item(t, CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 7, kButtonY, 50, 14);
    Item(t, CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", kWidth / 2 - 10, kButtonY, 20, 14);
    Item(t, CWFBasePropertyPage::IDC_SAVE, K::PushButton, "&Save", kWidth - 118, kButtonY, 50, 14);
    Item(t, CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", kWidth - 57, kButtonY, 50, 14);
    return t;
}

void Item(DialogTemplate& t, int id, K kind, const std::string& text, int x, int y, int cx, int cy, DWORD style)
{
    t.items.push_back({id, kind, text, style, x, y, cx, cy});
}

// The label is 2 units narrower than its column, which leaves a gap before the edit. With x 12,
// labelWidth 80 and editWidth 56, the label covers 12 to 90, the edit 92 to 148, and the unit
// starts at 151. Label and unit sit 2 lower than the taller edit.
void Field(DialogTemplate& t, int labelId, const std::string& label, int editId, int unitId, int x, int y,
           int labelWidth, int editWidth, DWORD editStyle, int unitWidth)
{
    Item(t, labelId, K::Static, label, x, y + 2, labelWidth - 2, 9);
    Item(t, editId, K::Edit, "", x + labelWidth, y, editWidth, 12, editStyle);
    if (unitId)
        Item(t, unitId, K::Static, "", x + labelWidth + editWidth + 3, y + 2, unitWidth, 9);
}

CExEdit* BindPlainEdit(CWnd* page, CDataObject* object, int controlId, int cell)
{
    if (!object)
        return nullptr;
    return dynamic_cast<CExEdit*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, controlId, page, cell));
}

CExEdit* BindEdit(CWnd* page, CDataObject* object, int controlId, int cell)
{
    CExEdit* edit = BindPlainEdit(page, object, controlId, cell);
    if (edit)
        edit->SetEnterOptions(1, 0, 1);
    return edit;
}

void ShowControls(CWnd* page, std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        if (CWnd* control = page->GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

CUnitsCtrl* BindUnit(CWnd* page, CDataObject* object, int controlId)
{
    if (!object)
        return nullptr;
    return dynamic_cast<CUnitsCtrl*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, controlId, page, 0));
}

CExCombo* BindCombo(CWnd* page, CDataObject* object, int controlId, int cell)
{
    if (!object)
        return nullptr;
    return dynamic_cast<CExCombo*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), object, controlId, page, cell));
}

CExCheckBox* BindCheck(CWnd* page, CDataObject* object, int controlId)
{
    if (!object)
        return nullptr;
    auto* check = dynamic_cast<CExCheckBox*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCheckBox), object, controlId, page, 0));
    if (check)
        check->SetCheckValues(1, 0);
    return check;
}

void RefreshPage(CWnd* page)
{
    CControlManager::Broadcast(page, WM_DO_UPDATE, nullptr, 1);
}

void RefreshObject(CDataObject* object)
{
    CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
}

}  // namespace wellpage

void SetComboListFromString(CExCombo* combo, const std::string& choices)
{
    if (!combo)
        return;
    std::vector<std::string> list;
    std::istringstream in(choices);
    // An empty text gives an empty list, and a line feed at the very end adds no extra choice. Two
    // in a row do give an empty one: "A\n\nB\n" becomes "A", "" and "B".
    for (std::string line; std::getline(in, line, '\n');)
        list.push_back(line);
    combo->SetListStrings(list);
}

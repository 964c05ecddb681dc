#pragma once
// What the well-data pages share: their templates' frame (size, "&Save", "?" and the page
// buttons) and rows, and the binding of their controls to the catalogue's data objects.
#include "platform/ui/dialogs/DialogTemplate.h"

#include <initializer_list>
#include <string>
#include <vector>

class CDataObject;
class CExCheckBox;
class CExCombo;
class CExEdit;
class CUnitsCtrl;
class CWnd;

namespace wellpage {

using K = DialogItemKind;
// The page size in dialog units; the buttons sit on the bottom row.
constexpr int kWidth = 430;
constexpr int kHeight = 290;
constexpr int kButtonY = kHeight - 17;

// A page template: the caption, "&Save" at the bottom right, "?" and the two page buttons.
DialogTemplate Frame(int id, const std::string& caption);
// A label, its edit and (unitId nonzero) the unit control after it, on one row at y.
void Field(DialogTemplate& t, int labelId, const std::string& label, int editId, int unitId, int x, int y,
           int labelWidth, int editWidth, DWORD editStyle = 0, int unitWidth = 30);
void Item(DialogTemplate& t, int id, K kind, const std::string& text, int x, int y, int cx, int cy, DWORD style = 0);

// A bound edit on which Enter commits and moves on to the next field.
CExEdit* BindEdit(CWnd* page, CDataObject* object, int controlId, int cell = 0);
// A bound edit that commits when the focus leaves it (Enter goes to the page).
CExEdit* BindPlainEdit(CWnd* page, CDataObject* object, int controlId, int cell = 0);
// Shows or hides each control of the page that is there.
void ShowControls(CWnd* page, std::initializer_list<int> ids, bool show);
CUnitsCtrl* BindUnit(CWnd* page, CDataObject* object, int controlId);
// A bound combo box; it commits when the focus leaves it (Enter goes to the page).
CExCombo* BindCombo(CWnd* page, CDataObject* object, int controlId, int cell = 0);
// A bound check box that stores 1 when checked and 0 when not.
CExCheckBox* BindCheck(CWnd* page, CDataObject* object, int controlId);
// Every bound control of the page shows its data object again.
void RefreshPage(CWnd* page);
// Refreshes the controls of one data object.
void RefreshObject(CDataObject* object);

}  // namespace wellpage

// The combo's choices: the text split at its line feeds.
void SetComboListFromString(CExCombo* combo, const std::string& choices);

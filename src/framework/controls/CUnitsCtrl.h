#pragma once
// The unit label beside a value: shows the display unit of its data object's category and,
// when clicked, offers the category's allowed units in a popup. Picking one makes it the
// category's current unit and re-displays every control of the category in it; stored
// values do not change. The popup does not open while the field being edited refuses its
// value.
#include "platform/core/CObject.h"
#include "platform/ui/controls/CStatic.h"

#include <string>
#include <vector>

class CDataObject;

class CUnitsCtrl : public CStatic, public CObject {
    DECLARE_DYNCREATE(CUnitsCtrl)
public:
    // Commands 1 to this many choose a unit.
    static constexpr int kMaxUnitCommands = 26;

    CUnitsCtrl() = default;
    ~CUnitsCtrl() override;

    // Stores the data object and registers under the parent (when given), the data object
    // and its category.
    virtual void Bind(CDataObject* dataObject, int controlId, CWnd* parent);
    CDataObject* GetDataObject() const { return m_pDataObject; }
    // Lets go of the data object when it is the one shown (it is being deleted).
    void Unbind(const CDataObject* dataObject)
    {
        if (m_pDataObject == dataObject)
            m_pDataObject = nullptr;
    }
    // The unit keys of the open popup's items, in item order.
    const std::vector<std::string>& GetMenuKeys() const { return m_menuKeys; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
    void ShowUnitPopup();
    void ChooseUnit(int command);
    // Clicks reach the label; it shows the manager's cursor.
    void MakeClickable();

    CDataObject* m_pDataObject = nullptr;
    std::vector<std::string> m_menuKeys;
};

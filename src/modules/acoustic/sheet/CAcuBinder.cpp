/*
 * Creates framework controls over existing window items and connects their commit callbacks to C++
 * closures. The typed functions all go through Bind, which keeps each closure on the heap and
 * gives its address to the control as an integer; Trampoline turns the integer back and runs the
 * closure. The controls are not stored here, so refreshing and deleting them goes by owner window.
 * Since a control holds a raw address, it must not fire after the binder is gone.
 */
#include "modules/acoustic/sheet/CAcuBinder.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "platform/ui/controls/CSliderCtrl.h"

CAcuBinder::~CAcuBinder() = default;

int CAcuBinder::Trampoline(intptr_t userData, int /*reason*/)
{
    // Calling an empty std::function throws, hence the second test.
    if (auto* action = reinterpret_cast<std::function<void()>*>(userData); action && *action)
        (*action)();
    return 1;
}

CBoundControl* CAcuBinder::Bind(const CRuntimeClass* cls, CDataObject* object, int id, std::function<void()> onCommit,
                                int index)
{
    if (!object || !m_pOwner || !m_pOwner->GetDlgItem(id))
        return nullptr;
    auto* control =
        dynamic_cast<CBoundControl*>(CControlManager::CreateBoundControl(cls, object, id, m_pOwner, index));
    if (control && onCommit) {
        // A separate allocation for each closure keeps its address fixed when the vector grows,
        // because only the unique_ptrs move.
        m_actions.push_back(std::make_unique<std::function<void()>>(std::move(onCommit)));
        control->SetCallback(&CAcuBinder::Trampoline, reinterpret_cast<intptr_t>(m_actions.back().get()));
    }
    return control;
}

CBoundControl* CAcuBinder::BindEdit(CDataObject* object, int id, int unitId, std::function<void()> onCommit, int index)
{
    CBoundControl* edit = Bind(RUNTIME_CLASS(CExEdit), object, id, std::move(onCommit), index);
    // The unit control shares the edit's object and index but gets an empty action, so a change of
    // unit does not run onCommit.
    if (unitId)
        Bind(RUNTIME_CLASS(CUnitsCtrl), object, unitId, {}, index);
    return edit;
}

CBoundControl* CAcuBinder::BindEnterEdit(CDataObject* object, int id, int unitId, std::function<void()> onCommit)
{
    CBoundControl* edit = BindEdit(object, id, unitId, std::move(onCommit));
    if (auto* e = dynamic_cast<CExEdit*>(edit))
        e->SetEnterOptions(1, 0, 0);
    return edit;
}

CBoundControl* CAcuBinder::BindCheck(CDataObject* object, int id, std::function<void()> onCommit)
{
    return Bind(RUNTIME_CLASS(CExCheckBox), object, id, std::move(onCommit));
}

void CAcuBinder::BindRadios(CDataObject* object, const std::vector<std::pair<int, std::string>>& buttons,
                            std::function<void()> onCommit)
{
    // onCommit is copied rather than moved because each button needs its own closure; a move would
    // leave the second button without one.
    for (const auto& [id, value] : buttons)
        if (auto* b = dynamic_cast<CExButton*>(Bind(RUNTIME_CLASS(CExButton), object, id, onCommit)))
            b->SetButtonValue(value, 0);
}

CBoundControl* CAcuBinder::BindCombo(CDataObject* object, int id, const std::vector<std::string>& texts,
                                     const std::vector<std::string>& values, std::function<void()> onCommit)
{
    auto* combo = dynamic_cast<CExCombo*>(Bind(RUNTIME_CLASS(CExCombo), object, id, std::move(onCommit)));
    if (combo) {
        combo->SetListStrings(texts);
        if (!values.empty())
            combo->SetValueListStrings(values);
    }
    return combo;
}

void CAcuBinder::Refresh() const
{
    if (m_pOwner)
        CControlManager::Broadcast(m_pOwner, WM_DO_UPDATE, nullptr, 1);
}

void CAcuBinder::DeleteControls()
{
    if (m_pOwner)
        CControlManager::DeleteControlsOf(m_pOwner);
}

bool CAcuBinder::PlaceSlider(CWnd* parent, CSliderCtrl& slider, int id, bool vertical)
{
    CWnd* place = parent ? parent->GetDlgItem(id) : nullptr;
    if (!place)
        return false;
    // GetWindowRect gives screen coordinates, but a child is placed in its parent's client
    // coordinates. With the client origin at 300, a left edge at 310 becomes 10.
    const CRect r = place->GetWindowRect();
    const CPoint origin = parent->ClientToScreen({0, 0});
    place->ShowWindow(SW_HIDE);
    return slider.Create(WS_CHILD | WS_VISIBLE | (vertical ? TBS_VERT : TBS_HORZ),
                         CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}, parent,
                         0) != FALSE;
}

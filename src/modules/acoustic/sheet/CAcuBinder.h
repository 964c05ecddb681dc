#pragma once
// The bound controls of one acoustic page or dialog: each made over the window's item with
// the framework's control manager, with an optional action run after the operator commits a
// change. The actions live as long as the binder; the controls until DeleteControls (or the
// window's own DeleteControlsOf).
//
// Also places a trackbar where a template keeps a static as its stand-in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBoundControl;
class CDataObject;
struct CRuntimeClass;
class CSliderCtrl;
class CWnd;

class CAcuBinder {
public:
    explicit CAcuBinder(CWnd* owner) : m_pOwner(owner) {}
    ~CAcuBinder();
    CAcuBinder(const CAcuBinder&) = delete;
    CAcuBinder& operator=(const CAcuBinder&) = delete;

    // The control of the class over item id, bound to the cell; none without the object or
    // the item.
    CBoundControl* Bind(const CRuntimeClass* cls, CDataObject* object, int id, std::function<void()> onCommit = {},
                        int index = 0);
    // An edit and, with unitId, its unit control.
    CBoundControl* BindEdit(CDataObject* object, int id, int unitId = 0, std::function<void()> onCommit = {},
                            int index = 0);
    // An edit that commits on Enter and keeps the key.
    CBoundControl* BindEnterEdit(CDataObject* object, int id, int unitId, std::function<void()> onCommit);
    CBoundControl* BindCheck(CDataObject* object, int id, std::function<void()> onCommit = {});
    // Option buttons on one cell, each standing for its value.
    void BindRadios(CDataObject* object, const std::vector<std::pair<int, std::string>>& buttons,
                    std::function<void()> onCommit = {});
    // A drop-down list of texts standing for stored values (the same texts when values is
    // empty).
    CBoundControl* BindCombo(CDataObject* object, int id, const std::vector<std::string>& texts,
                             const std::vector<std::string>& values, std::function<void()> onCommit = {});

    // Every bound control of the owner shows its data again.
    void Refresh() const;
    void DeleteControls();

    // A trackbar of its own at the place of item id (hidden); FALSE without the item.
    static bool PlaceSlider(CWnd* parent, CSliderCtrl& slider, int id, bool vertical = false);

private:
    static int Trampoline(intptr_t userData, int reason);

    CWnd* m_pOwner;
    std::vector<std::unique_ptr<std::function<void()>>> m_actions;
};

#pragma once
// What every bound control of a form shares: the data object it shows (not owned), the cell
// (element index of a vector, 0 for a scalar), the change callback dialogs learn of a
// committed change through, and the binding routine that registers the control under its
// parent, its data object and its data object's unit category.
//
// Mixed into the control classes beside their window class; deriving from CObject gives them
// the run-time class CControlManager::CreateBoundControl creates them by.
#include "platform/core/CObject.h"

#include <cstdint>

class CDataObject;
class CWnd;
struct BindInfo;

class CBoundControl : public CObject {
public:
    // Called with (user data, reason) after the user committed a change; reason is 1.
    using ChangeCallback = int (*)(intptr_t userData, int reason);
    static constexpr int kReasonCommitted = 1;

    // Sets the change callback; returns 1.
    int SetCallback(ChangeCallback callback, intptr_t userData);
    CDataObject* GetDataObject() const { return m_pDataObject; }
    int GetIndex() const { return m_nIndex; }
    // Lets go of the data object when it is the one bound (it is being deleted).
    void Unbind(const CDataObject* dataObject)
    {
        if (m_pDataObject == dataObject)
            m_pDataObject = nullptr;
    }

    // Registers a control under the parent (when given), the data object and its category.
    static void RegisterUnder(CWnd* self, CWnd* parent, CDataObject* dataObject);

protected:
    // Stores the data object and the cell, then registers `self` under the parent (when
    // given), the data object and the data object's category (when it has one).
    void BindTo(CWnd* self, const BindInfo& info);
    void FireCallback() const;

    CDataObject* m_pDataObject = nullptr;
    int m_nIndex = 0;
    ChangeCallback m_pfnCallback = nullptr;
    intptr_t m_nUserData = 0;
};

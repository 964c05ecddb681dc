#pragma once
// A data-object group of a general-acquisition page or dialog with the controls bound to its
// objects: each object is bound to a member of the window and shown by a bound control over
// the window's item. The analysis pages' X-axis range edit is one of them ("GDA AllChannels
// Delta Time"): the text the operator commits is kept here and handed to the page's callback.
#include "framework/controls/CBoundControl.h"
#include "platform/core/CRuntimeClass.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class CDataObject;
class CGroupObject;
class CWnd;

class CGdaBoundGroup {
public:
    // One shown value: the object's name and caption, the framework's type code (1 double,
    // 5 text), the member it is bound to, the item and the bound control's class.
    struct Value {
        const char* name;
        const char* caption;
        int typeCode;
        void* storage;
        int controlId;
        const CRuntimeClass* controlClass;
    };

    // The analysis pages' group, by name and owner.
    static constexpr const char* kAllChannels = "GDA AllChannels";

    CGdaBoundGroup() = default;
    CGdaBoundGroup(const CGdaBoundGroup&) = delete;
    CGdaBoundGroup& operator=(const CGdaBoundGroup&) = delete;
    ~CGdaBoundGroup() { Release(); }

    // The window's group (a former one of this object is released first).
    void Create(CWnd* window, const char* owner, const char* name);
    void Bind(std::initializer_list<Value> values);
    // The range edit: "GDA AllChannels Delta Time" on controlId, whose commit calls back.
    void BindRangeEdit(int controlId, CBoundControl::ChangeCallback callback, intptr_t userData);
    // The window's bound controls show their objects again.
    void Refresh() const;
    // The range text last committed in the edit; SetRangeText stores the one shown next.
    const std::string& GetRangeText() const { return m_strRequested; }
    void SetRangeText(const std::string& text) { m_strRequested = text; }
    // Deletes the window's bound controls and the group with its objects.
    void Release();

private:
    // The bound control made for the value, or null.
    CWnd* BindOne(const Value& v);

    CWnd* m_pWindow = nullptr;
    CGroupObject* m_pGroup = nullptr;
    std::string m_strRequested;
};

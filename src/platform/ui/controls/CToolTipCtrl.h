#pragma once
// Tool tips for the controls of a window. Qt shows a widget's tool tip itself, so relaying
// messages has nothing to do; the control keeps the texts and shows them only while active.
#include "platform/ui/windows/CWnd.h"

#include <utility>
#include <vector>

class CToolTipCtrl {
public:
    BOOL Create(CWnd* parent);
    BOOL IsCreated() const { return m_parent != nullptr; }
    void Activate(BOOL active);
    BOOL IsActive() const { return m_active; }
    BOOL AddTool(CWnd* tool, const std::string& text);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void RelayEvent(const MSG*) {}

private:
    void Apply();

    CWnd* m_parent = nullptr;
    BOOL m_active = TRUE;
    std::vector<std::pair<QPointer<QWidget>, std::string>> m_tools;
};

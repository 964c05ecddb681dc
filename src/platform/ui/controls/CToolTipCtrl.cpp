/*
 * Keeps a text per widget and writes it to Qt's own tool tips. Activate and AddTool both end in
 * Apply, which sets the texts while active and clears them otherwise. Create must come before
 * AddTool.
 */
#include "platform/ui/controls/CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent)
{
    if (!parent || !parent->IsWindow())
        return FALSE;
    m_parent = parent;
    m_tools.clear();
    m_active = TRUE;
    return TRUE;
}

void CToolTipCtrl::Activate(BOOL active)
{
    m_active = active ? TRUE : FALSE;
    Apply();
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const std::string& text)
{
    if (!m_parent || !tool || !tool->IsWindow())
        return FALSE;
    for (auto& [widget, tip] : m_tools) {
        if (widget == tool->GetWidget()) {
            tip = text;
            Apply();
            return TRUE;
        }
    }
    m_tools.emplace_back(tool->GetWidget(), text);
    Apply();
    return TRUE;
}

void CToolTipCtrl::Apply()
{
    for (const auto& [widget, text] : m_tools) {
        // The QPointer turns null when its widget is deleted.
        if (widget)
            widget->setToolTip(m_active ? QString::fromStdString(text) : QString());
    }
}

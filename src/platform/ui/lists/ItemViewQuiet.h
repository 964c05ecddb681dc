#pragma once
// While a list or tree control changes its own items, Qt's selection signals would report the
// change a second time (or report items being removed as a change of choice). The control sets
// this flag on its widget for the scope of such a change; its signal handlers ignore what
// arrives meanwhile.
#include <QVariant>
#include <QWidget>

namespace uidetail {

class ItemViewQuiet {
public:
    explicit ItemViewQuiet(QWidget* view) : m_view(view), m_was(IsQuiet(view))
    {
        if (m_view)
            m_view->setProperty(kProperty, true);
    }
    ~ItemViewQuiet()
    {
        if (m_view)
            m_view->setProperty(kProperty, m_was);
    }
    ItemViewQuiet(const ItemViewQuiet&) = delete;
    ItemViewQuiet& operator=(const ItemViewQuiet&) = delete;

    static bool IsQuiet(const QWidget* view) { return view && view->property(kProperty).toBool(); }

private:
    static constexpr const char* kProperty = "_brindlemark_quiet";
    QWidget* m_view;
    bool m_was;
};

} // namespace uidetail

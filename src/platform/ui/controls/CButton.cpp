#include "platform/ui/controls/CButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

QAbstractButton* CButton::Button() const
{
    return qobject_cast<QAbstractButton*>(GetWidget());
}

int CButton::GetCheck() const
{
    QAbstractButton* b = Button();
    return b && b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int state)
{
    SetCheckOf(Button(), state);
}

void CButton::SetCheckOf(QAbstractButton* b, int state)
{
    if (!b || !b->isCheckable())
        return;
    const QSignalBlocker block(b);
    // An exclusive group refuses to uncheck its checked member, and an option group may show
    // no choice at all (a missing value).
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (state == BST_UNCHECKED) {
        if (exclusive)
            group->setExclusive(false);
        b->setAutoExclusive(false);
    }
    b->setChecked(state == BST_CHECKED);
    if (exclusive)
        group->setExclusive(true);
    b->setAutoExclusive(autoExclusive);
}

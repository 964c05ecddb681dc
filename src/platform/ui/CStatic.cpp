#include "platform/ui/CStatic.h"

#include <QLabel>

QLabel* CStatic::Label() const
{
    return qobject_cast<QLabel*>(GetWidget());
}

void CStatic::OnStyleChanged()
{
    QLabel* label = Label();
    if (!label)
        return;
    const DWORD style = GetStyle();
    Qt::Alignment align = Qt::AlignLeft;
    if ((style & 0x3) == SS_CENTER)
        align = Qt::AlignHCenter;
    else if ((style & 0x3) == SS_RIGHT)
        align = Qt::AlignRight;
    // A text broken into lines starts at the top.
    label->setAlignment(align | (label->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
}

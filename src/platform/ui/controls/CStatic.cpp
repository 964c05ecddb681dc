/*
 * Keeps two forms of a static's text: the one the program gave, stored as a property of the label,
 * and the one shown, with its "&" marks taken out. SetStaticText writes both, and GetStaticText
 * prefers the stored one.
 */
#include "platform/ui/controls/CStatic.h"

#include <QLabel>
#include <QVariant>

namespace {
constexpr const char* kProgramText = "programText";

QString WithoutPrefixes(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // "Save && E&xit" is shown as "Save & Exit"; a single "&" at the very end is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&')
                shown += '&', ++i;
            continue;
        }
        shown += text[i];
    }
    return QString::fromStdString(shown);
}
} // namespace

void SetStaticText(QLabel* label, const std::string& text, bool noPrefix)
{
    if (!label)
        return;
    label->setProperty(kProgramText, QString::fromStdString(text));
    label->setText(noPrefix ? QString::fromStdString(text) : WithoutPrefixes(text));
}

std::string GetStaticText(const QLabel* label)
{
    if (!label)
        return {};
    const QVariant kept = label->property(kProgramText);
    // A label whose text was never set through SetStaticText has no property, so its shown text is
    // returned.
    return kept.isValid() ? kept.toString().toStdString() : label->text().toStdString();
}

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

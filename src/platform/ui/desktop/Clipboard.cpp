/*
 * Copies text to and from the system clipboard, which Qt offers only while an application object
 * exists; without one, SetText returns Unavailable and GetText an empty string.
 */
#include "platform/ui/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

Clipboard::Result Clipboard::SetText(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return Result::Unavailable;
    clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
    return Result::Copied;
}

std::string Clipboard::GetText()
{
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    return clipboard ? clipboard->text(QClipboard::Clipboard).toStdString() : std::string();
}

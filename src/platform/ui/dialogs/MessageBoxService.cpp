/*
 * Shows message boxes and sounds beeps, or hands them to the active UiScript. ShowMessageBox is
 * where the AfxMessageBox forms end up: it turns the MB_* type into a list of result ids, maps
 * these to Qt's buttons and maps the pressed one back. The same list gives the default answer, so
 * it agrees with the buttons shown.
 */
#include "platform/ui/dialogs/MessageBoxService.h"

#include "platform/ui/windows/CWnd.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <vector>

namespace {

// The buttons of a box type, left to right, as results.
std::vector<int> Buttons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

QMessageBox::StandardButton StandardButton(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int DefaultMessageBoxAnswer(UINT type)
{
    const std::vector<int> buttons = Buttons(type);
    // The default button's number sits in bits 8 to 11. MB_YESNO with MB_DEFBUTTON2 (0x100) gives
    // index 1, so IDNO; the same flag with MB_OK is past the only button, so the first one, IDOK,
    // is taken.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type)
{
    const std::string title = caption.empty() ? QApplication::applicationName().toStdString() : caption;
    // Comes before the offscreen check, so a script's answer wins over the default.
    if (UiScript* script = UiScript::Active())
        return script->TakeBox(text, title, type);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody can press a button here: take the default rather than block.
        qWarning("message box without a script: %s", text.c_str());
        return DefaultMessageBoxAnswer(type);
    }
    QMessageBox box(Icon(type), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, owner ? owner->GetWidget() : QApplication::activeWindow());
    const std::vector<int> buttons = Buttons(type);
    for (int id : buttons)
        box.addButton(StandardButton(id));
    box.setDefaultButton(StandardButton(DefaultMessageBoxAnswer(type)));
    for (int id : buttons) {
        // Escape means Cancel, or the only button there is. For other types none is set and the
        // choice is left to Qt.
        if (id == IDCANCEL || (buttons.size() == 1))
            box.setEscapeButton(StandardButton(id));
    }
    const int pressed = box.exec();
    // exec returns Qt's button value, so it is translated back to the caller's id.
    for (int id : buttons) {
        if (pressed == StandardButton(id))
            return id;
    }
    // Reached when the result matches none of the buttons.
    return buttons.size() == 1 ? buttons.front() : IDCANCEL;
}

int AfxMessageBox(const std::string& text, UINT type, UINT)
{
    // With no owner and no caption, the box belongs to the active window and carries the
    // application's name.
    return ShowMessageBox(nullptr, text, {}, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    return AfxMessageBox(StringTable::Load(stringId), type, helpId);
}

void MessageBeep(UINT type)
{
    if (UiScript* script = UiScript::Active()) {
        script->TakeBeep(type);
        return;
    }
    QApplication::beep();
}

BOOL Beep(DWORD frequencyHz, DWORD durationMs)
{
    if (UiScript* script = UiScript::Active()) {
        script->TakeTone(frequencyHz, durationMs);
        return TRUE;
    }
    QApplication::beep();
    return TRUE;
}

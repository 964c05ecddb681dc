/*
 * Passes addresses, documents and the display settings on to the desktop. Each function checks its
 * argument first, if it has one, then offers the request to an active UiScript, whose answer is
 * returned, and only without a script starts something real.
 */
#include "platform/ui/desktop/ShellOpen.h"

#include "platform/ui/dialogs/UiScript.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

BOOL ShellOpenUrl(const std::string& url)
{
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Only addresses: a file or program named here is never started.
    if (!address.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto"))
        return FALSE;
    // Comes after the checks, so a refused address is never recorded.
    if (UiScript* script = UiScript::Active())
        return script->TakeOpen(url) ? TRUE : FALSE;
    return QDesktopServices::openUrl(address) ? TRUE : FALSE;
}

BOOL ShellOpenDocument(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    // A folder is refused as well as a missing path, since isFile holds only for files and links
    // to them.
    if (path.empty() || !file.isFile())
        return FALSE;
    // The script gets the path as the caller wrote it, while the desktop gets the absolute one.
    if (UiScript* script = UiScript::Active())
        return script->TakeOpen("file:" + path) ? TRUE : FALSE;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? TRUE : FALSE;
}

BOOL OpenDisplaySettings()
{
    if (UiScript* script = UiScript::Active())
        return script->TakeOpen("display-settings") ? TRUE : FALSE;
    // The desktops' own display panels, the first one installed.
    struct Panel {
        const char* program;
        const char* argument;
    };
    constexpr Panel kPanels[] = {
        {"gnome-control-center", "display"}, {"systemsettings", "kcm_kscreen"},
        {"xfce4-display-settings", nullptr}, {"arandr", nullptr},
    };
    // A panel that is not installed or fails to start gives way to the next; FALSE means none
    // started.
    for (const Panel& panel : kPanels) {
        const QString program = QStandardPaths::findExecutable(panel.program);
        if (program.isEmpty())
            continue;
        QStringList arguments;
        if (panel.argument)
            arguments << panel.argument;
        if (QProcess::startDetached(program, arguments))
            return TRUE;
    }
    return FALSE;
}

/*
 * Turns a help request into the path of an HTML page and hands that page to the desktop.
 * HelpPagePath works out the path alone, without looking at the disk. HtmlHelp then checks that
 * the page exists and opens or records it, and ShowHelpPage adds the message box when that fails.
 */
#include "platform/ui/desktop/HtmlHelp.h"

#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

std::string HelpPagePath(const std::string& helpFile, UINT command, DWORD_PTR data)
{
    // Folder and last extension are dropped: "docs/KOVHelp.chm" with context id 12 gives
    // KOVHelp/12.html below the help folder.
    const QString book = QFileInfo(QString::fromStdString(helpFile)).completeBaseName();
    QString page;
    if (command == HH_HELP_CONTEXT)
        page = QString::number(static_cast<qulonglong>(data)) + QStringLiteral(".html");
    else if (command == HH_DISPLAY_TOPIC)
        page = QStringLiteral("index.html");
    else
        return {};
    const QString share = QDir(QCoreApplication::applicationDirPath())
                              .absoluteFilePath(QStringLiteral("../share/brindlemark/help"));
    return QDir::cleanPath(share + '/' + book + '/' + page).toStdString();
}

BOOL HtmlHelp(CWnd*, const std::string& helpFile, UINT command, DWORD_PTR data)
{
    const std::string page = HelpPagePath(helpFile, command, data);
    if (page.empty())
        return FALSE;
    const bool present = QFileInfo::exists(QString::fromStdString(page));
    // Existence is tested before this branch, so a scripted run gets the real answer, and a
    // request for a missing page is still recorded.
    if (UiScript* script = UiScript::Active()) {
        script->TakeHelp(helpFile, command, data);
        return present ? TRUE : FALSE;
    }
    if (!present)
        return FALSE;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page))) ? TRUE : FALSE;
}

std::string MissingHelpText(const std::string& page)
{
    return "No help is installed for this program.\n\nThe help page looked for was:\n" + page;
}

BOOL ShowHelpPage(CWnd* owner, const std::string& helpFile, UINT command, DWORD_PTR data)
{
    if (HtmlHelp(owner, helpFile, command, data))
        return TRUE;
    // An unknown command has an empty path and fails without a box, as there is no page to name.
    const std::string page = HelpPagePath(helpFile, command, data);
    if (!page.empty())
        ShowMessageBox(owner, MissingHelpText(page), "", MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

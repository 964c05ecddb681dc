/*
 * Asks for a file to open or save, through Qt's chooser or an active UiScript. DoModal builds the
 * starting path from folder and name, gets a choice, and completes it with WithExtension before
 * storing it in m_path. Both routes share that last step, so they give the same kind of path.
 */
#include "platform/ui/dialogs/CFileDialog.h"

#include "platform/sys/files/PathUtil.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QFileDialog>
#include <QStringList>

CFileDialog::CFileDialog(BOOL openFileDialog, std::string defaultExtension, std::string fileName, DWORD flags,
                         std::string filter, CWnd* parent)
    : m_open(openFileDialog != FALSE), m_ext(std::move(defaultExtension)), m_fileName(std::move(fileName)),
      m_flags(flags), m_filter(std::move(filter)), m_parent(parent)
{
}

QString CFileDialog::QtFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // "Text (*.txt)|*.txt||" splits into four parts: the name, the pattern and two empty ones. The
    // first pair is kept, the empty pair is skipped, and an odd part at the end is never read.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // A name that shows its patterns already keeps them once.
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;");
}

std::string CFileDialog::WithExtension(std::string path) const
{
    // With the default "txt", "report" becomes "report.txt" while "report.csv" stays as it is.
    if (!m_ext.empty() && path::Extension(path).empty())
        path += "." + m_ext;
    return path;
}

INT_PTR CFileDialog::DoModal()
{
    // A cancelled run must not leave the path of an earlier one.
    m_path.clear();
    const std::string start = m_folder.empty() ? m_fileName : path::Join(m_folder, m_fileName);
    if (UiScript* script = UiScript::Active()) {
        const std::optional<std::string> chosen = script->TakeFile(start);
        if (!chosen || chosen->empty())
            return IDCANCEL;
        m_path = WithExtension(*chosen);
        return IDOK;
    }
    QFileDialog dialog(m_parent ? m_parent->GetWidget() : nullptr, QString(), QString::fromStdString(start),
                       QtFilters(m_filter));
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!(m_flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The suffix lets the chooser complete a typed name itself, before it asks about overwriting.
    if (!m_ext.empty())
        dialog.setDefaultSuffix(QString::fromStdString(m_ext));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = WithExtension(dialog.selectedFiles().front().toStdString());
    return IDOK;
}

/*
 * Lets the user pick a folder in Qt's file dialog, or takes one from the active UiScript. Run
 * resets the selection and the OK state, then reports through Fire. The callback may answer with
 * SetSelection, SetStatusText or EnableOK, which reach the open dialog through m_dialog and
 * m_statusLabel; with no dialog they only store their value.
 */
#include "platform/ui/dialogs/FolderBrowser.h"

#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

FolderBrowser::FolderBrowser(CWnd* owner, std::string title, Callback callback)
    : m_owner(owner), m_title(std::move(title)), m_callback(std::move(callback))
{
}

void FolderBrowser::Fire(Event event, const std::string& path)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (m_callback)
        m_callback(*this, event, path);
}

bool FolderBrowser::Run(std::string& folder)
{
    folder.clear();
    m_selection.clear();
    m_okEnabled = true;
    if (UiScript* script = UiScript::Active()) {
        Fire(Initialized, {});
        const std::optional<std::string> answer = script->TakeFolder();
        if (!answer)
            return false;
        m_selection = *answer;
        Fire(SelChanged, *answer);
        // The callback has just seen the folder and may have turned OK off, which refuses the
        // scripted answer.
        if (!m_okEnabled || answer->empty())
            return false;
        folder = *answer;
        return true;
    }
    // Nobody can answer here, so it counts as cancelled rather than blocking in exec.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;

    QFileDialog dialog(m_owner ? m_owner->GetWidget() : nullptr, QString::fromStdString(m_title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Our own dialog rather than the desktop's, so the status line and OK can be reached.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* status = new QLabel(&dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    // Both pointers are set before Initialized fires, so the callback can already change the
    // dialog.
    m_dialog = &dialog;
    m_statusLabel = status;
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [this](const QString& path) {
        m_selection = QFileInfo(path).isDir() ? path.toStdString() : std::string();
        Fire(SelChanged, m_selection);
    });
    Fire(Initialized, {});
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    m_dialog = nullptr;
    if (accepted)
        folder = dialog.selectedFiles().front().toStdString();
    return accepted && !folder.empty();
}

void FolderBrowser::SetSelection(const std::string& path)
{
    m_selection = path;
    if (m_dialog)
        m_dialog->setDirectory(QString::fromStdString(path));
}

void FolderBrowser::SetStatusText(const std::string& text)
{
    m_status = text;
    if (m_statusLabel)
        m_statusLabel->setText(QString::fromStdString(text));
}

void FolderBrowser::EnableOK(bool enable)
{
    m_okEnabled = enable;
    if (!m_dialog)
        return;
    if (auto* box = m_dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            // Only the accepting button is switched; Cancel stays usable.
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setEnabled(enable);
        }
    }
}

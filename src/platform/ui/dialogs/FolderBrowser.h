#pragma once
// The folder chooser: a modal dialog in which the user picks a folder. The callback hears
// when the chooser has opened and whenever the selection changes, and may then set the
// selection, show a status text and enable or disable OK. While a UiScript is installed the
// chooser does not open: the callback still runs (opened, then the scripted folder selected)
// and the script's folder is the answer, when OK is enabled.
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class CWnd;
class QFileDialog;
class QLabel;

class FolderBrowser {
public:
    enum Event { Initialized = 1, SelChanged = 2 };
    // The path is the selected folder for SelChanged (empty when it is no folder).
    using Callback = std::function<void(FolderBrowser&, Event, const std::string& path)>;

    FolderBrowser(CWnd* owner, std::string title, Callback callback = {});

    // True with the chosen folder when the user pressed OK on a folder.
    bool Run(std::string& folder);

    // For the callback while the chooser is open.
    void SetSelection(const std::string& path);
    void SetStatusText(const std::string& text);
    void EnableOK(bool enable);

    const std::string& Selection() const { return m_selection; }
    const std::string& StatusText() const { return m_status; }
    bool IsOKEnabled() const { return m_okEnabled; }

private:
    void Fire(Event event, const std::string& path);

    CWnd* m_owner;
    std::string m_title;
    Callback m_callback;
    std::string m_selection;
    std::string m_status;
    bool m_okEnabled = true;
    QPointer<QFileDialog> m_dialog;
    QPointer<QLabel> m_statusLabel;
};

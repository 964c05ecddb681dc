#pragma once
// The folder chooser of the program's dialogs. It opens on the folder of the initial path (the
// text up to its last separator: a file's folder, a folder text ending in a separator itself,
// one without the separator its parent), shows the selection shortened as status text and
// allows OK only on a real folder.
#include "platform/ui/dialogs/FolderBrowser.h"
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CWnd;

class CFolderDlg {
public:
    CFolderDlg(const std::string& title, const std::string& initialPath, UINT flags,
               CWnd* owner = nullptr);
    virtual ~CFolderDlg() = default;
    CFolderDlg(const CFolderDlg&) = delete;
    CFolderDlg& operator=(const CFolderDlg&) = delete;

    // IDOK with the chosen folder, IDCANCEL (and no folder) otherwise.
    virtual INT_PTR DoModal();
    std::string GetFolderPath() const { return m_folderPath; }

    const std::string& GetInitialFolder() const { return m_initialFolder; }
    UINT GetFlags() const { return m_flags; }

    // The status text for a path: more than 35 characters become the first 35 and "...".
    static std::string ShortenForStatus(const std::string& path);
    // The folder a chooser for this initial path opens on.
    static std::string InitialFolderOf(const std::string& initialPath);

protected:
    virtual void OnInitialized();
    // The path is empty when the selection is no folder.
    virtual void OnSelChanged(const std::string& path);
    virtual void OnBrowseEvent(FolderBrowser::Event event, const std::string& path);

    // The open chooser, while its callback runs; null otherwise.
    FolderBrowser* m_dialog = nullptr;

private:
    FolderBrowser m_browser;
    UINT m_flags;
    std::string m_initialFolder;
    std::string m_folderPath;
};

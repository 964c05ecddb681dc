/*
 * Wraps the platform's folder browser and turns its callbacks into virtual methods that a subclass
 * can override. DoModal runs the browser; meanwhile OnBrowseEvent passes the opening event to
 * OnInitialized and selection changes to OnSelChanged. Both reach the open browser through
 * m_dialog, which is set just for the length of a callback.
 */
#include "app/dialogs/CFolderDlg.h"

#include "platform/sys/files/PathUtil.h"

namespace {
constexpr size_t kStatusChars = 35;
} // namespace

CFolderDlg::CFolderDlg(const std::string& title, const std::string& initialPath, UINT flags,
                       CWnd* owner)
    : m_browser(owner, title,
                [this](FolderBrowser& browser, FolderBrowser::Event event, const std::string& path) {
                    m_dialog = &browser;
                    OnBrowseEvent(event, path);
                    m_dialog = nullptr;
                }),
      m_flags(flags | BIF_STATUSTEXT),
      m_initialFolder(InitialFolderOf(initialPath))
{
}

std::string CFolderDlg::InitialFolderOf(const std::string& initialPath)
{
    // "/a/b" gives "/a", "/a/b/" gives "/a/b" and "/" stays "/". A bare "b" has no folder part and
    // comes back whole.
    std::string folder = path::Folder(initialPath);
    if (folder.empty())
        return initialPath;
    // Up to, not including, the last separator; the root keeps its only one.
    if (folder.size() > 1)
        folder.pop_back();
    return folder;
}

std::string CFolderDlg::ShortenForStatus(const std::string& path)
{
    // Counted in characters, so a name is never cut inside one.
    size_t chars = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
        if ((static_cast<unsigned char>(path[i]) & 0xC0) == 0x80)
            continue;
        // Reached at the start of the 36th character, so a path of exactly 35 is returned whole.
        if (chars == kStatusChars)
            return path.substr(0, i) + "...";
        ++chars;
    }
    return path;
}

INT_PTR CFolderDlg::DoModal()
{
    std::string chosen;
    const bool picked = m_browser.Run(chosen);
    // OnSelChanged has been writing each selection here while the browser ran, so a cancel must
    // wipe the last one.
    m_folderPath.clear();
    if (!picked || chosen.empty())
        return IDCANCEL;
    m_folderPath = chosen;
    return IDOK;
}

void CFolderDlg::OnBrowseEvent(FolderBrowser::Event event, const std::string& path)
{
    switch (event) {
    case FolderBrowser::Initialized: OnInitialized(); break;
    case FolderBrowser::SelChanged: OnSelChanged(path); break;
    }
}

void CFolderDlg::OnInitialized()
{
    if (!m_dialog)
        return;
    m_dialog->SetSelection(m_initialFolder);
    m_dialog->SetStatusText(ShortenForStatus(m_initialFolder));
}

void CFolderDlg::OnSelChanged(const std::string& path)
{
    m_folderPath = path;
    if (!m_dialog)
        return;
    m_dialog->SetStatusText(ShortenForStatus(path));
    // An empty path means the selection is no folder, and OK is disabled until one is selected.
    m_dialog->EnableOK(!m_folderPath.empty());
}

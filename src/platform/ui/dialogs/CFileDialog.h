#pragma once
// The open- and save-file chooser. The filter is written "Name (*.x)|*.x|Other|*.y||": pairs of
// a shown name and its patterns (';' between several). While a UiScript is installed the
// chooser does not open: the script's next file is the answer (none cancels it).
#include "platform/ui/windows/WinDefs.h"

#include <QString>

#include <string>

class CWnd;

class CFileDialog {
public:
    // Flags, as the program passes them; overwrite and create prompts are the chooser's own.
    static constexpr DWORD OFN_READONLY = 0x00000001;
    static constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
    static constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
    static constexpr DWORD OFN_CREATEPROMPT = 0x00002000;

    CFileDialog(BOOL openFileDialog, std::string defaultExtension, std::string fileName, DWORD flags,
                std::string filter, CWnd* parent = nullptr);

    // IDOK with a chosen file, IDCANCEL otherwise.
    INT_PTR DoModal();
    // The chosen file, with the default extension added when its name has none.
    const std::string& GetPathName() const { return m_path; }
    void SetInitialFolder(std::string folder) { m_folder = std::move(folder); }

    // "Name (*.x)|*.x||" as Qt's "Name (*.x);;..." list.
    static QString QtFilters(const std::string& filter);

private:
    std::string WithExtension(std::string path) const;

    bool m_open;
    std::string m_ext;
    std::string m_fileName;
    DWORD m_flags;
    std::string m_filter;
    CWnd* m_parent;
    std::string m_folder;
    std::string m_path;
};

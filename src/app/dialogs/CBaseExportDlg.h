#pragma once
// The export dialog: a folder and a file name for an export file, proposed from the export
// folder and the current well's name, changed through a save-file dialog. The caller sets the
// title, prompt, extension and filter before it runs and reads folder and file name after OK.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CToolsHost;

class CBaseExportDlg : public CDialog {
public:
    enum { IDD = 218, IDC_PROMPT = 2503, IDC_PATH = 2488, IDC_BROWSE = 2491 };

    explicit CBaseExportDlg(CToolsHost& host, CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

    // Appends "." and the extension to a name without "."; for "wf" requires an 8.3 name
    // without blanks; an existing file is deleted when the name came through the browse button
    // or the operator agrees. False (after the message) when the name cannot be used.
    bool ValidateFileName();

    std::string m_strExportPath; // the folder, ending with the separator
    std::string m_strFileName;
    std::string m_strOrigPath;   // the folder on opening
    bool m_bBrowsed = false;     // the name was chosen (and overwriting confirmed) by browsing

    std::string m_strTitle;
    std::string m_strPrompt;
    std::string m_strExt;        // without the dot
    std::string m_strFilter;     // "Name (*.ext)|*.ext", without the all-files entry

protected:
    CBaseExportDlg(CToolsHost& host, DialogTemplate dialogTemplate, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Caption and prompt from the title and prompt texts.
    virtual void ShowTitleAndPrompt();
    // The save-file dialog: starts on name in folder with the filter ("a|*.a|b|*.b||"), hides
    // the read-only option and asks before overwriting. True with the chosen full path.
    virtual bool ChooseSaveFile(const std::string& folder, const std::string& name,
                                const std::string& filter, std::string& chosenPath);

private:
    void OnBrowse();
    void ShowPath(const std::string& path);

    CToolsHost& m_host;
};

/*
 * Presets the base export dialog's title, prompt, extension and file filter for ".wf" files and
 * leaves its behaviour unchanged.
 */
#include "app/dialogs/CExportBwhDlg.h"

#include "app/dialogs/ToolsStrings.h"

CExportBwhDlg::CExportBwhDlg(CToolsHost& host, CWnd* parent) : CBaseExportDlg(host, parent)
{
    m_strTitle = toolsstrings::Load(toolsstrings::kExportBwhTitle);
    m_strPrompt = toolsstrings::Load(toolsstrings::kExportBwhPrompt);
    m_strExt = "wf";
    m_strFilter = toolsstrings::Load(toolsstrings::kExportBwhFilter) + " (*.wf)|*.wf";
}

/*
 * Sets the texts, extension and filter that make the base export dialog offer ".dyn" files, with
 * no behaviour added.
 */
#include "app/dialogs/CExportDynDlg.h"

#include "app/dialogs/ToolsStrings.h"

CExportDynDlg::CExportDynDlg(CToolsHost& host, CWnd* parent) : CBaseExportDlg(host, parent)
{
    m_strTitle = toolsstrings::Load(toolsstrings::kExportDynTitle);
    m_strPrompt = toolsstrings::Load(toolsstrings::kExportDynPrompt);
    m_strExt = "dyn";
    m_strFilter = toolsstrings::Load(toolsstrings::kExportDynFilter) + " (*.dyn)|*.dyn";
}

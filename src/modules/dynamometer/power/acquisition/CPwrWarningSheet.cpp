/*
 * Builds the warning wizard; fetching the caption registers texts and templates before the member
 * pages are constructed.
 */
#include "modules/dynamometer/power/acquisition/CPwrWarningSheet.h"

#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"

CPwrWarningSheet::CPwrWarningSheet(CWnd* parent) : CPropertySheet(poweracq::Text(poweracq::kWarningCaption), parent, 0)
{
    AddPage(&m_Page1);
    AddPage(&m_Page2);
    AddPage(&m_Page3);
    SetWizardMode();
}

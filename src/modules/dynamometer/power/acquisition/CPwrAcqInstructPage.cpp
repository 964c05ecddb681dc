/*
 * Runs the modal warning first, then starts the instrument, has the sheet build its test and
 * begins acquiring into that test's "POWER" set, all while the page is being initialised. Without
 * a connection it says so and posts the sheet a message to drop the later pages. The instruction
 * text is set on each activation.
 */
#include "modules/dynamometer/power/acquisition/CPwrAcqInstructPage.h"

#include "instrument/CDA_Mgr.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/acquisition/CPwrWarningSheet.h"
#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"
#include "selection/dialogs/AcqStartBox.h"

#include <QWidget>

// The comma operator runs Register() before the base constructor receives kTemplate; a call in the
// body would come after the base is built.
CPwrAcqInstructPage::CPwrAcqInstructPage()
    : CBase_Page((poweracq::Register(), kTemplate), poweracq::kTabInstruction)
{
    m_nHelpContextId = kHelpContext;
}

BOOL CPwrAcqInstructPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    {
        // Finished or cancelled, the acquisition goes on: the warning only informs.
        CPwrWarningSheet warning(this);
        warning.DoModal();
    }
    auto* sheet = dynamic_cast<CPwrModuleAcqSheet*>(GetBaseSheet());
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // The counterpart StopQZ() is called in the sheet's destructor, not by this page.
    if (!da || !da->StartQZ()) {
        MessageBox(dynacq::Text(dynacq::kCbeNoConnection), {}, MB_OK);
        // The sheet drops the other pages once this page's start-up has returned.
        if (sheet)
            sheet->PostMessage(CPwrModuleAcqSheet::kRemovePagesAfterFirst);
    } else if (sheet && da->IsConnected()) {
        // CreateTest() adds the "POWER" set that the lookup below finds by name, so it has to run
        // first.
        sheet->CreateTest(1);
        if (CAcqSet* set = sheet->GetTest() ? sheet->GetTest()->FindAcqSet("POWER") : nullptr)
            (void)acqstart::StartOrTell(*da, set);
    }
    poweracq::StyleFont(this, IDC_TITLE, m_titleFont, 18, QFont::Bold);
    poweracq::StyleFont(this, IDC_TEXT, m_textFont, 14, 550);
    return TRUE;
}

BOOL CPwrAcqInstructPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (CWnd* text = GetDlgItem(IDC_TEXT))
        text->SetWindowText(poweracq::Text(poweracq::kInstructions));
    return result;
}

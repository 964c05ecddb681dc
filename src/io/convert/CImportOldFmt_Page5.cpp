/*
 * Closes the wizard with a fixed summary of the conversion; it reads and stores no choices and
 * needs no converter.
 */
#include "io/convert/CImportOldFmt_Page5.h"

#include "platform/ui/dialogs/CPropertySheet.h"

CImportOldFmt_Page5::CImportOldFmt_Page5() : CPropertyPage(MakeTemplate()) {}

DialogTemplate CImportOldFmt_Page5::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "What's About to Happen";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {0, K::Static, "1)  A new Base Well file will be created from the DOS version Well File. ", 0, 8, 8, 304, 20},
        {0, K::Static,
         "2) Selected DOS Data Files will be consolidated into one Data Set.  Note, each Data Set contains a \"snap "
         "shot\" of the current Base Well File parameters.   ",
         0, 8, 34, 304, 30},
    };
    return t;
}

BOOL CImportOldFmt_Page5::OnSetActive()
{
    // Finish takes the place of Next here, as this is the last page. Back stays available, so
    // earlier choices can still be changed before the conversion.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}

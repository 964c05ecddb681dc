/*
 * Shows the introduction and, each time it becomes the active page, resets the converter for a new
 * conversion.
 */
#include "io/convert/CImportOldFmt_Page1.h"

#include "io/dos/CConvert_Mgr.h"
#include "platform/ui/dialogs/CPropertySheet.h"

CImportOldFmt_Page1::CImportOldFmt_Page1(CConvert_Mgr& converter)
    : CPropertyPage(MakeTemplate()), m_converter(converter)
{
}

DialogTemplate CImportOldFmt_Page1::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Converting Ostrivane DOS Files";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {0, K::Static,
         "This wizard will quide you thorugh the steps needed to convert the DOS based Ostrivane files so they can be "
         "read by the Windows version.",
         0, 8, 8, 304, 30},
        {0, K::Static,
         "NOTE: Where the DOS version had one or more well files for a given well, there is only one Base Well File in "
         "the new version.  Also, the numerous Data Files are replaced with one Data Set that will contain all tests "
         "for a given session at the well.",
         0, 8, 46, 304, 50},
    };
    return t;
}

BOOL CImportOldFmt_Page1::OnSetActive()
{
    // Only Next is enabled, as no page comes before this one.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    // The reset sits here and not in the constructor so that it runs on every showing: coming Back
    // to this page also starts over.
    m_converter.Reset();
    return CPropertyPage::OnSetActive();
}

/*
 * Sets up the group page with the description field, passing true both to the template and to the
 * base constructor, which must agree, and with Next as the forward button.
 */
#include "io/convert/CImportOldFmt_Page4.h"

CImportOldFmt_Page4::CImportOldFmt_Page4(CConvert_Mgr& converter)
    : CDOSGroupPage(MakeTemplate(IDD, "Where To Save New Files",
                                 "Select the Group where the new Base Well File and Data Set are to be saved.  You can "
                                 "also create a new group.",
                                 "Group that New Base Well File and Data Set will be saved to:", true),
                    converter, true, PSWIZB_NEXT)
{
}

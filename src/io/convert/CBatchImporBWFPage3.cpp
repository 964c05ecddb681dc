/*
 * Configures the shared group page as the wizard's last step, passing PSWIZB_FINISH so that the
 * wizard ends here instead of going on.
 */
#include "io/convert/CBatchImporBWFPage3.h"

CBatchImporBWFPage3::CBatchImporBWFPage3(CConvert_Mgr& converter)
    : CDOSGroupPage(MakeTemplate(IDD, "Determine Where New Files A Placed",
                                 "Select the Group where the new Base Well File and Data Set are to be saved.  You can "
                                 "also create a new group.",
                                 "Base Well File and Data Set will be saved to:", false),
                    converter, false, PSWIZB_FINISH)
{
}

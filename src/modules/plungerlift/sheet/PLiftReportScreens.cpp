/*
 * Connects the report screens to the rest of the module: two dialog templates, two page makers and
 * the export hook. It has to run before the sheet asks the registry for these pages, or they come
 * up as message pages.
 */
#include "modules/plungerlift/sheet/PLiftReportScreens.h"

#include "modules/plungerlift/dialogs/CExportAcqSetDlg.h"
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"
#include "modules/plungerlift/sheet/CPLiftPlungerFallPage.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "platform/ui/resources/DialogResources.h"

#include <mutex>

namespace pliftreportscreens {

void Install()
{
    static std::once_flag templates;
    // The templates go in once per process, while the registry entries and the hook below are set
    // again on each call. Install can therefore be repeated after the registry was restored to an
    // earlier snapshot.
    std::call_once(templates, [] {
        DialogResources::Add(CPLiftPlotsPage::MakeTemplate());
        DialogResources::Add(CPLiftPlungerFallPage::MakeTemplate());
    });
    PLiftPageRegistry::Add("CPLiftPlungerFallPage", {[] { return std::make_unique<CPLiftPlungerFallPage>(); }, {}});
    PLiftPageRegistry::Add("CPLiftPlotsPage", {[] { return std::make_unique<CPLiftPlotsPage>(); },
                                               [](CBase_Page& page) {
                                                   // The registry passes the base type, so a page of
                                                   // another class is left alone.
                                                   if (auto* plots = dynamic_cast<CPLiftPlotsPage*>(&page))
                                                       plots->DeleteGraph();
                                               }});
    pliftdialogs::Get().exportSet = [](CWnd* parent, const pliftdialogs::ExportRequest& request) {
        // The dialog lives on the stack and DoModal blocks, so the request's values have to be set
        // before it.
        CExportAcqSetDlg dialog(request.set, parent);
        dialog.SetFileName(request.fileName);
        dialog.SetDelimiter(request.delimiter);
        dialog.SetNumberFormat(request.numberFormat);
        dialog.SetOrderBySet(true);
        return static_cast<int>(dialog.DoModal());
    };
}

} // namespace pliftreportscreens

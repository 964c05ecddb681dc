#include "modules/plungerlift/analysis/PLiftExports.h"

#include "app/shell/CToolsHost.h"

namespace pliftexports {

Writers& Get()
{
    static Writers writers;
    return writers;
}

std::string ExportPath()
{
    if (Get().getExportPath)
        return Get().getExportPath();
    return Get().host ? Get().host->GetExportPath() : std::string();
}

} // namespace pliftexports

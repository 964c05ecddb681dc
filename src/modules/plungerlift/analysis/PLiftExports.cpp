/*
 * Keeps one set of writers, created on first use and shared by its callers.
 */
#include "modules/plungerlift/analysis/PLiftExports.h"

namespace pliftexports {

Writers& Get()
{
    static Writers writers;
    return writers;
}

} // namespace pliftexports

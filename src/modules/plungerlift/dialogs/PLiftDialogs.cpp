/*
 * Every wrapper looks up its function object in one shared table at the moment of the call, so a
 * hook set or replaced later takes effect with the next request.
 */
#include "modules/plungerlift/dialogs/PLiftDialogs.h"

namespace pliftdialogs {

Hooks& Get()
{
    // Created on first use, so hooks can be filled even during another unit's static
    // initialisation.
    static Hooks hooks;
    return hooks;
}

int Annotate(CWnd* parent, CPLiftTestAnalysis& analysis, const AnnotateRequest& request)
{
    return Get().annotate ? Get().annotate(parent, analysis, request) : IDCANCEL;
}

int GraphOptions(CWnd* parent, CPLiftTestAnalysis& analysis)
{
    return Get().graphOptions ? Get().graphOptions(parent, analysis) : IDCANCEL;
}

int ExportSet(CWnd* parent, const ExportRequest& request)
{
    return Get().exportSet ? Get().exportSet(parent, request) : IDCANCEL;
}

int GasProperties(CWnd* parent, CPLiftTestAnalysis& analysis)
{
    return Get().gasProperties ? Get().gasProperties(parent, analysis) : IDCANCEL;
}

// With an empty hook the choice comes back unchanged.
int RetrieveDataSet(CWnd* parent, DataSetChoice& choice)
{
    return Get().retrieveDataSet ? Get().retrieveDataSet(parent, choice) : IDCANCEL;
}

} // namespace pliftdialogs

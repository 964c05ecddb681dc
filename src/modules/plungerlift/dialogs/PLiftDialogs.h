#pragma once
// The dialogs the plunger-lift acquisition pages open that belong to the analysis screens (the
// annotation dialog, the graph options and the acquisition-set export).
// The pages reach them only through these hooks, which the analysis screens fill and tests
// script; an empty hook answers as a cancelled dialog.
#include "platform/ui/windows/WinDefs.h"

#include <functional>
#include <string>

class CAcqSet;
class CPLiftTestAnalysis;
class CWnd;

namespace pliftdialogs {

// What the annotation dialog is opened with.
struct AnnotateRequest {
    bool fromAcquisition = true;  // the live test of the manager
    int sampleCount = 0;
    int showTubing = 1, showCasing = 1, showAcoustic = 1;
    int mode = 0, step = 0;
    int editable = 1;  // 1 except in recall mode
};

struct ExportRequest {
    CAcqSet* set = nullptr;
    std::string fileName;
    std::string delimiter = ",";
    std::string numberFormat = "%.8e";
    bool csvFirst = true;
};

// The data set the gravity is retrieved from: the group folder and the file.
struct DataSetChoice {
    std::string group;
    std::string file;
};

struct Hooks {
    std::function<int(CWnd* parent, CPLiftTestAnalysis& analysis, const AnnotateRequest&)> annotate;
    std::function<int(CWnd* parent, CPLiftTestAnalysis& analysis)> graphOptions;
    std::function<int(CWnd* parent, const ExportRequest&)> exportSet;
    // The gas dialog of the Gas Properties page, and its choice of a stored data set.
    std::function<int(CWnd* parent, CPLiftTestAnalysis& analysis)> gasProperties;
    std::function<int(CWnd* parent, DataSetChoice& choice)> retrieveDataSet;
};

Hooks& Get();

int Annotate(CWnd* parent, CPLiftTestAnalysis& analysis, const AnnotateRequest& request);
int GraphOptions(CWnd* parent, CPLiftTestAnalysis& analysis);
int ExportSet(CWnd* parent, const ExportRequest& request);
int GasProperties(CWnd* parent, CPLiftTestAnalysis& analysis);
int RetrieveDataSet(CWnd* parent, DataSetChoice& choice);

} // namespace pliftdialogs

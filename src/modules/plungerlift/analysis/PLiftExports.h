#pragma once
// The files the plunger-lift screens export are written by the export manager, which lives in
// a layer above the modules: the program installs its writers here, with the tools host the
// export dialogs ask for the export folder. Without a writer nothing is written (false).
#include <functional>
#include <string>
#include <vector>

class CAcqSet;
class CToolsHost;

namespace pliftexports {

struct Writers {
    CToolsHost* host = nullptr;
    // Folder and file name, then the channels of the set with the delimiter, number format and
    // time column; true when written (a failure is reported by the writer).
    std::function<bool(const std::string& folder, const std::string& file, CAcqSet* set,
                       const std::vector<std::string>& channels, const std::string& delimiter,
                       const std::string& numberFormat, bool timeColumn)>
        acqSet;
    // Folder and file name, then the collar table tab- or comma-separated.
    std::function<bool(const std::string& folder, const std::string& file, bool tabs)> collarTable;
};

Writers& Get();

} // namespace pliftexports

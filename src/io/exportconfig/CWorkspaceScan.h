#pragma once
// What the data-export wizard lists of the work area: the group folders under their whole
// names (a dot in a group's name is part of it), and the data-set files of a group by well,
// by the data-set rule of CWorkAreaSelection (an all-digit extension after the last dot, of
// any length; the well is the name before that dot).
#include <string>
#include <vector>

struct DataSetFile {
    std::string well;       // the name before the last dot
    std::string extension;  // the digits after it
    std::string fileName;   // well + "." + extension, as the folder spells it
    bool hasWellFile = false;  // the group holds "<well>.bwf" (any case)
};

class CWorkspaceScan {
public:
    // The sub-folders of the workspace, sorted without case.
    static std::vector<std::string> ListGroups(const std::string& workspace);
    // The data-set files of one group: first those of wells with a base well file, in the
    // order of the base well files, then those of wells without one, each such well once;
    // within a well by number.
    static std::vector<DataSetFile> ListDataSets(const std::string& workspace, const std::string& group);
    // The data-set files of one well of a group, by number.
    static std::vector<DataSetFile> ListDataSetsOfWell(const std::string& workspace, const std::string& group,
                                                       const std::string& well);
    // Splits a file name into well and extension; false when it is no data-set file.
    static bool SplitDataSetName(const std::string& fileName, std::string& well, std::string& extension);
};

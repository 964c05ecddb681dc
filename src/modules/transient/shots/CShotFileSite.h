#pragma once
// Where the shot files of the open data set live and which well record they show: the
// current group folder (with its separator), the data-set file's name the shot files are
// named after, and the open well file's record. FromSession reads the session; tests and
// tools that work outside a session give an analysis its own site.
#include <string>

class CWellData;

class CShotFileSite {
public:
    std::string folder;          // ends with the separator; empty: no group
    std::string dataSetFileName; // e.g. "Well A.003"
    CWellData* wellData = nullptr;  // not owned

    // The session's group folder, data-set file name and well record; empty without a session.
    static CShotFileSite FromSession();
};

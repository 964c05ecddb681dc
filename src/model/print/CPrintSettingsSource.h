#pragma once
// What the printouts need to know from the layers above the model: the user's page-header
// preferences (kept by the profile manager), whether a batch report is printing (with its own
// header lines), the names of the current group and data set for title lines, and whether a
// data set is open with its description (the well-data printout lists it). The
// application installs a source while those managers exist; without one the printouts use
// the preferences' defaults (header lines on but empty, date and time as "%x %X", page
// numbers on, no batch report, no data set open).
#include <string>

class CPrintSettingsSource {
public:
    struct Settings {
        int printHeader = 1;
        std::string headerLineA;
        std::string headerLineB;
        std::string reportHeaderLineA;
        std::string reportHeaderLineB;
        int showDateTime = 1;
        std::string dateTimeFormat = "%x %X";
        int showPageNums = 1;
        int printingReport = 0;
        std::string group;
        std::string dataSetDisplayName;
        int dataSetOpen = 0;
        std::string dataSetDescription;
    };

    static CPrintSettingsSource* Get();
    static void Install(CPrintSettingsSource* source);
    // Withdraws the source only when it is the installed one.
    static void Withdraw(CPrintSettingsSource* source);
    // The installed source's settings, or the defaults.
    static Settings Current();

    virtual Settings GetSettings() const = 0;

protected:
    CPrintSettingsSource() = default;
    virtual ~CPrintSettingsSource() = default;
    CPrintSettingsSource(const CPrintSettingsSource&) = default;
    CPrintSettingsSource& operator=(const CPrintSettingsSource&) = default;
};

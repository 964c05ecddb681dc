#pragma once
// What the report wizard collects: the selection tree (groups, their wells, the wells'
// data-set files), the date range (inclusive at both ends) and the work-area folder taken
// when the wizard was built. It reads the work area itself: the group folders, and the
// data-set files of the chosen groups whose last-write time falls into the range.
#include "io/report/CBaseRptEntry.h"
#include "platform/core/datetime/CTime.h"

#include <string>

class CBatchPrintList;

class CReportData {
public:
    static constexpr const char* kLabelSeparator = " : ";
    static constexpr const char* kTimeFormat = "%m/%d/%y - %H:%M";

    // The range is today from 00:00:00 to now.
    CReportData(std::string workspace, CTime now);

    bool IsInRange(CTime time) const { return m_dtFrom <= time && time <= m_dtTo; }

    // Every folder of the work area becomes a group (not chosen when new).
    void AddGroups();
    // For each chosen group: every data-set file in the range, under its well (key the file
    // name without its extension, label group " : " well), chosen when new. Base well files
    // and files whose extension is not all digits are left out.
    void AddWellsOfChosenGroups();
    // Empties the list and adds, in tree order, every chosen data set of every chosen well of
    // every chosen group; returns the count.
    int FillPrintList(CBatchPrintList& list) const;

    CBaseRptEntry m_Root{"", "", true};
    CTime m_dtFrom;
    CTime m_dtTo;
    std::string m_strWorkspace;
};

#pragma once
// The sheet of recall mode's Data File step: the "File Mgmt" page, then, while a data set is
// open, the well-data pages that edit its well record.
#include "app/sheets/CWFBasePropertySheet.h"

class CDataSetSheet : public CWFBasePropertySheet {
public:
    static constexpr const char* kClassName = "CDataSetSheet";

    CDataSetSheet(CWnd* parent, UINT selectPage);
    // Counts a change of the well data for the analyses before the pages go.
    ~CDataSetSheet() override;

    // Adds the maker of the sheet to the view's registry.
    static void RegisterSheet();
};

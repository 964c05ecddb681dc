#pragma once
// The sheet of acquire mode's Base Wellfile step: the "File Mgmt" page, then, while a base
// well file's record is loaded, the well-data pages that edit it.
#include "app/sheets/CWFBasePropertySheet.h"

class CWellFileSheet : public CWFBasePropertySheet {
public:
    static constexpr const char* kClassName = "CWellFileSheet";

    // The parent is the view; the first page the one the mode manager remembers.
    CWellFileSheet(CWnd* parent, UINT selectPage);
    // Counts a change of the well data for the analyses before the pages go.
    ~CWellFileSheet() override;

    // Adds the maker of the sheet to the view's registry.
    static void RegisterSheet();
};

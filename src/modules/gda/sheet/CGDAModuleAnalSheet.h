#pragma once
// The Analyze Test sheet of the general data acquisition module: one page per recorded
// channel of the session's general-acquisition test, in channel order.
#include "app/sheets/CBasePropertySheet.h"

class CAcqSet;

class CGDAModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CGDAModuleAnalSheet";
    static constexpr UINT kNoDataSetString = 1134;
    static constexpr UINT kIncompleteCaption = 21446;

    CGDAModuleAnalSheet(CWnd* parent, UINT selectPage);
    static void RegisterSheet();

    CAcqSet* GetAcqSet() const { return m_pAcqSet; }

private:
    void AddIncompletePage();

    CAcqSet* m_pAcqSet = nullptr;  // the test's, in the session's data set
};

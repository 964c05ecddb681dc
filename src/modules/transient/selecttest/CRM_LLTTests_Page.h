#pragma once
// The recall page of the liquid-level-tracking test: the data set's test listed and attached
// to the manager.
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/selecttest/CSeriesRecallPage.h"

class CRM_LLTTests_Page : public CSeriesRecallPage<CLLTMgr> {
public:
    static constexpr int kTemplate = 356;
    static constexpr int kHelpContext = 85;
    static constexpr const char* kNote = "** Note:  KOV allows only one Liquid Level Tracking Test per Data Set.  ";

    CRM_LLTTests_Page();

protected:
    CLLTMgr* GetManager() const override { return CLLTMgr::GetLLTMgr(); }
};

#pragma once
// The check that a pressure-transient series saved shot by shot reads back as it is in
// memory: every entry's stored bytes, after the manager let go of its test and the session
// read the data set again.
#include "app/session/CSession_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/transient/series/CDravMgr.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace transienttest {

inline void ExpectReloadEqualsMemory(CSession_Mgr& session, CDravMgr& mgr, CDRAVTestAnalysis& a)
{
    const int count = a.GetShotCount();
    a.SelectShot(-1);
    std::vector<std::vector<uint8_t>> inMemory;
    for (int i = 0; i < count; ++i)
        inMemory.push_back(testsupport::StoreBody(*a.GetShotEntry(i)));
    mgr.ReleaseTest();
    ASSERT_EQ(session.ReloadDataSet(), 1);
    CTest* test = session.GetDataSet()->FindTest("DRAV", "DRAV");
    ASSERT_NE(test, nullptr);
    auto* reloaded = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis());
    ASSERT_NE(reloaded, nullptr);
    ASSERT_EQ(reloaded->GetShotCount(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(testsupport::StoreBody(*reloaded->GetShotEntry(i)), inMemory[static_cast<size_t>(i)]) << i;
}

} // namespace transienttest

#include "library/CCasingDB.h"
#include "library/CTubingDB.h"

#include "framework/datainfo/CDataInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TubularTables, RowCountsAndRepeats)
{
    const CCasingDB casing;
    const CTubingDB tubing;
    EXPECT_EQ(casing.GetAllRows().size(), 92u);
    EXPECT_EQ(casing.GetUniqueRows().size(), 91u);
    EXPECT_EQ(tubing.GetAllRows().size(), 107u);
    EXPECT_EQ(tubing.GetUniqueRows().size(), 105u);
    EXPECT_EQ(casing.GetUniqueRows().front()->m_strGrade, "No Grade");
    EXPECT_EQ(casing.GetUniqueRows().front()->m_strJoint, "No Joint");

    std::vector<double> ods(32);
    EXPECT_EQ(casing.GetODs(ods.data()), 15);
    EXPECT_EQ(tubing.GetODs(ods.data()), 18);
    EXPECT_EQ(ods[0], 1.315);
    EXPECT_EQ(ods[17], 10.75);
}

TEST(TubularTables, FindRow)
{
    const CCasingDB casing;
    const CTubingDB tubing;
    struct Case {
        const CBaseTubularDB* table;
        double od, weight;
        int row;
    };
    const Case cases[] = {
        {&casing, 4.5, 9.5, 0},     {&casing, 4.5005, 9.5, 0},  {&casing, 4.502, 9.5, -1},
        {&tubing, 4.5, 9.5, -1},    {&casing, 9.625, 47, 55},   {&casing, 13.375, 72, 77},
        {&tubing, 9.625, 47, 97},   {&tubing, 8.625, 44, 90},   {&casing, CDataInfo::kMissingDouble, 9.5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.od << " " << c.weight);
        EXPECT_EQ(c.table->FindRow(c.od, c.weight), c.row);
    }
    EXPECT_EQ(casing.GetUniqueRows()[77]->m_dID, 12.347);
    EXPECT_EQ(casing.GetUniqueRows()[78]->m_dID, 13.347);  // both 72 lb/ft rows stay
}

TEST(TubularTables, FindIDAndWeights)
{
    const CTubingDB tubing;
    double id = 0;
    EXPECT_TRUE(tubing.FindID(4.5, 12.6, id));
    EXPECT_EQ(id, 3.958);
    EXPECT_FALSE(tubing.FindID(4.5, 11.5, id));
    EXPECT_EQ(id, CDataInfo::kMissingDouble);

    std::vector<double> w(16);
    ASSERT_EQ(tubing.GetWeights(7.625, w.data()), 6);
    EXPECT_EQ(w[4], 39);  // 29.7 once
    EXPECT_EQ(tubing.GetWeights(7.0001, w.data()), 0);
}

}  // namespace

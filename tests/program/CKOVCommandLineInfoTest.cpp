/*
 * Feeds argument lists to CKOVCommandLineInfo::ParseCommandLine and reads the result back through
 * its getters. Options may start with a slash or a dash; arguments that are no known option, even
 * a path with a leading slash, are kept in order as file names.
 */
#include "program/CKOVCommandLineInfo.h"

#include <gtest/gtest.h>

// The analyze path keeps its case, while the module name comes back in capitals.
TEST(CKOVCommandLineInfo, OptionsAreMatchedWithoutCaseAndKeepTheirValues)
{
    CKOVCommandLineInfo info;
    info.ParseCommandLine({"/Analyze=/home/Op/MyWells/Well A.tmp", "-CLEANUP", "/module=dynamometer", "/test=3"});
    EXPECT_EQ(info.GetAnalyzeFlag(), 1);
    EXPECT_EQ(info.GetAnalyzePath(), "/home/Op/MyWells/Well A.tmp");
    EXPECT_EQ(info.GetCleanupFlag(), 1);
    EXPECT_EQ(info.GetModule(), "DYNAMOMETER");
    EXPECT_TRUE(info.HasTest());
    EXPECT_EQ(info.GetTest(), 3);
    EXPECT_TRUE(info.GetFileNames().empty());
}

TEST(CKOVCommandLineInfo, EdgeCases)
{
    struct Case {
        std::vector<std::string> args;
        // Here -1 stands for no /test option, which differs from the 0 of a value without digits.
        int test;
        std::string simulate;
        bool badSimulate;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{"/test=abc"}, 0, "", false, {}},                       // no digits give 0
        {{"/cleanup"}, -1, "", false, {}},                       // no test: the child stops at Select Test
        {{"/simulate"}, -1, "Model K3", false, {}},
        {{"-simulate=k1"}, -1, "Model K1", false, {}},
        {{"/SIMULATE=K2"}, -1, "Model K2", false, {}},
        {{"/simulate=Z"}, -1, "", true, {}},
        {{"/simulate=K9"}, -1, "", true, {}},
        {{"/home/op/well.001", "plain.001"}, -1, "", false, {"/home/op/well.001", "plain.001"}},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no option carries over.
        CKOVCommandLineInfo info;
        info.ParseCommandLine(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(info.GetTest(), c.test);
        EXPECT_EQ(info.GetSimulateModel(), c.simulate);
        EXPECT_EQ(info.HasBadSimulateModel(), c.badSimulate);
        EXPECT_EQ(info.GetFileNames(), c.files);
        EXPECT_EQ(info.GetAnalyzeFlag(), 0);
    }
}

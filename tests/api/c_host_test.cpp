// The exports from a host written in C (c_host.c, compiled as C11).

#include <gtest/gtest.h>

#include <string>

#include <yx/yx.h>

#include "c_host.h"
#include "host/test_host.h"

namespace {

TEST(CHost, DrivesAnEngine)
{
    YXTest::TestHost::instance().install();
    EXPECT_EQ(yxCHostDrivesAnEngine(), 0);
    EXPECT_TRUE(YXTest::TestHost::instance().messages().empty());
}

TEST(CHost, UsesListsAndRecords)
{
    YXTest::TestHost::instance().install();
    EXPECT_EQ(yxCHostUsesListsAndRecords(), 0);
    EXPECT_TRUE(YXTest::TestHost::instance().messages().empty());
}

TEST(CHost, ReadsAndEditsAModel)
{
    YXTest::TestHost::instance().install();
    EXPECT_EQ(yxCHostReadsAndEditsAModel(), 0);
    EXPECT_TRUE(YXTest::TestHost::instance().messages().empty());
}

// The C host registers host services of its own and keeps its messages.
TEST(CHost, WritesSqlAndSearchesTheFromTree)
{
    EXPECT_EQ(yxCHostWritesSqlAndSearchesTheFromTree(), 0);
    YXTest::TestHost::instance().install();
}

// The C host registers host services of its own: tasks at once, messages kept.
TEST(CHost, EditsClausesAsRows)
{
    EXPECT_EQ(yxCHostEditsClausesAsRows(), 0);
    YXTest::TestHost::instance().install();
}

// The C host registers host services of its own and answers the catalog.
TEST(CHost, CallsTheEditingTools)
{
    EXPECT_EQ(yxCHostCallsTheEditingTools(), 0);
    YXTest::TestHost::instance().install();
}

// A diagram session: boxes, a link, presses, drags and keys through the
// control, every callback checked; the picture it renders stays in the
// test's temporary folder.
TEST(CHost, DrivesADiagram)
{
    const std::string picture = ::testing::TempDir() + "c_host_diagram.png";
    EXPECT_EQ(yxCHostDrivesADiagram(picture.c_str()), 0);
    yx_releaseDiagramPaintingCaches();
    YXTest::TestHost::instance().install();
}

} // namespace

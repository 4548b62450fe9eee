// Identifier object paths and field paths through their records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"

using YXTest::TestHost;

namespace {

class PathRecordExports : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
    void TearDown() override { EXPECT_TRUE(TestHost::instance().messages().empty()); }
};

std::pair<std::string, std::string> read(const YXIdentifierObjectPath* path)
{
    YXIdentifierObjectPathData record{};
    yx_getIdentifierObjectPathData(path, &record);
    return {record.schema, record.objectName};
}

TEST_F(PathRecordExports, ObjectPathRecordCopiesTexts)
{
    YXIdentifierObjectPath* path = yx_createIdentifierObjectPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(read(path), (std::pair<std::string, std::string>{"", ""}));

    std::string schema = "sales", table = "orders";
    YXIdentifierObjectPathData record{schema.c_str(), table.c_str()};
    yx_setIdentifierObjectPathData(path, &record);
    schema = "gone";
    table = "gone too";
    EXPECT_EQ(read(path), (std::pair<std::string, std::string>{"sales", "orders"}));

    // Get-data points into the path itself: the texts stay the path's.
    YXIdentifierObjectPathData first{}, second{};
    yx_getIdentifierObjectPathData(path, &first);
    yx_getIdentifierObjectPathData(path, &second);
    EXPECT_EQ(first.schema, second.schema);

    YXIdentifierObjectPathData nulls{nullptr, "t"};
    yx_setIdentifierObjectPathData(path, &nulls);
    EXPECT_EQ(read(path), (std::pair<std::string, std::string>{"", "t"}));
    yx_deleteIdentifierObjectPath(path);
}

TEST_F(PathRecordExports, FieldPathRecordHandsOutItsOwnObjectPath)
{
    YXIdentifierFieldPath* field = yx_createIdentifierFieldPath();
    ASSERT_NE(field, nullptr);
    YXIdentifierFieldPathData record{};
    yx_getIdentifierFieldPathData(field, &record);
    ASSERT_NE(record.objectPath, nullptr);
    EXPECT_STREQ(record.fieldName, "");
    EXPECT_EQ(read(record.objectPath), (std::pair<std::string, std::string>{"", ""}));

    // The object path of the record is the field path's own, live.
    YXIdentifierObjectPathData names{"s", "t"};
    yx_setIdentifierObjectPathData(record.objectPath, &names);
    YXIdentifierFieldPathData again{};
    yx_getIdentifierFieldPathData(field, &again);
    EXPECT_EQ(again.objectPath, record.objectPath);
    EXPECT_EQ(read(again.objectPath), (std::pair<std::string, std::string>{"s", "t"}));

    // A record just filled by get-data writes back unchanged.
    again.fieldName = "id";
    yx_setIdentifierFieldPathData(field, &again);
    yx_getIdentifierFieldPathData(field, &record);
    EXPECT_EQ(read(record.objectPath), (std::pair<std::string, std::string>{"s", "t"}));
    EXPECT_STREQ(record.fieldName, "id");

    // Another object path is copied, not linked.
    YXIdentifierObjectPath* other = yx_createIdentifierObjectPath();
    YXIdentifierObjectPathData otherNames{"x", "y"};
    yx_setIdentifierObjectPathData(other, &otherNames);
    YXIdentifierFieldPathData fromOther{other, nullptr};
    yx_setIdentifierFieldPathData(field, &fromOther);
    yx_deleteIdentifierObjectPath(other);
    yx_getIdentifierFieldPathData(field, &record);
    EXPECT_EQ(read(record.objectPath), (std::pair<std::string, std::string>{"x", "y"}));
    EXPECT_STREQ(record.fieldName, "");

    // A null object path empties both texts.
    YXIdentifierFieldPathData empty{nullptr, "f"};
    yx_setIdentifierFieldPathData(field, &empty);
    yx_getIdentifierFieldPathData(field, &record);
    EXPECT_EQ(read(record.objectPath), (std::pair<std::string, std::string>{"", ""}));
    EXPECT_STREQ(record.fieldName, "f");
    yx_deleteIdentifierFieldPath(field);
}

TEST_F(PathRecordExports, EmptyReferenceSlotGivesNoNode)
{
    YXBinaryTreeNode* slot = nullptr;
    EXPECT_EQ(yx_getBinaryTreeNodeFromRef(&slot), nullptr);
}

} // namespace

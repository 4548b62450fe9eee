/*
 * Pins the ordering of object paths and field paths that lets them be keys of ordered sets. Table
 * rows hold a pair with `a` strictly before `b` and are tried both ways round, so a comparison
 * that answers true too often fails as well. Field paths build on object paths, and pairs of field
 * paths get their order from std::pair on top of that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "model/identifier_paths.h"

using YX::YXIdentifierFieldPath;
using YX::YXIdentifierObjectPath;

// Signedness matters for names outside ASCII: byte 0xC3 is 195 unsigned and sorts after 'z' (122),
// but as a signed char it would be -61 and sort before it.
TEST(IdentifierPaths, ObjectPathsOrderBySchemaThenNameBytewiseUnsigned)
{
    // Each case: a < b strictly.
    struct Case {
        YXIdentifierObjectPath a, b;
    } cases[] = {
        {{"s", "t1"}, {"s", "t2"}},
        {{"s", "t2"}, {"t", "a"}},
        {{"s", "zzz"}, {"t", ""}},          // schema decides first
        {{"", "x"}, {"a", "a"}},
        {{"ab", "x"}, {"abc", "a"}},        // a prefix orders first
        {{"s", "t"}, {"s", "tt"}},
        {{"S", "t"}, {"s", "t"}},           // no case folding: 'S' < 's'
        {{"z", "t"}, {"\xC3\xA9", "t"}},    // bytes above 0x7F order after ASCII
        {{"s", "\x7F"}, {"s", "\x80"}},
        {{"s", "a\x80"}, {"s", "a\xFF"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.a < c.b) << c.a.schema << "." << c.a.objectName;
        EXPECT_FALSE(c.b < c.a) << c.a.schema << "." << c.a.objectName;
    }
    YXIdentifierObjectPath same{"s", "t"};
    // std::set needs a strict ordering: an element that was less than itself would break lookup
    // and duplicate detection.
    EXPECT_FALSE(same < same);

    std::set<YXIdentifierObjectPath> set{{"t", "a"}, {"s", "t2"}, {"s", "t1"}, {"s", "t1"}};
    // Four entries with s.t1 given twice leave three.
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set.begin()->objectName, "t1");
}

TEST(IdentifierPaths, FieldPathsOrderByObjectPathThenFieldName)
{
    struct Case {
        YXIdentifierFieldPath a, b;
    } cases[] = {
        {{{"s", "t"}, "a"}, {{"s", "t"}, "b"}},
        {{{"s", "t"}, "b"}, {{"s", "u"}, "a"}},   // object path decides whatever the fields
        {{{"s", "t"}, "zz"}, {{"t", "a"}, ""}},
        {{{"s", "t"}, "id"}, {{"s", "t"}, "id\x80"}},
        {{{"s", "t"}, "x"}, {{"s", "t"}, "\xE4"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.a < c.b) << c.a.fieldName;
        EXPECT_FALSE(c.b < c.a) << c.a.fieldName;
    }

    // Foreign-key links: ordered sets of pairs of field paths.
    using Link = std::pair<YXIdentifierFieldPath, YXIdentifierFieldPath>;
    std::set<Link> links{
        {{{"s", "b"}, "id"}, {{"s", "a"}, "b_id"}},
        {{{"s", "a"}, "b_id"}, {{"s", "b"}, "id"}},
        {{{"s", "a"}, "b_id"}, {{"s", "b"}, "id"}},
    };
    // The repeated link collapses, while the reversed one stays, since the order within a pair
    // counts.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.begin()->first.objectPath.objectName, "a");
}

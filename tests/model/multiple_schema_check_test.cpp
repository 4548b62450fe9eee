/*
 * Runs checkMultipleSchemaInvolved over a table of small FROM trees built with the helpers of
 * source_trees.h. The cases fix what counts as a schema: the last qualifier of a table, compared
 * with case, so {db1, s1} and {db2, s1} agree while S1 and s1 differ. Unqualified tables,
 * expressions and tables inside a subquery add none, but tables inside a bracket count.
 */
#include <gtest/gtest.h>

#include "model/components.h"
#include "model/multiple_schema_check.h"
#include "model/source_trees.h"

using namespace YX;
using namespace yxtest;

TEST(MultipleSchemaCheck, Cases)
{
    struct Case {
        const char* what;
        YXSourceTreeNode* root;
        bool expected;
    } cases[] = {
        {"no tree", nullptr, false},
        {"one source of s1", table("t", {"s1"}), false},
        {"s1 and s1, comma", join(table("a", {"s1"}), table("b", {"s1"}), JoinTypeComma), false},
        {"s1 and s1, left join", join(table("a", {"s1"}), table("b", {"s1"}), JoinTypeLeft), false},
        {"s1 and s2", join(table("a", {"s1"}), table("b", {"s2"})), true},
        {"s1 and unqualified", join(table("a", {"s1"}), table("b")), false},
        {"S1 and s1", join(table("a", {"S1"}), table("b", {"s1"})), true},
        {"db1.s1 and db2.s1", join(table("a", {"db1", "s1"}), table("b", {"db2", "s1"})), false},
        {"s1.x and s1.y: the last part", join(table("a", {"x", "s1"}), table("b", {"s1", "y"})), true},
        {"bracket of s1 and s2", join(bracket(join(table("a", {"s1"}), table("b", {"s2"}))), expression("e")), true},
        {"s1 and a subquery over s2", join(table("a", {"s1"}), subquery(table("x", {"s2"}))), false},
        {"expressions and subqueries",
         join(join(expression("f()"), subquery(join(table("x", {"s1"}), table("y", {"s2"})))), expression("g"), JoinTypeCross),
         false},
        {"a second schema deep in a chain",
         join(join(join(table("a", {"s1"}), table("b", {"s1"})), table("c")), table("d", {"s2"})), true},
    };
    for (const Case& c : cases) {
        // The element takes the tree over and deletes it at the end of the pass, so a root can
        // serve one case only.
        ELEMSQLSourceExpr from;
        from.root = c.root;
        EXPECT_EQ(Tools::checkMultipleSchemaInvolved(&from), c.expected) << c.what;
    }
    // No element at all, unlike the first case, where the element exists and its root is null.
    EXPECT_FALSE(Tools::checkMultipleSchemaInvolved(nullptr));
}

/*
 * Checks the tree of text pieces that a stringifier builds before it becomes one string. A node's
 * own text comes first and its children follow in order; flattening joins them and turns token
 * positions, which are relative to the node, into positions in the whole text. Ranges go into a
 * map keyed by component and part, where the first entry for a key stays. The stored length is a
 * separate field that must be updated after the pieces change. Copying, moving and very deep
 * nesting are covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/components.h"
#include "sql/stringifier.h"

using namespace YX;
using Component::SQL::SQLAnyExpressionColumnComponent;
using StringifyResult = YXQueryComponentStringifier::StringifyResult;

namespace {

// "a" with the children "b" and "cd".
StringifyResult smallNode(Component::AbstractQueryComponent* component)
{
    StringifyResult node;
    node.text = "a";
    node.appendChild("b");
    node.appendChild("cd");
    node.component = component;
    // Token positions count from the start of the node's flattened text, children included: {1, 2}
    // covers "bc" in "abcd".
    node.tokenRanges[ComponentRangePartComparison] = {1, 2};
    node.updateLength();
    return node;
}

} // namespace

TEST(StringifyResult, FlattenAtABaseWithAToken)
{
    SQLAnyExpressionColumnComponent c;
    StringifyResult node = smallNode(&c);
    EXPECT_EQ(node.length, 4);

    std::string text;
    ComponentRangeMap ranges;
    // The base shifts the ranges but adds nothing to the text: the whole node starts at 5 and its
    // token at 5 + 1 = 6.
    node.flatten(text, ranges, 5);
    EXPECT_EQ(text, "abcd");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[(ComponentRangeKey{&c, 0})].start, 5);
    EXPECT_EQ(ranges[(ComponentRangeKey{&c, 0})].length, 4);
    // The token was stored under ComponentRangePartComparison, so the literal 11000 also pins that
    // constant's value.
    EXPECT_EQ(ranges[(ComponentRangeKey{&c, 11000})].start, 6);
    EXPECT_EQ(ranges[(ComponentRangeKey{&c, 11000})].length, 2);
}

TEST(StringifyResult, FlattenRecordsChildrenFirstAndNeverReplaces)
{
    SQLAnyExpressionColumnComponent parent, child, sibling;
    // "P(" [child "x" with tokens] "," [sibling "yy"] ")"; the parent also
    // claims the child's part 0 and holds a part-0 token of its own.
    StringifyResult root;
    root.text = "P(";
    root.component = &parent;
    // This must lose to the whole range of the parent, {0, 10}, which is recorded under the same
    // part before the tokens.
    root.tokenRanges[ComponentRangePartWhole] = {9, 9};
    root.tokenRanges[ComponentRangePartJoinRight] = {0, 1};
    root.tokenRanges[ComponentRangePartJoinLeft] = {1, 1};
    StringifyResult c;
    c.text = "x";
    c.component = &child;
    c.tokenRanges[ComponentRangePartConnective] = {0, 1};
    root.children.push_back(c);
    root.appendChild(",");
    StringifyResult s;
    s.component = &sibling;
    s.appendChild("yy");
    root.children.push_back(s);
    root.appendChild(")");
    // A second node for the child further on: the first entry stays.
    StringifyResult again;
    // Starts at offset 7 and would give the child {7, 3}, but the {2, 1} of its first node is
    // kept.
    again.text = "zzz";
    again.component = &child;
    root.children.push_back(again);

    std::string text;
    ComponentRangeMap ranges;
    // updateLength was not called on any of these nodes; flattening still finds the parent's 10
    // characters and the sibling's 2.
    root.flatten(text, ranges, 0);
    EXPECT_EQ(text, "P(x,yy)zzz");
    struct Case {
        Component::AbstractQueryComponent* component;
        int32_t part, start, length;
    } cases[] = {
        {&child, 0, 2, 1},
        {&child, ComponentRangePartConnective, 2, 1},
        {&sibling, 0, 4, 2},
        {&parent, 0, 0, 10},
        {&parent, ComponentRangePartJoinLeft, 1, 1},
        {&parent, ComponentRangePartJoinRight, 0, 1},
    };
    // Six entries in all, so the separators added through appendChild, which have no component,
    // leave no ranges.
    EXPECT_EQ(ranges.size(), std::size(cases));
    for (const Case& k : cases) {
        auto it = ranges.find(ComponentRangeKey{k.component, k.part});
        ASSERT_NE(it, ranges.end()) << k.part;
        EXPECT_EQ(it->second.start, k.start) << k.part;
        EXPECT_EQ(it->second.length, k.length) << k.part;
    }
    // Ordered by pointer, then part.
    for (auto it = ranges.begin(); std::next(it) != ranges.end(); ++it)
        EXPECT_TRUE(ComponentRangeKeyLess()(it->first, std::next(it)->first));
}

TEST(StringifyResult, LengthRuleUsesTextWhereAChildHasNoLength)
{
    StringifyResult node;
    node.text = "ab";
    StringifyResult measured;
    measured.text = "x";
    measured.length = 10;
    StringifyResult unmeasured;
    unmeasured.text = "xyz";
    StringifyResult negative;
    negative.text = "q";
    negative.length = -3;
    // The measured child counts as 10 although its text has one character. Lengths of 0 and -3
    // both fall back to the text, giving 3 and 1.
    node.children = {measured, unmeasured, negative};
    node.updateLength();
    EXPECT_EQ(node.length, 2 + 10 + 3 + 1);
}

TEST(StringifyResult, AssignTextCopyAndMove)
{
    SQLAnyExpressionColumnComponent c;
    StringifyResult node = smallNode(&c);

    StringifyResult copy(node);
    // Changing the copy's child must not reach the original, so children are copied deeply.
    copy.children[0].text = "changed";
    EXPECT_EQ(node.children[0].text, "b");
    EXPECT_EQ(copy.component, &c);
    EXPECT_EQ(copy.length, 4);
    EXPECT_EQ(copy.tokenRanges.at(11000).start, 1);

    // Replaces the text and drops the children but does not touch length, which stays at 4 for a
    // three-character text until updateLength is called.
    node.assignText("new");
    EXPECT_TRUE(node.children.empty());
    EXPECT_EQ(node.text, "new");
    EXPECT_EQ(node.length, 4); // left alone

    StringifyResult moved;
    moved = std::move(copy);
    ASSERT_EQ(moved.children.size(), 2u);
    EXPECT_EQ(moved.children[0].text, "changed");

    StringifyResult looked;
    // Looking up an absent token adds {-1, 0}, so a start of -1 means that the part was not
    // written.
    EXPECT_EQ(looked.tokenRanges[ComponentRangePartJoinKeyword].start, -1);
    EXPECT_EQ(looked.tokenRanges[ComponentRangePartJoinKeyword].length, 0);
}

TEST(StringifyResult, DeepTreesAreCopiedFlattenedAndDestroyedWithoutRecursion)
{
    // One nesting level per piece, as a chain of 100,000 conditions gives
    // several levels per condition.
    constexpr int kDepth = 300000;
    StringifyResult root;
    StringifyResult* tip = &root;
    for (int i = 0; i < kDepth; ++i) {
        tip->text = "x";
        tip->children.emplace_back();
        // The pointer stays valid because each children vector receives just this one element and
        // never reallocates afterwards.
        tip = &tip->children.back();
    }
    tip->text = "end";
    // The copy, the flattening and the destruction of both trees at the end of the test each pass
    // through 300,000 levels; one stack frame per level could exhaust the stack.
    StringifyResult copy(root);
    std::string text;
    ComponentRangeMap ranges;
    copy.flatten(text, ranges, 0);
    EXPECT_EQ(text.size(), size_t(kDepth) + 3);
    // The deepest node's text comes last, directly behind the "x" of its parent.
    EXPECT_EQ(text.substr(text.size() - 4), "xend");
}

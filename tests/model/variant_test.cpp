/*
 * Checks that a YXVariant keeps its type and payload through copy and assignment. Text gets the
 * most attention, since each variant has to own its characters; integers and pointers are carried
 * over as plain values.
 */
#include <gtest/gtest.h>

#include "model/variant.h"

using YX::YXVariant;

TEST(Variant, DefaultIsEmpty)
{
    YXVariant v;
    EXPECT_EQ(v.type(), YX::YXVariantTypeEmpty);
    EXPECT_EQ(v.toPointer(), nullptr);
    EXPECT_EQ(v.toInteger(), 0);
}

TEST(Variant, CopiesOwnTheirText)
{
    YXVariant original = YXVariant::fromText("field name");
    {
        // The copy is destroyed at the closing brace, so the read of original after it would fail
        // if both shared one buffer.
        YXVariant copy(original);
        EXPECT_EQ(copy.type(), YX::YXVariantTypeText);
        EXPECT_EQ(copy.toString(), "field name");
    }
    EXPECT_EQ(original.toString(), "field name");

    YXVariant target = YXVariant::fromText("old text that goes");
    target = original;
    EXPECT_EQ(target.toString(), "field name");
    // Replaces text with another type, so the text held before has to go while original keeps its
    // own.
    target = YXVariant::fromInteger(7);
    EXPECT_EQ(target.type(), YX::YXVariantTypeInteger);
    EXPECT_EQ(target.toInteger(), 7);
    EXPECT_EQ(original.toString(), "field name");
}

TEST(Variant, OtherPayloadsCopyUnchanged)
{
    int object = 0;
    const YXVariant cases[] = {YXVariant(), YXVariant::fromInteger(-5), YXVariant::fromPointer(&object)};
    for (const YXVariant& v : cases) {
        YXVariant copy(v);
        EXPECT_EQ(copy.type(), v.type());
        EXPECT_EQ(copy.toInteger(), v.toInteger());
        EXPECT_EQ(copy.toPointer(), v.toPointer());
        // Starts as text, so the assignment has to change the type and not just the payload.
        YXVariant assigned = YXVariant::fromText("x");
        assigned = v;
        EXPECT_EQ(assigned.type(), v.type());
        EXPECT_EQ(assigned.toPointer(), v.toPointer());
    }
}

TEST(Variant, SelfAssignmentKeepsTheText)
{
    YXVariant v = YXVariant::fromText(std::string(100, 'q'));
    YXVariant& same = v;
    // An assignment that released the old text before copying would read freed memory here.
    v = same;
    EXPECT_EQ(v.type(), YX::YXVariantTypeText);
    EXPECT_EQ(v.toString(), std::string(100, 'q'));
}

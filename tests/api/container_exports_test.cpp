// The string list, the pointer list and the field-path-pair set through
// libyx.so, with their bounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"

using YXTest::TestHost;

namespace {

// Drives the list exports of libyx.so through plain C calls, one list life per test: create, edit,
// read back, delete. Pointer lists are compared as a whole through items(), so order, duplicates
// and nulls all count. Refused calls show up as messages recorded by the test host, which SetUp
// installs before each test, and most tests end by checking that no unexpected message was left.
class ContainerExports : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
    std::vector<std::string> messages() { return TestHost::instance().messages(); }
    // Gives the complete message text, so the code must match as well as the wording: "YX36141958"
    // yields "Unknown Internal Error (YX36141958).", an empty line and "invalid vector subscript".
    static std::string outOfRange(const char* code)
    {
        return std::string("Unknown Internal Error (") + code + ").\n\ninvalid vector subscript\n";
    }
};

// Reads only indexes below the count, so taking a snapshot adds no message of its own.
std::vector<void*> items(const YXPointerList* list)
{
    std::vector<void*> v;
    for (size_t i = 0; i < yx_getPointerListCount(list); ++i)
        v.push_back(yx_getPointerListItem(list, i));
    return v;
}

TEST_F(ContainerExports, StringListHoldsCopiesAndRejectsAReadPastTheEnd)
{
    YXStringList* list = yx_createStringList();
    ASSERT_NE(list, nullptr);
    std::string text = "alpha";
    yx_appendStringToList(list, text.c_str());
    // Changing the source after the append would alter element 0 if the list had kept the pointer.
    text = "changed";
    yx_appendStringToList(list, nullptr);
    yx_appendStringToList(list, "gamma");
    ASSERT_EQ(yx_getStringListCount(list), 3u);
    EXPECT_STREQ(yx_getStringListItem(list, 0), "alpha");
    // A null text still takes a slot and reads back as an empty string.
    EXPECT_STREQ(yx_getStringListItem(list, 1), "");
    EXPECT_STREQ(yx_getStringListItem(list, 2), "gamma");
    EXPECT_TRUE(messages().empty());

    EXPECT_EQ(yx_getStringListItem(list, 3), nullptr);
    // The largest index catches a bound check that wraps around, such as one testing index + 1.
    EXPECT_EQ(yx_getStringListItem(list, SIZE_MAX), nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{outOfRange("YX36141958"), outOfRange("YX36141958")}));
    EXPECT_EQ(yx_getStringListCount(list), 3u);

    yx_clearStringList(list);
    EXPECT_EQ(yx_getStringListCount(list), 0u);
    yx_deleteStringList(list);
}

TEST_F(ContainerExports, PointerListEditsInPlace)
{
    int a = 0, b = 0, c = 0;
    YXPointerList* list = yx_createPointerList();
    ASSERT_NE(list, nullptr);
    yx_appendPointerToList(list, &a);
    yx_appendPointerToList(list, nullptr);
    yx_appendPointerToList(list, &b);
    yx_appendPointerToList(list, &a);
    EXPECT_EQ(items(list), (std::vector<void*>{&a, nullptr, &b, &a}));

    yx_setPointerListItem(list, 1, &c);
    EXPECT_EQ(items(list), (std::vector<void*>{&a, &c, &b, &a}));

    // The first equal element goes, later ones move up; none equal: nothing.
    yx_removePointerFromList(list, &a);
    EXPECT_EQ(items(list), (std::vector<void*>{&c, &b, &a}));
    // The null appended earlier was replaced by &c, so nothing equals it now.
    yx_removePointerFromList(list, nullptr);
    EXPECT_EQ(items(list), (std::vector<void*>{&c, &b, &a}));

    yx_removePointerListItemAt(list, 1);
    EXPECT_EQ(items(list), (std::vector<void*>{&c, &a}));
    // With two elements, index 2 is the first one past the end. Removal ignores it silently, while
    // get and set report it.
    yx_removePointerListItemAt(list, 2);
    yx_removePointerListItemAt(list, SIZE_MAX);
    EXPECT_EQ(items(list), (std::vector<void*>{&c, &a}));
    EXPECT_TRUE(messages().empty());

    yx_clearPointerList(list);
    EXPECT_EQ(yx_getPointerListCount(list), 0u);
    yx_deletePointerList(list);
}

TEST_F(ContainerExports, PointerListRejectsAnIndexAtTheCountAndKeepsItsElements)
{
    int a = 0, b = 0;
    YXPointerList* list = yx_createPointerList();
    yx_appendPointerToList(list, &a);
    EXPECT_EQ(yx_getPointerListItem(list, 1), nullptr);
    // Setting at the count does not append: the list stays {&a}.
    yx_setPointerListItem(list, 1, &b);
    EXPECT_EQ(messages(), (std::vector<std::string>{outOfRange("YX45559397"), outOfRange("YX32435957")}));
    EXPECT_EQ(items(list), (std::vector<void*>{&a}));
    yx_deletePointerList(list);
}

TEST_F(ContainerExports, AssigningAPointerListCopiesItsElements)
{
    int a = 0, b = 0, c = 0;
    YXPointerList* source = yx_createPointerList();
    YXPointerList* target = yx_createPointerList();
    yx_appendPointerToList(source, &a);
    yx_appendPointerToList(source, &b);
    yx_appendPointerToList(target, &c);

    yx_assignPointerList(target, source);
    EXPECT_EQ(items(target), (std::vector<void*>{&a, &b}));
    // Growing the source afterwards shows that the target has elements of its own.
    yx_appendPointerToList(source, &c);
    EXPECT_EQ(items(target), (std::vector<void*>{&a, &b}));

    // Self-assignment must keep the elements, which a clear before the copy would lose.
    yx_assignPointerList(source, source);
    EXPECT_EQ(items(source), (std::vector<void*>{&a, &b, &c}));
    // A null source leaves the target as it was instead of emptying it.
    yx_assignPointerList(target, nullptr);
    EXPECT_EQ(items(target), (std::vector<void*>{&a, &b}));
    EXPECT_TRUE(messages().empty());
    yx_deletePointerList(source);
    yx_deletePointerList(target);
}

} // namespace

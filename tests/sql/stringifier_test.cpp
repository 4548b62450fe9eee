/*
 * Checks which stringifier class the factory makes for each database number, and what the
 * stringifier base class does around a single component. The factory tests go through a helper
 * that captures standard output, since an unsupported kind is reported there as well as by a null
 * result. The base class is exercised through a small subclass with predictable output, so that
 * schema, options and recorded ranges can be checked without real SQL. Ranges belong to the latest
 * stringify call, so a test that needs them later copies them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "model/components.h"
#include "sql/stringifier.h"
#include "sql/stringifier_dialects.h"
#include "sql/stringifier_mongodb.h"

using namespace YX;
using Component::AbstractQueryComponent;
using Component::SQL::SQLSelectStmtComponent;
using StringifyResult = YXQueryComponentStringifier::StringifyResult;

namespace {

// Compared as a whole, so the space before the newline matters.
constexpr const char* kCreateError = "Error: YXQueryComponentStringifier::create \n";

// Takes plain numbers and casts the type, so a case can pass values that stand for no supported
// kind. Only the factory call runs under capture, which keeps other output out of printed.
std::unique_ptr<YXQueryComponentStringifier> create(uint32_t type, uint32_t version, std::string& printed)
{
    testing::internal::CaptureStdout();
    std::unique_ptr<YXQueryComponentStringifier> s(
        YXQueryComponentStringifier::create({static_cast<DatabaseType>(type), version}));
    printed = testing::internal::GetCapturedStdout();
    return s;
}

// Writes the component's instance id as its text, so that each call leaves
// ranges of its own; records the child function and indent it was given.
class EchoStringifier : public YXQueryComponentStringifier {
public:
    using YXQueryComponentStringifier::YXQueryComponentStringifier;
    bool childWasEmpty = false;
    // Starts at -1 so that the indent 0 passed by stringify shows that the call really happened.
    int32_t indentSeen = -1;

    // A null component gives an empty result without component or tokens, which leaves stringify
    // with no text and no ranges to record.
    StringifyResult stringifyComponent(AbstractQueryComponent* component, int32_t indent, ChildFunction child) override
    {
        childWasEmpty = !child;
        indentSeen = indent;
        StringifyResult r;
        if (!component)
            return r;
        r.text = "<" + std::to_string(component->instanceId) + ">";
        r.component = component;
        r.tokenRanges[ComponentRangePartComparison] = {1, 1};
        r.updateLength();
        return r;
    }
};

} // namespace

TEST(StringifierFactory, EveryDatabaseKind)
{
    struct Case {
        uint32_t type;
        const std::type_info* expected; // null: no stringifier
    } cases[] = {
        {0, nullptr},
        {1, &typeid(YXQueryComponentStringifier_MYSQL)},
        {2, &typeid(YXQueryComponentStringifier_PGSQL)},
        {3, &typeid(YXQueryComponentStringifier_ORA)},
        {4, &typeid(YXQueryComponentStringifier_SQLITE)},
        {5, &typeid(YXQueryComponentStringifier_MSSQL)},
        {6, &typeid(YXQueryComponentStringifier_MARIADB)},
        {7, nullptr},
        {8, &typeid(YXQueryComponentStringifier_MONGODB)},
        {9, nullptr},
        {10, nullptr},
        {11, nullptr},
        {12, &typeid(YXQueryComponentStringifier_PGSQL)},
        {13, &typeid(YXQueryComponentStringifier_DAMENG)},
        {14, nullptr},
        {0xFFFFFFFFu, nullptr},
    };
    for (const Case& c : cases) {
        // The version must not influence the choice of class, so the extremes are tried for
        // supported and unsupported kinds alike.
        for (uint32_t version : {0u, 8u, 0xFFFFFFFFu}) {
            std::string printed;
            auto s = create(c.type, version, printed);
            if (!c.expected) {
                EXPECT_EQ(s, nullptr) << c.type;
                EXPECT_EQ(printed, kCreateError) << c.type;
                continue;
            }
            // The next line dereferences s, so a null result must end the test here.
            ASSERT_NE(s, nullptr) << c.type;
            EXPECT_EQ(std::type_index(typeid(*s)), std::type_index(*c.expected)) << c.type;
            EXPECT_EQ(printed, "") << c.type;
            // Kinds 2 and 12 share one class, but the stringifier keeps the number it was created
            // with, so 12 is not turned into 2.
            EXPECT_EQ(s->databaseServer().databaseType, c.type);
            EXPECT_EQ(s->databaseServer().databaseVersion, version);
        }
    }
}

TEST(Stringifier, FieldsAtConstructionAndSetters)
{
    EchoStringifier s({DatabaseTypeSQLite, 3});
    EXPECT_TRUE(s.options().empty());
    EXPECT_EQ(s.currentSchema(), "");
    EXPECT_TRUE(s.componentRanges().empty());

    s.setCurrentSchema("main");
    s.setCurrentSchema("other");
    EXPECT_EQ(s.currentSchema(), "other");

    // Options and schema follow opposite rules: the first value set for an option stays, so 2
    // survives the later 5, while the last schema set replaces the earlier one.
    s.setOption("SQLConditionValueListMode", YXVariant::fromInteger(2));
    s.setOption("SQLConditionValueListMode", YXVariant::fromInteger(5));
    s.setOption("text", YXVariant::fromText("first"));
    s.setOption("text", YXVariant::fromText("second"));
    ASSERT_EQ(s.options().size(), 2u);
    EXPECT_EQ(s.options().at("SQLConditionValueListMode").toInteger(), 2);
    EXPECT_EQ(s.options().at("text").toString(), "first");
}

TEST(Stringifier, EachStringifyReplacesTheRanges)
{
    EchoStringifier s({DatabaseTypeMySQL, 0});
    // Both statements live through the whole test, so their addresses differ and a range left over
    // from the first cannot be mistaken for one of the second.
    SQLSelectStmtComponent first, second;

    std::string text = s.stringify(&first);
    EXPECT_EQ(text, "<" + std::to_string(first.instanceId) + ">");
    // stringify calls the component's writer with an empty child function and indent 0; a writer
    // that needs children cannot rely on that function at the top level.
    EXPECT_TRUE(s.childWasEmpty);
    EXPECT_EQ(s.indentSeen, 0);
    // A copy, since the next stringify replaces the stringifier's own map. It holds two entries:
    // the whole text and the comparison token.
    ComponentRangeMap ranges = s.componentRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[(ComponentRangeKey{&first, 0})].length, int32_t(text.size()));

    s.stringify(&second);
    ranges = s.componentRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges.count(ComponentRangeKey{&first, 0}), 0u);
    EXPECT_EQ(ranges.count(ComponentRangeKey{&second, 0}), 1u);
    EXPECT_EQ(ranges.count(ComponentRangeKey{&second, ComponentRangePartComparison}), 1u);

    // Even a null component clears the ranges of the previous call.
    EXPECT_EQ(s.stringify(nullptr), "");
    EXPECT_TRUE(s.componentRanges().empty());
}

TEST(Stringifier, MongoDBWritesNothing)
{
    SQLSelectStmtComponent statement;
    for (uint32_t type : {8u}) {
        // The factory does return an object for this kind; it is the writing that yields empty
        // text and no ranges.
        std::unique_ptr<YXQueryComponentStringifier> s(YXQueryComponentStringifier::create({DatabaseType(type), 0}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->stringify(&statement), "") << type;
        EXPECT_EQ(s->stringify(nullptr), "") << type;
        EXPECT_TRUE(s->componentRanges().empty()) << type;
    }
}

// The writer picks the rendering by run-time type: exact classes and
// classes derived from them alike.

#include <gtest/gtest.h>

#include <memory>

#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/stringifier.h"

namespace YX {
namespace {

using namespace Component::SQL;

// Checks that objects of derived classes give the same text as their base classes, while a bare
// abstract column and a null pointer give an empty string. The derived structs add no members, so
// their run-time type is the one difference. A single writer takes the objects one after another.
struct DerivedField : SQLFieldColumnComponent {};
struct DerivedComparison : SQLCompareConditionComponent {};
struct DerivedSubquery : SQLSubquerySourceComponent {};

TEST(WriterDispatch, DerivedClassesAreWrittenAsTheClassTheyDeriveFrom)
{
    // The hook is shared by the whole process. Clearing it keeps a hook stored earlier from
    // changing the names expected here.
    YXHostServiceHooks::quoteIdentifier.store(nullptr);
    std::unique_ptr<YXQueryComponentStringifier> writer(
        YXQueryComponentStringifier::create(YXDatabaseServer{DatabaseTypeMySQL, 0}));

    SQLFieldColumnComponent plain;
    DerivedField derived;
    for (SQLFieldColumnComponent* field : {&plain, static_cast<SQLFieldColumnComponent*>(&derived)}) {
        field->fieldName = "a";
        field->alias = "b";
    }
    EXPECT_EQ(writer->stringify(&plain), "a AS b");
    EXPECT_EQ(writer->stringify(&derived), "a AS b");

    DerivedComparison comparison;
    comparison.compareOp = CompareOpIsNull;
    auto* left = new SQLConditionValueComponent;
    auto* column = new SQLAnyExpressionColumnComponent;
    column->expression = "x";
    left->values.push_back(column);
    comparison.left = left;
    EXPECT_EQ(writer->stringify(&comparison), "x IS NULL");

    DerivedSubquery subquery;
    subquery.alias = "q";
    // With no statement set, the brackets and the indented line between them are still written.
    EXPECT_EQ(writer->stringify(&subquery), "(\n\t\n) AS q");

    // A class that the writer has no rendering for gives no text.
    SQLAbstractColumnComponent bare;
    EXPECT_EQ(writer->stringify(&bare), "");
    EXPECT_EQ(writer->stringify(nullptr), "");
}

} // namespace
} // namespace YX

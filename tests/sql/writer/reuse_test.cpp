// A writer keeps its working buffers from one stringify to the next: what it
// writes must not depend on what it wrote before.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "statement_builder.h"

using namespace writer_test;

namespace {

// Enough joins for the large-record sort of the range map.
std::unique_ptr<SQLSelectStmtComponent> joins(int count)
{
    auto statement = std::make_unique<SQLSelectStmtComponent>();
    YXSourceTreeNode* root = leaf(table("t0", {"s"}));
    for (int i = 1; i <= count; ++i) {
        auto* on = compare(field("a", {"t0"}), CompareOpEqual, field("a", {"t" + std::to_string(i)}));
        // Odd tables get schema s and even ones r, so with the current schema set to s the tree
        // mixes names inside and outside it.
        root = joinNode(join(JoinTypeLeft, on), root, leaf(table("t" + std::to_string(i), {i % 2 ? "s" : "r"})));
    }
    statement->sourceExpr->root = root;
    statement->selectColumnExpr->columns = {field("a", {"t0"}), expr("1", "one")};
    return statement;
}

std::unique_ptr<SQLSelectStmtComponent> conditions(int count)
{
    auto statement = std::make_unique<SQLSelectStmtComponent>();
    statement->sourceExpr->root = leaf(table("t"));
    SQLAbstractConditionComponent* head = compare(field("c0"), CompareOpEqual, expr("0"));
    SQLAbstractConditionComponent* last = head;
    for (int i = 1; i < count; ++i) {
        auto* c = compare(field("c" + std::to_string(i)), CompareOpLess, expr(std::to_string(i)));
        // Conditions whose number divides by three are joined with OR and the others with AND, so
        // c1 and c2 follow an AND and c3 an OR.
        c->connector = i % 3 ? LogicalOpAnd : LogicalOpOr;
        last->next = c;
        last = c;
    }
    statement->whereExpr->first = head;
    return statement;
}

// A short statement with a table alias and a column alias. Written after a large one, it would
// show text, ranges or aliases left in the buffers.
std::unique_ptr<SQLSelectStmtComponent> small()
{
    auto statement = std::make_unique<SQLSelectStmtComponent>();
    statement->sourceExpr->root = leaf(table("t", {}, "x"));
    auto* aliased = field("b");
    aliased->alias = "bee";
    statement->selectColumnExpr->columns = {field("a"), aliased};
    statement->whereExpr->first = compare(field("a"), CompareOpIsNull);
    return statement;
}

} // namespace

TEST(WriterReuse, OneWriterWritesWhatFreshWritersWrite)
{
    std::vector<std::unique_ptr<SQLSelectStmtComponent>> statements;
    // The order matters: small statements follow large ones, conditions alternate with joins, and
    // the last entry returns to the first size after shorter work.
    statements.push_back(joins(2000));
    statements.push_back(small());
    statements.push_back(conditions(1500));
    statements.push_back(small());
    statements.push_back(joins(700));
    statements.push_back(joins(2000));
    for (DatabaseType type : {DatabaseTypePostgreSQL, DatabaseTypeOracle, DatabaseTypeSQLServer}) {
        // Lives across the whole list of statements, while a fresh writer is made for each one as
        // the reference.
        auto reused = writer(type);
        // Set once before the loop, so the schema has to survive each stringify. The fresh writers
        // need it set every time.
        reused->setCurrentSchema("s");
        for (size_t i = 0; i < statements.size(); ++i) {
            auto fresh = writer(type);
            fresh->setCurrentSchema("s");
            const std::string expected = fresh->stringify(statements[i].get());
            EXPECT_EQ(reused->stringify(statements[i].get()), expected) << type << " statement " << i;
            // Range keys are component pointers, so the maps can be equal only because both
            // writers were given the same statement object.
            EXPECT_TRUE(reused->componentRanges() == fresh->componentRanges()) << type << " statement " << i;
            // Guards the comparison above, which two empty maps would also pass.
            EXPECT_FALSE(fresh->componentRanges().empty());
        }
    }
}

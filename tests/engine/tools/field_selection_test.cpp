// Ticking and unticking the fields of a table and of a subquery: the select
// list before and after, one notification for each change.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tools/field_selection_tools.h"
#include "engine/tools/validation_tools.h"
#include "tools/tool_fixture.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
using Tools::SQL::changeItemComponentAllSelection;
using Tools::SQL::changeItemComponentFieldSelection;

// Ticks and unticks fields through the two selection tools and compares the select list that
// results, as text, with the one expected. Both helpers go through run(), which clears the log,
// calls the tool on the main thread and leaves in notified the number of changes that this one
// call reported. Within a test each call works on the list that the call before it left, so the
// expectations cannot be reordered.
class FieldSelection : public ToolTest {
protected:
    // Runs the tool on the main thread; the select list afterwards, and how
    // many element-modified notifications for the select list it caused.
    std::string all(const std::string& source, bool withWildcard, bool select)
    {
        // The parameter hides the fixture's method of the same name, hence the explicit this.
        return run([&] {
            changeItemComponentAllSelection(engine.get(), &engine, this->source(source), withWildcard, select);
        });
    }
    std::string field(const std::string& source, const std::string& name, bool select)
    {
        return run([&] {
            changeItemComponentFieldSelection(engine.get(), &engine, this->source(source), name, select);
        });
    }
    size_t notified = 0;

private:
    std::string run(const std::function<void()>& tool)
    {
        engine.log().clear();
        onMain(tool);
        const auto kinds = modified();
        notified = kinds.size();
        // A tool may touch nothing but the select list, so a notification that names another
        // element fails here.
        for (const auto& kind : kinds)
            EXPECT_EQ(kind, std::set<int32_t>{TopLevelQueryComponentElementSelectColumns});
        expectAccepted();
        const std::string text = sql();
        // Without a FROM clause, find gives npos and the whole text is kept.
        return text.substr(0, text.find(" FROM "));
    }
};

TEST_F(FieldSelection, AllFieldsOfATableWithTheWildcard)
{
    parse("SELECT u.k FROM s.t, s.u");
    EXPECT_EQ(all("t", true, true), "SELECT u.k, t.*, t.a, t.b, t.c");
    EXPECT_EQ(notified, 1u);
    // Index 1 is the wildcard, put behind u.k and ahead of the single fields.
    auto* star = static_cast<SQLFieldColumnComponent*>(statement().selectColumnExpr->columns.at(1));
    EXPECT_TRUE(star->allColumns);
    // The component keeps the full path, although the text shows only t.*.
    EXPECT_EQ(star->qualifierPath, (std::vector<std::string>{"s", "t"}));
    EXPECT_EQ(star->source, source("t"));

    EXPECT_EQ(all("t", true, true), "SELECT u.k, t.*, t.a, t.b, t.c") << "all selected already";
    EXPECT_EQ(notified, 0u);

    // With withWildcard false only the three named fields go; the next call passes true and takes
    // the wildcard as well.
    EXPECT_EQ(all("t", false, false), "SELECT u.k, t.*") << "the wildcard stays";
    EXPECT_EQ(notified, 1u);
    EXPECT_EQ(all("t", true, false), "SELECT u.k");
    EXPECT_EQ(notified, 1u);
}

TEST_F(FieldSelection, AFieldSelectedByItsQualifierCounts)
{
    // s.t.b has no source: its qualifier names the table.
    parse("SELECT s.t.b FROM s.t, s.zz");
    // b counts as selected, so only a and c are appended behind it.
    EXPECT_EQ(all("t", false, true), "SELECT t.b, t.a, t.c");
    EXPECT_EQ(notified, 1u);
    // Not even the wildcard is added, although it is asked for.
    EXPECT_EQ(all("zz", true, true), "SELECT t.b, t.a, t.c") << "no candidate, no fields";
    EXPECT_EQ(notified, 0u);
}

TEST_F(FieldSelection, AllFieldsOfASubquery)
{
    parse("SELECT t.a FROM s.t, (SELECT x, y AS z FROM s.u) q");
    // The fields of a subquery are the names its select list gives out: x under its own name, y
    // under its alias z.
    EXPECT_EQ(all("q", false, true), "SELECT t.a, q.x, q.z");
    auto* x = static_cast<SQLFieldColumnComponent*>(statement().selectColumnExpr->columns.at(1));
    EXPECT_EQ(x->source, source("q"));
    // A subquery has no schema path, so the column is tied to it by its source alone.
    EXPECT_TRUE(x->qualifierPath.empty());
    EXPECT_EQ(field("q", "x", false), "SELECT t.a, q.z");
    // An empty field name stands for the wildcard.
    EXPECT_EQ(field("q", "", true), "SELECT t.a, q.z, q.*");
    EXPECT_EQ(all("q", true, false), "SELECT t.a");
}

TEST_F(FieldSelection, OneField)
{
    parse("SELECT t.a AS x, count(t.a), u.a FROM s.t, s.u");
    EXPECT_EQ(field("t", "a", true), "SELECT t.a AS x, count(t.a), u.a, t.a");
    EXPECT_EQ(field("t", "a", true), "SELECT t.a AS x, count(t.a), u.a, t.a, t.a") << "whether or not it is there";
    EXPECT_EQ(notified, 1u);
    // Three columns go at once, t.a AS x and the two plain t.a, with one notification; count(t.a)
    // is a function call and stays.
    EXPECT_EQ(field("t", "a", false), "SELECT count(t.a), u.a") << "every plain column of t.a, aliased or not";
    EXPECT_EQ(notified, 1u);
    EXPECT_EQ(field("t", "a", false), "SELECT count(t.a), u.a");
    EXPECT_EQ(notified, 0u);
    EXPECT_EQ(field("t", "", true), "SELECT count(t.a), u.a, t.*");
    EXPECT_EQ(field("t", "", false), "SELECT count(t.a), u.a");
}

// Taken out but still named by GROUP BY: the column lives on with the
// select list, so the statement is written as it stands, and validation
// then clears the reference.
TEST_F(FieldSelection, AColumnTakenOutStaysForTheAliasThatNamesIt)
{
    parse("SELECT t.a AS n, u.k FROM s.t, s.u GROUP BY n");
    EXPECT_EQ(field("t", "a", false), "SELECT u.k");
    EXPECT_EQ(sql(), "SELECT u.k FROM t, u GROUP BY n");

    InvalidReasonMap found;
    engine.log().clear();
    onMain([&] {
        found = Tools::Validation::invalidateRefComponents(TopLevelQueryComponentElementGroupBy, engine.get(), &engine);
    });
    auto* entry = statement().groupByExpr->columns.at(0);
    // The entry itself stays in GROUP BY; only its link to the removed column is cleared, and the
    // map gives the reason for it.
    EXPECT_EQ(found, (InvalidReasonMap{{entry, InvalidReasonAliasedColumnGone}}));
    EXPECT_EQ(static_cast<SQLFieldColumnComponent*>(entry)->aliasedSelectColumn, nullptr);
    EXPECT_EQ(modified(), (std::vector<std::set<int32_t>>{{TopLevelQueryComponentElementGroupBy}}));
}

TEST_F(FieldSelection, WithoutCurrentStatementNothingHappens)
{
    parse("SELECT t.a FROM s.t");
    // Fetched while its statement is still the current one, so that the calls below get a valid
    // source and lack only the statement.
    SQLAbstractSourceComponent* t = source("t");
    onMain([&] {
        // A pushed layer without statement is now the current one.
        engine->pushLayerTopLevelQueryComponent(nullptr, "empty");
    });
    // Cleared after the push, so that only the four calls below could leave a note.
    engine.log().clear();
    onMain([&] {
        // The first two calls have a source but no current statement; the third lacks the source
        // and the fourth the engine.
        changeItemComponentAllSelection(engine.get(), nullptr, t, true, true);
        changeItemComponentFieldSelection(engine.get(), nullptr, t, "a", false);
        changeItemComponentAllSelection(engine.get(), nullptr, nullptr, true, true);
        changeItemComponentFieldSelection(nullptr, nullptr, t, "a", true);
    });
    EXPECT_TRUE(modified().empty());
    onMain([&] { engine->popCurrentLayerTopLevelQueryComponent(); });
}

} // namespace

// Shapes of parse tree that the real ostra never answers, through a scripted
// ostra: the parser skips what is missing, fails cleanly where it must, and
// releases every handle on every path.

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "sql/parser/scripted/scripted_ostra.h"
#include "sql/parser/parse_helpers.h"

namespace YX::Test {
namespace {

using namespace Scripted;

// Owns the nodes of one script.
class Tree {
public:
    OstraColumn* column(const char* name)
    {
        OstraColumn* c = make<OstraColumn>();
        c->name = name;
        c->complex = name;
        return c;
    }
    OstraExpr* field(const char* name, int parens = 0)
    {
        OstraExpr* e = make<OstraExpr>();
        e->name = name;
        e->complex = name;
        e->parens = parens;
        return e;
    }
    OstraExpr* node(const char* op, OstraExpr* left, OstraExpr* right, int parens = 0)
    {
        OstraExpr* e = make<OstraExpr>();
        e->op = op;
        e->left = left;
        e->right = right;
        e->parens = parens;
        e->complex = "...";
        return e;
    }
    OstraTable* table(const char* name, int parens = 0)
    {
        OstraTable* t = make<OstraTable>();
        t->name = name;
        t->complex = name;
        t->parens = parens;
        return t;
    }
    OstraTable* join(const char* op, OstraTable* left, OstraTable* right)
    {
        OstraTable* t = make<OstraTable>();
        t->joinOp = op;
        t->left = left;
        t->right = right;
        return t;
    }
    OstraSelect* select(OstraTable* from)
    {
        OstraSelect* s = make<OstraSelect>();
        s->from = from;
        return s;
    }

private:
    template <class T>
    T* make()
    {
        nodes_.push_back(std::make_shared<T>());
        return static_cast<T*>(nodes_.back().get());
    }
    std::deque<std::shared_ptr<void>> nodes_;
};

class ScriptedParse : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(liveHandles(), 0);
        clearScripts();
    }
    ParseOutcome run(const char* text, OstraSelect* select)
    {
        Script script;
        script.select = select;
        setScript(text, script);
        return parseText(text, DatabaseTypeMySQL);
    }
    Tree tree;
};

TEST_F(ScriptedParse, MissingRightOperandsAreLeftOut)
{
    OstraSelect* s = tree.select(tree.table("t"));
    // a = <nothing> AND <nothing>
    s->where = tree.node("AND", tree.node("=", tree.field("a"), nullptr), nullptr);
    ParseOutcome out = run("q1", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: T{t} | where: AND:C{0 V{F{a}} null}");
}

TEST_F(ScriptedParse, MissingGroupAndOrderItemsAreSkipped)
{
    OstraSelect* s = tree.select(tree.table("t"));
    s->columns = {nullptr, tree.column("a")};
    s->groupBy = {nullptr, tree.column("a"), nullptr};
    s->orderBy = {nullptr, tree.column("b")};
    ParseOutcome out = run("q2", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "select: inferred F{t.a src=t} | from: T{t} | group: F{t.a src=t dir=0} | "
                          "order: F{t.b src=t dir=1}");
}

TEST_F(ScriptedParse, ConnectiveWithoutLeftConditionFailsAndReleasesTheHandle)
{
    OstraSelect* s = tree.select(tree.table("t"));
    s->columns = {tree.column("a")};
    // The left operand counts fewer brackets than the connective around it:
    // it yields no condition.
    s->where = tree.node("AND", tree.field("a", 0), tree.field("b", 1), 1);
    Script script;
    script.select = s;
    setScript("q3", script);
    auto statement = std::make_unique<Component::SQL::SQLSelectStmtComponent>();
    YXQueryParser::ChangedSet changed;
    std::string error;
    try {
        YXQueryParser::parse(statement.get(), "q3", DatabaseTypeMySQL, "", &changed, &error, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "currNode1 not exist unexpectedly");
    }
    EXPECT_EQ(liveHandles(), 0);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(error, "");
    // Built as far as it got: FROM and the select list.
    EXPECT_EQ(dumpStatement(*statement), "select: inferred F{t.a src=t} | from: T{t}");
}

TEST_F(ScriptedParse, DeeperThanTheCountGivesNothing)
{
    // Inside the brackets of the join, a counts none: it yields no source and
    // takes the place of an empty identifier source.
    OstraTable* join = tree.join("JOIN", tree.table("a", 0), tree.table("b", 1));
    join->parens = 1;
    OstraSelect* s = tree.select(join);
    // Inside the brackets of the OR, z counts none: the chain ends before it.
    s->where = tree.node("OR", tree.node("=", tree.field("x", 1), tree.field("y", 1), 1), tree.field("z", 0), 1);
    ParseOutcome out = run("q4", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: B{J{0 'JOIN' T{}, T{b}}} | where: (OR:C{0 V{F{x}} V{F{y}}})");
}

TEST_F(ScriptedParse, BracketedWrapperHoldsItsAliasOnce)
{
    // A node that only wraps another, inside two brackets: like a join, its
    // alias goes onto the outermost bracket, and the wrapped table keeps its own.
    OstraTable* inner = tree.table("t", 2);
    inner->alias = "y";
    OstraTable* wrapper = tree.join(nullptr, inner, nullptr);
    wrapper->parens = 2;
    wrapper->alias = "w";
    ParseOutcome out = run("q9", tree.select(wrapper));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: B{B{T{t as=y}} as=w}");
}

TEST_F(ScriptedParse, JoinSideWithoutSourceBecomesAnEmptyIdentifier)
{
    OstraTable* nothing = tree.table(nullptr);
    nothing->complex = nullptr;
    OstraSelect* s = tree.select(tree.join("JOIN", tree.table("a"), nothing));
    ParseOutcome out = run("q7", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: J{0 'JOIN' T{a}, T{}}");
}

TEST_F(ScriptedParse, HandleThatCannotBeMadeIsAnAllocationFailure)
{
    Script script;
    script.failCreate = true;
    setScript("q5", script);
    auto statement = std::make_unique<Component::SQL::SQLSelectStmtComponent>();
    std::string error;
    EXPECT_THROW(YXQueryParser::parse(statement.get(), "q5", DatabaseTypeMySQL, "", nullptr, &error, nullptr),
                 std::bad_alloc);
}

// ostra answers no texts for a node only when its memory runs out: the parse
// fails as an allocation failure, not with a component that lost its names.
TEST_F(ScriptedParse, TextsThatCannotBeReadAreAnAllocationFailure)
{
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        OstraSelect* s = tree.select(tree.table("t"));
        s->columns.push_back(tree.column("a"));
        s->where = tree.node("=", tree.field("b"), tree.field("c"));
        if (failing == 0)
            s->from->textsFail = true;
        else if (failing == 1)
            s->columns[0]->textsFail = true;
        else
            s->where->right->textsFail = true;
        Script script;
        script.select = s;
        setScript("q6", script);
        auto statement = std::make_unique<Component::SQL::SQLSelectStmtComponent>();
        std::string error;
        EXPECT_THROW(YXQueryParser::parse(statement.get(), "q6", DatabaseTypeMySQL, "", nullptr, &error, nullptr),
                     std::bad_alloc);
        EXPECT_EQ(liveHandles(), 0);
    }
}

TEST_F(ScriptedParse, SubqueryIsProbedAsWrittenAndParsedTidied)
{
    OstraTable* derived = tree.table(nullptr);
    derived->complex = "(\n    inner\n  )";
    derived->alias = "q";
    OstraSelect* s = tree.select(derived);
    Script probe; // the inside as written: a SELECT, nothing more is asked of it
    setScript("\n    inner\n  ", probe);
    Script inner;
    inner.select = tree.select(tree.table("u"));
    setScript("inner", inner);
    ParseOutcome out = run("q6", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: Q{from: T{u} as=q}");
}

TEST_F(ScriptedParse, RejectedSubqueryStaysAnEmptyStatement)
{
    OstraTable* derived = tree.table(nullptr);
    derived->complex = "(inner)";
    OstraSelect* s = tree.select(derived);
    // Passes the probe (no second statement, a SELECT) but its parse has errors.
    Script inner;
    inner.errors = 1;
    inner.errorMessage = "bad";
    setScript("inner", inner);
    ParseOutcome out = run("q8", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: Q{<empty>}");
}

TEST_F(ScriptedParse, OtherDerivedTextsStayExpressions)
{
    OstraTable* derived = tree.table(nullptr);
    derived->complex = "(VALUES 1)";
    derived->alias = "v";
    OstraTable* two = tree.table(nullptr);
    two->complex = "(x)";
    Script probe;
    probe.multi = 1;
    setScript("x", probe);
    OstraSelect* s = tree.select(tree.join(",", derived, two));
    ParseOutcome out = run("q9", s);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tree(), "from: J{1 ',' X{'(VALUES 1)' as=v}, X{'(x)'}}");
}

} // namespace
} // namespace YX::Test

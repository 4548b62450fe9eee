/*
 * Checks what is deleted with a statement, condition, source tree or element, in which order, and
 * that very long structures don't exhaust the stack. Most tests build components through Builder,
 * which notes their instance ids, then delete the owner and ask the registry whether those ids are
 * gone. References to components owned elsewhere must survive, which is checked through ids kept
 * out of the builder's list. Where the order matters, probe components write to the shared
 * deletionLog, which a test has to clear before use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/probes.h"

using namespace YX;
using namespace YX::Component;
using namespace YX::Component::SQL;
using yxtest::deletionLog;
using yxtest::isLive;
using yxtest::ProbeColumn;
using yxtest::ProbeSource;

namespace {

// Records the ids of what it makes.
struct Builder {
    // Ids are kept instead of pointers, because they can still be looked up after the components
    // are deleted.
    std::vector<int32_t> ids;

    template <typename T>
    T* make()
    {
        T* c = new T;
        ids.push_back(c->instanceId);
        return c;
    }

    // Makes two components, so ids grows by two: first the condition value, then the column it
    // owns. Tests that split ids by position count on this order.
    SQLConditionValueComponent* value(const std::string& expression)
    {
        auto* v = make<SQLConditionValueComponent>();
        auto* column = make<SQLAnyExpressionColumnComponent>();
        column->expression = expression;
        v->values.push_back(column);
        return v;
    }

    // Only the value has its id recorded, by the make call that created it; the node itself is not
    // entered in ids.
    YXSourceTreeNode* node(SQLAbstractSourceComponent* value, YXSourceTreeNode* first = nullptr,
                           YXSourceTreeNode* second = nullptr)
    {
        auto* n = new YXSourceTreeNode;
        n->value = value;
        n->first = first;
        n->second = second;
        return n;
    }
};

void expectAllDead(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids)
        EXPECT_FALSE(isLive(id)) << id;
}

void expectAllLive(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids)
        EXPECT_TRUE(isLive(id)) << id;
}

} // namespace

TEST(Teardown, DeletingAStatementKillsExactlyWhatItOwns)
{
    // A source of another statement that a column refers to, and a select
    // column that an ORDER BY entry names: references, never deleted.
    auto outside = std::make_unique<SQLIdentifierSourceComponent>();

    Builder b;
    auto* statement = b.make<SQLSelectStmtComponent>();

    auto* selected = b.make<SQLFieldColumnComponent>();
    // A plain reference to a source held by a unique_ptr of the test. If the teardown deleted it,
    // the unique_ptr would delete it a second time.
    selected->source = outside.get();
    selected->extraData = new SQLAbstractColumnComponent::ExtraDataOrderDirection;
    statement->selectColumnExpr->columns.push_back(selected);

    // FROM a JOIN (subquery) ON a.x = s.y
    auto* a = b.make<SQLIdentifierSourceComponent>();
    auto* subquery = b.make<SQLSubquerySourceComponent>();
    // Made through the builder, so the nested statement's id is checked too, along with the inner
    // source and WHERE condition hung under it.
    subquery->statement = b.make<SQLSelectStmtComponent>();
    auto* inner = b.make<SQLIdentifierSourceComponent>();
    subquery->statement->sourceExpr->root = b.node(inner);
    auto* innerWhere = b.value("1 = 1");
    subquery->statement->whereExpr->first = innerWhere;
    auto* join = b.make<SQLJoinSourceNodeComponent>();
    auto* on = b.make<SQLCompareConditionComponent>();
    on->left = b.value("a.x");
    on->right = b.value("s.y");
    // The ON condition is a chain as well, so the join has to take down the comparison, both
    // operands and this following link.
    on->next = b.value("a.z > 0");
    join->condition = on;
    statement->sourceExpr->root = b.node(join, b.node(a), b.node(subquery));

    // WHERE (p OR q) AND r; HAVING h
    auto* bracket = b.make<SQLBracketedConditionComponent>();
    // Two chains meet here: p and q hang inside the bracket through inner, while r follows the
    // bracket itself through next.
    bracket->inner = b.value("p");
    bracket->inner->next = b.value("q");
    bracket->next = b.value("r");
    statement->whereExpr->first = bracket;
    statement->havingExpr->first = b.value("h");

    // GROUP BY g; ORDER BY the select column by its alias
    auto* group = b.make<SQLFieldColumnComponent>();
    group->extraData = new SQLAbstractColumnComponent::ExtraDataOrderDirection;
    statement->groupByExpr->columns.push_back(group);
    auto* order = b.make<SQLFieldColumnComponent>();
    // Both pointers lead to components with another owner: selected belongs to the select list and
    // a to its FROM node. An ORDER BY column that deleted either would cause a double deletion.
    order->aliasedSelectColumn = selected;
    order->source = a;
    statement->orderByExpr->columns.push_back(order);

    // Without this check the one after the deletion would prove little, since an id that was never
    // registered also counts as dead.
    expectAllLive(b.ids);
    delete statement;
    expectAllDead(b.ids);
    EXPECT_TRUE(isLive(outside->instanceId));
}

TEST(Teardown, DeletingAConditionTakesTheRestOfItsChainOnly)
{
    Builder b;
    auto* head = b.value("a");
    auto* middle = b.value("b");
    auto* last = b.value("c");
    head->next = middle;
    middle->next = last;
    // Each value call added two ids, so the first two belong to head and its column and the other
    // four to middle and last.
    std::vector<int32_t> headIds(b.ids.begin(), b.ids.begin() + 2);
    std::vector<int32_t> restIds(b.ids.begin() + 2, b.ids.end());

    head->next = nullptr; // an editor detaches before deleting alone
    // Deletes last too, since a condition owns whatever follows it through next.
    delete middle;
    expectAllDead(restIds);
    expectAllLive(headIds);
    // next was set to null above, so this doesn't reach the links already deleted.
    delete head;
    expectAllDead(headIds);
}

TEST(Teardown, DeletingAComparisonKillsItsOperandsAndChainNotItsReferences)
{
    auto referenced = std::make_unique<SQLIdentifierSourceComponent>();
    Builder b;
    auto* compare = b.make<SQLCompareConditionComponent>();
    auto* field = b.make<SQLFieldColumnComponent>();
    field->source = referenced.get();
    auto* left = b.make<SQLConditionValueComponent>();
    left->values.push_back(field);
    compare->left = left;
    compare->right = b.value("1");
    // Deleted as part of the chain, while the source behind field->source belongs to the test and
    // has to stay.
    compare->next = b.value("rest");

    delete compare;
    expectAllDead(b.ids);
    EXPECT_TRUE(isLive(referenced->instanceId));
}

TEST(Teardown, ChainPartsGoInChainOrderWhileTheLinksStayLive)
{
    // As a nested teardown: every link's own parts go first, front to back,
    // and no link's id is released before all of them are gone.
    deletionLog().clear();
    std::vector<int32_t> links;
    SQLAbstractConditionComponent* head = nullptr;
    SQLAbstractConditionComponent** tail = &head;
    std::vector<std::vector<bool>> liveAtDeletion;
    // At its deletion it notes which links are still registered. Its destructor body runs before
    // that of ProbeColumn, so liveness is recorded first and the name logged after.
    struct Watch : ProbeColumn {
        Watch(std::string n, std::vector<int32_t>* l, std::vector<std::vector<bool>>* out)
            : ProbeColumn(std::move(n)), links(l), seen(out) {}
        ~Watch() override
        {
            std::vector<bool> live;
            for (int32_t id : *links)
                live.push_back(isLive(id));
            seen->push_back(live);
        }
        // A pointer and not a copy: the vector is still being filled while the watches are made
        // and holds all four ids only by the time of the deletion.
        std::vector<int32_t>* links;
        std::vector<std::vector<bool>>* seen;
    };
    for (const char* name : {"a", "b", "c", "d"}) {
        auto* v = new SQLConditionValueComponent;
        v->values.push_back(new Watch(name, &links, &liveAtDeletion));
        links.push_back(v->instanceId);
        *tail = v;
        tail = &v->next;
    }
    // A fifth link whose part sits one level down, to show that the content of a bracket also goes
    // in its turn, after d. Its own id is not in links.
    auto* bracket = new SQLBracketedConditionComponent;
    auto* inner = new SQLConditionValueComponent;
    inner->values.push_back(new ProbeColumn("inner"));
    bracket->inner = inner;
    *tail = bracket;

    delete head;
    EXPECT_EQ(deletionLog(), (std::vector<std::string>{"a", "b", "c", "d", "inner"}));
    ASSERT_EQ(liveAtDeletion.size(), 4u);
    // One record per watch, each with four entries. Even when the column of d goes, the id of a
    // must still be registered.
    for (const auto& live : liveAtDeletion)
        EXPECT_EQ(live, std::vector<bool>(4, true));
    for (int32_t id : links)
        EXPECT_FALSE(isLive(id));
}

TEST(Teardown, TreeNodesGoInPostOrderAndOnlyOwnedValues)
{
    // R(J(a, B(b)), c) with c not owned by its node.
    deletionLog().clear();
    Builder b;
    auto c = std::make_unique<ProbeSource>("c");
    auto* cNode = b.node(c.get());
    // Tells the node to leave its value alone; the unique_ptr above deletes c at the end of the
    // test.
    cNode->ownsValue = false;
    // Children go before their parent and first before second: a, then b, B, J, and R last. The
    // node of c is passed between J and R but adds nothing to the log.
    auto* tree = b.node(new ProbeSource("R"),
                        b.node(new ProbeSource("J"), b.node(new ProbeSource("a")),
                               b.node(new ProbeSource("B"), b.node(new ProbeSource("b")))),
                        cNode);
    delete tree;
    EXPECT_EQ(deletionLog(), (std::vector<std::string>{"a", "b", "B", "J", "R"}));
    EXPECT_TRUE(isLive(c->instanceId));
}

TEST(Teardown, DeletingTheFromElementKillsTheTreeAndTheJoinsOnChains)
{
    Builder b;
    // The element is deleted on its own, without a statement around it, so the tree and the ON
    // chain x, y must go through the element alone.
    auto* element = new ELEMSQLSourceExpr;
    auto* join = b.make<SQLJoinSourceNodeComponent>();
    join->condition = b.value("x");
    join->condition->next = b.value("y");
    element->root = b.node(join, b.node(b.make<SQLIdentifierSourceComponent>()),
                           b.node(b.make<SQLBracketedSourceNodeComponent>(),
                                  b.node(b.make<SQLAnyExpressionSourceComponent>())));
    delete element;
    expectAllDead(b.ids);
}

TEST(Teardown, SelectListIsEmptyWhileItsColumnsAreDeleted)
{
    auto* element = new ELEMSQLSelectColumnExpr;
    std::vector<size_t> sizes;
    // Looks back at its owner's list from its own destructor, which is why owner and sizes must be
    // set before the element is deleted.
    struct Watch : SQLAnyExpressionColumnComponent {
        ELEMSQLSelectColumnExpr* owner;
        std::vector<size_t>* sizes;
        ~Watch() override { sizes->push_back(owner->columns.size()); }
    };
    for (int i = 0; i < 3; ++i) {
        auto* w = new Watch;
        w->owner = element;
        w->sizes = &sizes;
        element->columns.push_back(w);
    }
    delete element;
    // Three entries show that each column was deleted, and the zeros that the list was emptied
    // before the first of them went. A column can thus never find itself or a deleted neighbour
    // there.
    EXPECT_EQ(sizes, (std::vector<size_t>{0, 0, 0}));
}

TEST(Teardown, DeepChainsAndTreesDoNotRecurse)
{
    // With a nested destructor call per link or per tree level, depths like these could run out of
    // stack.
    constexpr int kConditions = 100000;
    constexpr int kJoins = 10000;
    auto* statement = new SQLSelectStmtComponent;

    SQLAbstractConditionComponent** tail = &statement->whereExpr->first;
    for (int i = 0; i < kConditions; ++i) {
        auto* c = new SQLCompareConditionComponent;
        c->connector = LogicalOpAnd;
        // Gives each link a part of its own, so the teardown has more to do per link than follow
        // next.
        c->left = new SQLConditionValueComponent;
        *tail = c;
        tail = &c->next;
    }

    // Left-deep: ((((t0 JOIN t1) JOIN t2) ...) JOIN tN), each join with an ON chain.
    auto* root = new YXSourceTreeNode;
    root->value = new SQLIdentifierSourceComponent;
    for (int i = 1; i <= kJoins; ++i) {
        auto* joinNode = new YXSourceTreeNode;
        auto* join = new SQLJoinSourceNodeComponent;
        join->condition = new SQLConditionValueComponent;
        joinNode->value = join;
        joinNode->first = root;
        joinNode->second = new YXSourceTreeNode;
        joinNode->second->value = new SQLIdentifierSourceComponent;
        root = joinNode;
    }
    statement->sourceExpr->root = root;
    int32_t first = statement->instanceId;
    // Registers one more id as an upper bound. The loop below relies on ids being handed out in
    // rising order, so that everything made since the statement lies from first up to, but not
    // including, next.
    int32_t next = YXInstanceRegistry::registerInstance();
    delete statement;
    for (int32_t id = first; id < next; ++id)
        ASSERT_FALSE(isLive(id)) << id;

    // Right-deep and zig-zag shapes too.
    for (bool zigzag : {false, true}) {
        auto* top = new YXSourceTreeNode;
        top->value = new SQLIdentifierSourceComponent;
        int32_t from = top->value->instanceId;
        for (int i = 0; i < kJoins; ++i) {
            auto* n = new YXSourceTreeNode;
            n->value = new SQLJoinSourceNodeComponent;
            // The straight shape always goes to second. The zigzag one alternates: i = 0 hangs the
            // tree under second, i = 1 under first, and so on. The other child stays null, so the
            // teardown also meets joins with one side missing.
            bool right = !zigzag || (i % 2 == 0);
            (right ? n->second : n->first) = top;
            top = n;
        }
        int32_t to = YXInstanceRegistry::registerInstance();
        delete top;
        for (int32_t id = from; id < to; ++id)
            ASSERT_FALSE(isLive(id)) << id;
    }
}

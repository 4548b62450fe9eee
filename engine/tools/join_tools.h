#pragma once
// The joins between the sources of the current statement's FROM clause:
// two fields linked (a comma join becomes an inner join with an equality
// condition, after the two sources are brought next to each other in their
// comma chain), links made from the host's foreign keys, and the finding
// and removing of joins and their conditions.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "model/components.h"

namespace YX::Tools::SQL {

// A join, and one of its ON conditions or null for the whole join.
using YXJoinConditionPair =
    std::pair<Component::SQL::SQLJoinSourceNodeComponent*, Component::SQL::SQLCompareConditionComponent*>;
using YXJoinConditionPairs = std::vector<YXJoinConditionPair>;
// The source of each field column of a join's ON condition.
using YXJoinConditionFieldSources =
    std::map<Component::SQL::SQLFieldColumnComponent*, Component::SQL::SQLAbstractSourceComponent*>;

// Links field `fieldA` of `a` with field `fieldB` of `b` (tables or
// subqueries of the current FROM tree) in one modification block on the
// FROM element: the join that parts them takes the condition a.fieldA =
// b.fieldB (connector AND) at the end of its ON chain, a comma join turning
// into an inner join first; when they stand apart in a comma chain, the
// chain is reordered so that the join between them joins them directly.
// With an empty field name only the join type changes. Sources of another
// kind, or not in the tree, change nothing.
void makeJoinLinkIfNecessary(YXEngine* engine, void* sender, Component::SQL::SQLAbstractSourceComponent* a,
                             const std::string& fieldA, Component::SQL::SQLAbstractSourceComponent* b,
                             const std::string& fieldB);

// Asks the host's foreign-key searcher, on the background dispatcher, for
// the links between the qualified table `source` and the other tables of
// the FROM clause, then makes each link on the main dispatcher (each its own
// block) while both sources are still in the FROM clause. A pair of the
// answer that does not join the source's own table to one of the others
// ends the task with "invalid map<K, T> key", making no link.
void makeJoinLinkByForeignKeyIfNecessary(YXEngine* engine, void* sender,
                                         Component::SQL::SQLIdentifierSourceComponent* source);

// The nearest table, subquery or expression source at or before the row of
// `component` in the FROM list, and the first one after it; null when none.
void findNeighbourItemComponents(YXEngine* engine, Component::AbstractQueryComponent* component,
                                 Component::SQL::SQLAbstractSourceComponent*& before,
                                 Component::SQL::SQLAbstractSourceComponent*& after);

// The two sources that the join links: those of the first ON comparison
// between a field of its left side and a field of its right side, else the
// neighbours of its row. `conditions` becomes the other comparisons. A join
// that is not in the FROM list leaves `conditions` as it was.
void findItemComponentsOfJoinComponent(YXEngine* engine, Component::SQL::SQLJoinSourceNodeComponent* join,
                                       Component::SQL::SQLAbstractSourceComponent*& left,
                                       Component::SQL::SQLAbstractSourceComponent*& right,
                                       std::vector<Component::SQL::SQLCompareConditionComponent*>& conditions);

// `out` becomes each join (neither comma nor CROSS) with ON comparisons of
// the same two fields as `condition` (same sources, same field names, either
// way round), each followed by those comparisons.
void findJoinComponentsOfConditionSources(YXEngine* engine, Component::SQL::SQLCompareConditionComponent* condition,
                                          std::vector<Component::AbstractQueryComponent*>& out);

// `out` becomes the source of every field column of the ON condition of the
// join at `node`: the column's own, or the table or bracket below the node
// whose alias (or qualified name) is the column's qualifier.
void findParentItemComponentOfJoinConditionFieldComponent(const YXSourceTreeNode* node,
                                                          YXJoinConditionFieldSources& out);

// Sorts `items` into the sources on the left and on the right of the join at
// `joinNode` within the chain of joins that holds it; items outside that
// chain are left out.
void checkItemComponentsSideOnJoinComponent(YXSourceTreeNode* root, YXSourceTreeNode* joinNode,
                                            const std::vector<Component::SQL::SQLAbstractSourceComponent*>& items,
                                            std::vector<Component::SQL::SQLAbstractSourceComponent*>& left,
                                            std::vector<Component::SQL::SQLAbstractSourceComponent*>& right);

// In one block on the FROM element: every join named with a null condition
// becomes a comma join without ON condition, and every condition named is
// removed (a list edit with its own notification); after each such join,
// the conditions of the joins after it that now reach outside their scope
// go too.
void removeJoins(YXEngine* engine, void* sender, const YXJoinConditionPairs& pairs);

// The current statement's FROM element, or null.
ELEMSQLSourceExpr* sourceExprOfTopLevelQueryComponent(YXEngine* engine);

} // namespace YX::Tools::SQL

// A field dropped on a field: the join between their sources gets the
// equality of the two.

#include <memory>
#include <vector>

#include "engine/tools/current_statement.h"
#include "engine/tools/join_link.h"
#include "engine/tools/join_tools.h"
#include "engine/tools/source_field_column.h"
#include "model/component_type_test.h"
#include "model/source_tree_search.h"

namespace YX::Tools::SQL {

using namespace Component::SQL;
using Branch = std::vector<YXBinaryTreeBranchStep>;

namespace {

Branch branchTo(ELEMSQLSourceExpr* from, const SQLAbstractSourceComponent* source)
{
    Branch branch;
    findBinaryTreeBranchPathIf(&from->root, [source](SQLAbstractSourceComponent* v) { return v == source; }, branch);
    return branch;
}

// C (at entry `parting` of `branch`) parts the two sources. Down the branch
// from C's first child, through first children that are joins, the deepest
// comma join whose first child still leads to the source is N: N's first
// side then moves into C's first side, and C into N's, so that C joins the
// source with the other one directly and the sources that stood between
// them follow the pair. False when the branch has no such N.
bool bringTogether(const Branch& branch, size_t parting)
{
    size_t found = branch.size();
    for (size_t k = parting + 1; k < branch.size() && branch[k].side == -1; ++k) {
        const auto* join = Component::as<SQLJoinSourceNodeComponent>((*branch[k].slot)->value);
        if (!join)
            break;
        if (join->joinType == JoinTypeComma && k + 1 < branch.size() && branch[k + 1].side == -1)
            found = k;
    }
    if (found == branch.size())
        return false;
    YXSourceTreeNode** s = branch[parting].slot;
    YXSourceTreeNode* c = *s;
    YXSourceTreeNode* n = *branch[found].slot;
    YXSourceTreeNode* nFirst = n->first;
    *s = c->first;
    n->first = c;
    c->first = nFirst;
    return true;
}

// The link's operand: a value condition holding the field column.
std::unique_ptr<SQLConditionValueComponent> fieldOperand(SQLAbstractSourceComponent* source, const std::string& field)
{
    auto operand = std::make_unique<SQLConditionValueComponent>();
    std::unique_ptr<SQLFieldColumnComponent> column = makeSourceFieldColumn(source, field);
    operand->values.push_back(column.get());
    column.release();
    return operand;
}

std::unique_ptr<SQLCompareConditionComponent> linkCondition(SQLAbstractSourceComponent* a, const std::string& fieldA,
                                                            SQLAbstractSourceComponent* b, const std::string& fieldB)
{
    auto condition = std::make_unique<SQLCompareConditionComponent>();
    condition->connector = LogicalOpAnd;
    condition->compareOp = CompareOpEqual;
    condition->left = fieldOperand(a, fieldA).release();
    condition->right = fieldOperand(b, fieldB).release();
    return condition;
}

} // namespace

bool isLinkableSource(const SQLAbstractSourceComponent* source)
{
    const Component::TypeTest type(const_cast<SQLAbstractSourceComponent*>(source));
    return type.as<SQLIdentifierSourceComponent>() || type.as<SQLSubquerySourceComponent>();
}

bool linkSourcesInTree(ELEMSQLSourceExpr* from, SQLAbstractSourceComponent* a, const std::string& fieldA,
                       SQLAbstractSourceComponent* b, const std::string& fieldB)
{
    const Branch toA = branchTo(from, a);
    const Branch toB = branchTo(from, b);
    if (toA.empty() || toB.empty())
        return false;
    size_t common = 0;
    while (common < toA.size() && common < toB.size() && toA[common].slot == toB[common].slot)
        ++common;
    const size_t parting = common - 1; // both start at the root slot
    YXSourceTreeNode* c = *toA[parting].slot;
    auto* join = Component::as<SQLJoinSourceNodeComponent>(c->value);
    if (!join)
        return false; // a source linked with itself
    // Made before the tree changes, so that a failure leaves it as it was.
    std::unique_ptr<SQLCompareConditionComponent> condition;
    if (!fieldA.empty() && !fieldB.empty())
        condition = linkCondition(a, fieldA, b, fieldB);
    if (!bringTogether(toA, parting))
        bringTogether(toB, parting);
    if (join->joinType == JoinTypeComma) {
        join->joinType = JoinTypeInner;
        join->customJoinText.clear();
    }
    if (condition) {
        SQLAbstractConditionComponent** end = &join->condition;
        while (*end)
            end = &(*end)->next;
        *end = condition.release();
    }
    return true;
}

void makeJoinLinkIfNecessary(YXEngine* engine, void* sender, SQLAbstractSourceComponent* a, const std::string& fieldA,
                             SQLAbstractSourceComponent* b, const std::string& fieldB)
{
    if (!a || !b || !isLinkableSource(a) || !isLinkableSource(b))
        return;
    const std::string nameA = fieldA;
    const std::string nameB = fieldB;
    modifyCurrentStatement<ELEMSQLSourceExpr>(
        engine, TopLevelQueryComponentElementSource,
        [&](ELEMSQLSourceExpr* from) { return linkSourcesInTree(from, a, nameA, b, nameB); }, sender);
}

} // namespace YX::Tools::SQL

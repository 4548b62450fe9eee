// The reference checks of the column lists and the condition chains, and
// the subquery sources without alias.

#include <algorithm>
#include <vector>

#include "engine/tools/condition_walk.h"
#include "engine/tools/current_statement.h"
#include "engine/tools/from_sources.h"
#include "engine/tools/identifier_tools.h"
#include "engine/tools/source_tree_tools.h"
#include "engine/tools/validation_tools.h"
#include "model/source_tree_search.h"

namespace YX::Tools::Validation {

using namespace Component::SQL;
using Component::AbstractQueryComponent;

namespace {

// One run's checks of field columns against the FROM clause and the
// candidate tree; findings go into `found` under the key given with each.
class ReferenceCheck {
public:
    ReferenceCheck(YXEngine* engine, const ELEMSQLSourceExpr* from, InvalidReasonMap& found)
        : engine_(engine), from_(from), sources_(from), found_(found)
    {
    }

    // A source reference was cleared.
    bool cleared = false;
    // A column without source names no source.
    bool unnamed = false;

    void record(const void* key, InvalidReason reason) { found_[key] = reason; }

    // A column with or without source. `qualifierStep`: a condition column
    // keeps its identifier source only while its last qualifier part names
    // that source's object or alias.
    void check(SQLFieldColumnComponent* column, const void* key, bool qualifierStep)
    {
        if (column->source)
            checkSource(column, key, qualifierStep);
        else
            checkWithoutSource(column, key);
    }

private:
    void clearSource(SQLFieldColumnComponent* column)
    {
        column->source = nullptr;
        cleared = true;
    }

    void checkSource(SQLFieldColumnComponent* column, const void* key, bool qualifierStep)
    {
        SQLAbstractSourceComponent* source = column->source;
        if (!sources_.contains(source)) {
            record(key, InvalidReasonSourceGone);
            clearSource(column);
            return;
        }
        const Component::TypeTest type(source);
        if (qualifierStep) {
            // A column without qualifier (a host can make one) has nothing
            // to contradict its source with, and keeps it.
            auto* table = type.as<SQLIdentifierSourceComponent>();
            const std::vector<std::string>& path = column->qualifierPath;
            if (table && !path.empty() && path.back() != table->objectName && path.back() != table->alias) {
                clearSource(column);
                return;
            }
        }
        if (auto* subquery = type.as<SQLSubquerySourceComponent>(); subquery && subquery->alias.empty()) {
            record(key, InvalidReasonSourceWithoutAlias);
            return;
        }
        if (column->allColumns)
            return;
        const YXIdentifierCandidate* table =
            Identifier::findTargetIdentifierCandidate(source, engine_, false).candidate;
        auto named = [&](const YXIdentifierCandidate* c) { return c && c->name == column->fieldName; };
        if (table && std::none_of(table->children.begin(), table->children.end(), named))
            record(key, InvalidReasonFieldNotInTable);
    }

    void checkWithoutSource(SQLFieldColumnComponent* column, const void* key)
    {
        const std::vector<std::string>& path = column->qualifierPath;
        if (path.empty())
            return;
        const std::vector<std::string> schemaPath(path.begin(), path.end() - 1);
        if (!findTargetIdentifierSourceNode(from_, schemaPath, path.back(), std::string(), true)) {
            record(key, InvalidReasonQualifierNamesNoSource);
            unnamed = true;
        }
    }

    YXEngine* engine_;
    const ELEMSQLSourceExpr* from_;
    FromSources sources_;
    InvalidReasonMap& found_;
};

bool hasRightOperand(int32_t compareOp)
{
    return compareOp != CompareOpNone && (compareOp < CompareOpIsNull || compareOp > CompareOpIsNotEmpty);
}

// An operand of a condition: a value condition whose first value is there.
void checkOperand(ReferenceCheck& check, const void* slot, AbstractQueryComponent* operand)
{
    auto* values = Component::as<SQLConditionValueComponent>(operand);
    if (!values || values->values.empty() || !values->values.front()) {
        check.record(slot, InvalidReasonOperandUnusable);
        return;
    }
    for (AbstractQueryComponent* value : values->values) {
        const Component::TypeTest type(value);
        if (auto* field = type.as<SQLFieldColumnComponent>())
            check.check(field, slot, true);
        else if (auto* expression = type.as<SQLAnyExpressionColumnComponent>();
                 expression && expression->expression.empty())
            check.record(slot, InvalidReasonOperandUnusable);
    }
}

} // namespace

InvalidReasonMap invalidateRefComponents(TopLevelQueryComponentElementEnum kind, YXEngine* engine, void* sender)
{
    switch (kind) {
    case TopLevelQueryComponentElementSelectColumns:
        return invalidateRefComponents_selectColumn(kind, engine, sender);
    case TopLevelQueryComponentElementGroupBy:
    case TopLevelQueryComponentElementOrderBy:
        return invalidateRefComponents_column(kind, engine, sender);
    default:
        return {};
    }
}

InvalidReasonMap invalidateRefComponents_selectColumn(TopLevelQueryComponentElementEnum kind, YXEngine* engine,
                                                      void* sender)
{
    InvalidReasonMap found;
    if (!currentSourceExpr(engine))
        return found;
    modifyCurrentStatement<ELEMSQLSelectColumnExpr>(
        engine, kind,
        [&](ELEMSQLSelectColumnExpr* list) {
            ReferenceCheck check(engine, currentSourceExpr(engine), found);
            for (SQLAbstractColumnComponent* column : list->columns)
                if (auto* field = Component::as<SQLFieldColumnComponent>(column))
                    check.check(field, field, false);
            return check.cleared || check.unnamed;
        },
        sender);
    return found;
}

InvalidReasonMap invalidateRefComponents_column(TopLevelQueryComponentElementEnum kind, YXEngine* engine,
                                                void* sender)
{
    InvalidReasonMap found;
    SQLSelectStmtComponent* statement = currentStatement(engine);
    if (!statement || !statement->selectColumnExpr || !statement->sourceExpr)
        return found;
    modifyCurrentStatement<ELEMSQLColumnExpr>(
        engine, kind,
        [&](ELEMSQLColumnExpr* list) {
            SQLSelectStmtComponent* current = currentStatement(engine);
            const ELEMSQLSelectColumnExpr* selectList = current->selectColumnExpr;
            ReferenceCheck check(engine, current->sourceExpr, found);
            bool aliasCleared = false;
            for (SQLAbstractColumnComponent* column : list->columns) {
                auto* field = Component::as<SQLFieldColumnComponent>(column);
                if (!field)
                    continue;
                if (field->aliasedSelectColumn) {
                    if (!selectList || std::find(selectList->columns.begin(), selectList->columns.end(),
                                                 field->aliasedSelectColumn) == selectList->columns.end()) {
                        check.record(field, InvalidReasonAliasedColumnGone);
                        field->aliasedSelectColumn = nullptr;
                        aliasCleared = true;
                    }
                    continue;
                }
                check.check(field, field, false);
            }
            return aliasCleared || check.cleared || check.unnamed;
        },
        sender);
    return found;
}

InvalidReasonMap invalidateConditionComponents(SQLAbstractConditionComponent** head,
                                               TopLevelQueryComponentElementEnum kind, YXEngine* engine,
                                               void* sender)
{
    InvalidReasonMap found;
    if (!head || !currentSourceExpr(engine))
        return found;
    modifyCurrentStatement<ELEMAbstractTopLevelQueryExpr>(
        engine, kind,
        [&](ELEMAbstractTopLevelQueryExpr*) {
            ReferenceCheck check(engine, currentSourceExpr(engine), found);
            walkConditionChain(head, [&](SQLAbstractConditionComponent** slot) {
                const Component::TypeTest type(*slot);
                if (auto* compare = type.as<SQLCompareConditionComponent>()) {
                    checkOperand(check, &compare->left, compare->left);
                    if (hasRightOperand(compare->compareOp))
                        checkOperand(check, &compare->right, compare->right);
                } else if (type.as<SQLConditionValueComponent>()) {
                    checkOperand(check, slot, *slot);
                }
            });
            return check.cleared;
        },
        sender);
    return found;
}

InvalidReasonMap invalidateSubquerySourceComponents(YXEngine* engine)
{
    InvalidReasonMap found;
    const ELEMSQLSourceExpr* from = currentSourceExpr(engine);
    if (!from)
        return found;
    for (SQLSubquerySourceComponent* subquery : collectSourceTreeComponents<SQLSubquerySourceComponent>(from->root))
        if (subquery->alias.empty())
            found[subquery] = InvalidReasonSubqueryWithoutAlias;
    return found;
}

} // namespace YX::Tools::Validation

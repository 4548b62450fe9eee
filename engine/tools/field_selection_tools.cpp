/*
 * Puts the fields of one FROM source into the current select list or takes them out, all at once
 * or one by one. Both tools wrap the source in a GivenSource, which decides which columns belong
 * to it and builds new ones, and then edit the list inside one modification block. The block's
 * result says whether the list changed, and so whether a notification follows. Throughout, an
 * empty field name stands for the "*" column.
 */
#include "engine/tools/field_selection_tools.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/tools/current_statement.h"
#include "engine/tools/identifier_tools.h"
#include "engine/tools/source_field_column.h"
#include "engine/tools/source_tree_tools.h"
#include "engine/tools/subquery_field_names.h"
#include "model/component_type_test.h"

namespace YX::Tools::SQL {

using namespace Component::SQL;

namespace {

constexpr auto kSelectList = TopLevelQueryComponentElementSelectColumns;

// The source the tools were given, and its identifier form when it has one.
struct GivenSource {
    explicit GivenSource(SQLAbstractSourceComponent* s)
        : source(s), table(Component::as<SQLIdentifierSourceComponent>(s))
    {
    }

    bool owns(const SQLFieldColumnComponent* column) const
    {
        // Identity settles it for any kind of source; the path comparison below is for columns
        // that name a table only by its qualifier path.
        if (column->source == source)
            return true;
        if (!table)
            return false;
        const std::vector<std::string>& path = column->qualifierPath;
        // The size test comes first because it makes back() and the std::equal range valid. For a
        // source with path {"s"} and object "t", a column path {"s", "t"} matches, while {"t"}
        // alone does not.
        return path.size() == table->qualifierPath.size() + 1 && path.back() == table->objectName &&
               std::equal(table->qualifierPath.begin(), table->qualifierPath.end(), path.begin());
    }

    // A select-list column for the field (the "*" column for an empty name).
    std::unique_ptr<SQLFieldColumnComponent> makeField(const std::string& name) const
    {
        std::unique_ptr<SQLFieldColumnComponent> column = makeSourceFieldColumn(source, name);
        column->allColumns = name.empty();
        return column;
    }

    SQLAbstractSourceComponent* source;
    // Null for a source that is not an identifier source; owns() then has only the identity test.
    SQLIdentifierSourceComponent* table;
};

void append(ELEMSQLSelectColumnExpr* list, std::unique_ptr<SQLFieldColumnComponent> column)
{
    // Released only after push_back has succeeded: if the vector fails to grow, the unique_ptr
    // still deletes the column.
    list->columns.push_back(column.get());
    column.release();
}

// Takes every occurrence of the column out of the list; the list keeps it
// until it goes.
void takeOut(ELEMSQLSelectColumnExpr* list, SQLAbstractColumnComponent* column)
{
    // Retired before it is erased, so the list has taken charge of the column by the time its last
    // entry in `columns` goes.
    list->retireColumn(column);
    auto& columns = list->columns;
    columns.erase(std::remove(columns.begin(), columns.end(), column), columns.end());
}

// The names of the source's fields, the "*" column's first when
// `withWildcard`; false when the source has none to offer.
bool fieldNamesOf(YXEngine* engine, const GivenSource& given, bool withWildcard, std::vector<std::string>& names)
{
    // A subquery source has no candidate, so it falls through to its own output names.
    if (YXIdentifierCandidate* table =
            Identifier::findTargetIdentifierCandidate(given.source, engine, true).candidate) {
        for (const YXIdentifierCandidate* child : table->children)
            if (child)
                names.push_back(child->name);
    } else if (auto* subquery = Component::as<SQLSubquerySourceComponent>(given.source);
               subquery && subquery->statement && subquery->statement->selectColumnExpr) {
        names = obtainSubqueryFieldNames(engine, subquery);
    } else {
        return false;
    }
    // Reached also when the source was found but has no fields: "*" is then the only name offered.
    if (withWildcard)
        names.insert(names.begin(), std::string());
    return true;
}

} // namespace

void changeItemComponentAllSelection(YXEngine* engine, void* sender, SQLAbstractSourceComponent* source,
                                     bool withWildcard, bool select)
{
    if (!source)
        return;
    const GivenSource given(source);
    modifyCurrentStatement<ELEMSQLSelectColumnExpr>(
        engine, kSelectList,
        [&](ELEMSQLSelectColumnExpr* list) {
            if (!select) {
                std::vector<SQLAbstractColumnComponent*> owned;
                // Collected first and removed afterwards, because takeOut erases from the vector
                // this loop is walking.
                for (SQLAbstractColumnComponent* column : list->columns)
                    if (auto* field = Component::as<SQLFieldColumnComponent>(column);
                        field && given.owns(field) && (withWildcard || !field->allColumns))
                        owned.push_back(field);
                for (SQLAbstractColumnComponent* column : owned)
                    takeOut(list, column);
                return !owned.empty();
            }
            std::vector<std::string> names;
            if (!fieldNamesOf(engine, given, withWildcard, names))
                return false;
            for (SQLAbstractColumnComponent* column : list->columns) {
                auto* field = Component::as<SQLFieldColumnComponent>(column);
                if (!field || !given.owns(field))
                    continue;
                // A "*" column is mapped back to the empty name, so an existing one keeps a second
                // from being added. With names {"", "id", "name"} and "id" already selected, ""
                // and "name" remain to be appended.
                const std::string& selected = field->allColumns ? std::string() : field->fieldName;
                names.erase(std::remove(names.begin(), names.end(), selected), names.end());
            }
            for (const std::string& name : names)
                append(list, given.makeField(name));
            // When every name was already selected nothing is appended, and the block reports no
            // change.
            return !names.empty();
        },
        sender);
}

void changeItemComponentFieldSelection(YXEngine* engine, void* sender, SQLAbstractSourceComponent* source,
                                       const std::string& field, bool select)
{
    if (!source)
        return;
    const GivenSource given(source);
    modifyCurrentStatement<ELEMSQLSelectColumnExpr>(
        engine, kSelectList,
        [&](ELEMSQLSelectColumnExpr* list) {
            if (select) {
                append(list, given.makeField(field));
                return true;
            }
            const ELEMSQLSourceExpr* sources = currentSourceExpr(engine);
            auto firstMatch = [&]() -> SQLFieldColumnComponent* {
                // An identifier source is searched for by path, object name and alias; any other
                // source has no such names and is matched by identity.
                if (given.table)
                    return findFieldColumnComponent(list, sources, given.table->qualifierPath,
                                                    given.table->objectName, given.table->alias, field, "", "", true);
                for (SQLAbstractColumnComponent* column : list->columns)
                    if (auto* f = Component::as<SQLFieldColumnComponent>(column);
                        f && f->fieldName == field && f->source == source)
                        return f;
                return nullptr;
            };
            bool found = false;
            // The search starts afresh after each removal, since takeOut changes the list. It
            // comes to an end because takeOut drops every occurrence of the column found: two
            // matching columns take three searches, the last returning null.
            while (SQLFieldColumnComponent* column = firstMatch()) {
                takeOut(list, column);
                found = true;
            }
            return found;
        },
        sender);
}

} // namespace YX::Tools::SQL

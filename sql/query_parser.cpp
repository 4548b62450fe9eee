// The parse of one statement: the accepted kinds, the rejections, and the
// order in which the clauses are built.

#include "sql/query_parser.h"

#include <memory>
#include <stdexcept>

#include "model/component_buffers.h"
#include "model/components.h"
#include "model/instance_registry.h"
#include "model/localized_texts.h"
#include "sql/parser/limit_number.h"
#include "sql/parser/ostra_text.h"
#include "sql/parser/statement_build.h"

namespace YX {

using namespace Component;
using namespace Component::SQL;
using QueryParserDetail::OstraColumnItem;
using QueryParserDetail::OstraHandleGuard;
using QueryParserDetail::OstraSelectNode;
using QueryParserDetail::textOf;

namespace {

// Empties the element in `slot` in place, or makes one where there is none.
template <typename Element>
void emptyElement(Element*& slot)
{
    // The slot is a reference to the statement's own pointer, so an element made here is stored in
    // the statement, while one already there keeps its address.
    if (slot)
        slot->clear();
    else
        slot = new Element();
}

// Seven empty elements: each is emptied in place, in enum order, deleting
// what it held as its destructor would. Nothing is allocated for a statement
// that holds its seven elements, so a parse that fails for want of memory
// still leaves seven, and the next parse finds the vectors' blocks there.
void resetStatement(SQLSelectStmtComponent& statement)
{
    emptyElement(statement.selectColumnExpr);
    emptyElement(statement.sourceExpr);
    emptyElement(statement.whereExpr);
    emptyElement(statement.groupByExpr);
    emptyElement(statement.havingExpr);
    emptyElement(statement.orderByExpr);
    emptyElement(statement.limitExpr);
}

// Casts each number from 0 up to the count to a kind, so the enum must stay numbered from 0
// without gaps.
void insertAllKinds(YXQueryParser::ChangedSet* changed)
{
    if (!changed)
        return;
    for (int32_t kind = 0; kind < kTopLevelQueryComponentElementCount; ++kind)
        changed->insert(static_cast<TopLevelQueryComponentElementEnum>(kind));
}

// Takes ownership of `column` and appends it; deleted if the append fails.
void appendColumn(std::vector<SQLAbstractColumnComponent*>& columns, SQLAbstractColumnComponent* column)
{
    // push_back may throw when the vector grows, so ownership is given up only after it has
    // returned; releasing earlier would leak the column.
    std::unique_ptr<SQLAbstractColumnComponent> owned(column);
    columns.push_back(owned.get());
    owned.release();
}

// GROUP BY and ORDER BY entries carry their direction.
void setDirection(SQLAbstractColumnComponent& column, int32_t direction)
{
    // The new data is allocated before the old is deleted: if the allocation throws, the column
    // still holds its former extraData and no dangling pointer.
    auto* extra = new SQLAbstractColumnComponent::ExtraDataOrderDirection();
    extra->direction = direction;
    delete column.extraData;
    column.extraData = extra;
}

void buildLimit(OstraSelectNode select, ELEMSQLLimitExpr& limit)
{
    // FIRST and NEXT mean the same, so the offset is read in both cases.
    const char* offset = ostra_select_limit_offset(select);
    // -1 stands for an absent offset and also for a text without a readable number. "10 ROWS"
    // gives 10, "abc" gives -1.
    limit.offset = offset ? QueryParserDetail::readLimitNumber(offset) : -1;
    const char* rowCount = ostra_select_limit_limit(select);
    limit.rowCount = rowCount ? QueryParserDetail::readLimitNumber(rowCount) : -1;
    limit.percent = ostra_select_limit_is_fetch_percent(select) != 0;
    if (const char* option = ostra_select_limit_return_option(select))
        limit.option = option;
}

// Needs the seven elements that resetStatement leaves, since it dereferences them unchecked. The
// clause order matters: FROM fills `sources`, the select list then fills `aliases`, and GROUP BY
// and ORDER BY read both. The maps point at components owned by the statement and live only for
// this call.
void buildStatement(SQLSelectStmtComponent& statement, OstraSelectNode select, const char* textStart,
                    DatabaseType databaseType, const std::string& defaultSchema, YXRange* range)
{
    YXQueryParser::SourcesMap sources;
    YXQueryParser::AliasMap aliases;

    if (range && ostra_select_start(select)) {
        // A byte offset into the parsed buffer: a SELECT that begins three bytes in gives start 3.
        // The subtraction is valid only while textStart is the buffer that the handle was made
        // from.
        range->start = static_cast<int32_t>(ostra_select_start(select) - textStart);
        range->length = ostra_select_length(select);
    }

    // Comes first because column building looks qualifiers up in `sources`. With default schema
    // "s", the id of "SELECT id FROM t" finds t as the only key and gets the path s, t.
    statement.sourceExpr->root =
        YXQueryParser::buildSourceTree(defaultSchema, databaseType, ostra_select_tab(select), 0, sources);

    ELEMSQLSelectColumnExpr& selectList = *statement.selectColumnExpr;
    // Appends, and so relies on the reset having emptied the modifier.
    if (ostra_select_is_distinct(select))
        selectList.modifier += "DISTINCT";
    const int columnCount = ostra_select_number_of_columns(select);
    selectList.columns.reserve(size_t(columnCount));
    for (int i = 0; i < columnCount; ++i) {
        OstraColumnItem item = ostra_select_column_at(select, i);
        // buildColumnComponent returns null only for a null item, so this skip keeps null pointers
        // out of the list.
        if (!item)
            continue;
        // Passing a flag, even one nobody reads, marks the item as a select-list entry: a bare
        // name then takes the only source as its qualifier before any alias is considered.
        bool inferred = false;
        appendColumn(selectList.columns,
                     YXQueryParser::buildColumnComponent(defaultSchema, item, sources, aliases, &inferred));
        // Sticky: one inferred qualifier marks the whole list.
        selectList.qualifierInferred = selectList.qualifierInferred || inferred;
    }

    // Conditions get `sources` but not `aliases`, so select-list aliases play no part in building
    // WHERE or HAVING. No WHERE gives a null head.
    statement.whereExpr->first =
        YXQueryParser::buildConditionComponent(defaultSchema, ostra_select_where_expr(select), 0, nullptr, sources);

    const int groupCount = ostra_select_group_by_number_of_columns(select);
    statement.groupByExpr->columns.reserve(size_t(groupCount));
    for (int i = 0; i < groupCount; ++i) {
        // The null flag lets an alias win over the inferred qualifier: in "SELECT a AS x FROM t
        // GROUP BY x", x keeps an empty path and points at the select column.
        SQLAbstractColumnComponent* column = YXQueryParser::buildColumnComponent(
            defaultSchema, ostra_select_group_by_column_at(select, i), sources, aliases, nullptr);
        if (!column)
            continue; // a missing item is skipped
        // Appended before the direction is set, so that the statement already owns the column if
        // setDirection throws.
        appendColumn(statement.groupByExpr->columns, column);
        setDirection(*column, OrderDirectionNone);
    }

    statement.havingExpr->first =
        YXQueryParser::buildConditionComponent(defaultSchema, ostra_select_having_expr(select), 0, nullptr, sources);

    const int orderCount = ostra_select_order_by_number_of_columns(select);
    statement.orderByExpr->columns.reserve(size_t(orderCount));
    for (int i = 0; i < orderCount; ++i) {
        OstraColumnItem item = ostra_select_order_by_column_at(select, i);
        SQLAbstractColumnComponent* column =
            YXQueryParser::buildColumnComponent(defaultSchema, item, sources, aliases, nullptr);
        if (!column)
            continue;
        appendColumn(statement.orderByExpr->columns, column);
        // An item without DESC is stored as ascending, so "ORDER BY a, b DESC" gives ascending,
        // then descending. `item` is not null here, because a null one yields no column.
        setDirection(*column, ostra_select_column_is_desc(item) ? OrderDirectionDescending
                                                                 : OrderDirectionAscending);
    }

    buildLimit(select, *statement.limitExpr);
}

} // namespace

void YXQueryParser::parse(AbstractTopLevelQueryComponent* target, const std::string& text, DatabaseType databaseType,
                          const std::string& defaultSchema, ChangedSet* changed, std::string* errorText,
                          YXRange* range)
{
    // Both rejections return without touching the target, `changed` or `range`.
    if (databaseType == DatabaseTypeUnspecified) {
        if (errorText)
            *errorText = "Unspecified database type";
    } else if (isSQLDatabaseType(databaseType)) {
        // A target of another class becomes null in the cast; the text is still judged and its
        // error reported, but nothing is built.
        parse_SQL(dynamic_cast<SQLSelectStmtComponent*>(target), text, databaseType, defaultSchema, changed,
                  errorText, range);
    } else if (errorText) {
        *errorText = "Unsupported database type";
    }
}

void YXQueryParser::parse_SQL(SQLSelectStmtComponent* statement, const std::string& text, DatabaseType databaseType,
                              const std::string& defaultSchema, ChangedSet* changed, std::string* errorText,
                              YXRange* range)
{
    // Looked up before anything is changed, so an unexpected kind throws with the old model
    // intact, even for an empty text.
    const OstraDialect dialect = dialectForDatabaseType(databaseType);
    // The old model's ids, and those of a model whose build fails part way,
    // go in one step as the parse ends; the blocks of its texts and vectors
    // serve the new model.
    YXInstanceRegistry::ReleaseBatch releases;
    ComponentBuffers::Keeping buffers;

    // Empty text never reaches ostra: the statement is emptied without an error text. A text of
    // blanks only does not take this path.
    if (text.empty()) {
        if (!statement)
            return;
        resetStatement(*statement);
        insertAllKinds(changed);
        return;
    }

    // The range is measured against this very buffer.
    const char* const buffer = text.c_str();
    OstraHandleGuard handle(dialect, buffer);
    // Thrown before the reset, so the statement keeps its old model.
    if (!handle.get())
        throw std::bad_alloc();
    QueryParserDetail::buildFromParsedText(statement, handle.get(), buffer, databaseType, defaultSchema, changed,
                                           errorText, range);
}

void QueryParserDetail::buildFromParsedText(SQLSelectStmtComponent* statement, const ::OstraHandle* handle,
                                            const char* buffer, DatabaseType databaseType,
                                            const std::string& defaultSchema, YXQueryParser::ChangedSet* changed,
                                            std::string* errorText, YXRange* range)
{
    // The first failing test alone chooses the message, and it is written even when there is no
    // statement to fill.
    bool accepted = false;
    if (ostra_number_of_error(handle) >= 1) {
        if (errorText)
            *errorText = YXLocalizedTexts::text(YXLocalizedTexts::Key::MsgYXUnsupportSyntax) + ":\n\n" +
                         textOf(ostra_last_error_msg(handle));
    } else if (ostra_is_multi_stmts(handle)) {
        if (errorText)
            *errorText = YXLocalizedTexts::text(YXLocalizedTexts::Key::MsgYXUnsupportMultiStatement);
    } else if (ostra_last_stmt_type(handle) != 2) {
        if (errorText)
            *errorText = YXLocalizedTexts::text(YXLocalizedTexts::Key::MsgYXUnsupportStatementType);
    } else {
        accepted = true;
    }

    if (!statement)
        return;
    // A rejected text empties the statement too, and all kinds are then reported as changed.
    resetStatement(*statement);
    if (accepted)
        buildStatement(*statement, ostra_select(handle), buffer, databaseType, defaultSchema, range);
    // Comes last, so a build that throws leaves `changed` as it was.
    insertAllKinds(changed);
}

OstraDialect YXQueryParser::dialectForDatabaseType(DatabaseType databaseType)
{
    switch (databaseType) {
    case DatabaseTypeUnspecified:
        return 0;
    case DatabaseTypeMySQL:
        return 1;
    case DatabaseTypePostgreSQL:
        return 2;
    case DatabaseTypeOracle:
        return 3;
    case DatabaseTypeSQLite:
        return 4;
    case DatabaseTypeSQLServer:
        return 5;
    case DatabaseTypeMariaDB:
        // MariaDB shares the MySQL dialect.
        return 1;
    case DatabaseTypePostgreSQLFamily:
        return 6;
    case DatabaseTypeDameng:
        return 7;
    default:
        // A kind that isSQLDatabaseType accepts needs a case above, or parse throws here instead
        // of writing an error text.
        throw std::runtime_error("Unexpected Database Type");
    }
}

} // namespace YX

#pragma once
// YXQueryParser: the text of one SQL SELECT statement into the components of
// an SQLSelectStmtComponent, through the ostra parser library.
//
// Stateless and lock-free: every call makes and releases its own ostra
// handles; the caller guards the target statement.

#include <set>
#include <string>
#include <string_view>

#include "model/code_tables.h"
#include "model/database_server.h"
#include "model/range.h"
#include "model/source_tree_node.h"
#include "sql/parser/first_entry_map.h"
#include "sql/parser/ostra_types.h"

namespace YX {

namespace Component {
class AbstractTopLevelQueryComponent;
}
namespace Component::SQL {
class SQLAbstractColumnComponent;
class SQLAbstractConditionComponent;
class SQLAbstractSourceComponent;
class SQLSelectStmtComponent;
} // namespace Component::SQL

using OstraDialect = ::OstraDialect;

class YXQueryParser {
public:
    // Source component by its key (alias, or object name of an identifier
    // source without alias); the first source under a key keeps it.
    // `unkeyed` counts the FROM sources under no key of their own (an
    // expression or subquery without alias, a second source under a taken
    // key): while there is one, the only key does not name the only source.
    struct SourcesMap : QueryParserDetail::FirstEntryMap<Component::SQL::SQLAbstractSourceComponent> {
        size_t unkeyed = 0;
    };
    // Select-list column by its alias; the first column keeps it.
    using AliasMap = QueryParserDetail::FirstEntryMap<Component::SQL::SQLAbstractColumnComponent>;
    using ChangedSet = std::set<TopLevelQueryComponentElementEnum>;

    YXQueryParser() = delete;

    // Kind 0: error "Unspecified database type"; an accepted kind: parse_SQL;
    // any other kind: "Unsupported database type". Only rejections write the
    // error text, so callers pass it empty and test it afterwards. `target`,
    // `changed`, `errorText` and `range` may be null; only an
    // SQLSelectStmtComponent target is built. A connective whose left side
    // yields no condition throws std::runtime_error.
    static void parse(Component::AbstractTopLevelQueryComponent* target, const std::string& text,
                      DatabaseType databaseType, const std::string& defaultSchema, ChangedSet* changed,
                      std::string* errorText, YXRange* range);

    static void parse_SQL(Component::SQL::SQLSelectStmtComponent* statement, const std::string& text,
                          DatabaseType databaseType, const std::string& defaultSchema, ChangedSet* changed,
                          std::string* errorText, YXRange* range);

    // Throws std::runtime_error "Unexpected Database Type" for a kind outside
    // the accepted ones (and 0).
    static OstraDialect dialectForDatabaseType(DatabaseType databaseType);

    static CompareOp compareOperatorOf(QueryParserDetail::OstraExpression expression);
    // The same for the expression's OSTRA_OP_* code, when the caller has it.
    static CompareOp compareOperatorOf(int opCode, QueryParserDetail::OstraExpression expression);
    static JoinType joinTypeOf(std::string_view joinOperator);

    // Null for a null item. `qualifierInferred`, when given, is set when the
    // column's qualifier was taken from the only FROM source. Without it the
    // item is a GROUP BY, ORDER BY or list item, and a bare name that is a
    // select-list alias names that select column.
    static Component::SQL::SQLAbstractColumnComponent*
    buildColumnComponent(const std::string& defaultSchema, QueryParserDetail::OstraColumnItem item,
                         SourcesMap& sources, AliasMap& aliases, bool* qualifierInferred);

    // The head of the chain built for `expression` (null for none); its last
    // element through `last` when given. Walks chains without recursion.
    static Component::SQL::SQLAbstractConditionComponent*
    buildConditionComponent(const std::string& defaultSchema, QueryParserDetail::OstraExpression expression,
                            int parenDepth, Component::SQL::SQLAbstractConditionComponent** last,
                            SourcesMap& sources);

    // The owning FROM tree for `tableNode`, or null. Walks joins without recursion.
    static YXSourceTreeNode* buildSourceTree(const std::string& defaultSchema, DatabaseType databaseType,
                                             QueryParserDetail::OstraTableNode tableNode, int parenDepth,
                                             SourcesMap& sources);
};

} // namespace YX

// FROM clause: ostra table nodes into the FROM tree.

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/component_buffers.h"
#include "model/component_type_test.h"
#include "model/components/column_components.h"
#include "model/components/condition_components.h"
#include "model/components/select_stmt_component.h"
#include "model/components/source_components.h"
#include "sql/parser/frame_stack.h"
#include "sql/parser/make_component.h"
#include "sql/parser/ostra_text.h"
#include "sql/parser/statement_build.h"
#include "sql/parser/subquery_text.h"
#include "sql/query_parser.h"

namespace YX {

using namespace Component::SQL;
using QueryParserDetail::OstraHandleGuard;
using QueryParserDetail::OstraTableNode;
using QueryParserDetail::upperEquals;
using QueryParserDetail::viewOf;

namespace {

using NodePtr = std::unique_ptr<YXSourceTreeNode>;

// The largest derived-table text whose buffer goes back to the pool.
constexpr size_t kInnerTextKept = 64 * 1024;

template <typename Source>
NodePtr nodeWith(std::unique_ptr<Source> value)
{
    auto node = QueryParserDetail::makeComponent<YXSourceTreeNode>();
    node->ownsValue = true;
    node->value = value.release();
    return node;
}

NodePtr emptyIdentifierNode() { return nodeWith(QueryParserDetail::makeComponent<SQLIdentifierSourceComponent>()); }

// The alias of the table node goes onto the node's value, which is entered
// into the sources map under it. Without alias, a source is entered under
// `nameKey` where it has one (an identifier source's object name), and a
// node that `bringsKeys` (a join or a bracket) brings the sources inside it,
// which have their own keys. The first source under a key keeps it.
void enterSource(const OstraTableTexts& texts, SQLAbstractSourceComponent* value, const std::string* nameKey,
                 bool bringsKeys, YXQueryParser::SourcesMap& sources)
{
    const std::string_view alias = viewOf(texts.alias);
    bool keyed;
    if (!alias.empty()) {
        ComponentBuffers::assign(value->alias, alias);
        if (texts.quoted & OSTRA_QUOTED_ALIAS)
            value->aliasQuoted.mark(value->alias);
        keyed = sources.emplace(alias, value);
    } else if (nameKey) {
        keyed = sources.emplace(*nameKey, value);
    } else {
        keyed = bringsKeys;
    }
    if (!keyed)
        ++sources.unkeyed;
}

// The same for a node of any kind, told by its value's type.
void applyAlias(const OstraTableTexts& texts, YXSourceTreeNode* node, YXQueryParser::SourcesMap& sources)
{
    SQLAbstractSourceComponent* value = node->value;
    if (!viewOf(texts.alias).empty())
        return enterSource(texts, value, nullptr, false, sources);
    const Component::TypeTest type(value);
    if (auto* identifier = type.as<SQLIdentifierSourceComponent>())
        return enterSource(texts, value, &identifier->objectName, false, sources);
    enterSource(texts, value, nullptr, type.as<SQLJoinSourceNodeComponent>() || type.as<SQLBracketedSourceNodeComponent>(),
                sources);
}

NodePtr identifierLeaf(const OstraTableTexts& texts, const std::string& defaultSchema, DatabaseType databaseType)
{
    auto source = QueryParserDetail::makeComponent<SQLIdentifierSourceComponent>();
    ComponentBuffers::assign(source->objectName, viewOf(texts.name));
    const int delimited = texts.quoted;
    if (delimited & OSTRA_QUOTED_NAME)
        source->objectNameQuoted.mark(source->objectName);
    const OstraText parts[] = {texts.parent1, texts.parent0, texts.parent};
    const int partBits[] = {OSTRA_QUOTED_PARENT1, OSTRA_QUOTED_PARENT0, OSTRA_QUOTED_PARENT};
    const size_t count =
        size_t(parts[0].text != nullptr) + size_t(parts[1].text != nullptr) + size_t(parts[2].text != nullptr);
    // Without a written qualifier: the default schema, else SQL Server's "dbo".
    const std::string_view implied = count            ? std::string_view()
                                      : !defaultSchema.empty()             ? std::string_view(defaultSchema)
                                      : databaseType == DatabaseTypeSQLServer ? std::string_view("dbo")
                                                                              : std::string_view();
    std::vector<std::string>& path = source->qualifierPath;
    if (count || !implied.empty())
        ComponentBuffers::reserve(path, count ? count : 1);
    for (int k = 0; k < 3; ++k) {
        if (!parts[k].text)
            continue;
        ComponentBuffers::append(path, viewOf(parts[k]));
        if (delimited & partBits[k])
            source->qualifierPathQuoted.mark(path.size() - 1, path.back());
    }
    if (!implied.empty())
        ComponentBuffers::append(path, implied);
    return nodeWith(std::move(source));
}

bool isSelectText(const ::OstraHandle* handle)
{
    return handle && !ostra_is_multi_stmts(handle) && ostra_last_stmt_type(handle) == 2;
}

// A subquery source whose new statement `build` fills; a rejection message
// is dropped, so a rejected subquery stays an empty statement.
template <typename Build>
std::unique_ptr<SQLSubquerySourceComponent> subqueryBuiltBy(Build&& build)
{
    auto subquery = QueryParserDetail::makeComponent<SQLSubquerySourceComponent>();
    subquery->statement = new SQLSelectStmtComponent();
    std::string dropped;
    build(subquery->statement, &dropped);
    return subquery;
}

std::unique_ptr<SQLSubquerySourceComponent> subqueryOf(const ::OstraHandle* handle, const char* text,
                                                       const std::string& defaultSchema, DatabaseType databaseType)
{
    return subqueryBuiltBy([&](SQLSelectStmtComponent* statement, std::string* dropped) {
        QueryParserDetail::buildFromParsedText(statement, handle, text, databaseType, defaultSchema, nullptr, dropped,
                                               nullptr);
    });
}

// The subquery source for the text inside the brackets of a derived table,
// null when that text is no single SELECT. The text is first probed as it
// stands, then tidied and parsed as the subquery's statement, unless a
// string literal or a quoted name spans its lines. Where the two texts read
// alike, one parse answers both: when tidying changes nothing, and when it
// only takes out blanks between tokens (ostra reads blanks between tokens as
// separators, so the answers that the probe looks at are the same for both
// texts).
// `inside` ends with a NUL.
std::unique_ptr<SQLSubquerySourceComponent> subqueryFromText(std::string_view inside,
                                                             const std::string& defaultSchema,
                                                             DatabaseType databaseType)
{
    const OstraDialect dialect = YXQueryParser::dialectForDatabaseType(databaseType);
    if (QueryParserDetail::tidyingChangesNothing(inside)) {
        OstraHandleGuard probe(dialect, inside.data());
        if (!isSelectText(probe.get()))
            return nullptr;
        return subqueryOf(probe.get(), inside.data(), defaultSchema, databaseType);
    }
    const std::string tidied = QueryParserDetail::tidySubqueryText(inside);
    if (!tidied.empty() && QueryParserDetail::tidyingKeepsTokens(inside)) {
        OstraHandleGuard parsed(dialect, tidied.c_str());
        if (!isSelectText(parsed.get()))
            return nullptr;
        return subqueryOf(parsed.get(), tidied.c_str(), defaultSchema, databaseType);
    }
    {
        OstraHandleGuard probe(dialect, inside.data());
        if (!isSelectText(probe.get()))
            return nullptr;
        // A string literal or a quoted name that spans lines would change its
        // value with the indent taken out of its lines: such a text is read as
        // it stands, blanks around it and all.
        if (ostra_has_multiline_quote(probe.get()))
            return subqueryOf(probe.get(), inside.data(), defaultSchema, databaseType);
    } // released before the statement's own parse
    return subqueryBuiltBy([&](SQLSelectStmtComponent* statement, std::string* dropped) {
        YXQueryParser::parse(statement, tidied, databaseType, defaultSchema, nullptr, dropped, nullptr);
    });
}

// The subquery source for the text "( ... )" of a derived table, parsed
// from the text between its brackets; null when that is no single SELECT.
std::unique_ptr<SQLSubquerySourceComponent> subqueryOfText(std::string_view text, const std::string& defaultSchema,
                                                           DatabaseType databaseType)
{
    // The text between the brackets, NUL-terminated for ostra, in a buffer of
    // the per-thread pool: derived tables are often longer than the heap's
    // small blocks.
    QueryParserDetail::FrameStack<char, kInnerTextKept> buffer;
    std::vector<char>& inside = buffer.frames();
    inside.reserve(text.size() - 1);
    inside.assign(text.begin() + 1, text.end() - 1);
    inside.push_back('\0');
    return subqueryFromText(std::string_view(inside.data(), inside.size() - 1), defaultSchema, databaseType);
}

// A derived table "( SELECT ... )" becomes a subquery source with a statement
// of its own; any other text an expression source. Null for no text.
NodePtr leafFromText(OstraTableNode table, const OstraTableTexts& texts, const std::string& defaultSchema,
                     DatabaseType databaseType)
{
    const std::string_view text = viewOf(texts.complex);
    if (text.size() >= 3 && text.front() == '(' && text.back() == ')') {
        // A text that tidying leaves as it is reads as the tree that the parse
        // around it kept: the subquery is built from that tree, in place,
        // without the text being copied and handed to ostra again. The tree
        // answers as that text would, so a text that it shows to be no
        // single SELECT (a UNION, say) is not handed to ostra either.
        bool answered = false;
        if (QueryParserDetail::tidyingChangesNothing(text.substr(1, text.size() - 2))) {
            OstraHandleGuard kept(ostra_select_tab_derived(table));
            if (isSelectText(kept.get()))
                return nodeWith(subqueryOf(kept.get(), text.data() + 1, defaultSchema, databaseType));
            answered = kept.get() != nullptr;
        }
        if (!answered)
            if (auto subquery = subqueryOfText(text, defaultSchema, databaseType))
                return nodeWith(std::move(subquery));
    }
    if (text.empty())
        return nullptr;
    auto expression = QueryParserDetail::makeComponent<SQLAnyExpressionSourceComponent>();
    ComponentBuffers::assign(expression->expression, text);
    return nodeWith(std::move(expression));
}


SQLAbstractConditionComponent* joinCondition(OstraTableNode table, const std::string& defaultSchema,
                                             SQLJoinSourceNodeComponent* join, YXQueryParser::SourcesMap& sources)
{
    auto on = ostra_select_tab_on_expr(table);
    if (!on)
        return nullptr;
    if (!ostra_expr_is_using(on))
        return YXQueryParser::buildConditionComponent(defaultSchema, on, 0, nullptr, sources);
    join->usingClause = true;
    auto column = QueryParserDetail::makeComponent<SQLAnyExpressionColumnComponent>();
    const int count = ostra_expr_number_of_using_items(on);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            column->expression += ", ";
        const OstraText item = ostra_expr_using_item_text_at(on, i);
        if (item.length < 0)
            throw std::bad_alloc();
        column->expression += viewOf(item);
    }
    auto condition = QueryParserDetail::makeComponent<SQLConditionValueComponent>();
    condition->values.push_back(column.get());
    column.release();
    return condition.release();
}

// One pending call of the recursive definition; joins nest down their left
// side, so the walk keeps its own stack.
struct Frame {
    enum class Stage { Start, AfterBracketInner, AfterJoinFirst, AfterJoinSecond, AfterWrapped };
    Frame(OstraTableNode t, int d, bool inner) : table(t), depth(d), innerLevel(inner) {}

    OstraTableNode table;
    int depth;
    // ostra answers one node for all the brackets around it, so this frame
    // is a bracket level inside another frame of the same table node.
    bool innerLevel;
    Stage stage = Stage::Start;
    NodePtr node;
};

// Which level of a bracketed table node holds its alias. ostra gives the
// node one alias for all its bracket levels; the model holds it once. A
// join's alias can only stand after a closing bracket, and engines accept it
// after the outermost one only (PostgreSQL rejects "((a JOIN b) AS x)"), so
// the outermost bracket holds it. A table, subquery or expression keeps its
// own alias inside the brackets: "(t AS y)" is read alike by the engines that
// take a bracketed table at all, and MariaDB accepts no alias after "(t)".
bool holdsAlias(const Frame& frame, bool isBracket)
{
    const bool joinLike = ostra_select_tab_left(frame.table) != nullptr;
    if (isBracket)
        return joinLike && !frame.innerLevel;
    return !joinLike || !frame.innerLevel;
}

} // namespace

YXSourceTreeNode* YXQueryParser::buildSourceTree(const std::string& defaultSchema, DatabaseType databaseType,
                                                 OstraTableNode tableNode, int parenDepth, SourcesMap& sources)
{
    QueryParserDetail::FrameStack<Frame> frames;
    std::vector<Frame>& stack = frames.frames();
    stack.emplace_back(tableNode, parenDepth, false);
    NodePtr done; // the result of the frame that finished last

    auto finish = [&](NodePtr result) {
        done = std::move(result);
        stack.pop_back();
    };
    auto call = [&](OstraTableNode sub, int depth) { stack.emplace_back(sub, depth, false); };
    auto callInnerLevel = [&](OstraTableNode same, int depth) { stack.emplace_back(same, depth, true); };

    while (!stack.empty()) {
        Frame& frame = stack.back();
        const OstraTableNode table = frame.table;
        switch (frame.stage) {
        case Frame::Stage::Start: {
            if (!table) {
                finish(nullptr);
                break;
            }
            const int depth = frame.depth;
            const int parens = ostra_select_tab_inside_number_of_parens(table);
            if (depth > parens) {
                finish(nullptr);
                break;
            }
            if (depth < parens) {
                frame.node = nodeWith(QueryParserDetail::makeComponent<SQLBracketedSourceNodeComponent>());
                frame.stage = Frame::Stage::AfterBracketInner;
                callInnerLevel(table, depth + 1);
                break;
            }
            const OstraTableTexts texts = QueryParserDetail::textsOf(table);
            if (auto left = ostra_select_tab_left(table)) {
                if (texts.join_op.text) {
                    const std::string_view op = viewOf(texts.join_op);
                    auto join = QueryParserDetail::makeComponent<SQLJoinSourceNodeComponent>();
                    join->joinType = joinTypeOf(op);
                    join->customJoinText = op;
                    frame.node = nodeWith(std::move(join));
                    frame.stage = Frame::Stage::AfterJoinFirst;
                } else {
                    frame.stage = Frame::Stage::AfterWrapped;
                }
                call(left, depth);
                break;
            }
            NodePtr leaf;
            if (texts.name.text) {
                leaf = identifierLeaf(texts, defaultSchema, databaseType);
                const auto* identifier = static_cast<SQLIdentifierSourceComponent*>(leaf->value);
                enterSource(texts, leaf->value, &identifier->objectName, false, sources);
            } else {
                leaf = leafFromText(table, texts, defaultSchema, databaseType);
                if (leaf)
                    applyAlias(texts, leaf.get(), sources);
            }
            finish(std::move(leaf));
            break;
        }
        case Frame::Stage::AfterBracketInner: {
            frame.node->first = done.release();
            if (holdsAlias(frame, true))
                enterSource(QueryParserDetail::textsOf(table), frame.node->value, nullptr, true, sources);
            finish(std::move(frame.node));
            break;
        }
        case Frame::Stage::AfterJoinFirst: {
            frame.node->first = done ? done.release() : emptyIdentifierNode().release();
            frame.stage = Frame::Stage::AfterJoinSecond;
            call(ostra_select_tab_right(table), frame.depth);
            break;
        }
        case Frame::Stage::AfterJoinSecond: {
            frame.node->second = done ? done.release() : emptyIdentifierNode().release();
            auto* join = static_cast<SQLJoinSourceNodeComponent*>(frame.node->value);
            join->condition = joinCondition(table, defaultSchema, join, sources);
            if (holdsAlias(frame, false))
                enterSource(QueryParserDetail::textsOf(table), join, nullptr, true, sources);
            finish(std::move(frame.node));
            break;
        }
        case Frame::Stage::AfterWrapped: {
            NodePtr wrapped = std::move(done);
            const OstraTableTexts texts = QueryParserDetail::textsOf(table);
            if (!wrapped) {
                const std::string_view text = viewOf(texts.complex);
                if (!text.empty()) {
                    auto expression = QueryParserDetail::makeComponent<SQLAnyExpressionSourceComponent>();
                    ComponentBuffers::assign(expression->expression, text);
                    wrapped = nodeWith(std::move(expression));
                }
            }
            if (wrapped && holdsAlias(frame, false))
                applyAlias(texts, wrapped.get(), sources);
            finish(std::move(wrapped));
            break;
        }
        }
    }
    return done.release();
}

JoinType YXQueryParser::joinTypeOf(std::string_view op)
{
    if (op == ",")
        return JoinTypeComma;
    // NATURAL INNER JOIN stays a custom join, written back as it stands: as
    // type INNER JOIN it would lose its natural condition.
    if (op.size() >= 8 && upperEquals(op.substr(0, 8), "NATURAL ")) {
        op.remove_prefix(8);
        if (upperEquals(op, "INNER JOIN"))
            return JoinTypeCustom;
    }
    if (upperEquals(op, "INNER JOIN"))
        return JoinTypeInner;
    if (upperEquals(op, "LEFT JOIN") || upperEquals(op, "LEFT OUTER JOIN"))
        return JoinTypeLeft;
    if (upperEquals(op, "RIGHT JOIN") || upperEquals(op, "RIGHT OUTER JOIN"))
        return JoinTypeRight;
    if (upperEquals(op, "CROSS JOIN"))
        return JoinTypeCross;
    if (upperEquals(op, "FULL JOIN") || upperEquals(op, "OUTER JOIN") || upperEquals(op, "FULL OUTER JOIN"))
        return JoinTypeFullOuter;
    return JoinTypeCustom;
}

} // namespace YX

// Conditions: ostra expressions into condition chains.

#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "model/components/column_components.h"
#include "model/components/condition_components.h"
#include "model/components/source_components.h"
#include "sql/parser/frame_stack.h"
#include "sql/parser/make_component.h"
#include "sql/parser/ostra_text.h"
#include "sql/query_parser.h"

namespace YX {

using namespace Component;
using namespace Component::SQL;
using QueryParserDetail::OstraExpression;
using QueryParserDetail::upperEquals;
using QueryParserDetail::viewOf;

namespace {

using ConditionPtr = std::unique_ptr<SQLAbstractConditionComponent>;

int32_t connectorOf(OstraExpression expression)
{
    const char* op = ostra_expr_op(expression);
    if (!op)
        return LogicalOpNone;
    if (upperEquals(op, "OR"))
        return LogicalOpOr;
    if (upperEquals(op, "AND"))
        return LogicalOpAnd;
    return LogicalOpNone;
}

// A value condition holding the expression's whole text.
ConditionPtr valueOfWholeText(OstraExpression expression)
{
    auto condition = QueryParserDetail::makeComponent<SQLConditionValueComponent>();
    auto column = QueryParserDetail::makeComponent<SQLAnyExpressionColumnComponent>();
    column->expression.assign(viewOf(ostra_expr_complex(expression)));
    condition->values.push_back(column.get());
    column.release();
    return condition;
}

// A leaf: a field reference, a parenthesised list, or any other value.
ConditionPtr leafCondition(const std::string& defaultSchema, OstraExpression expression,
                           YXQueryParser::SourcesMap& sources)
{
    const char* name = ostra_expr_name(expression);
    auto list = ostra_expr_list_item(expression);

    if (!name && !list)
        return valueOfWholeText(expression);

    auto condition = QueryParserDetail::makeComponent<SQLConditionValueComponent>();
    if (!name) {
        YXQueryParser::AliasMap ownAliases;
        for (auto item = list; item; item = ostra_select_column_next(item)) {
            std::unique_ptr<SQLAbstractColumnComponent> column(
                YXQueryParser::buildColumnComponent(defaultSchema, item, sources, ownAliases, nullptr));
            if (!column)
                continue;
            condition->values.push_back(column.get());
            column.release();
        }
        return condition;
    }

    auto column = QueryParserDetail::makeComponent<SQLFieldColumnComponent>();
    const char* parent1 = ostra_expr_parent1(expression);
    const char* parent2 = ostra_expr_parent2(expression);
    const int delimited = ostra_expr_quoted(expression);
    if (parent1 || parent2) {
        // Each text measured once, for the lookup and the path alike.
        const std::string_view first = viewOf(parent1), second = viewOf(parent2);
        std::vector<std::string>& path = column->qualifierPath;
        column->source = sources.find(parent2 ? second : first);
        // An empty schema would write back as ".t.a".
        const bool schemaInFront = !column->source && !defaultSchema.empty();
        path.reserve(size_t(schemaInFront) + size_t(parent1 != nullptr) + size_t(parent2 != nullptr));
        if (schemaInFront)
            path.push_back(defaultSchema);
        if (parent1) {
            path.emplace_back(first);
            if (delimited & OSTRA_QUOTED_PARENT1)
                column->qualifierPathQuoted.mark(path.size() - 1, path.back());
        }
        if (parent2) {
            path.emplace_back(second);
            if (delimited & OSTRA_QUOTED_PARENT2)
                column->qualifierPathQuoted.mark(path.size() - 1, path.back());
        }
    }
    column->fieldName.assign(name);
    if (delimited & OSTRA_QUOTED_NAME)
        column->fieldNameQuoted.mark(column->fieldName);
    if (const char* function = ostra_expr_aggre_func(expression))
        column->functionName.assign(function);
    condition->values.push_back(column.get());
    column.release();
    return condition;
}

// One pending call of the recursive definition, kept on an explicit stack so
// that a chain of any length (each AND nests the one before it) is walked in
// constant native stack.
struct Frame {
    enum class Stage { Start, AfterBracketInner, AfterChainLeft, AfterChainRight, AfterCompareLeft, AfterCompareRight };

    Frame(OstraExpression e, int d) : expression(e), depth(d) {}

    OstraExpression expression;
    int depth;
    Stage stage = Stage::Start;
    int32_t connector = LogicalOpNone;
    ConditionPtr node;                                  // bracket, comparison, or head of the left chain
    SQLAbstractConditionComponent* leftLast = nullptr; // last of the left chain of a connective
};

struct Chain {
    ConditionPtr first;
    SQLAbstractConditionComponent* last = nullptr;
};

} // namespace

SQLAbstractConditionComponent* YXQueryParser::buildConditionComponent(const std::string& defaultSchema,
                                                                      OstraExpression expression, int parenDepth,
                                                                      SQLAbstractConditionComponent** last,
                                                                      SourcesMap& sources)
{
    if (last)
        *last = nullptr;

    QueryParserDetail::FrameStack<Frame> frames;
    std::vector<Frame>& stack = frames.frames();
    stack.emplace_back(expression, parenDepth);
    Chain done; // the result of the frame that finished last

    auto finish = [&](ConditionPtr first, SQLAbstractConditionComponent* chainLast) {
        done.first = std::move(first);
        done.last = chainLast ? chainLast : done.first.get();
        stack.pop_back();
    };
    // A leaf operand is built at once, without a frame of its own: what its
    // frame's Start would give, one turn of the loop sooner.
    auto call = [&](OstraExpression sub, int depth) {
        if (sub && ostra_expr_inside_number_of_parens(sub) == depth && !ostra_expr_left(sub)) {
            const int32_t connector = connectorOf(sub);
            done.first = leafCondition(defaultSchema, sub, sources);
            done.first->connector = connector;
            done.last = done.first.get();
            return;
        }
        stack.emplace_back(sub, depth);
    };

    while (!stack.empty()) {
        Frame& frame = stack.back();
        switch (frame.stage) {
        case Frame::Stage::Start: {
            const OstraExpression e = frame.expression;
            if (!e) {
                finish(nullptr, nullptr);
                break;
            }
            const int depth = frame.depth;
            const int parens = ostra_expr_inside_number_of_parens(e);
            if (depth < parens) {
                frame.node = QueryParserDetail::makeComponent<SQLBracketedConditionComponent>();
                frame.stage = Frame::Stage::AfterBracketInner;
                call(e, depth + 1);
                break;
            }
            if (depth > parens) {
                finish(nullptr, nullptr);
                break;
            }
            frame.connector = connectorOf(e);
            if (!ostra_expr_left(e)) {
                ConditionPtr leaf = leafCondition(defaultSchema, e, sources);
                leaf->connector = frame.connector;
                finish(std::move(leaf), nullptr);
                break;
            }
            const CompareOp op = compareOperatorOf(e);
            if (op == CompareOpNone && frame.connector == LogicalOpNone) {
                ConditionPtr value = valueOfWholeText(e);
                finish(std::move(value), nullptr);
                break;
            }
            if (op == CompareOpNone) {
                frame.stage = Frame::Stage::AfterChainLeft;
            } else {
                auto compare = QueryParserDetail::makeComponent<SQLCompareConditionComponent>();
                compare->compareOp = op;
                compare->negated = ostra_expr_is_not_expr(e) != 0;
                frame.node = std::move(compare);
                frame.stage = Frame::Stage::AfterCompareLeft;
            }
            call(ostra_expr_left(e), depth);
            break;
        }
        case Frame::Stage::AfterBracketInner: {
            static_cast<SQLBracketedConditionComponent*>(frame.node.get())->inner = done.first.release();
            finish(std::move(frame.node), nullptr);
            break;
        }
        case Frame::Stage::AfterChainLeft: {
            if (!done.first)
                throw std::runtime_error("currNode1 not exist unexpectedly");
            frame.node = std::move(done.first);
            frame.leftLast = done.last;
            frame.stage = Frame::Stage::AfterChainRight;
            call(ostra_expr_right(frame.expression), frame.depth);
            break;
        }
        case Frame::Stage::AfterChainRight: {
            // An operand that yields nothing is left out: the chain ends with the left side.
            SQLAbstractConditionComponent* chainLast = frame.leftLast;
            if (done.first) {
                done.first->connector = frame.connector;
                chainLast = done.last;
                frame.leftLast->next = done.first.release();
            }
            frame.node->connector = frame.connector;
            finish(std::move(frame.node), chainLast);
            break;
        }
        case Frame::Stage::AfterCompareLeft: {
            static_cast<SQLCompareConditionComponent*>(frame.node.get())->left = done.first.release();
            frame.stage = Frame::Stage::AfterCompareRight;
            call(ostra_expr_right(frame.expression), frame.depth);
            break;
        }
        case Frame::Stage::AfterCompareRight: {
            // A missing right operand stays null.
            static_cast<SQLCompareConditionComponent*>(frame.node.get())->right = done.first.release();
            frame.node->connector = frame.connector;
            finish(std::move(frame.node), nullptr);
            break;
        }
        }
    }

    if (last)
        *last = done.last;
    return done.first.release();
}

CompareOp YXQueryParser::compareOperatorOf(OstraExpression expression)
{
    const char* op = ostra_expr_op(expression);
    if (!op)
        return CompareOpNone;
    // By the first character, then the whole text, in any letter case; the
    // commonest first, before the jump of the switch.
    const char first = QueryParserDetail::upperAsciiChar(op[0]);
    if (first == '=')
        return op[1] == '\0' ? CompareOpEqual : CompareOpNone;
    if (first == 'A' || first == 'O')
        return CompareOpNone; // AND, OR
    switch (first) {
    case '<':
        if (op[1] == '\0')
            return CompareOpLess;
        if (op[2] != '\0')
            return CompareOpNone;
        return op[1] == '>' ? CompareOpNotEqual : op[1] == '=' ? CompareOpLessOrEqual : CompareOpNone;
    case '>':
        if (op[1] == '\0')
            return CompareOpGreater;
        return op[1] == '=' && op[2] == '\0' ? CompareOpGreaterOrEqual : CompareOpNone;
    case '!':
        return op[1] == '=' && op[2] == '\0' ? CompareOpNotEqual : CompareOpNone;
    case 'L':
        return upperEquals(op, "LIKE") ? CompareOpLike : CompareOpNone;
    case 'B':
        return upperEquals(op, "BETWEEN") ? CompareOpBetween : CompareOpNone;
    case 'N':
        if (upperEquals(op, "NOT LIKE"))
            return CompareOpNotLike;
        if (upperEquals(op, "NOT BETWEEN"))
            return CompareOpNotBetween;
        return upperEquals(op, "NOT IN") ? CompareOpNotIn : CompareOpNone;
    case 'I':
        break;
    default:
        return CompareOpNone;
    }
    // IS and IS NOT are read together with the word after them: the operator,
    // a space and that word, upper-cased, must be "IS NULL" or "IS NOT NULL".
    const bool is = upperEquals(op, "IS");
    if (is || upperEquals(op, "IS NOT")) {
        const auto right = ostra_expr_right(expression);
        if (!right)
            return CompareOpNone;
        const char* word = ostra_expr_complex(right);
        if (!word)
            return CompareOpNone; // "IS " or "IS NOT " matches no operator
        if (upperEquals(word, "NULL"))
            return is ? CompareOpIsNull : CompareOpIsNotNull;
        if (is && upperEquals(word, "NOT NULL"))
            return CompareOpIsNotNull;
        return CompareOpNone;
    }
    if (upperEquals(op, "IN"))
        return CompareOpIn;
    if (upperEquals(op, "IS NULL"))
        return CompareOpIsNull;
    return upperEquals(op, "IS NOT NULL") ? CompareOpIsNotNull : CompareOpNone;
}

} // namespace YX

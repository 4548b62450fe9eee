// Conditions: ostra expressions into condition chains.

#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "model/component_buffers.h"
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

// Any op code other than AND and OR gives LogicalOpNone. buildConditionComponent relies on this: a
// node with operands that has neither a connector nor a comparison operator is kept as plain text.
int32_t connectorOf(int opCode)
{
    return opCode == OSTRA_OP_AND ? LogicalOpAnd : opCode == OSTRA_OP_OR ? LogicalOpOr : LogicalOpNone;
}

// A value condition holding the text.
ConditionPtr valueOfText(std::string_view text)
{
    auto condition = QueryParserDetail::makeComponent<SQLConditionValueComponent>();
    auto column = QueryParserDetail::makeComponent<SQLAnyExpressionColumnComponent>();
    ComponentBuffers::assign(column->expression, text);
    ComponentBuffers::reserve(condition->values, 1);
    // The pointer is pushed before the unique_ptr lets go of it: if push_back threw, the column
    // would still have an owner. The other pushes into values keep the same order.
    condition->values.push_back(column.get());
    column.release();
    return condition;
}

// A value condition holding the expression's whole text.
ConditionPtr valueOfWholeText(OstraExpression expression)
{
    return valueOfText(viewOf(QueryParserDetail::textsOf(expression).complex));
}

// A leaf: a field reference, a parenthesised list, or any other value.
ConditionPtr leafCondition(const std::string& defaultSchema, OstraExpression expression,
                           YXQueryParser::SourcesMap& sources)
{
    const OstraExprTexts texts = QueryParserDetail::textsOf(expression);
    auto list = ostra_expr_list_item(expression);

    // A name decides first: with one, the expression becomes a field even if ostra also answers a
    // list. Only when both are missing is the complex text taken as it stands.
    if (!texts.name.text && !list)
        return valueOfText(viewOf(texts.complex));

    auto condition = QueryParserDetail::makeComponent<SQLConditionValueComponent>();
    if (!texts.name.text) {
        // The list's block at its final size at once, not grown item by item.
        size_t items = 0;
        for (auto item = list; item; item = ostra_select_column_next(item))
            ++items;
        ComponentBuffers::reserve(condition->values, items);
        // The items share one alias map that ends with this list, while sources is the caller's
        // map, so qualified names inside the list are looked up among the same sources.
        YXQueryParser::AliasMap ownAliases;
        for (auto item = list; item; item = ostra_select_column_next(item)) {
            std::unique_ptr<SQLAbstractColumnComponent> column(
                YXQueryParser::buildColumnComponent(defaultSchema, item, sources, ownAliases, nullptr));
            // An item that yields no column is left out, so the counted size is an upper bound:
            // three items with one null give two values.
            if (!column)
                continue;
            condition->values.push_back(column.get());
            column.release();
        }
        return condition;
    }

    auto column = QueryParserDetail::makeComponent<SQLFieldColumnComponent>();
    const bool hasParent1 = texts.parent1.text != nullptr, hasParent2 = texts.parent2.text != nullptr;
    const int delimited = texts.quoted;
    if (hasParent1 || hasParent2) {
        const std::string_view first = viewOf(texts.parent1), second = viewOf(texts.parent2);
        std::vector<std::string>& path = column->qualifierPath;
        // The source is looked up by the qualifier nearest to the field, which is the last one in
        // the path: for parent1 "s" and parent2 "t" the key is "t", and for a lone qualifier it is
        // that one.
        column->source = sources.find(hasParent2 ? second : first);
        // An empty schema would write back as ".t.a".
        const bool schemaInFront = !column->source && !defaultSchema.empty();
        // The sum of the three flags is the exact number of parts appended below. With default
        // schema "d", an unknown source and the one qualifier "t", it is 2 and the path becomes d,
        // t.
        ComponentBuffers::reserve(path, size_t(schemaInFront) + size_t(hasParent1) + size_t(hasParent2));
        if (schemaInFront)
            ComponentBuffers::append(path, defaultSchema);
        if (hasParent1) {
            ComponentBuffers::append(path, first);
            // Marking comes after the append because it uses the index and text of the part just
            // added. The index is not fixed: the first qualifier sits at 0, or at 1 when the
            // default schema stands in front.
            if (delimited & OSTRA_QUOTED_PARENT1)
                column->qualifierPathQuoted.mark(path.size() - 1, path.back());
        }
        if (hasParent2) {
            ComponentBuffers::append(path, second);
            if (delimited & OSTRA_QUOTED_PARENT2)
                column->qualifierPathQuoted.mark(path.size() - 1, path.back());
        }
    }
    ComponentBuffers::assign(column->fieldName, viewOf(texts.name));
    if (delimited & OSTRA_QUOTED_NAME)
        column->fieldNameQuoted.mark(column->fieldName);
    if (const char* function = ostra_expr_aggre_func(expression))
        ComponentBuffers::assign(column->functionName, function);
    ComponentBuffers::reserve(condition->values, 1);
    condition->values.push_back(column.get());
    column.release();
    return condition;
}

// One pending call of the recursive definition, kept on an explicit stack so
// that a chain of any length (each AND nests the one before it) is walked in
// constant native stack.
struct Frame {
    // Each After stage names the operand whose result is waiting in `done` when the loop comes
    // back to the frame.
    enum class Stage { Start, AfterBracketInner, AfterChainLeft, AfterChainRight, AfterCompareLeft, AfterCompareRight };

    Frame(OstraExpression e, int d) : expression(e), depth(d) {}

    OstraExpression expression;
    int depth;
    Stage stage = Stage::Start;
    // Taken from the op code at Start and kept here until the operands are built and the frame can
    // apply it.
    int32_t connector = LogicalOpNone;
    ConditionPtr node;                                  // bracket, comparison, or head of the left chain
    SQLAbstractConditionComponent* leftLast = nullptr; // last of the left chain of a connective
};

// A finished run of conditions linked by next. `first` owns the head, while `last` only points
// into the run, so that another run can be attached without walking it. For a single condition
// both are the same node; for no result both are null.
struct Chain {
    ConditionPtr first;
    SQLAbstractConditionComponent* last = nullptr;
};

} // namespace

// Returns the head of the chain, which the caller then owns, or null when there is no expression
// or parenDepth exceeds its bracket count. For "a = 1 AND b = 2 AND c = 3" the inner AND gives a
// -> b, and the outer one hangs c behind b, so `last` receives c. A connective without a left
// operand throws.
SQLAbstractConditionComponent* YXQueryParser::buildConditionComponent(const std::string& defaultSchema,
                                                                      OstraExpression expression, int parenDepth,
                                                                      SQLAbstractConditionComponent** last,
                                                                      SourcesMap& sources)
{
    // Cleared up front, so the caller reads null here even if building throws.
    if (last)
        *last = nullptr;

    QueryParserDetail::FrameStack<Frame> frames;
    std::vector<Frame>& stack = frames.frames();
    stack.emplace_back(expression, parenDepth);
    Chain done; // the result of the frame that finished last

    // `first` is taken by value, so a frame's own node has been moved out before pop_back destroys
    // that frame. Without a chainLast the result is a single condition, or nothing, and ends at
    // its own head.
    auto finish = [&](ConditionPtr first, SQLAbstractConditionComponent* chainLast) {
        done.first = std::move(first);
        done.last = chainLast ? chainLast : done.first.get();
        stack.pop_back();
    };
    // A leaf operand is built at once, without a frame of its own: what its
    // frame's Start would give, one turn of the loop sooner.
    auto call = [&](OstraExpression sub, int depth) {
        // The bracket count must equal the depth: a leaf with more brackets needs a frame to build
        // them, and one with fewer yields nothing. The result lands in `done` at once, so the
        // calling frame must already have set its next stage.
        if (sub && ostra_expr_inside_number_of_parens(sub) == depth && !ostra_expr_left(sub)) {
            const int32_t connector = connectorOf(ostra_expr_op_code(sub));
            done.first = leafCondition(defaultSchema, sub, sources);
            done.first->connector = connector;
            done.last = done.first.get();
            return;
        }
        stack.emplace_back(sub, depth);
    };

    while (!stack.empty()) {
        // This reference dies when `call` grows the vector or `finish` pops the frame. Each stage
        // therefore stores its node, stage and leftLast first, and makes `call` or `finish` its
        // last step.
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
            // depth counts the brackets already built around this expression. For "((a = 1))" with
            // a count of 2 and a start at 0, two bracket nodes are made, each passing the same
            // expression on one level deeper, and the comparison is built at depth 2.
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
            const int opCode = ostra_expr_op_code(e);
            frame.connector = connectorOf(opCode);
            if (!ostra_expr_left(e)) {
                ConditionPtr leaf = leafCondition(defaultSchema, e, sources);
                leaf->connector = frame.connector;
                finish(std::move(leaf), nullptr);
                break;
            }
            const CompareOp op = compareOperatorOf(opCode, e);
            // An operator that is neither a comparison nor a connective is not taken apart. "a IS
            // TRUE", for one, matches no comparison operator and is kept as one text value.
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
            // The bracket takes the whole inner chain through its head. finish then resets
            // done.last to the bracket itself, so a following condition is linked after the
            // bracket and not inside it.
            static_cast<SQLBracketedConditionComponent*>(frame.node.get())->inner = done.first.release();
            finish(std::move(frame.node), nullptr);
            break;
        }
        case Frame::Stage::AfterChainLeft: {
            if (!done.first)
                throw std::runtime_error("currNode1 not exist unexpectedly");
            frame.node = std::move(done.first);
            // Saved now, because building the right operand overwrites `done`.
            frame.leftLast = done.last;
            frame.stage = Frame::Stage::AfterChainRight;
            call(ostra_expr_right(frame.expression), frame.depth);
            break;
        }
        case Frame::Stage::AfterChainRight: {
            // An operand that yields nothing is left out: the chain ends with the left side.
            SQLAbstractConditionComponent* chainLast = frame.leftLast;
            if (done.first) {
                // A condition's connector tells how it joins the one before it, so only the head
                // of the right chain changes. For a OR (b AND c) written without brackets, b
                // changes from AND to OR while c keeps AND.
                done.first->connector = frame.connector;
                chainLast = done.last;
                frame.leftLast->next = done.first.release();
            }
            // The head has nothing before it and carries the operator of the outermost connective:
            // in "a AND b OR c", a ends with OR, b with AND and c with OR.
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
    return compareOperatorOf(ostra_expr_op_code(expression), expression);
}

// The expression itself is consulted only for IS and IS NOT; the other operators follow from the
// op code alone.
CompareOp YXQueryParser::compareOperatorOf(int opCode, OstraExpression expression)
{
    switch (opCode) {
    case OSTRA_OP_EQ:
        return CompareOpEqual;
    case OSTRA_OP_LT_GT:
    case OSTRA_OP_BANG_EQ:
        return CompareOpNotEqual;
    case OSTRA_OP_LT:
        return CompareOpLess;
    case OSTRA_OP_LT_EQ:
        return CompareOpLessOrEqual;
    case OSTRA_OP_GT:
        return CompareOpGreater;
    case OSTRA_OP_GT_EQ:
        return CompareOpGreaterOrEqual;
    case OSTRA_OP_LIKE:
        return CompareOpLike;
    case OSTRA_OP_NOT_LIKE:
        return CompareOpNotLike;
    case OSTRA_OP_BETWEEN:
        return CompareOpBetween;
    case OSTRA_OP_NOT_BETWEEN:
        return CompareOpNotBetween;
    case OSTRA_OP_IN:
        return CompareOpIn;
    case OSTRA_OP_NOT_IN:
        return CompareOpNotIn;
    case OSTRA_OP_IS:
    case OSTRA_OP_IS_NOT:
        break;
    default:
        return CompareOpNone;
    }
    // IS and IS NOT are read together with the word after them: the operator,
    // a space and that word, upper-cased, must be "IS NULL" or "IS NOT NULL".
    const bool is = opCode == OSTRA_OP_IS;
    const auto right = ostra_expr_right(expression);
    if (!right)
        return CompareOpNone;
    const OstraText word = QueryParserDetail::textsOf(right).complex;
    if (!word.text)
        return CompareOpNone; // "IS " or "IS NOT " matches no operator
    if (upperEquals(viewOf(word), "NULL"))
        return is ? CompareOpIsNull : CompareOpIsNotNull;
    // Covers an IS whose right side carries the NOT in its text. After IS NOT the same words match
    // nothing and give CompareOpNone.
    if (is && upperEquals(viewOf(word), "NOT NULL"))
        return CompareOpIsNotNull;
    return CompareOpNone;
}

} // namespace YX

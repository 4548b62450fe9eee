// The texts with their lengths against the NUL-terminated answers: over the
// corpora, in every dialect, for the handles of whole statements and for the
// views of their derived tables; and where they point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "corpus_statements.h"
#include "fuzz/exercise.h"
#include "platform/ostra/ostra.h"

namespace ostra_test {
namespace {

// Every derived table of the FROM tree, outermost first.
void derivedTablesOf(OstraTable* root, std::vector<OstraTable*>& out) {
  std::vector<OstraTable*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    OstraTable* t = stack.back();
    stack.pop_back();
    if (ostra_select_tab_left(t)) {
      stack.push_back(ostra_select_tab_right(t));
      stack.push_back(ostra_select_tab_left(t));
    } else if (!ostra_select_tab_name(t)) {
      out.push_back(t);
    }
  }
}

void exerciseWithViews(OstraHandle* h, const char* sql, size_t length, int depth, int& views) {
  exerciseHandle(h, sql, length);
  if (depth == 8) return;
  std::vector<OstraTable*> derived;
  derivedTablesOf(ostra_select_tab(ostra_select(h)), derived);
  for (OstraTable* t : derived) {
    OstraHandle* view = ostra_select_tab_derived(t);
    if (!view) continue;
    // A view reads the text of the handle around it, between the brackets.
    OstraTableTexts texts;
    ASSERT_TRUE(ostra_select_tab_texts(t, &texts));
    ASSERT_TRUE(texts.complex.text >= sql && texts.complex.text + texts.complex.length <= sql + length);
    exerciseWithViews(view, texts.complex.text + 1, size_t(texts.complex.length) - 2, depth + 1, views);
    ++views;
    ostra_free(view);
  }
}

TEST(OstraTexts, CorpusTextsAnswerAsTheAnswers) {
  const std::vector<std::string> statements = corpusStatements();
  if (statements.empty()) GTEST_SKIP() << missingCorpusNote();
  int selects = 0, views = 0;
  for (int dialect = 0; dialect <= 7; ++dialect)
    for (const std::string& s : statements) {
      OstraHandle* h = ostra_create(dialect, s.c_str(), OSTRA_PARSE_FULL);
      ASSERT_NE(h, nullptr);
      selects += ostra_select(h) != nullptr;
      exerciseWithViews(h, s.c_str(), s.size(), 0, views);
      ostra_free(h);
    }
  EXPECT_GT(selects, 10000);
  EXPECT_GT(views, 1000);
}

// A name as written is a span of the caller's text; only doubled delimiters
// make a copy.
TEST(OstraTexts, VerbatimTextsPointIntoTheText) {
  const std::string sql = "SELECT \"a\"\"b\" AS \"x\", t.c FROM s.\"T\" AS u JOIN v ON u.\"k\" = v.k";
  OstraHandle* h = ostra_create(OSTRA_DIALECT_POSTGRESQL, sql.c_str(), OSTRA_PARSE_FULL);
  ASSERT_NE(h, nullptr);
  OstraSelect* s = ostra_select(h);
  ASSERT_NE(s, nullptr);
  const char* const begin = sql.c_str();
  const char* const end = begin + sql.size();
  auto inText = [&](OstraText t) { return t.text >= begin && t.text + t.length <= end; };
  auto text = [](OstraText t) { return std::string(t.text, size_t(t.length)); };

  OstraColumnTexts first, second;
  ASSERT_TRUE(ostra_select_column_texts(ostra_select_column_at(s, 0), &first));
  EXPECT_EQ(text(first.name), "a\"b");
  EXPECT_FALSE(inText(first.name)); // collapsed: a copy
  EXPECT_EQ(text(first.formatted_name), "\"a\"\"b\"");
  EXPECT_TRUE(inText(first.formatted_name));
  EXPECT_EQ(text(first.alias), "x");
  EXPECT_TRUE(inText(first.alias));
  EXPECT_EQ(first.quoted, OSTRA_QUOTED_NAME | OSTRA_QUOTED_ALIAS);
  ASSERT_TRUE(ostra_select_column_texts(ostra_select_column_at(s, 1), &second));
  EXPECT_EQ(text(second.name), "c");
  EXPECT_EQ(text(second.parent2), "t");
  EXPECT_TRUE(inText(second.name) && inText(second.parent2) && inText(second.complex));
  EXPECT_EQ(second.parent0.text, nullptr);
  EXPECT_EQ(second.alias.text, nullptr);

  OstraTable* join = ostra_select_tab(s);
  OstraTableTexts joinTexts, left;
  ASSERT_TRUE(ostra_select_tab_texts(join, &joinTexts));
  EXPECT_EQ(text(joinTexts.join_op), "JOIN");
  ASSERT_TRUE(ostra_select_tab_texts(ostra_select_tab_left(join), &left));
  EXPECT_EQ(text(left.name), "T");
  EXPECT_EQ(text(left.parent), "s");
  EXPECT_EQ(text(left.alias), "u");
  EXPECT_TRUE(inText(left.name) && inText(left.parent) && inText(left.alias));
  EXPECT_EQ(left.quoted, OSTRA_QUOTED_NAME);

  OstraExpr* on = ostra_select_tab_on_expr(join);
  EXPECT_EQ(ostra_expr_op_code(on), OSTRA_OP_EQ);
  OstraExprTexts key;
  ASSERT_TRUE(ostra_expr_texts(ostra_expr_left(on), &key));
  EXPECT_EQ(text(key.name), "k");
  EXPECT_EQ(text(key.parent2), "u");
  EXPECT_EQ(text(key.complex), "u.\"k\"");
  EXPECT_TRUE(inText(key.name) && inText(key.complex));
  EXPECT_EQ(key.quoted, OSTRA_QUOTED_NAME);

  // No node: nothing answered, every text absent.
  OstraColumnTexts none;
  none.name = {begin, 1};
  EXPECT_EQ(ostra_select_column_texts(nullptr, &none), 0);
  EXPECT_EQ(none.name.text, nullptr);
  EXPECT_EQ(ostra_expr_op_code(nullptr), OSTRA_OP_NONE);
  ostra_free(h);
}

// Each operator the model holds, in the letter case the text has.
TEST(OstraTexts, OperatorCodes) {
  const struct {
    const char* condition;
    int code;
  } cases[] = {{"a = 1", OSTRA_OP_EQ},        {"a <> 1", OSTRA_OP_LT_GT},     {"a != 1", OSTRA_OP_BANG_EQ},
               {"a < 1", OSTRA_OP_LT},        {"a <= 1", OSTRA_OP_LT_EQ},     {"a > 1", OSTRA_OP_GT},
               {"a >= 1", OSTRA_OP_GT_EQ},    {"a like 'x'", OSTRA_OP_LIKE},  {"a Not Like 'x'", OSTRA_OP_NOT_LIKE},
               {"a is null", OSTRA_OP_IS},    {"a IS NOT NULL", OSTRA_OP_IS_NOT},
               {"a between 1 and 2", OSTRA_OP_BETWEEN}, {"a not between 1 and 2", OSTRA_OP_NOT_BETWEEN},
               {"a in (1)", OSTRA_OP_IN},     {"a not in (1)", OSTRA_OP_NOT_IN},
               {"a = 1 and b = 2", OSTRA_OP_AND}, {"a = 1 or b = 2", OSTRA_OP_OR}, {"a + 1", OSTRA_OP_NONE},
               {"a == 1", OSTRA_OP_NONE}};
  for (const auto& c : cases) {
    const std::string sql = std::string("SELECT a FROM t WHERE ") + c.condition;
    SCOPED_TRACE(sql);
    OstraHandle* h = ostra_create(OSTRA_DIALECT_SQLITE, sql.c_str(), OSTRA_PARSE_FULL);
    ASSERT_NE(ostra_select(h), nullptr);
    EXPECT_EQ(ostra_expr_op_code(ostra_select_where_expr(ostra_select(h))), c.code);
    ostra_free(h);
  }
}

// A quoted name of every short length, with and without a doubled closing
// delimiter at each place of its inside, and at the very end of the text so
// that nothing past the name is read: the name is its inside, collapsed.
TEST(OstraTexts, QuotedNamesOfEveryLengthCollapseTheirDoubledDelimiters) {
  struct Style { int dialect; char open, close; };
  const Style styles[] = {{OSTRA_DIALECT_POSTGRESQL, '"', '"'},
                          {OSTRA_DIALECT_MYSQL, '`', '`'},
                          {OSTRA_DIALECT_SQLSERVER, '[', ']'}};
  for (const Style& style : styles)
    for (size_t length = 1; length <= 40; ++length)
      for (size_t doubled = 0; doubled <= length; ++doubled) { // == length: none
        std::string inside, expected;
        for (size_t i = 0; i < length; ++i) {
          const char c = char('a' + i % 26);
          inside += c;
          expected += c;
          if (i == doubled) {
            inside += {style.close, style.close};
            expected += style.close;
          }
        }
        const std::string name = style.open + inside + style.close;
        const std::string sql = "SELECT t." + name + " FROM t ORDER BY " + name;
        SCOPED_TRACE(sql);
        // An exact copy, so that a read past the text is one past the buffer.
        std::vector<char> text(sql.begin(), sql.end());
        text.push_back('\0');
        OstraHandle* h = ostra_create(style.dialect, text.data(), OSTRA_PARSE_FULL);
        ASSERT_NE(h, nullptr);
        OstraSelect* s = ostra_select(h);
        ASSERT_NE(s, nullptr);
        OstraColumnTexts item, order;
        ASSERT_TRUE(ostra_select_column_texts(ostra_select_column_at(s, 0), &item));
        ASSERT_TRUE(ostra_select_column_texts(ostra_select_order_by_column_at(s, 0), &order));
        for (const OstraText& t : {item.name, order.name}) {
          ASSERT_NE(t.text, nullptr);
          EXPECT_EQ(std::string(t.text, size_t(t.length)), expected);
          const bool inText = t.text >= text.data() && t.text < text.data() + text.size();
          EXPECT_EQ(inText, doubled == length);
        }
        ostra_free(h);
      }
}

} // namespace
} // namespace ostra_test

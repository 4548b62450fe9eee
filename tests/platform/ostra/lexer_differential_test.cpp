// The lexer gives exactly the tokens of its previous implementation (kept in
// previous_lexer/) for every corpus statement and for seeded random and
// mutated texts, in every dialect; and it finds the keyword of a word, or
// none, as a plain search of the keyword list does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "corpus_statements.h"
#include "platform/ostra/dialect.h"
#include "platform/ostra/keyword_lookup.h"
#include "platform/ostra/lexer.h"
#include "previous_lexer/previous_lexer.h"

namespace ostra_test {
namespace {

// Numbers 0 to 7 are compared; a dialect with a higher number is left out until this is raised.
constexpr int kDialects = 8;

// Backslash is escaped along with control and high bytes, so different texts never print alike: a
// backslash comes out as \x5c and a newline as \x0a. Unsigned char keeps a byte such as 0xff from
// turning negative, which would print more than two digits.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

std::string describe(const ostra::Token& t) {
  std::ostringstream o;
  o << "{type " << int(t.type) << ", " << t.begin << ".." << t.end << ", match " << t.match << ", bad/op "
    << int(static_cast<uint8_t>(t.bad)) << ", kw " << int(t.kw) << "}";
  return o.str();
}

// Empty when both lexers give the same tokens, else where they part.
std::string difference(const std::string& text, int dialect) {
  const ostra::Dialect& d = ostra::dialectFor(dialect);
  // One arena serves both lexers, so it has to outlive the comparison.
  ostra::Arena arena;
  ostra::ArenaVector<ostra::Token> now = ostra::lex(arena, text.c_str(), uint32_t(text.size()), d);
  ostra::ArenaVector<ostra::Token> before = ostra_previous::lex(arena, text.c_str(), uint32_t(text.size()), d);
  // Runs to the end of the longer list, so a surplus token counts as a difference: with 3 tokens
  // now and 2 before, index 2 is reported with "none" for before. The two range checks in `same`
  // come first and keep the shorter list from being read past its end.
  for (uint32_t i = 0; i < now.size || i < before.size; ++i) {
    bool same = i < now.size && i < before.size && now[i].type == before[i].type && now[i].begin == before[i].begin &&
                now[i].end == before[i].end && now[i].match == before[i].match &&
                static_cast<uint8_t>(now[i].bad) == static_cast<uint8_t>(before[i].bad) && now[i].kw == before[i].kw;
    if (same) continue;
    std::ostringstream o;
    o << "dialect " << dialect << ", token " << i << ": now "
      << (i < now.size ? describe(now[i]) : std::string("none")) << ", before "
      << (i < before.size ? describe(before[i]) : std::string("none")) << ", text \"" << printable(text) << "\"";
    return o.str();
  }
  return "";
}

// Checks every dialect; stops the test at the first text that differs.
bool sameInEveryDialect(const std::string& text) {
  for (int dialect = 0; dialect < kDialects; ++dialect) {
    std::string diff = difference(text, dialect);
    if (!diff.empty()) {
      ADD_FAILURE() << diff;
      return false;
    }
  }
  return true;
}

std::vector<std::string> corpusTexts() {
  std::vector<std::string> out;
  std::string dir = corpusDir();
  // Without a corpus folder the list stays empty, and the tests that use it skip instead of
  // failing.
  if (dir.empty()) return out;
  const char* files[] = {"sqlglot/identity.sql",          "sqlglot/tpc-h.sql",           "sqlglot/tpc-ds.sql",
                         "postgres-regress/aggregates.sql", "postgres-regress/join.sql",  "postgres-regress/limit.sql",
                         "postgres-regress/select.sql",   "postgres-regress/subselect.sql", "postgres-regress/union.sql"};
  for (const char* file : files) {
    std::string text = readCorpusFile(dir + "/" + file);
    // The whole file too: long texts, comments and meta-commands included.
    if (text.find('\0') == std::string::npos) out.push_back(text);
    bool byLine = std::strcmp(file, "sqlglot/identity.sql") == 0;
    for (std::string& s : byLine ? statementsByLine(text) : statementsBySemicolon(text))
      if (s.find('\0') == std::string::npos) out.push_back(std::move(s));
  }
  return out;
}

// Bytes that steer the lexer: quotes, comment marks, prefixes of literals,
// operator characters, blanks, digits and bytes of (broken) UTF-8.
const char kInteresting[] = "'\"`[]()$#/*-+!M?@:.;,\\\n\r\t \v\fqQnNxXbBeEuU&_0123456789aZ<>=~%^|{}";

unsigned char randomByte(std::mt19937_64& rng) {
  // On average one draw in four gives any byte but NUL, one a byte from 0x80 up and two a
  // character of kInteresting, where the - 1 leaves out the array's terminator. As the fragments
  // and the corpus texts hold no NUL either, no generated text has one.
  switch (rng() % 4) {
  case 0: return static_cast<unsigned char>(1 + rng() % 255);
  case 1: return static_cast<unsigned char>(0x80 + rng() % 0x80);
  default: return static_cast<unsigned char>(kInteresting[rng() % (sizeof kInteresting - 1)]);
  }
}

std::string randomText(std::mt19937_64& rng, size_t maxLength) {
  // Lengths run from 0 to maxLength inclusive, so the empty text can come up too.
  std::string s(rng() % (maxLength + 1), ' ');
  for (char& c : s) c = char(randomByte(rng));
  return s;
}

// Some entries open a quote or comment without closing it, so what follows them in a joined text
// may fall inside.
const char* const kFragments[] = {
    "SELECT ", "select", " FROM ", "t", ".", "a", "\"x\"\"y\"", "'it''s'", "`b``c`", "[n]]m]", "/*! 50100 x */",
    "/*M!100 y */", "/* c /* d */ */", "-- line\n", "--x", "# hash\n", "$$ body $$", "$tag$ q $tag$", "$1", "?",
    "?1", ":name", "@v", "@@g", "@'q'", "E'a\\'b'", "N'n'", "X'0f'", "B'01'", "U&'u'", "U&\"u\"", "_utf8'c'",
    "q'[z]'", "nq'<w>'", "0x1F", "0b101", "1.5e+3", ".5", "1..2", "<=>", "->>", "::", "||", "!=", "<>", "~*",
    "@>", "#temp", "##g", "CURRENT_TIMESTAMP", "SQL_CALC_FOUND_ROWS", "x\xc3\xa9y", "\xff\xfe", "(", ")", "[",
    "]", ",", ";", "\t\n    ", "          ", "'unterminated", "\"open", "/* open", "*/",
};

std::string fragmentText(std::mt19937_64& rng) {
  std::string s;
  size_t n = 1 + rng() % 24;
  for (size_t i = 0; i < n; ++i) {
    s += kFragments[rng() % (sizeof kFragments / sizeof kFragments[0])];
    // Two times in three no blank is added, so neighbours can fuse into other tokens: "$1" and
    // "0x1F" become "$10x1F".
    if (rng() % 3 == 0) s += ' ';
  }
  return s;
}

std::string mutated(std::mt19937_64& rng, std::string s) {
  size_t edits = 1 + rng() % 4;
  for (size_t e = 0; e < edits; ++e) {
    // `at` may equal the size, which is a valid place to insert but not to erase or replace, so
    // those two edits then do nothing. An erase count that runs past the end is clipped by
    // std::string.
    size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 4) {
    case 0: s.insert(at, 1, char(randomByte(rng))); break;
    case 1: if (at < s.size()) s.erase(at, 1 + rng() % 3); break;
    case 2: if (at < s.size()) s[at] = char(randomByte(rng)); break;
    default: s.insert(at, kFragments[rng() % (sizeof kFragments / sizeof kFragments[0])]); break;
    }
  }
  // The end of the text in every position of a token.
  if (rng() % 4 == 0 && !s.empty()) s.resize(rng() % s.size());
  return s;
}

TEST(OstraLexerDifferential, CorpusStatementsInEveryDialect) {
  std::vector<std::string> texts = corpusTexts();
  if (texts.empty()) GTEST_SKIP() << missingCorpusNote();
  for (const std::string& text : texts)
    if (!sameInEveryDialect(text)) return;
}

TEST(OstraLexerDifferential, RandomBytes) {
  // The C++ standard fixes the sequence of mt19937_64, so a fixed seed and plain % give the same
  // texts on each run. One draw more or less in the helpers changes the texts that come after it.
  std::mt19937_64 rng(20261227);
  for (int i = 0; i < 100000; ++i)
    if (!sameInEveryDialect(randomText(rng, i % 10 == 0 ? 200 : 40))) return;
}

TEST(OstraLexerDifferential, RandomFragments) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 60000; ++i) {
    std::string s = fragmentText(rng);
    if (rng() % 2) s = mutated(rng, s);
    if (!sameInEveryDialect(s)) return;
  }
}

TEST(OstraLexerDifferential, MutatedCorpusStatements) {
  std::vector<std::string> texts = corpusTexts();
  if (texts.empty()) GTEST_SKIP() << missingCorpusNote();
  std::mt19937_64 rng(7);
  for (int i = 0; i < 60000; ++i) {
    const std::string& base = texts[rng() % texts.size()];
    // Statements, not whole files: many short mutants rather than a few long ones.
    if (base.size() > 4000) continue;
    if (!sameInEveryDialect(mutated(rng, base))) return;
  }
}

// The keyword of a word by a plain search of the keyword list, letters
// compared without their case.
ostra::Kw keywordBySearch(const std::string& word) {
  auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : char(c); };
  for (const auto& entry : ostra::keyword_lookup::kEntries) {
    if (entry.name.size() != word.size()) continue;
    bool same = true;
    for (size_t k = 0; k < word.size() && same; ++k) same = upper(word[k]) == entry.name[k];
    if (same) return entry.kw;
  }
  return ostra::KW_NONE;
}

// The word token of `word` after `before` blanks and before `after` ones, so
// that the word ends at every distance from the end of the text: the lexer
// reads a word and looks it up in whole vectors, in words of memory or byte
// by byte, depending on how much text is left.
void expectKeywordOf(const std::string& word) {
  ostra::Kw expected = keywordBySearch(word);
  const ostra::Dialect& d = ostra::dialectFor(0);
  for (uint32_t before : {0u, 1u, 7u})
    for (uint32_t after = 0; after <= 26; ++after) {
      std::string text = std::string(before, ' ') + word + std::string(after, ' ');
      ostra::Arena arena;
      ostra::ArenaVector<ostra::Token> tokens = ostra::lex(arena, text.c_str(), uint32_t(text.size()), d);
      ASSERT_GE(tokens.size, 2u) << printable(text);
      const ostra::Token& t = tokens[0];
      ASSERT_TRUE(t.type == ostra::T::Word && t.begin == before && t.end == before + word.size())
          << printable(text) << " " << describe(t);
      ASSERT_EQ(int(t.kw), int(expected)) << printable(text);
    }
}

TEST(OstraLexerDifferential, KeywordsAndWordsNearThem) {
  for (const auto& entry : ostra::keyword_lookup::kEntries) {
    std::string name(entry.name);
    std::string lower = name, mixed = name, changed = name;
    for (size_t k = 0; k < name.size(); ++k) {
      if (name[k] >= 'A' && name[k] <= 'Z') lower[k] = char(name[k] + 32);
      if (k % 2) mixed[k] = lower[k];
    }
    changed.back() = changed.back() == 'Z' ? 'A' : char(changed.back() + 1);
    for (const std::string& word : {name, lower, mixed, changed, name + "S", name + "1", name + "_", "_" + name,
                                    name.substr(0, name.size() - 1), name + name, lower + "\xc3\xa9"})
      expectKeywordOf(word);
  }
}

TEST(OstraLexerDifferential, WordsOfEveryLength) {
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789$\xe9";
  std::mt19937_64 rng(11);
  for (int i = 0; i < 3000; ++i) {
    std::string word(1, "aAsStTcCdDuU_"[rng() % 13]);
    size_t length = 1 + rng() % 30;
    while (word.size() < length) word += letters[rng() % (sizeof letters - 1)];
    expectKeywordOf(word);
  }
}

TEST(OstraLexerDifferential, OperatorTexts) {
  // b and c may be 0, which ends the text early, so lengths 1, 2 and 3 are all covered: '<', 0,
  // '>' is the one-byte "<", while '-', '>', '>' is "->>". a starts at 1, as 0 would make the text
  // empty.
  for (uint32_t a = 1; a < 256; ++a)
    for (uint32_t b = 0; b < 256; ++b)
      for (uint32_t c : {0u, uint32_t('>'), uint32_t('=')}) {
        char text[4] = {char(a), char(b), char(c), 0};
        uint32_t n = uint32_t(std::strlen(text));
        ASSERT_EQ(ostra::opOf(text, n), ostra_previous::opOf(text, n)) << printable(text);
      }
}

} // namespace
} // namespace ostra_test

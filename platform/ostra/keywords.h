// The words the grammar knows, looked up once per word token by the lexer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace ostra {

// KW_NONE for a word that is no keyword. Flags: Reserved words are never an
// implicit alias or a bare column name; Value words (NULL, CURRENT_DATE, ...)
// are constants, never bare names; Callable words may still start a function
// call. R and V hold in every dialect unless OSTRA_RESERVED_IN and
// OSTRA_VALUE_IN below name the dialects where they do.
#define OSTRA_KEYWORDS(X) \
  X(ALL, R | C) X(AND, R) X(ANY, C) X(APPLY, 0) X(ARRAY, C) X(AS, R) X(ASC, R) X(AT, 0) X(BETWEEN, R) \
  X(BINARY, 0) X(BOTH, 0) X(BROWSE, 0) X(BY, R) X(CASE, R) X(CAST, C) X(COLLATE, R) X(CONNECT, R) \
  X(CONVERT, C) X(CROSS, R) X(CURRENT, 0) X(CURRENT_CATALOG, V) X(CURRENT_DATE, V) X(CURRENT_ROLE, V) \
  X(CURRENT_SCHEMA, V) X(CURRENT_TIME, V) X(CURRENT_TIMESTAMP, V) X(CURRENT_USER, V) X(DATE, 0) \
  X(DEFAULT, R | V) X(DESC, R) X(DISTINCT, R) X(DISTINCTROW, R) X(DIV, 0) X(DUMPFILE, 0) X(ELSE, R) \
  X(END, R) X(ESCAPE, R) X(EXCEPT, R) X(EXISTS, R | C) X(EXTRACT, C) X(FALSE, R | V) X(FETCH, R) \
  X(FILTER, 0) X(FIRST, 0) X(FOR, R) X(FORCE, 0) X(FROM, R) X(FULL, R) X(GLOB, R) X(GROUP, R) \
  X(GROUPING, C) X(HAVING, R) X(HIGH_PRIORITY, R) X(IGNORE, 0) X(ILIKE, R) X(IN, R) X(INDEX, 0) \
  X(INDEXED, 0) X(INNER, R) X(INTERSECT, R) X(INTERVAL, C) X(INTO, R) X(IS, R) X(ISNULL, R) \
  X(JOIN, R) X(JSON, 0) X(KEY, 0) X(LAST, 0) X(LATERAL, R) X(LEADING, 0) X(LEFT, R | C) X(LEVEL, 0) \
  X(LIKE, R) X(LIMIT, R) X(LOCALTIME, V) X(LOCALTIMESTAMP, V) X(LOCK, 0) X(MATCH, R) X(MEMBER, 0) \
  X(MINUS, 0) X(MOD, 0) X(NATURAL, R) X(NEXT, 0) X(NOT, R) X(NOTNULL, R) X(NULL, R | V) X(NULLS, 0) \
  X(OF, 0) X(OFFSET, R) X(ON, R) X(ONLY, 0) X(OPTION, 0) X(OR, R) X(ORDER, R) X(OUTER, R) X(OVER, 0) \
  X(OVERLAY, C) X(PARTITION, 0) X(PERCENT, 0) X(PIVOT, R) X(POSITION, C) X(PRIOR, 0) X(QUALIFY, R) \
  X(RECURSIVE, 0) X(REGEXP, R) X(RETURNING, R) X(RIGHT, R | C) X(RLIKE, R) X(ROLLUP, C) X(ROW, C) \
  X(ROWID, V) X(ROWNUM, V) X(ROWS, 0) X(SAMPLE, 0) X(SELECT, R) X(SEPARATOR, 0) X(SESSION_USER, V) \
  X(SETS, 0) X(SHARE, 0) X(SIMILAR, R) X(SOME, C) X(SOUNDS, 0) X(SQL_BIG_RESULT, R) \
  X(SQL_BUFFER_RESULT, R) X(SQL_CACHE, R) X(SQL_CALC_FOUND_ROWS, R) X(SQL_NO_CACHE, R) \
  X(SQL_SMALL_RESULT, R) X(START, 0) X(STRAIGHT_JOIN, R) X(SUBSTRING, C) X(SYSDATE, V) \
  X(SYSTEM_USER, V) X(SYSTIMESTAMP, V) X(TABLE, R) X(TABLESAMPLE, R) X(THEN, R) X(TIES, 0) X(TIME, 0) \
  X(TIMESTAMP, 0) X(TO, 0) X(TOP, 0) X(TRAILING, 0) X(TRIM, C) X(TRUE, R | V) X(TRY_CAST, C) \
  X(UNION, R) X(UNIQUE, R) X(UNKNOWN, 0) X(UNPIVOT, R) X(UPDATE, 0) X(USE, 0) X(USER, 0) X(USING, R) \
  X(VALUES, C) X(VARYING, 0) X(WHEN, R) X(WHERE, R) X(WINDOW, R) X(WITH, R) X(WITHIN, 0) \
  X(WITHOUT, 0) X(XML, 0) X(XOR, 0) X(ZONE, 0) X(PRECISION, 0) X(UNSIGNED, 0) X(SIGNED, 0) \
  X(CHARACTER, 0) X(SET, 0) X(RANGE, 0) X(UESCAPE, 0) X(OPERATOR, 0) X(KEEP, 0) X(RESPECT, 0) \
  X(SYMMETRIC, 0) X(ASYMMETRIC, 0) X(NOCYCLE, 0) X(CUBE, C) X(NO, 0) X(MODE, 0) X(OUTFILE, 0) \
  X(NOWAIT, 0) X(SKIP, 0) X(LOCKED, 0) X(WAIT, 0) X(OVERLAPS, 0) X(SUM, 0) X(AVG, 0) \
  X(MIN, 0) X(MAX, 0) X(IF, 0) X(RAW, 0) X(AUTO, 0) X(PATH, 0) X(EXPLICIT, 0) X(TEMPORARY, 0) \
  X(TEMP, 0) X(UNLOGGED, 0) X(TYPE, 0) X(NORMALIZED, 0) X(DOCUMENT, 0) X(SIBLINGS, 0) X(CHARSET, 0) \
  X(DELETE, 0) X(INSERT, 0) X(ALTER, 0) X(CREATE, 0) X(DROP, 0) X(UID, 0) X(UTC_DATE, 0) X(UTC_TIME, 0) \
  X(UTC_TIMESTAMP, 0)

enum Kw : uint16_t {
  KW_NONE = 0,
#define OSTRA_KW_ENUM(name, flags) KW_##name,
  OSTRA_KEYWORDS(OSTRA_KW_ENUM)
#undef OSTRA_KW_ENUM
  KW_END_
};

enum KwFlag : uint8_t { KwReserved = 1, KwValue = 2, KwCallable = 4 };

// The keyword of a word (any letter case), KW_NONE when it is none. With
// `padded`, 24 bytes from `word` may be read (the lookup then compares whole
// words of memory).
Kw keywordOf(const char* word, uint32_t length, bool padded = false);

namespace keyword_flags {
constexpr uint8_t R = KwReserved, V = KwValue, C = KwCallable;
constexpr uint8_t kTable[size_t(KW_END_)] = {
    0,
#define OSTRA_KW_FLAGS(name, flags) uint8_t(flags),
    OSTRA_KEYWORDS(OSTRA_KW_FLAGS)
#undef OSTRA_KW_FLAGS
};
} // namespace keyword_flags

inline constexpr uint8_t keywordFlags(Kw kw) { return keyword_flags::kTable[size_t(kw)]; }

// The dialects, one bit per dialect number of ostra_create; the generic
// dialect 0 is in every set.
namespace dialect_set {
constexpr uint8_t MY = 1 << 1, PG = 1 << 2 | 1 << 6, ORA = 1 << 3 | 1 << 7, LITE = 1 << 4, MS = 1 << 5;
constexpr uint8_t inSet(uint8_t set, int dialect) { return dialect == 0 || (set >> dialect & 1); }
} // namespace dialect_set

// The dialects that reserve a word marked R above, where not all do (a name
// there must be quoted; elsewhere the word is a name like any other), and
// the dialects that read a word marked V above as a value, where not all do.
#define OSTRA_RESERVED_IN(X) \
  X(BY, MY | ORA | LITE | MS) X(COLLATE, MY | PG | LITE | MS) X(CONNECT, ORA) X(DISTINCTROW, MY) \
  X(END, PG | ORA | LITE | MS) X(ESCAPE, LITE | MS) X(FALSE, MY | PG) X(FETCH, MY | PG | ORA | MS) \
  X(FULL, PG | ORA | LITE | MS) X(GLOB, LITE) X(HIGH_PRIORITY, MY) X(ILIKE, PG) X(ISNULL, PG | LITE) \
  X(LATERAL, PG | ORA) X(LIMIT, MY | PG | ORA | LITE) X(MATCH, MY | LITE) X(NATURAL, MY | PG | ORA | LITE) \
  X(NOTNULL, PG | LITE) X(OFFSET, MY | PG | ORA | LITE) X(PIVOT, MS) X(QUALIFY, 0) X(REGEXP, MY | LITE) \
  X(RETURNING, MY | PG | ORA | LITE) X(RLIKE, MY) X(SIMILAR, PG) X(SQL_BIG_RESULT, MY) X(SQL_BUFFER_RESULT, MY) \
  X(SQL_CACHE, MY) X(SQL_CALC_FOUND_ROWS, MY) X(SQL_NO_CACHE, MY) X(SQL_SMALL_RESULT, MY) X(STRAIGHT_JOIN, MY) \
  X(TABLESAMPLE, PG | MS) X(TRUE, MY | PG) X(UNPIVOT, MS) X(USING, MY | PG | ORA | LITE) \
  X(WINDOW, MY | PG | ORA | LITE)
#define OSTRA_VALUE_IN(X) \
  X(CURRENT_CATALOG, PG) X(CURRENT_ROLE, MY | PG) X(CURRENT_SCHEMA, PG) X(CURRENT_TIME, MY | PG | LITE | MS) \
  X(CURRENT_USER, MY | PG | MS) X(FALSE, MY | PG | ORA | LITE) X(LOCALTIME, MY | PG) \
  X(LOCALTIMESTAMP, MY | PG | ORA) X(ROWID, ORA) X(ROWNUM, ORA) X(SESSION_USER, PG | MS) X(SYSDATE, ORA) \
  X(SYSTEM_USER, PG | MS) X(SYSTIMESTAMP, ORA) X(TRUE, MY | PG | ORA | LITE)

namespace keyword_flags {
struct DialectTable {
  uint8_t flags[8][size_t(KW_END_)];
};
constexpr DialectTable dialectTable() {
  DialectTable t{};
  for (int d = 0; d < 8; ++d)
    for (size_t k = 0; k < size_t(KW_END_); ++k) t.flags[d][k] = kTable[k];
  using namespace dialect_set;
  for (int d = 1; d < 8; ++d) {
#define OSTRA_KW_RESERVED_IN(name, set) \
  if (!inSet(set, d)) t.flags[d][KW_##name] &= uint8_t(~KwReserved);
#define OSTRA_KW_VALUE_IN(name, set) \
  if (!inSet(set, d)) t.flags[d][KW_##name] &= uint8_t(~KwValue);
    OSTRA_RESERVED_IN(OSTRA_KW_RESERVED_IN)
    OSTRA_VALUE_IN(OSTRA_KW_VALUE_IN)
#undef OSTRA_KW_RESERVED_IN
#undef OSTRA_KW_VALUE_IN
  }
  // Oracle's LEVEL and the functions that a dialect calls without brackets
  // (USER in PostgreSQL, Oracle, SQL Server and Dameng, UID in Oracle and
  // Dameng, MySQL's UTC_DATE, UTC_TIME and UTC_TIMESTAMP) are values there,
  // plain names elsewhere.
  for (int d : {3, 7}) t.flags[d][KW_LEVEL] |= KwValue, t.flags[d][KW_UID] |= KwValue;
  for (int d : {2, 3, 5, 6, 7}) t.flags[d][KW_USER] |= KwValue;
  for (Kw kw : {KW_UTC_DATE, KW_UTC_TIME, KW_UTC_TIMESTAMP}) t.flags[1][kw] |= KwValue;
  return t;
}
inline constexpr DialectTable kDialectTable = dialectTable();
} // namespace keyword_flags

// Keywords that SQLite lets stand for names where no keyword fits.
inline constexpr bool sqliteFallbackWord(Kw kw) {
  switch (kw) {
  case KW_END: case KW_OFFSET: case KW_ASC: case KW_DESC: case KW_LEFT: case KW_RIGHT: case KW_NATURAL:
  case KW_CROSS: case KW_INNER: case KW_OUTER: case KW_FULL: case KW_MATCH:
    return true;
  default: return false;
  }
}

// Whether a dialect reserves a word, its SQLite fallback aside: a fallback
// word still ends an expression or a table where a keyword fits there.
inline bool reservedIn(Kw kw, int dialect) {
  return keyword_flags::kDialectTable.flags[unsigned(dialect) < 8 ? dialect : 0][size_t(kw)] & KwReserved;
}

// The flags of a keyword in a dialect; an unknown dialect number reads as the
// generic one, as it parses.
inline uint8_t keywordFlags(Kw kw, int dialect) {
  uint8_t f = keyword_flags::kDialectTable.flags[unsigned(dialect) < 8 ? dialect : 0][size_t(kw)];
  if (dialect == 4 && sqliteFallbackWord(kw)) f &= uint8_t(~KwReserved);
  return f;
}

} // namespace ostra

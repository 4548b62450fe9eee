/*
 * Builds the constant table of dialect rules and looks a row up by number. Each builder starts
 * from a zeroed Dialect and sets what its dialect allows, so a rule that is not named is off.
 */
#include "platform/ostra/dialect.h"

namespace ostra {

namespace {

constexpr Dialect generic() {
  Dialect d{};
  d.id = 0;
  d.backtickNames = true;
  d.nestedComments = true;
  d.dollarQuotes = true;
  d.escapeStrings = true;
  d.questionParams = true;
  d.atParams = true;
  d.postgres = true;
  d.emptySelectList = false;
  // Each dialect here sets exactly one of joinWithoutOn and nestedJoins: in `a JOIN b JOIN c ON x`
  // the first join either lacks its ON or still waits for it.
  d.joinWithoutOn = true;
  d.nestedJoins = false;
  d.chainedComparisons = true;
  d.maxTableParts = 4;
  d.limit = d.limitComma = d.limitAll = d.offsetFirst = d.offsetFetch = d.top = true;
  d.keepsTiesAndPercent = true;
  return d;
}

constexpr Dialect mysql() {
  Dialect d{};
  d.id = 1;
  d.backtickNames = true;
  d.doubleQuoteStrings = true;
  d.backslashEscapes = true;
  d.hashComments = true;
  // So `5--3` is 5 minus -3, not a 5 followed by a comment.
  d.dashNeedsBlank = true;
  d.executableComments = true;
  d.questionParams = true;
  d.atParams = true;
  d.mysql = true;
  d.joinWithoutOn = true;
  d.stringAliases = true;
  d.chainedComparisons = true;
  d.derivedNeedsAlias = true;
  d.maxTableParts = 2;
  d.limit = d.limitComma = true;
  return d;
}

// Numbers 2 and 6 share these rules and differ only in `id`.
constexpr Dialect postgres(int id) {
  Dialect d{};
  d.id = id;
  d.nestedComments = true;
  d.dollarQuotes = true;
  d.escapeStrings = true;
  d.freeOperators = true;
  d.postgres = true;
  d.emptySelectList = true;
  d.nestedJoins = true;
  d.derivedNeedsAlias = true;
  d.maxTableParts = 3;
  d.limit = d.limitAll = d.offsetFirst = d.offsetFetch = true;
  return d;
}

constexpr Dialect oracle() {
  Dialect d{};
  d.id = 3;
  d.quoteOperator = true;
  d.questionParams = true;
  d.atParams = true;
  d.oracleStyle = true;
  d.nestedJoins = true;
  d.maxTableParts = 2;
  // `limit` stays off, so rows are limited through OFFSET and FETCH.
  d.offsetFetch = d.offsetNeedsRows = true;
  d.keepsTiesAndPercent = true;
  return d;
}

constexpr Dialect sqlite() {
  Dialect d{};
  d.id = 4;
  d.backtickNames = true;
  d.bracketNames = true;
  d.questionParams = true;
  d.atParams = true;
  d.joinWithoutOn = true;
  d.stringAliases = true;
  d.chainedComparisons = true;
  d.maxTableParts = 2;
  d.limit = d.limitComma = true;
  return d;
}

constexpr Dialect sqlserver() {
  Dialect d{};
  d.id = 5;
  d.bracketNames = true;
  // `[a]]b]` is the name a]b; sqlite() leaves this off.
  d.bracketDoubling = true;
  d.nestedComments = true;
  d.hashNames = true;
  d.atParams = true;
  d.questionParams = true;
  d.sqlserver = true;
  d.nestedJoins = true;
  d.stringAliases = true;
  d.derivedNeedsAlias = true;
  d.maxTableParts = 4;
  // The only dialect whose FETCH needs both a count and an OFFSET.
  d.offsetFetch = d.offsetNeedsRows = d.fetchNeedsCount = d.fetchNeedsOffset = true;
  d.top = true;
  return d;
}

constexpr Dialect dameng() {
  Dialect d{};
  d.id = 7;
  d.questionParams = true;
  d.atParams = true;
  d.oracleStyle = true;
  d.nestedJoins = true;
  d.maxTableParts = 3;
  d.limit = d.limitComma = d.offsetFetch = d.top = true;
  return d;
}

// The position must equal each row's `id`, since dialectFor indexes by it.
constexpr Dialect kDialects[8] = {generic(), mysql(), postgres(2), oracle(), sqlite(), sqlserver(), postgres(6), dameng()};

} // namespace

// Both -1 and 8 fall back to row 0. The reference stays valid for the whole run.
const Dialect& dialectFor(int id) { return kDialects[id >= 0 && id < 8 ? id : 0]; }

} // namespace ostra

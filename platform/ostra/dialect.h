// What differs between the SQL dialects: quoting, literals, comments and the
// row-limit clauses. One table row per dialect number of ostra_create.
#pragma once

namespace ostra {

struct Dialect {
  int id;
  // Lexing.
  bool backtickNames;      // `x`
  bool bracketNames;       // [x]
  bool bracketDoubling;    // ]] inside [x]
  bool doubleQuoteStrings; // "x" is a string, not a name
  bool backslashEscapes;   // \' inside '...'
  bool hashComments;       // # to the end of the line
  bool dashNeedsBlank;     // -- starts a comment only before a blank
  bool nestedComments;     // /* /* */ */
  bool executableComments; // /*! ... */ holds code
  bool dollarQuotes;       // $tag$...$tag$
  bool escapeStrings;      // E'...'
  bool quoteOperator;      // q'[...]'
  bool hashNames;          // #temp tables
  bool freeOperators;      // operators are any run of operator characters
  bool questionParams;     // ? is a parameter
  bool atParams;           // @x is a parameter
  // Grammar.
  bool postgres;       // :: casts, [i] subscripts, typed literals
  bool mysql;          // XOR, &&, ||, select modifiers
  bool oracleStyle;    // MINUS, CONNECT BY, (+)
  bool sqlserver;      // APPLY, table hints, FOR XML, OPTION
  bool emptySelectList;
  bool joinWithoutOn;  // JOIN / INNER JOIN may lack ON
  bool nestedJoins;    // a JOIN b JOIN c ON .. ON ..
  bool stringAliases;  // SELECT a 'x'
  bool chainedComparisons;
  bool derivedNeedsAlias; // (SELECT ...) in FROM must have an alias
  int maxTableParts;      // db.schema.table ...
  // Row limits.
  bool limit;          // LIMIT n
  bool limitComma;     // LIMIT m, n
  bool limitAll;       // LIMIT ALL
  bool offsetFirst;    // OFFSET m before LIMIT
  bool offsetFetch;    // OFFSET m ROWS, FETCH FIRST n ROWS ONLY
  bool offsetNeedsRows;
  bool fetchNeedsCount;
  bool fetchNeedsOffset;
  bool top;            // TOP n
  bool keepsTiesAndPercent; // the writer can write WITH TIES and PERCENT back
};

// The rules of a dialect number; unknown numbers read as the generic one.
const Dialect& dialectFor(int id);

} // namespace ostra

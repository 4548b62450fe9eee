#pragma once
// The statements of the SQL corpora in ../shared/corpus.

#include <string>
#include <vector>

namespace YX::Test {

struct CorpusFile {
    std::string name;       // relative to the corpus folder, e.g. "sqlglot/tpc-h.sql"
    bool oneStatementALine; // identity.sql: every line is a statement of its own
};

// The corpus folder: ../shared/corpus from the project root, else /work/shared/corpus.
// Empty when neither exists.
std::string corpusFolder();

// The .sql files of the corpus, in name order.
std::vector<CorpusFile> corpusFiles(const std::string& folder);

// Statements of a file split at top-level ';' (strings, quoted names, dollar
// quotes and comments respected). psql meta-command lines (a backslash first),
// COPY data up to "\.", and "# " annotation lines are no SQL and are left out;
// so are pieces that hold nothing but blanks and comments.
std::vector<std::string> splitStatements(const std::string& text);

} // namespace YX::Test

// Reading the SQL corpora into statements, independently of ostra.
#pragma once

#include <string>
#include <vector>

namespace ostra_test {

// The corpus folder, as the build's YX_CORPUS_DIR names it; empty when it
// does not exist.
std::string corpusDir();

// Why the corpus tests are skipped: the folder that is missing and the
// setting that names it.
std::string missingCorpusNote();

// The whole of a corpus file, as bytes; empty when it cannot be read.
std::string readCorpusFile(const std::string& path);

// The statement without the "--" comment lines in front of it: the banners
// between the statements of a file are not part of the statement after them
// (MySQL, for one, reads "---" as an operator).
std::string withoutLeadingCommentLines(const std::string& sql);

// One statement a line (sqlglot/identity.sql).
std::vector<std::string> statementsByLine(const std::string& text);

// Statements ending with ';' (TPC files, the PostgreSQL regression files):
// strings, quoted names, dollar quotes and comments are respected; lines
// starting with "# " (annotations) or a backslash (psql meta-commands) are
// skipped, and so are the data lines of COPY ... FROM stdin up to "\.".
std::vector<std::string> statementsBySemicolon(const std::string& text);

// Whether a statement is a query: its first word (after comments and
// brackets) is SELECT or WITH.
bool isQueryStatement(const std::string& statement);

// Every statement of every .sql file of the corpus, in the order of the file
// names, each once as it stands and once without the comment lines in front
// of it; empty without a corpus.
std::vector<std::string> corpusStatements();

} // namespace ostra_test

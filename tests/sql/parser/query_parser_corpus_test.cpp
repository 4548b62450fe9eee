// The query parser over the real SQL of the corpus folder, in every accepted
// database kind: no crash, and every statement either built or rejected
// with one of the three messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ostra/corpus_statements.h"
#include "sql/parser/parse_helpers.h"

namespace YX::Test {
namespace {

// The syntax text is matched as a prefix, because ostra's own message follows it, while the other
// two must equal the whole error. A changed wording in the parser has to be repeated here, or its
// rejections are counted as unexpected and fail the test.
const char* const kSyntaxPrefix = "Yorvex does not support this syntax:\n\n";
const char* const kMultiStatement = "Yorvex does not support multi-statement";
const char* const kStatementType = "Yorvex only supports select-statement";

// Counts for one file read as one database kind. A statement raises the statement count and then
// one of the other five, and the last of them must stay at zero.
struct Tally {
    int statements = 0, built = 0, syntax = 0, multi = 0, type = 0, other = 0;
};

struct CorpusFile {
    std::string name; // relative to the corpus folder
    std::vector<std::string> statements;
};

// Every .sql file of the corpus in name order, split the way its folder
// writes statements (identity.sql: one a line).
std::vector<CorpusFile> corpusFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<CorpusFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sql")
            continue;
        const std::string text = ostra_test::readCorpusFile(entry.path().string());
        // The generic form uses forward slashes on every platform, so names and their sort order
        // do not depend on the separator.
        files.push_back({fs::relative(entry.path(), folder).generic_string(),
                         entry.path().filename() == "identity.sql" ? ostra_test::statementsByLine(text)
                                                                   : ostra_test::statementsBySemicolon(text)});
    }
    // The directory iterator promises no order. Sorting keeps the rows of the printed table in the
    // same place from run to run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

TEST(QueryParserCorpus, EveryStatementIsBuiltOrRejectedWithAMessage)
{
    const std::string folder = ostra_test::corpusDir();
    if (folder.empty())
        GTEST_SKIP() << ostra_test::missingCorpusNote();
    const DatabaseType kinds[] = {DatabaseTypeMySQL,  DatabaseTypePostgreSQL, DatabaseTypeOracle,
                                  DatabaseTypeSQLite, DatabaseTypeSQLServer,  DatabaseTypeMariaDB,
                                  DatabaseTypePostgreSQLFamily, DatabaseTypeDameng};
    const std::vector<CorpusFile> files = corpusFiles(folder);
    // A folder without .sql files would let the loops below run zero times and pass with nothing
    // checked.
    ASSERT_FALSE(files.empty());

    std::printf("%-32s %4s %6s %6s %7s %6s %6s\n", "corpus file", "kind", "stmts", "built", "syntax", "multi",
                "type");
    for (const CorpusFile& file : files) {
        const std::vector<std::string>& statements = file.statements;
        for (DatabaseType kind : kinds) {
            Tally tally;
            for (const std::string& sql : statements) {
                ++tally.statements;
                ParseOutcome out = parseText(sql, kind, "s");
                if (out.error.empty()) {
                    ++tally.built;
                    // The range covers the statement, starting at its SELECT.
                    ASSERT_GE(out.range.start, 0) << sql;
                    // The start was checked for a negative value first, since the cast would turn
                    // -1 into a huge number. Both checks are fatal because substr below throws
                    // when the start lies beyond the text.
                    ASSERT_LE(static_cast<size_t>(out.range.start) + out.range.length, sql.size()) << sql;
                    std::string head = sql.substr(out.range.start, 6);
                    // Keywords may be written in any case. The cast to unsigned char is needed
                    // because toupper is undefined for negative values, which bytes above 127 can
                    // be where char is signed.
                    for (char& c : head)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    EXPECT_EQ(head, "SELECT") << sql;
                    // Every component is of a kind that the model knows.
                    const std::string tree = out.tree();
                    for (const char* unknown : {"?source", "?column", "?condition"})
                        EXPECT_EQ(tree.find(unknown), std::string::npos) << sql;
                } else if (out.error.rfind(kSyntaxPrefix, 0) == 0 && out.error.size() > strlen(kSyntaxPrefix)) {
                    // Reached only when something follows the prefix; a bare prefix falls through
                    // to the unexpected messages.
                    ++tally.syntax;
                } else if (out.error == kMultiStatement) {
                    ++tally.multi;
                } else if (out.error == kStatementType) {
                    ++tally.type;
                } else {
                    ++tally.other;
                    // Does not end the test, so the remaining statements are still read and the
                    // row is still printed.
                    ADD_FAILURE() << "unexpected message '" << out.error << "' for: " << sql;
                }
                if (!out.error.empty()) {
                    EXPECT_EQ(out.tree(), "<empty>") << sql;
                }
            }
            std::printf("%-32s %4u %6d %6d %7d %6d %6d\n", file.name.c_str(), static_cast<unsigned>(kind),
                        tally.statements, tally.built, tally.syntax, tally.multi, tally.type);
            EXPECT_EQ(tally.other, 0);
        }
    }
}

} // namespace
} // namespace YX::Test

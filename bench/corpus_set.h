#pragma once
// The benchmark's statement sets: the TPC-H and TPC-DS texts that both our
// query parser (as PostgreSQL) and libpg_query accept, and of the TPC-DS
// ones those with the largest joins.

#include <string>
#include <vector>

namespace yxbench {

struct CorpusSet {
    std::string name;                 // "tpch", "tpcds", "tpcds-joins"
    int statementsInFile = 0;         // statements that the file holds
    std::vector<std::string> parsed;  // accepted by both parsers
    std::vector<std::string> written; // of those, the ones libpg_query also deparses
    size_t parsedBytes = 0, writtenBytes = 0;
};

// TPC-DS statements with at least this many tables (subqueries included)
// make the join-heavy set.
inline constexpr int kJoinHeavyTables = 7;

// Empty sets when the corpus folder is missing.
const std::vector<CorpusSet>& corpusSets();

// The tables that the statements of every set name, sorted, each once.
const std::vector<std::string>& corpusTables();

} // namespace yxbench

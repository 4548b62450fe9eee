#pragma once
// The benchmark's statement sets: the TPC-H and TPC-DS texts that both our
// query parser (as PostgreSQL) and libpg_query accept.

#include <string>
#include <vector>

namespace yxbench {

struct CorpusSet {
    std::string name;                 // "tpch", "tpcds"
    int statementsInFile = 0;         // statements that the file holds
    std::vector<std::string> parsed;  // accepted by both parsers
    std::vector<std::string> written; // of those, the ones libpg_query also deparses
    size_t parsedBytes = 0, writtenBytes = 0;
};

// Empty sets when the corpus folder is missing.
const std::vector<CorpusSet>& corpusSets();

} // namespace yxbench

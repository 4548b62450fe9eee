#pragma once
// Peak heap of parsing, per kilobyte of SQL text: the TPC-DS set and the
// 10,000-join statement, ours and libpg_query's.

namespace yxbench {

void printMemoryReport();

} // namespace yxbench

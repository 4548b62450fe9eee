#pragma once
// Peak heap of parsing, per kilobyte of SQL text: the TPC-DS set, the
// 10,000-join statement and a select list of 1.68 million columns, ours and
// libpg_query's.

namespace yxbench {

void printMemoryReport();

} // namespace yxbench

// yx_bench_memory: peak heap of parsing per kilobyte of SQL text, ours and
// libpg_query's, counted by forwarders that replace malloc and free.

#include "host_road.h"
#include "memory_report.h"
#include "road.h"

int main()
{
    yxbench::installQuoting();
    yxbench::registerHostServices();
    yxbench::printMemoryReport();
    return 0;
}

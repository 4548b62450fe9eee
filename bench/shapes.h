#pragma once
// Generated statements of a given size, for the scale series.

#include <string>
#include <vector>

namespace yxbench {

struct Shape {
    const char* name; // "joins", "conditions", "columns"
    std::string (*make)(int elements);
};

// SELECT t0.a FROM t0 JOIN t1 ON t0.a = t1.a JOIN t2 ON ... (n joins)
std::string joinsStatement(int joins);
// SELECT a FROM t WHERE c0 = 0 AND c1 = 1 ... (n comparisons)
std::string conditionsStatement(int conditions);
// SELECT c0, c1, ... FROM t (n columns)
std::string columnsStatement(int columns);
// SELECT a FROM (SELECT a FROM (... SELECT a FROM t ...) AS q1) AS q0 (n levels)
std::string nestedStatement(int levels);

const std::vector<Shape>& linearShapes();

} // namespace yxbench

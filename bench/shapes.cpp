/*
 * Builds SELECT texts whose size follows one number. Three shapes are offered through
 * linearShapes() for series that expect cost in proportion to size, while nestedStatement is left
 * out of that list.
 */
#include "shapes.h"

namespace yxbench {

std::string joinsStatement(int joins)
{
    std::string sql = "SELECT t0.a FROM t0";
    for (int i = 1; i <= joins; ++i) {
        const std::string left = "t" + std::to_string(i - 1), right = "t" + std::to_string(i);
        // Each table joins the one just before it, so t2 is tied to t1 and not to t0: a chain, not
        // a star.
        sql += " JOIN " + right + " ON " + left + ".a = " + right + ".a";
    }
    return sql;
}

std::string conditionsStatement(int conditions)
{
    std::string sql = "SELECT a FROM t WHERE ";
    for (int i = 0; i < conditions; ++i) {
        if (i)
            sql += " AND ";
        sql += "c" + std::to_string(i) + " = " + std::to_string(i);
    }
    return sql;
}

std::string columnsStatement(int columns)
{
    std::string sql = "SELECT ";
    for (int i = 0; i < columns; ++i) {
        if (i)
            sql += ", ";
        sql += "c" + std::to_string(i);
    }
    return sql + " FROM t";
}

std::string nestedStatement(int levels)
{
    std::string head, tail;
    for (int i = 0; i < levels; ++i) {
        head += "SELECT a FROM (";
        // New closers go in front, so two levels end in ") AS q1) AS q0" and q0 names the
        // outermost subquery.
        tail = ") AS q" + std::to_string(i) + tail;
    }
    return head + "SELECT a FROM t" + tail;
}

const std::vector<Shape>& linearShapes()
{
    static const std::vector<Shape> shapes = {
        {"joins", joinsStatement}, {"conditions", conditionsStatement}, {"columns", columnsStatement}};
    return shapes;
}

} // namespace yxbench

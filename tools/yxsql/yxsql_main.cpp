// yxsql: reads a SELECT statement written for one database kind and prints
// it as the library writes it for another.
//
//   yxsql --from mysql --to postgresql "SELECT ..."
//   yxsql --to sqlite query.sql          (a file; --from defaults to --to)
//   echo "SELECT ..." | yxsql --to oracle --tree
//   yxsql --to mysql --select t.b --link t.a=u.k "SELECT t.a FROM t, u"
//
// --tree prints the component tree with the range of each component in the
// written text as [start, end), byte offsets from its first byte to one past
// its last; --schema names the current schema (a qualifier equal to it may
// be left out). --select, --deselect and --link edit the statement with the
// editing tools before it is written, in the order given. --diagram FILE
// draws the statement's diagram into FILE (SVG when it ends in .svg, else
// PNG).
//
// It is a host of the library through its exports alone: it registers its
// host services, parses into an engine, edits with the tools, writes with a
// stringifier and reads the tree through the records.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "tools/yxsql/component_tree.h"
#include "tools/yxsql/diagram_output.h"
#include "tools/yxsql/library_session.h"

using namespace YX;

namespace {

struct Kind {
    const char* name;
    uint32_t type; // the library's database kind
};

const Kind kKinds[] = {
    {"mysql", 1},  {"mariadb", 6}, {"postgresql", 2}, {"postgres", 2}, {"pg", 2},
    {"oracle", 3}, {"sqlite", 4},  {"sqlserver", 5},  {"mssql", 5},    {"dameng", 13},
};

bool kindOf(const std::string& name, uint32_t& type)
{
    for (const Kind& k : kKinds)
        if (name == k.name) {
            type = k.type;
            return true;
        }
    return false;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: yxsql [--from KIND] --to KIND [--schema NAME] [--tree] [--diagram FILE] [EDIT...] [SQL | FILE | -]\n"
                 "KIND: mysql, mariadb, postgresql, oracle, sqlite, sqlserver, dameng\n"
                 "EDIT: --select SOURCE.FIELD, --deselect SOURCE.FIELD, --link SOURCE.FIELD=SOURCE.FIELD\n"
                 "  (SOURCE: an alias, or a table's name; FIELD * for the \"*\" column)\n"
                 "Without SQL or with -, the statement is read from standard input.\n"
                 "--tree prints the component tree; each component's range in the written text\n"
                 "is [start, end): byte offsets of its first byte and one past its last.\n");
    return 2;
}

std::string readAll(std::istream& in)
{
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::string from, to, schema, input, diagram;
    std::vector<Tool::Edit> edits;
    bool tree = false, haveInput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--from") {
            if (!value(from))
                return usage();
        } else if (arg == "--to") {
            if (!value(to))
                return usage();
        } else if (arg == "--schema") {
            if (!value(schema))
                return usage();
        } else if (arg == "--select" || arg == "--deselect" || arg == "--link") {
            Tool::Edit edit{arg.substr(2), {}};
            if (!value(edit.argument))
                return usage();
            edits.push_back(edit);
        } else if (arg == "--diagram") {
            if (!value(diagram))
                return usage();
        } else if (arg == "--tree") {
            tree = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!haveInput && (arg == "-" || arg.rfind("--", 0) != 0 ||
                                  arg.find_first_of(" \t\n") != std::string::npos)) {
            // A text that starts with a comment is still the statement.
            input = arg;
            haveInput = true;
        } else {
            return usage();
        }
    }
    if (to.empty())
        return usage();
    if (from.empty())
        from = to;
    uint32_t fromType = 0, toType = 0;
    if (!kindOf(from, fromType) || !kindOf(to, toType)) {
        std::fprintf(stderr, "yxsql: unknown database kind\n");
        return usage();
    }

    std::string sql;
    if (!haveInput || input == "-") {
        sql = readAll(std::cin);
    } else if (std::error_code ec; std::filesystem::is_regular_file(input, ec)) {
        std::ifstream file(input, std::ios::binary);
        sql = readAll(file);
    } else {
        sql = input;
    }

    Tool::registerHostServices();
    Tool::LibrarySession session(fromType, schema);
    // A rejected text: the library's message is printed already.
    if (!session.parse(sql))
        return 1;
    for (const Tool::Edit& edit : edits) {
        std::string error;
        if (!session.apply(edit, error)) {
            std::fprintf(stderr, "yxsql: --%s: %s\n", edit.kind.c_str(), error.c_str());
            return 1;
        }
    }
    const Tool::WrittenStatement written(session.statement(), toType, schema);
    std::printf("%s\n", written.text().c_str());
    if (tree)
        std::printf("\n%s", Tool::describeTree(session.statement(), written.text(), written.ranges()).c_str());
    std::string error;
    if (!diagram.empty() && !Tool::writeStatementDiagram(session.engine(), session.statement(), toType, schema, diagram, error)) {
        std::fprintf(stderr, "yxsql: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

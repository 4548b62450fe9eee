// yxsql: reads a SELECT statement written for one database kind and prints
// it as the library writes it for another.
//
//   yxsql --from mysql --to postgresql "SELECT ..."
//   yxsql --to sqlite query.sql          (a file; --from defaults to --to)
//   echo "SELECT ..." | yxsql --to oracle --tree
//
// --tree prints the component tree with the range of each component in the
// written text as [start, end), byte offsets from its first byte to one past
// its last; --schema names the current schema (a qualifier equal to it may
// be left out).

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"
#include "tools/yxsql/component_tree.h"

using namespace YX;

namespace {

struct Kind {
    const char* name;
    DatabaseType type;
};

const Kind kKinds[] = {
    {"mysql", DatabaseTypeMySQL},       {"mariadb", DatabaseTypeMariaDB}, {"postgresql", DatabaseTypePostgreSQL},
    {"postgres", DatabaseTypePostgreSQL}, {"pg", DatabaseTypePostgreSQL}, {"oracle", DatabaseTypeOracle},
    {"sqlite", DatabaseTypeSQLite},     {"sqlserver", DatabaseTypeSQLServer}, {"mssql", DatabaseTypeSQLServer},
    {"dameng", DatabaseTypeDameng},
};

bool kindOf(const std::string& name, DatabaseType& type)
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
                 "usage: yxsql [--from KIND] --to KIND [--schema NAME] [--tree] [SQL | FILE | -]\n"
                 "KIND: mysql, mariadb, postgresql, oracle, sqlite, sqlserver, dameng\n"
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
    std::string from, to, schema, input;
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
    DatabaseType fromType, toType;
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

    // Names are quoted where the target kind needs it, and only there.
    YXHostServiceHooks::quoteIdentifier.store(&Test::quoteNameForDialect);

    Component::SQL::SQLSelectStmtComponent statement;
    std::string error;
    YXQueryParser::parse(&statement, sql, fromType, schema, nullptr, &error, nullptr);
    if (!error.empty()) {
        std::fprintf(stderr, "yxsql: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({toType, 0}));
    writer->setCurrentSchema(schema);
    const std::string text = writer->stringify(&statement);
    std::printf("%s\n", text.c_str());
    if (tree)
        std::printf("\n%s", Tool::describeTree(statement, text, writer->componentRanges()).c_str());
    return 0;
}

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
//
// It is a host of the library: it registers its host services, makes and
// deletes the statement and reads the tree through the exports. Parsing and
// writing go through the library's C++ interface until they have exports.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <yx/yx.h>

#include "host/quoting.h"
#include "model/components.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"
#include "tools/yxsql/component_tree.h"
#include "tools/yxsql/library_objects.h"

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

// Names are quoted where the target kind needs it, and only there.
void quoteName(const char* name, int32_t databaseType, int32_t databaseVersion, const char** quoted)
{
    thread_local std::string text;
    text = Test::quoteNameForDialect(name, databaseType, databaseVersion);
    *quoted = text.c_str();
}

void showMessage(void*, const char* message)
{
    std::fprintf(stderr, "yxsql: %s\n", message);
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

    yx_registerHostServices(nullptr, nullptr, &quoteName, nullptr, &showMessage, nullptr, nullptr);

    SQLSelectStmtComponent* statement = yx_createSQLSelectStmtComponent();
    if (!statement)
        return 1;
    std::string error;
    YXQueryParser::parse(Tool::libraryObject(statement), sql, fromType, schema, nullptr, &error, nullptr);
    int status = 0;
    if (!error.empty()) {
        std::fprintf(stderr, "yxsql: %s\n", error.c_str());
        status = 1;
    } else {
        std::unique_ptr<YX::YXQueryComponentStringifier> writer(YX::YXQueryComponentStringifier::create({toType, 0}));
        writer->setCurrentSchema(schema);
        const std::string text = writer->stringify(Tool::libraryObject(statement));
        std::printf("%s\n", text.c_str());
        if (tree)
            std::printf("\n%s", Tool::describeTree(statement, text, writer->componentRanges()).c_str());
    }
    yx_deleteSQLSelectStmtComponent(statement);
    return status;
}

// The export table is whole and regular where it should be, and libyx.so
// exports exactly its implemented rows, nothing more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/export_table.h"

namespace {

using Row = yxtest::ExportRow;

std::vector<Row> readTable() { return yxtest::readExportTable(); }

// Runs nm and takes the third field of each output line, since a defined symbol is printed as
// address, type and name. Lines with fewer fields are skipped.
std::set<std::string> exportedSymbols()
{
    // -D reads the dynamic symbols and --defined-only leaves out those the library imports. The
    // quotes keep paths with spaces in one piece.
    std::string command = std::string("'") + YX_NM + "' -D --defined-only '" + YX_LIBRARY + "'";
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the empty set is returned by hand.
    EXPECT_NE(pipe, nullptr) << command;
    if (!pipe)
        return names;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) {
        std::istringstream fields(buf);
        std::vector<std::string> f;
        for (std::string s; fields >> s;)
            f.push_back(s);
        if (f.size() >= 3)
            names.insert(f[2]);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

TEST(ExportTable, HoldsEveryExportOnceWithItsCode)
{
    const auto rows = readTable();
    // The library's own 295, and the functions of the host's diagram view.
    const auto controls = std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.family == "control"; });
    // The two counts make 307 rows in all, so a new export of either kind needs its number changed
    // here.
    ASSERT_EQ(rows.size() - size_t(controls), 295u);
    ASSERT_EQ(controls, 12);

    // The codes that are not "YX" + eight digits, and the one shared code.
    const std::map<std::string, std::string> irregular = {
        {"yx_insertIdentifierFieldPathPair", "YX5943972"},
        {"yx_getIdentifierFieldPathData", "YX4801565"},
        {"yx_getRightClickInfoData", "Y38180133"},
    };
    // Matched against the whole code, so "YX5943972" with its seven digits fails and has to be
    // listed as irregular.
    const std::regex regular("YX[0-9]{8}");
    std::set<int> ordinals;
    std::set<std::string> names;
    std::map<std::string, std::vector<std::string>> byCode;
    const std::set<std::string> families = {"host", "engine", "component", "tool", "record", "diagram", "control", "listlayout"};
    const std::set<std::string> empties = {"-", "null", "0", "false", "-1", "0xFFFFFFFF", "new-empty-map"};
    for (const auto& r : rows) {
        // The second member of insert's result is false for a value already in the set, which is
        // how repeated ordinals, and names below, are found.
        EXPECT_TRUE(ordinals.insert(r.ordinal).second) << r.ordinal;
        EXPECT_GT(r.ordinal, 0);
        EXPECT_LT(r.ordinal, 65536);
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
        EXPECT_EQ(r.name.rfind("yx_", 0), 0u) << r.name;
        // Names are added in table order, so the comparison for the shared code also fixes which
        // of its two rows comes first.
        byCode[r.code].push_back(r.name);
        if (auto it = irregular.find(r.name); it != irregular.end())
            EXPECT_EQ(r.code, it->second);
        else
            EXPECT_TRUE(std::regex_match(r.code, regular)) << r.name << " " << r.code;
        EXPECT_TRUE(families.count(r.family)) << r.name << " " << r.family;
        EXPECT_TRUE(empties.count(r.empty)) << r.name << " " << r.empty;
        EXPECT_TRUE(r.implemented == "yes" || r.implemented == "no") << r.name;
    }
    for (const auto& [code, users] : byCode) {
        if (code == "YX54732025")
            EXPECT_EQ(users, (std::vector<std::string>{"yx_removeJoins", "yx_changeItemComponentAllSelection"}));
        else
            EXPECT_EQ(users.size(), 1u) << code;
    }
}

TEST(ExportTable, LibraryExportsExactlyTheImplementedRows)
{
    std::set<std::string> expected;
    for (const auto& r : readTable())
        if (r.implemented == "yes")
            expected.insert(r.name);
    // Without this, an empty table and a library without exports would agree and the test would
    // pass.
    ASSERT_FALSE(expected.empty());
    const auto actual = exportedSymbols();
    // Both differences are collected in full before they are checked, so one run names every
    // symbol that is missing or extra.
    std::vector<std::string> missing, extra;
    for (const auto& n : expected)
        if (!actual.count(n))
            missing.push_back(n);
    for (const auto& n : actual)
        if (!expected.count(n))
            extra.push_back(n);
    EXPECT_TRUE(missing.empty()) << "not exported: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(extra.empty()) << "exported but not in the table: " << ::testing::PrintToString(extra);
}

} // namespace

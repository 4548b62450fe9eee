/*
 * Turns the tab-separated table into one ExportRow per data line, skipping blank lines and #
 * comments and checking the header. Problems are reported as non-fatal test failures, so a missing
 * file gives an empty result and a malformed row is left out.
 */
#pragma once
// Reads the export table (api/exports.tsv) for tests that check the built
// library against it. Test programs define YX_EXPORT_TABLE as its path.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace yxtest {

struct ExportRow {
    int ordinal = 0;
    std::string name, code, family, tested, empty, implemented;
    bool isImplemented() const { return implemented == "yes"; }
};

inline std::vector<ExportRow> readExportTable(const char* path = YX_EXPORT_TABLE)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<ExportRow> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            EXPECT_EQ(line, "ordinal\tname\tcode\tfamily\ttested\tempty\timplemented");
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream fields(line);
        // An empty cell in the middle is kept, but getline gives none after a final tab. A row
        // with an empty last column therefore counts six cells and is rejected below.
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        EXPECT_EQ(cells.size(), 7u) << line;
        if (cells.size() != 7)
            continue;
        rows.push_back({std::stoi(cells[0]), cells[1], cells[2], cells[3], cells[4], cells[5], cells[6]});
    }
    return rows;
}

} // namespace yxtest

/*
 * Keeps the list of failures the round trip accepts. load fills reasons from the file,
 * statementHash turns a statement into the text used in a key, and covers looks a failure up and
 * records the hit in used, so entries in reasons but not in used are those no lookup matched.
 */
#include "roundtrip/known_exceptions.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace YX::Test {

std::string statementHash(const std::string& sql)
{
    uint64_t h = 14695981039346656037ull;
    // Taking unsigned bytes keeps values above 127 from sign extension, which would change the
    // hash.
    for (unsigned char c : sql) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool KnownExceptions::load(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string f; std::getline(parts, f, '\t');)
            fields.push_back(f);
        // A line ending right after the fourth tab yields only four fields, and one with a tab
        // inside the reason yields six; both are refused.
        if (fields.size() != 5 || fields[4].empty()) {
            error = path + ":" + std::to_string(number) + ": five tab-separated fields, the last a reason";
            return false;
        }
        reasons[{fields[0], fields[1], fields[2], fields[3]}] = fields[4];
    }
    return true;
}

bool KnownExceptions::covers(const ExceptionKey& key)
{
    if (!reasons.count(key))
        return false;
    used.insert(key);
    return true;
}

} // namespace YX::Test

#pragma once
// The round trip's known exceptions: checks that are allowed to fail, one a
// line with the reason why. The list may only shrink.
//
//   corpus-file <TAB> dialect <TAB> check <TAB> statement-hash <TAB> reason
//
// Blank lines and lines starting with '#' are comments.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace YX::Test {

// FNV-1a of the statement's text, as 16 hex digits.
std::string statementHash(const std::string& sql);

using ExceptionKey = std::tuple<std::string, std::string, std::string, std::string>; // file, dialect, check, hash

struct KnownExceptions {
    std::map<ExceptionKey, std::string> reasons;
    std::set<ExceptionKey> used;

    // False with `error` set when the file cannot be read or a line is malformed.
    bool load(const std::string& path, std::string& error);
    // Whether the failure is known; marks it used.
    bool covers(const ExceptionKey& key);
};

} // namespace YX::Test

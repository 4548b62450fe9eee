/*
 * Turns a folder of .sql files into a flat list of statements for tests to parse. Each file is
 * read whole, then split either a line at a time or by a small scanner that cuts at semicolons
 * outside quotes, dollar quotes and comments. The scanner first drops lines that are not SQL, so a
 * quote in COPY data cannot upset it. A missing folder gives an empty list instead of an error,
 * which lets callers skip.
 */
#include "corpus_statements.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ostra_test {

std::string readCorpusFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string withoutLeadingCommentLines(const std::string& sql) {
  size_t at = 0;
  for (;;) {
    // The npos test comes first because compare throws on a position past the end. In "-- a\n\n--
    // b\nSELECT 1" two rounds pass over the comments and the blank line, and the third returns
    // "SELECT 1".
    const size_t text = sql.find_first_not_of(" \t\r\n", at);
    if (text == std::string::npos || sql.compare(text, 2, "--") != 0)
      return sql.substr(text == std::string::npos ? sql.size() : text);
    at = sql.find('\n', text);
    if (at == std::string::npos) return "";
  }
}

std::string corpusDir() {
  std::error_code error;
  // The error_code overload reports a missing path as false instead of throwing.
  return std::filesystem::is_directory(YX_CORPUS_DIR, error) ? YX_CORPUS_DIR : "";
}

std::string missingCorpusNote() {
  return "no corpus folder " YX_CORPUS_DIR " (set YX_CORPUS_DIR when configuring the build)";
}

namespace {

bool blank(const std::string& s) {
  // isspace is undefined for negative values, which bytes above 127 can be where char is signed,
  // hence the cast.
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The text without annotation and meta-command lines (and COPY data).
std::string withoutMetaLines(const std::string& text) {
  std::string out;
  size_t i = 0;
  bool copyData = false;
  std::string pending;
  while (i < text.size()) {
    size_t e = text.find('\n', i);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(i, e - i);
    i = e + 1;
    std::string t = trim(line);
    if (copyData) {
      if (t == "\\.") copyData = false;
      continue;
    }
    // Tested on the trimmed line, so indented ones count too; "#" needs the blank after it.
    if (t.rfind("\\", 0) == 0 || t.rfind("# ", 0) == 0) {
      out += "\n";
      continue;
    }
    out += line + "\n";
    std::string upper;
    for (char c : t) upper += char(std::toupper(static_cast<unsigned char>(c)));
    // Set only after the line was added to the output: the COPY statement itself stays, and
    // skipping starts with the next line.
    if (upper.rfind("COPY ", 0) == 0 && upper.find("FROM STDIN") != std::string::npos) copyData = true;
  }
  return out;
}

} // namespace

std::vector<std::string> statementsByLine(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t e = text.find('\n', i);
    if (e == std::string::npos) e = text.size();
    std::string line = trim(text.substr(i, e - i));
    i = e + 1;
    if (!line.empty() && line.rfind("--", 0) != 0) out.push_back(line);
  }
  return out;
}

std::vector<std::string> statementsBySemicolon(const std::string& raw) {
  std::string s = withoutMetaLines(raw);
  std::vector<std::string> out;
  std::string cur;
  size_t i = 0, n = s.size();
  auto flush = [&] {
    // A blank piece, as between the two semicolons of ";;", yields no statement.
    if (!blank(cur)) out.push_back(trim(cur));
    cur.clear();
  };
  while (i < n) {
    char c = s[i];
    // The comment is copied whole, so a quote or semicolon in it has no effect; its newline is
    // left for the next round.
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      size_t e = s.find('\n', i);
      if (e == std::string::npos) e = n;
      cur.append(s, i, e - i);
      i = e;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      int depth = 0;
      size_t k = i;
      while (k < n) {
        if (s[k] == '/' && k + 1 < n && s[k + 1] == '*') { ++depth; k += 2; }
        else if (s[k] == '*' && k + 1 < n && s[k + 1] == '/') { k += 2; if (--depth == 0) break; }
        else ++k;
      }
      cur.append(s, i, k - i);
      i = k;
      continue;
    }
    if (c == '\'' || c == '"') {
      // Backslash escapes count only in E'...' strings, and the E must not end a longer word.
      bool escapes = c == '\'' && i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') &&
                     (i < 2 || !std::isalnum(static_cast<unsigned char>(s[i - 2])));
      size_t k = i + 1;
      while (k < n) {
        if (escapes && s[k] == '\\') { k += 2; continue; }
        if (s[k] == c) {
          if (k + 1 < n && s[k + 1] == c) { k += 2; continue; }
          break;
        }
        ++k;
      }
      // Steps past the closing quote; the clamp covers an unclosed string, where an escape can
      // carry k beyond n.
      k = k < n ? k + 1 : n;
      cur.append(s, i, k - i);
      i = k;
      continue;
    }
    if (c == '$' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      size_t k = i + 1;
      while (k < n && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) ++k;
      // A tag cannot start with a digit, so a parameter such as $1 stays ordinary text.
      if (k < n && s[k] == '$' && !(k > i + 1 && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
        std::string tag = s.substr(i, k + 1 - i);
        // Searching for the full tag lets a body opened by $fn$ contain "$$" or semicolons.
        size_t e = s.find(tag, k + 1);
        e = e == std::string::npos ? n : e + tag.size();
        cur.append(s, i, e - i);
        i = e;
        continue;
      }
    }
    if (c == ';') {
      flush();
      ++i;
      continue;
    }
    cur += c;
    ++i;
  }
  // The last statement may lack its semicolon.
  flush();
  return out;
}

bool isQueryStatement(const std::string& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    // Skipping brackets makes "((select 1))" a query.
    if (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '(') { ++i; continue; }
    if (s[i] == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t e = s.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
      continue;
    }
    break;
  }
  std::string word;
  while (i < n && std::isalpha(static_cast<unsigned char>(s[i]))) word += char(std::toupper(static_cast<unsigned char>(s[i++])));
  return word == "SELECT" || word == "WITH";
}

std::vector<std::string> corpusStatements() {
  std::vector<std::string> all;
  const std::string dir = corpusDir();
  if (dir.empty()) return all;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps runs comparable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string text = readCorpusFile(file.string());
    const bool byLine = file.filename() == "identity.sql";
    for (const std::string& s : byLine ? statementsByLine(text) : statementsBySemicolon(text)) {
      all.push_back(s);
      // Added even when nothing was stripped, so such a statement appears twice; a piece of only
      // comments adds an empty string.
      all.push_back(withoutLeadingCommentLines(s));
    }
  }
  return all;
}

} // namespace ostra_test

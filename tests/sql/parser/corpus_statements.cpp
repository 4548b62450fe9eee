/*
 * Finds the .sql corpus files and cuts the text of one into single statements. corpusFolder gives
 * the root that corpusFiles lists; a caller reads a file itself and hands its text to
 * splitStatements. That function first blanks the lines that are not SQL, then scans the rest
 * once, copying quoted text and comments whole so that a ';' inside them does not cut, and drops
 * the pieces that blankOrComment finds empty. No state is kept between calls.
 */
#include "sql/parser/corpus_statements.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace YX::Test {

namespace fs = std::filesystem;

std::string corpusFolder()
{
    for (const char* candidate : {"../shared/corpus", "/work/shared/corpus"})
        if (fs::is_directory(candidate))
            return candidate;
    return {};
}

std::vector<CorpusFile> corpusFiles(const std::string& folder)
{
    std::vector<CorpusFile> files;
    // This iterator throws when the folder does not exist, so check the result of corpusFolder
    // before passing it on.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sql")
            continue;
        std::string name = fs::relative(entry.path(), folder).generic_string();
        files.push_back({name, entry.path().filename() == "identity.sql"});
    }
    // Directory iteration has no fixed order; sorting makes the list the same on each run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

namespace {

bool blankOrComment(const std::string& piece)
{
    size_t i = 0;
    while (i < piece.size()) {
        const char c = piece[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (piece.compare(i, 2, "--") == 0) {
            // The newline stays for the blank branch above, which steps over it.
            i = piece.find('\n', i);
            if (i == std::string::npos)
                return true;
        } else if (piece.compare(i, 2, "/*") == 0) {
            i = piece.find("*/", i + 2);
            if (i == std::string::npos)
                return true;
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool isCopyFromStdin(const std::string& line)
{
    std::string upper;
    for (char c : line)
        upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    return upper.rfind("COPY ", 0) == 0 && upper.find(" FROM STDIN") != std::string::npos;
}

// Lines that are no SQL become empty: psql meta-commands, annotations, and
// the data lines after a one-line COPY ... FROM STDIN up to "\.".
std::string withoutForeignLines(const std::string& text)
{
    std::istringstream in(text);
    std::string out, line;
    bool copyData = false;
    while (std::getline(in, line)) {
        if (copyData) {
            // The compare comes before the clear, so the closing line ends the data and is emptied
            // too; the COPY line itself is kept as a statement.
            copyData = line != "\\.";
            line.clear();
        } else if (isCopyFromStdin(line)) {
            copyData = true;
        } else if (!line.empty() && (line[0] == '\\' || line.rfind("# ", 0) == 0)) {
            line.clear();
        }
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace

std::vector<std::string> splitStatements(const std::string& raw)
{
    // This must come before the scan: an apostrophe in COPY data would otherwise open a string and
    // swallow the ';' after it.
    const std::string text = withoutForeignLines(raw);

    std::vector<std::string> statements;
    std::string current;
    size_t i = 0;
    auto flush = [&] {
        if (!blankOrComment(current))
            statements.push_back(current);
        current.clear();
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\'' || c == '"' || c == '`') {
            // A doubled quote needs no case of its own: 'it''s' is copied as 'it' and then 's'.
            // Without a closing quote the rest of the text is taken.
            const size_t end = text.find(c, i + 1);
            const size_t stop = end == std::string::npos ? text.size() : end + 1;
            current.append(text, i, stop - i);
            i = stop;
        } else if (text.compare(i, 2, "--") == 0) {
            size_t end = text.find('\n', i);
            if (end == std::string::npos)
                end = text.size();
            current.append(text, i, end - i);
            i = end;
        } else if (text.compare(i, 2, "/*") == 0) {
            // Block comments nest: for one comment inside another, depth goes 1, 2, 1, 0, so the
            // first closing mark does not end the outer one.
            int depth = 0;
            size_t j = i;
            while (j < text.size()) {
                if (text.compare(j, 2, "/*") == 0) {
                    ++depth;
                    j += 2;
                } else if (text.compare(j, 2, "*/") == 0) {
                    j += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++j;
                }
            }
            current.append(text, i, j - i);
            i = j;
        } else if (c == '$') {
            // $tag$ ... $tag$ (a tag of letters, digits and '_', possibly empty).
            size_t j = i + 1;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            // A tag may not start with a digit, so at $1$ only the '$' is copied here and the scan
            // goes on; $$ is the empty tag.
            if (j < text.size() && text[j] == '$' && !(j > i + 1 && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
                const std::string tag = text.substr(i, j - i + 1);
                const size_t end = text.find(tag, j + 1);
                const size_t stop = end == std::string::npos ? text.size() : end + tag.size();
                current.append(text, i, stop - i);
                i = stop;
            } else {
                current.push_back(c);
                ++i;
            }
        } else if (c == ';') {
            flush();
            ++i;
        } else {
            current.push_back(c);
            ++i;
        }
    }
    flush();
    return statements;
}

} // namespace YX::Test

#pragma once
// The statement as yxsql holds it, through the library's exports alone: an
// engine for the source text's database kind parses it into its current
// layer; the tools edit it there; a stringifier writes it for another kind,
// with the range of every component in the text.

#include <cstdint>
#include <string>
#include <vector>

#include <yx/yx.h>

namespace YX::Tool {

// Registers yxsql's host services: tasks run at once, names quoted where the
// target dialect needs it, messages printed on standard error.
void registerHostServices();

// An edit asked on the command line, made with a tool export:
//   select SOURCE.FIELD    a column for the field ("*" for all) appended
//   deselect SOURCE.FIELD  the plain columns of the field taken out
//   link A.F=B.G           the tables joined on A.F = B.G
// SOURCE is a source's alias, or a table's name with or without its qualifiers.
struct Edit {
    std::string kind;
    std::string argument;
};

class LibrarySession {
public:
    LibrarySession(uint32_t databaseType, const std::string& schema);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

    // False when the text is rejected; the message has been printed.
    bool parse(const std::string& sql);
    // False, with a reason, when the edit names no source or is malformed.
    bool apply(const Edit& edit, std::string& error);
    SQLSelectStmtComponent* statement() const;
    YXEngine_WIN* engine() const { return engine_; }

private:
    YXEngine_WIN* engine_;
};

// The statement written for a database kind, and the range map of that text.
class WrittenStatement {
public:
    WrittenStatement(SQLSelectStmtComponent* statement, uint32_t databaseType, const std::string& schema);
    ~WrittenStatement();
    WrittenStatement(const WrittenStatement&) = delete;
    WrittenStatement& operator=(const WrittenStatement&) = delete;

    const std::string& text() const { return text_; }
    const YXComponentRangeMap* ranges() const { return ranges_; }

private:
    std::string text_;
    YXComponentRangeMap* ranges_ = nullptr;
};

} // namespace YX::Tool

#include "platform/ostra/parse_text.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/ostra/dialect.h"
#include "platform/ostra/lexer.h"
#include "platform/ostra/parser.h"
#include "platform/ostra/tree.h"

namespace ostra {

namespace {

constexpr size_t kOneBlockText = 16 * 1024;

} // namespace

void sizeForText(Arena& arena, size_t length) {
  // Tokens and nodes take about ten bytes a byte of SQL (some shapes take
  // several times that): a short text gets one block that holds it all, a
  // long one grows its blocks by doubling.
  if (length <= kOneBlockText) arena.expect(12 * length + 2048);
}

OstraHandle* makeHandle(int dialect, const char* text, size_t length) {
  OstraHandle* handle;
  try {
    Arena memory;
    sizeForText(memory, length);
    void* place = memory.allocate(sizeof(OstraHandle), alignof(OstraHandle));
    handle = new (place) OstraHandle(static_cast<Arena&&>(memory));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  handle->dialect = dialect;
  handle->text = text;
  return handle;
}

void parseText(OstraHandle& handle, size_t length) {
  try {
    if (length > kMaxTextLength) {
      handle.errors = 1;
      handle.errorMessage = "syntax error at line 1, column 1: the text is longer than 1 GB";
      return;
    }
    handle.length = uint32_t(length);
    const Dialect& dialect = dialectFor(handle.dialect);
    ArenaVector<Token> tokens = lex(handle.arena, handle.text, handle.length, dialect);
    handle.tokens = tokens.data;
    Parser(handle, dialect, tokens).run();
  } catch (const ParseFailed&) {
    handle.statementType = 0;
    handle.select = nullptr;
  } catch (const std::bad_alloc&) {
    handle.errors = 1;
    handle.errorMessage = "out of memory";
    handle.statementType = 0;
    handle.select = nullptr;
  }
}

} // namespace ostra

// libFuzzer entry for the derived tables made from kept trees: for every
// derived table of the input (its text as written and respaced), the handle
// made while the input's handle is alive must answer as a plain parse of the
// same text. Built like the ostra target (see ./build.sh fuzz_ostra), with
// tests/platform/ostra/full_dump.cpp and derived_texts.cpp added.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ostra/derived_reuse.h"
#include "platform/ostra/ostra.h"
#include "derived_texts.h"
#include "full_dump.h"

namespace {

void walk(int dialect, OstraHandle* h, int depth) {
  for (const std::string& inner : ostra_test::derivedTexts(h, true)) {
    OstraHandle* made = ostra_create(dialect, inner.c_str(), OSTRA_PARSE_FULL);
    const std::string reused = ostra_test::fullDump(made, inner.c_str());
    ostra::setDerivedTableReuse(false);
    const std::string copy = inner;
    OstraHandle* parsed = ostra_create(dialect, copy.c_str(), OSTRA_PARSE_FULL);
    ostra::setDerivedTableReuse(true);
    const std::string plain = ostra_test::fullDump(parsed, copy.c_str());
    ostra_free(parsed);
    if (reused != plain) {
      std::fprintf(stderr, "derived table answers differ for [%s]\nreused:\n%s\nplain:\n%s\n", inner.c_str(),
                   reused.c_str(), plain.c_str());
      std::abort();
    }
    if (depth < 4 && ostra_last_stmt_type(made) == OSTRA_STMT_SELECT) walk(dialect, made, depth + 1);
    ostra_free(made);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int dialect = data[0] % 8;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  OstraHandle* h = ostra_create(dialect, text.c_str(), OSTRA_PARSE_FULL);
  walk(dialect, h, 0);
  ostra_free(h);
  return 0;
}

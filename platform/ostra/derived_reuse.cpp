#include "platform/ostra/derived_reuse.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/ostra/clone_tree.h"
#include "platform/ostra/ostra.h"
#include "platform/ostra/dialect.h"
#include "platform/ostra/parse_text.h"
#include "platform/ostra/parser.h"
#include "platform/ostra/stack_limit.h"
#include "platform/ostra/tree.h"

namespace ostra {

// A handle's entry in the registry: a list per stripe, newest first.
struct Registration {
  OstraHandle* newer = nullptr;
  OstraHandle* older = nullptr;
  const void* thread = nullptr;
  int stripe = 0;
  // The texts of the kept trees by length, made at the first lookup of a
  // handle with many of them.
  struct Entry {
    uint32_t length;
    uint32_t begin;
    const DerivedTable* table;
  };
  std::vector<Entry> byLength;
  bool indexed = false;
  // The kept trees by the bytes of their tokens, made at the first lookup
  // of a text that is none of their texts.
  std::vector<Entry> byTokenBytes;
  bool tokensIndexed = false;
};

namespace {

// Threads hash onto stripes, each with its own lock: threads that parse at
// once rarely wait for each other.
constexpr int kStripes = 16;
// Lookups look at this many of the newest offers of their thread.
constexpr int kOffersLookedAt = 8;
// A handle with more kept trees than this gets an index by length.
constexpr size_t kScannedTables = 16;
// At most this many texts of the same length are compared in a lookup.
constexpr int kComparedTexts = 64;
// Room kept beyond the stack that the kept parse took, for the frames
// between ostra_create and the query and for their differences.
constexpr size_t kStackSlack = 64 * 1024;

struct Stripe {
  std::mutex lock;
  OstraHandle* newest = nullptr;
  std::atomic<int> offers{0};
};

// Never destroyed: handles may be freed while the process ends.
Stripe* stripes() {
  static Stripe* const all = new Stripe[kStripes];
  return all;
}

std::atomic<bool> gReuse{true};
std::atomic<uint64_t> gReused{0};

// Its address tells the threads apart (trivially destructible, see arena.cpp).
thread_local char tThread;

int stripeOf(const void* thread) {
  uintptr_t k = reinterpret_cast<uintptr_t>(thread);
  k ^= k >> 17;
  k *= 0x9e3779b97f4a7c15ull & UINTPTR_MAX;
  return int((k >> 8) % kStripes);
}

// Whether MySQL's executable comments may be in the text: the lexer's one
// state across tokens, which a text cut out of it would not start in.
bool mayHoldExecutableComments(const OstraHandle& h) {
  if (!dialectFor(h.dialect).executableComments) return false;
  const char* s = h.text;
  const char* end = h.text + h.length;
  while (const void* at = std::memchr(s, '/', size_t(end - s))) {
    const char* p = static_cast<const char*>(at);
    if (p + 2 < end && p[1] == '*' && (p[2] == '!' || (p[2] == 'M' && p + 3 < end && p[3] == '!'))) return true;
    s = p + 1;
  }
  return false;
}

// The kept tree whose text (between its brackets, or from its first token to
// its last) is `text`, and where that text starts.
const DerivedTable* findTable(OstraHandle& h, const char* text, uint32_t length, uint32_t& base) {
  Registration& r = *h.registration;
  auto matches = [&](uint32_t begin, uint32_t end) {
    return end - begin == length && std::memcmp(h.text + begin, text, length) == 0;
  };
  if (!r.indexed) {
    size_t count = 0;
    for (const DerivedTable* t = h.derived; t && count <= kScannedTables; t = t->older) ++count;
    if (count > kScannedTables) {
      try {
        for (const DerivedTable* t = h.derived; t; t = t->older) {
          r.byLength.push_back({t->textEnd - t->textBegin, t->textBegin, t});
          if (t->firstByte != t->textBegin || t->lastByte != t->textEnd)
            r.byLength.push_back({t->lastByte - t->firstByte, t->firstByte, t});
        }
        std::stable_sort(r.byLength.begin(), r.byLength.end(),
                         [](const Registration::Entry& a, const Registration::Entry& b) { return a.length < b.length; });
      } catch (const std::bad_alloc&) {
        r.byLength.clear();
      }
    }
    r.indexed = true;
  }
  if (r.byLength.empty()) {
    for (const DerivedTable* t = h.derived; t; t = t->older) {
      if (matches(t->textBegin, t->textEnd)) base = t->textBegin;
      else if (matches(t->firstByte, t->lastByte)) base = t->firstByte;
      else continue;
      return t;
    }
    return nullptr;
  }
  auto at = std::lower_bound(r.byLength.begin(), r.byLength.end(), length,
                             [](const Registration::Entry& e, uint32_t n) { return e.length < n; });
  for (int compared = 0; at != r.byLength.end() && at->length == length && compared < kComparedTexts;
       ++at, ++compared) {
    if (matches(at->begin, at->begin + length)) {
      base = at->begin;
      return at->table;
    }
  }
  return nullptr;
}

// The lexer's blanks: ' ' and \t \n \v \f \r.
inline bool isBlank(char c) { return c == ' ' || unsigned(static_cast<unsigned char>(c) - '\t') < 5u; }

// Past the blanks of s from `at` (at most to `end`); indentation eight
// spaces at a time.
uint32_t pastBlanks(const char* s, uint32_t at, uint32_t end) {
  auto spaces = [&] {
    uint64_t w;
    std::memcpy(&w, s + at, 8);
    return w == 0x2020202020202020ull;
  };
  while (at < end && isBlank(s[at])) {
    ++at;
    while (at + 8 <= end && spaces()) at += 8;
  }
  return at;
}

// Whether `text` holds the tokens of `t` with blanks between them, where the
// text of `t` has blanks and nothing else between them (the query parser
// hands over a derived table's text with its indentation taken out); the
// places of the tokens in `begins`. Such a text reads as the same tokens:
// blanks only part them, as they part them in the text of `t`.
bool sameTokens(const OstraHandle& h, const DerivedTable& t, const char* text, uint32_t length,
                std::vector<uint32_t>& begins) {
  const Token* k = h.tokens + t.tokenBegin;
  const uint32_t count = t.tokenEnd - t.tokenBegin;
  begins.resize(count);
  uint32_t at = pastBlanks(text, 0, length);
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) {
      const uint32_t gap = at;
      at = pastBlanks(text, at, length);
      if ((k[i - 1].end == k[i].begin) != (at == gap)) return false;
      if (pastBlanks(h.text, k[i - 1].end, k[i].begin) != k[i].begin) return false;
    }
    const uint32_t n = k[i].end - k[i].begin;
    if (length - at < n) return false;
    const char* a = text + at;
    const char* b = h.text + k[i].begin;
    if (n <= 16) {
      for (uint32_t j = 0; j < n; ++j)
        if (a[j] != b[j]) return false;
    } else if (std::memcmp(a, b, n) != 0) {
      return false;
    }
    begins[i] = at;
    at += n;
  }
  return pastBlanks(text, at, length) == length;
}

// The kept tree whose tokens `text` holds with other blanks (sameTokens). A
// handle with many trees indexes them by the bytes of their tokens that are
// no blanks (blanks inside a string count as the string's own).
const DerivedTable* findTokens(OstraHandle& h, const char* text, uint32_t length, std::vector<uint32_t>& begins) {
  Registration& r = *h.registration;
  if (r.byLength.empty()) {
    for (const DerivedTable* t = h.derived; t; t = t->older)
      if (sameTokens(h, *t, text, length, begins)) return t;
    return nullptr;
  }
  auto solid = [](const char* s, uint32_t n) {
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < n; ++i) bytes += !isBlank(s[i]);
    return bytes;
  };
  if (!r.tokensIndexed) {
    r.tokensIndexed = true;
    try {
      for (const DerivedTable* t = h.derived; t; t = t->older) {
        uint32_t bytes = 0;
        for (uint32_t i = t->tokenBegin; i < t->tokenEnd; ++i)
          bytes += solid(h.text + h.tokens[i].begin, h.tokens[i].end - h.tokens[i].begin);
        r.byTokenBytes.push_back({bytes, 0, t});
      }
      std::stable_sort(r.byTokenBytes.begin(), r.byTokenBytes.end(),
                       [](const Registration::Entry& a, const Registration::Entry& b) { return a.length < b.length; });
    } catch (const std::bad_alloc&) {
      r.byTokenBytes.clear();
    }
  }
  const uint32_t bytes = solid(text, length);
  auto at = std::lower_bound(r.byTokenBytes.begin(), r.byTokenBytes.end(), bytes,
                             [](const Registration::Entry& e, uint32_t n) { return e.length < n; });
  for (int compared = 0; at != r.byTokenBytes.end() && at->length == bytes && compared < kComparedTexts;
       ++at, ++compared)
    if (sameTokens(h, *at->table, text, length, begins)) return at->table;
  return nullptr;
}

// Whether the parse of the text alone would surely have room on this
// thread's stack: it checks the room from kStackCheckDepth on, and takes what
// the kept parse took below the query. Where that is not sure, the text is
// parsed, and the parse tells.
bool roomToParseAlone(const DerivedTable& t) {
  if (t.depth < kStackCheckDepth) return true;
  const char* here = stackPosition();
  const char* limit = stackLimitOfThisThread();
  return here > limit && size_t(here - limit) > size_t(t.stackUse) + kStackSlack;
}

} // namespace

void offerDerivedTables(OstraHandle& h) {
  if (mayHoldExecutableComments(h)) {
    h.derived = nullptr;
    return;
  }
  auto* r = new (std::nothrow) Registration();
  if (!r) return;
  r->thread = &tThread;
  r->stripe = stripeOf(r->thread);
  Stripe& s = stripes()[r->stripe];
  std::lock_guard<std::mutex> hold(s.lock);
  r->older = s.newest;
  if (s.newest) s.newest->registration->newer = &h;
  s.newest = &h;
  h.registration = r;
  s.offers.fetch_add(1, std::memory_order_release);
}

void withdrawDerivedTables(OstraHandle& h) {
  Registration* r = h.registration;
  Stripe& s = stripes()[r->stripe];
  {
    std::lock_guard<std::mutex> hold(s.lock);
    if (r->newer) r->newer->registration->older = r->older;
    else s.newest = r->older;
    if (r->older) r->older->registration->newer = r->newer;
    s.offers.fetch_sub(1, std::memory_order_relaxed);
  }
  h.registration = nullptr;
  delete r;
}

OstraHandle* reuseDerivedTable(int dialect, const char* text, size_t length) {
  const void* me = &tThread;
  Stripe& s = stripes()[stripeOf(me)];
  // A thread that offers nothing (nor its stripe) takes no lock.
  if (s.offers.load(std::memory_order_acquire) == 0 || !gReuse.load(std::memory_order_relaxed)) return nullptr;
  if (length == 0 || length > kMaxTextLength) return nullptr;
  std::lock_guard<std::mutex> hold(s.lock);
  std::vector<uint32_t> begins;
  int looked = 0;
  for (OstraHandle* h = s.newest; h && looked < kOffersLookedAt; h = h->registration->older) {
    if (h->registration->thread != me) continue;
    ++looked;
    if (h->dialect != dialect) continue;
    uint32_t base = 0;
    const uint32_t* places = nullptr;
    const DerivedTable* table = findTable(*h, text, uint32_t(length), base);
    if (!table) {
      try {
        table = findTokens(*h, text, uint32_t(length), begins);
      } catch (const std::bad_alloc&) {
        return nullptr;
      }
      if (!table) continue;
      places = begins.data();
    }
    if (!roomToParseAlone(*table)) return nullptr;
    OstraHandle* made = makeHandle(dialect, text, length);
    if (!made) return nullptr;
    made->length = uint32_t(length);
    try {
      cloneDerivedTable(*made, *h, *table, base, places);
    } catch (const std::bad_alloc&) {
      ostra_free(made);
      return nullptr;
    }
    gReused.fetch_add(1, std::memory_order_relaxed);
    return made;
  }
  return nullptr;
}

OstraHandle* viewDerivedTable(const OstraTable& table) {
  OstraHandle& h = *table.owner;
  // Trees are kept and offered only where a text cut out reads as in place.
  if (!h.registration || !gReuse.load(std::memory_order_relaxed)) return nullptr;
  if (table.complex.kind() != Text::Raw || table.complex.end() < table.complex.begin + 2) return nullptr;
  const uint32_t begin = table.complex.begin + 1, end = table.complex.end() - 1;
  const DerivedTable* kept = h.derived;
  while (kept && (kept->textBegin != begin || kept->textEnd != end)) kept = kept->older;
  if (!kept || !roomToParseAlone(*kept)) return nullptr;
  OstraHandle* view = makeHandle(h.dialect, h.text + begin, end - begin);
  if (!view) return nullptr;
  view->length = end - begin;
  view->viewBase = begin;
  view->tokens = h.tokens;
  if (kept->select) {
    view->select = kept->select;
    view->statementType = OSTRA_STMT_SELECT;
  } else {
    // Rejected as the text alone is: the message counts in the text alone. A
    // construct noted at the closing bracket stands at its end.
    const uint32_t at = kept->unsupportedToken;
    const uint32_t offset = at >= kept->tokenEnd ? view->length : h.tokens[at].begin - begin;
    try {
      view->errors = 1;
      view->errorMessage = unsupportedMessage(view->arena, view->text, offset, kept->unsupported);
    } catch (const std::bad_alloc&) {
      ostra_free(view);
      return nullptr;
    }
  }
  gReused.fetch_add(1, std::memory_order_relaxed);
  return view;
}

void setDerivedTableReuse(bool on) { gReuse.store(on, std::memory_order_relaxed); }

uint64_t derivedTablesReused() { return gReused.load(std::memory_order_relaxed); }

} // namespace ostra

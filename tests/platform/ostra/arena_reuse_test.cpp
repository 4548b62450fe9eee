// The blocks of released arenas are kept per thread for the next arenas:
// reuse, more releases than kept blocks, blocks too large to keep, and
// handles that are freed on another thread than the one that made them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/ostra/arena.h"
#include "platform/ostra/ostra.h"
#include "platform/ostra/tree.h"
#include "tree_dump.h"

namespace ostra_test {
namespace {

TEST(OstraArenaReuse, ReleasedBlockServesTheNextArenaOfTheThread) {
#if defined(YX_UNDER_ASAN) || defined(_WIN32)
  GTEST_SKIP() << "this build hands every block back to the heap";
#endif
  void* first;
  {
    ostra::Arena a;
    first = a.allocate(64);
    std::memset(first, 0x5a, 64);
  }
  ostra::Arena b;
  void* again = b.allocate(64);
  EXPECT_EQ(again, first);
  // A kept block holds no promise about its contents, but a fresh allocation
  // of the new arena must be usable in full.
  std::memset(again, 0, 64);
}

TEST(OstraArenaReuse, ZeroedAnswersOnUsedMemoryAreTheDefaultOnes) {
  ostra::Arena a;
  a.allocate(16); // a block to mark a place in
  ostra::Arena::Mark start = a.mark();
  std::memset(a.allocate(1024, 16), 0x5a, 1024);
  ASSERT_TRUE(a.rewind(start));
  auto* zeroed = a.makeZeroed<ostra::ColumnAnswers>();
  const ostra::ColumnAnswers fresh{};
  EXPECT_EQ(std::memcmp(zeroed, &fresh, sizeof fresh), 0);
  EXPECT_FALSE(zeroed->name.present());
  EXPECT_EQ(zeroed->parent[2].value, nullptr);
}

TEST(OstraArenaReuse, ManyArenasAtOnceAndBlocksTooLargeToKeep) {
  std::vector<ostra::Arena*> arenas;
  for (int i = 0; i < 20; ++i) {
    auto* a = new ostra::Arena();
    a->expect(size_t(4096) << (i % 10)); // 4 KB to 2 MB
    auto* p = static_cast<char*>(a->allocate(size_t(1000) << (i % 10)));
    p[0] = char(i);
    arenas.push_back(a);
  }
  for (ostra::Arena* a : arenas) delete a;
  // The kept blocks serve arenas of every size again.
  for (int i = 0; i < 20; ++i) {
    ostra::Arena a;
    a.expect(size_t(4096) << (i % 10));
    auto* p = static_cast<char*>(a.allocate(size_t(1000) << (i % 10)));
    p[(size_t(1000) << (i % 10)) - 1] = 1;
  }
}

// Handles made on one thread and freed on another: each thread keeps the
// blocks it frees, and the answers of the handles made from them are right.
TEST(OstraArenaReuse, HandlesFreedOnAnotherThread) {
  const std::string sql = "SELECT a, b + 1 AS c FROM t JOIN u ON t.k = u.k WHERE a IN (1, 2) ORDER BY b DESC";
  const std::string expected = dump(2, sql.c_str());
  constexpr int kHandles = 200;
  std::vector<OstraHandle*> made(kHandles);
  std::thread maker([&] {
    for (auto& h : made) h = ostra_create(2, sql.c_str(), OSTRA_PARSE_FULL);
  });
  maker.join();
  int wrong = 0;
  std::thread freer([&] {
    for (OstraHandle* h : made) {
      if (dumpHandle(h) != expected) ++wrong;
      ostra_free(h);
      // Parse on the freeing thread too, from the blocks it just kept.
      if (dump(2, sql.c_str()) != expected) ++wrong;
    }
  });
  freer.join();
  EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace ostra_test

#pragma once
// Tests that need real parses skip until the query parser is in the tree.

namespace YXTest {
#if __has_include("sql/query_parser.h")
inline constexpr bool kQueryParserAvailable = true;
#else
inline constexpr bool kQueryParserAvailable = false;
#endif
} // namespace YXTest

#define YX_REQUIRE_QUERY_PARSER()                                                                                     \
    do {                                                                                                               \
        if (!::YXTest::kQueryParserAvailable)                                                                          \
            GTEST_SKIP() << "the query parser is not in the tree yet";                                                 \
    } while (0)

// SPDX-License-Identifier: MIT

#include "cli/console_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gridora::cli {
namespace {

TEST(WholeUtf8Length, HoldsBackOnlyAnUnfinishedSequence)
{
    const struct {
        std::string_view text;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\xd1\x91", 3},            // ё, whole
        {"a\xd1", 1},                // its first byte only
        {"\xe2\x82\xac", 3},         // €, whole
        {"ab\xe2\x82", 2},           // two of its three bytes
        {"ab\xe2", 2},               // one of them
        {"\xf0\x9f\x98\x80", 4},     // a letter past U+FFFF, whole
        {"x\xf0\x9f\x98", 1},        // three of its four bytes
        {"x\xf0\x9f", 1},            // two
        {"x\xf0", 1},                // one
        {"\xd1\x91\xd1\x91\xd1", 4}, // a run of them, the last unfinished
        {"a\x80\x80\x80\x80", 5},    // stray continuation bytes: nothing to wait for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(wholeUtf8Length(c.text), c.whole);
    }
}

} // namespace
} // namespace gridora::cli

// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "core/to_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace gridora {
namespace {

// Checks which texts toInteger converts and which it refuses with ConversionError. Each table row
// pairs a text with its value, or with nothing for a refusal, and one parameterised test picks its
// check from whether a value is present. Separate tests cover the length limit, the message, which
// must carry the text byte for byte, and catching the error through its base, Failure.
struct Case {
    std::string text;
    std::optional<std::int32_t> value; // nullopt: the text is refused
};

// GoogleTest finds this through the argument's namespace when it prints a failing row; without it
// the struct would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << "\"" << c.text << "\"";
}

class ToIntegerTable : public testing::TestWithParam<Case> {};

TEST_P(ToIntegerTable, ConvertsOrRefuses)
{
    const Case& c = GetParam();
    if (c.value) {
        EXPECT_EQ(toInteger(c.text), *c.value);
    } else {
        EXPECT_THROW(static_cast<void>(toInteger(c.text)), ConversionError);
    }
}

// Plain decimals must fit the signed range, but digits behind a prefix may fill 32 bits and are
// read as a bit pattern, so $FFFFFFFF is -1. A minus then negates that: -$FFFFFFFF is 1, and
// -$80000000 wraps back to INT32_MIN.
const Case kTable[] = {
    {"0", 0},
    {"007", 7},
    {"-0", 0},
    {"42", 42},
    {"  42", 42},
    {"\t7", 7},
    {" +42", 42},
    {"-42", -42},
    {"42 ", std::nullopt},
    {"- 42", std::nullopt},
    {"+-1", std::nullopt},
    {"--1", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"x", std::nullopt},
    {"0x", std::nullopt},
    {"2147483647", 2147483647},
    {"2147483648", std::nullopt},
    {"-2147483648", INT32_MIN},
    {"-2147483649", std::nullopt},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$100000000", std::nullopt},
    {"-$1", -1},
    {"-$FFFFFFFF", 1},
    {"-$80000000", INT32_MIN},
    {"0x1F", 31},
    {"0X1f", 31},
    {"x10", 16},
    {"X10", 16},
    {"$ff", 255},
    {"%101", 5},
    {"&17", 15},
    {"&8", std::nullopt},
    {"%2", std::nullopt},
    {"1e3", std::nullopt},
    {"1.5", std::nullopt},
    {"12abc", std::nullopt},
    {"1,000", std::nullopt},
    {"00x10", std::nullopt},
    {"4294967296", std::nullopt},
    {"0xFFFFFFFF", -1},
    {std::string(254, '0') + "1", 1},
    {std::string(255, '0') + "1", std::nullopt},
    // Beyond the table: prefixes after blanks, zeros behind a prefix, a lone
    // "0" after a prefix, a blank between prefix and digits, an inner blank.
    {"  $10", 16},
    {"-%0001", -1},
    {"$0", 0},
    {"$ 1", std::nullopt},
    {"1 2", std::nullopt},
    {"\n1", std::nullopt},
    {"9999999999999999999999", std::nullopt},
    {"0000000000000000000000042", 42},
    {"%11111111111111111111111111111111", -1},
    {"%111111111111111111111111111111111", std::nullopt},
    {"&37777777777", -1},
    {"&40000000000", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(FieldTexts, ToIntegerTable, testing::ValuesIn(kTable),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Test names must be unique and may not hold signs or blanks, so the
                             // row's index is used instead of its text.
                             return "row" + std::to_string(info.index);
                         });

TEST(ToInteger, RefusesTextsLongerThan255BytesEvenWhenValid)
{
    // 249 blanks and 6 digits make 255 bytes; one more blank is refused, so leading blanks count
    // towards the limit.
    EXPECT_EQ(toInteger(std::string(249, ' ') + "000042"), 42);
    EXPECT_THROW(static_cast<void>(toInteger(std::string(250, ' ') + "000042")), ConversionError);
}

TEST(ToInteger, MessageQuotesTheTextUntouched)
{
    // The text with a NUL inside needs its explicit length, or it would end after the "a".
    const std::string texts[] = {
        "12 ",
        "",
        "\t x\t",
        std::string(300, '7'),
        "\xD0\x96\xFF\x01",
        std::string("a\0b", 3),
        "\"quoted\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        try {
            static_cast<void>(toInteger(text));
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& failure) {
            EXPECT_EQ(failure.message(), "\"" + text + "\" is an invalid integer");
        }
    }
}

TEST(ToInteger, FailureIsAnException)
{
    try {
        static_cast<void>(toInteger("abc"));
        FAIL() << "accepted";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "\"abc\" is an invalid integer");
    }
}

} // namespace
} // namespace gridora

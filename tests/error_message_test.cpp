// SPDX-License-Identifier: MIT

#include "app/error_message.h"
#include "core/failures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace gridora {
namespace {

// A stand-in for the system's encoding: Latin-1, byte for character.
std::string fromLatin1(std::string_view text)
{
    // A Latin-1 byte has the same value as its code point, so two UTF-8 bytes are enough for every
    // input and no byte can fail to decode.
    std::string utf8;
    for (const char c : text) {
        // Plain char may be signed: 0xFF would then be -1, pass the test below 0x80 and be copied
        // out as a broken byte.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // The shift binds tighter than the OR, so the top two bits go into the lead byte and
            // the low six into the continuation byte. For 0xFF that gives 0xC0 | 3 = 0xC3, then
            // 0x80 | 0x3F = 0xBF.
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The very last character decides: a message that ends in a full stop or is empty stays as it is.
// "1." inside quotes ends in the quote, so it still gets a stop. The Cyrillic row also shows that
// valid UTF-8 bypasses the decoder, which would have turned the letter's two bytes into four.
TEST(DialogMessage, GetsAFullStop)
{
    const struct {
        const char* name;
        std::string_view message;
        std::string_view shown;
    } cases[] = {
        {"plain", "Access denied", "Access denied."},
        {"has one", "Disk Full.", "Disk Full."},
        {"empty", "", ""},
        {"ends in blank", "\"12 \" is an invalid integer", "\"12 \" is an invalid integer."},
        {"ends in quote", "\"1.\"", "\"1.\"."},
        {"cyrillic", "\"ж\" is an invalid integer", "\"ж\" is an invalid integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dialogMessage(c.message, fromLatin1), c.shown);
    }
}

TEST(DialogMessage, InvalidUtf8IsDecodedFromTheSystemEncoding)
{
    // 0xFF can't occur in UTF-8, so the message goes through the decoder: FF becomes C3 BF and FE
    // becomes C3 BE, while the ASCII around them is unchanged. The full stop is added as usual.
    EXPECT_EQ(dialogMessage("\"\xFF\xFE\" is an invalid integer", fromLatin1),
              "\"\xC3\xBF\xC3\xBE\" is an invalid integer.");
}

TEST(Utf8, TellsWellFormedFromBroken)
{
    // The rows sit on both sides of the limits. F4 8F BF BF is U+10FFFF, the last code point, and
    // F4 90 80 80 would be one more. C0 AF and E0 80 AF are longer spellings of the slash, and ED
    // A0 80 would be the surrogate U+D800.
    const struct {
        const char* name;
        std::string_view text;
        bool valid;
    } cases[] = {
        {"ascii", "abc", true},
        {"cyrillic", "\xD0\xB6", true},
        {"isolate", "\xE2\x81\xA8", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"highest", "\xF4\x8F\xBF\xBF", true},
        {"stray continuation", "\x80", false},
        {"cut short", "\xE2\x81", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"latin-1", "\xFF\xFE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
    }
}

TEST(ErrorDialogText, UsesCarriageReturnsOnly)
{
    EXPECT_EQ(errorDialogText("\"abc\" is an invalid integer", fromLatin1),
              "\"abc\" is an invalid integer.\r\rPress OK to ignore and risk data "
              "corruption.\rPress Cancel to kill the program.");
}

TEST(CanReorderAround, RightToLeftLettersAndDirectionalControlsOnly)
{
    // Several rows guard the edges of a range. D6 8F is U+058F, one below the Hebrew block; U+200D
    // is one below the left-to-right mark; the byte order mark U+FEFF shares a block with Arabic
    // presentation forms but must not count. Left-to-right controls do count. A lone D7 is no
    // letter, yet a broken byte must not end the scan, as the last row shows.
    const struct {
        const char* name;
        std::string_view text;
        bool reorders;
    } cases[] = {
        {"latin", "abc", false},
        {"empty", "", false},
        {"digits and blanks", " 12 0x3 ", false},
        {"cyrillic", "\xD0\xB6", false},
        {"accented latin", "\xC3\xA9", false},
        {"chinese", "\xE6\x97\xA5", false},
        {"emoji", "\xF0\x9F\x98\x80", false},
        {"armenian dram, just below hebrew", "\xD6\x8F", false},
        {"devanagari, just above arabic", "\xE0\xA4\x85", false},
        {"zero width joiner", "\xE2\x80\x8D", false},
        {"byte order mark", "\xEF\xBB\xBF", false},
        {"not UTF-8", "\xD7", false},
        {"hebrew", "1\xD7\xA9", true},
        {"arabic", "\xD8\xB3", true},
        {"arabic letter mark", "\xD8\x9C", true},
        {"syriac", "\xDC\x90", true},
        {"thaana", "\xDE\x80", true},
        {"nko", "\xDF\x8A", true},
        {"arabic extended-a", "\xE0\xA2\xA0", true},
        {"hebrew presentation form", "\xEF\xAC\x9D", true},
        {"arabic presentation form-b", "\xEF\xB9\xB0", true},
        {"phoenician", "\xF0\x90\xA4\x80", true},
        {"adlam", "\xF0\x9E\xA4\x80", true},
        {"left-to-right mark", "\xE2\x80\x8E", true},
        {"right-to-left mark", "\xE2\x80\x8F", true},
        {"left-to-right embedding", "\xE2\x80\xAA", true},
        {"right-to-left override", "\xE2\x80\xAE", true},
        {"left-to-right isolate", "\xE2\x81\xA6", true},
        {"pop directional isolate", "\xE2\x81\xA9", true},
        {"after a byte that is not UTF-8", "\xFF\xE2\x80\xAE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canReorderAround(c.text), c.reorders);
    }
}

// The dialog's value for a failure as a window catches it.
template <typename Failure> CaughtFailure caught(const Failure& failure)
{
    // Inside this template, Failure is the parameter and hides the class of that name. Throwing by
    // the deduced type keeps a ConversionError a ConversionError, so its field text survives. The
    // lambda always throws, so value() has a result to return.
    return catchFailure([&] { throw failure; }).value();
}

TEST(ShownMessage, OrdinaryFieldTextIsAsTyped)
{
    // The 22 digits are far too many for an integer, but the message quotes them in full. Cyrillic
    // can't reorder its surroundings, so it gets no isolate characters either.
    for (const std::string text : {"abc", "\xD0\xB6 1", "7777777777777777777777"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(shownMessage(caught(ConversionError(text))),
                  "\"" + text + "\" is an invalid integer");
    }
    EXPECT_EQ(errorDialogText(shownMessage(caught(ConversionError("abc"))), fromLatin1),
              "\"abc\" is an invalid integer.\r\rPress OK to ignore and risk data "
              "corruption.\rPress Cancel to kill the program.");
}

TEST(ShownMessage, FieldTextThatCanReorderIsIsolatedInsideTheQuotes)
{
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // \xAE would swallow 1235.
    const std::string text = "\xE2\x80\xAE"
                             "1235"; // U+202E, then 1235
    // E2 81 A8 (U+2068) opens an isolate and E2 81 A9 (U+2069) closes it. Both go inside the
    // quotes, so the override can't turn round the closing quote or the words after it.
    EXPECT_EQ(shownMessage(caught(ConversionError(text))),
              "\"\xE2\x81\xA8\xE2\x80\xAE"
              "1235\xE2\x81\xA9\" is an invalid integer");
    EXPECT_EQ(shownMessage(caught(ConversionError("\xD7\xA9 12"))),
              "\"\xE2\x81\xA8\xD7\xA9 12\xE2\x81\xA9\" is an invalid integer");
    // A file failure carries no field text, so there is nothing to isolate.
    EXPECT_EQ(shownMessage(caught(FileError(5, "Access denied"))), "Access denied");
}

// Only a field text is isolated: a message that merely reads like one stays
// as it was raised.
TEST(ShownMessage, OtherMessagesStayAsRaised)
{
    const std::string message = "\"\xD7\xA9\" is an invalid integer";
    EXPECT_EQ(shownMessage(caught(Failure(message))), message);
    // Even a bare override character passes unchanged here, because the decision hangs on the
    // field text and not on the message's content.
    EXPECT_EQ(shownMessage(caught(std::runtime_error("\xE2\x80\xAE"))), "\xE2\x80\xAE");
    EXPECT_EQ(shownMessage(CaughtFailure{}), "");
}

} // namespace
} // namespace gridora

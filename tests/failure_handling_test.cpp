// SPDX-License-Identifier: MIT

#include "app/failure_handling.h"
#include "core/failures.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridora {
namespace {

// Stands in for the decoder where the encoding plays no part: the messages shown in these tests
// are plain ASCII.
std::string unchanged(std::string_view text)
{
    return std::string(text);
}

TEST(CatchFailure, KeepsTheMessageAndAFieldTextApart)
{
    // The two levels of optional mean different things. An empty outer one says that nothing was
    // thrown; an empty inner one says that the failure didn't come from a field. So throwing 42
    // gives a caught failure with an empty message, not nullopt.
    const struct {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*action)();
        std::optional<CaughtFailure> caught;
    } cases[] = {
        {"ran through", [] {}, std::nullopt},
        {"a field text", [] { throw ConversionError("\xD7\xA9 1"); },
         CaughtFailure{"\"\xD7\xA9 1\" is an invalid integer", "\xD7\xA9 1"}},
        {"a file failure", [] { throwRunTimeError(kAccessDenied); },
         CaughtFailure{"Access denied", std::nullopt}},
        {"a failure like a field's", [] { throw Failure("\"abc\" is an invalid integer"); },
         CaughtFailure{"\"abc\" is an invalid integer", std::nullopt}},
        {"any std::exception", [] { throw std::length_error("too long"); },
         CaughtFailure{"too long", std::nullopt}},
        {"no std::exception", [] { throw 42; }, CaughtFailure{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catchFailure(c.action), c.caught);
    }
}

// Kill ends the program with 0 in either phase. Ignore depends on the phase: the event loop can go
// on, but a failed start-up ends with 217 whatever the user hopes.
TEST(FailureHandling, AnswerAndPhaseDecideWhatFollows)
{
    const struct {
        const char* name;
        FailurePhase phase;
        ErrorAnswer answer;
        FailureOutcome outcome;
    } cases[] = {
        {"OK in the event loop goes on", FailurePhase::EventLoop, ErrorAnswer::Ignore, {false, 0}},
        {"Cancel in the event loop ends with 0",
         FailurePhase::EventLoop,
         ErrorAnswer::Kill,
         {true, 0}},
        {"OK at start-up ends with 217", FailurePhase::StartUp, ErrorAnswer::Ignore, {true, 217}},
        {"Cancel at start-up ends with 0", FailurePhase::StartUp, ErrorAnswer::Kill, {true, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        FailureHandling handling(
            [&](std::string_view text) {
                asked.emplace_back(text);
                return c.answer;
            },
            unchanged);
        EXPECT_EQ(handling.handle({"Access denied"}, c.phase), c.outcome);
        // An assertion, not an expectation, because front() on an empty vector is undefined.
        ASSERT_EQ(asked.size(), 1U);
        EXPECT_EQ(asked.front(), "Access denied.\r\rPress OK to ignore and risk data "
                                 "corruption.\rPress Cancel to kill the program.");
        // The busy mark must be cleared on every way out, also when the outcome ends the program.
        EXPECT_FALSE(handling.handling());
    }
}

TEST(FailureHandling, SecondFailureWhileTheDialogIsOpenEndsAtOnceWithZero)
{
    std::vector<std::string> asked;
    FailureOutcome inner;
    // The callback needs the handler that it is itself passed to. It captures this pointer by
    // reference, and the pointer is set after construction but before the first handle().
    FailureHandling* self = nullptr;
    FailureHandling handling(
        [&](std::string_view text) {
            asked.emplace_back(text);
            // Runs while the outer handle() still waits for its answer. If this call asked as
            // well, the callback would call itself without end.
            inner = self->handle({"second"}, FailurePhase::EventLoop);
            return ErrorAnswer::Ignore;
        },
        unchanged);
    self = &handling;
    // The outer call still returns what its own answer earns; the inner result reaches the caller
    // only through inner.
    EXPECT_EQ(handling.handle({"first"}, FailurePhase::EventLoop), (FailureOutcome{false, 0}));
    EXPECT_EQ(inner, (FailureOutcome{true, 0}));
    // The second failure showed no dialog of its own.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_TRUE(asked.front().starts_with("first."));
}

TEST(FailureHandling, TheDialogCanShowAgainAfterOk)
{
    const CaughtFailure abc{"\"abc\" is an invalid integer", "abc"};
    int asked = 0;
    FailureHandling handling(
        [&](std::string_view) {
            ++asked;
            return ErrorAnswer::Ignore;
        },
        unchanged);
    // If the first round left the handler marked as busy, the second would end the program without
    // asking, and asked would stay at 1.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(handling.handle(abc, FailurePhase::EventLoop).endsProgram);
    }
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace gridora

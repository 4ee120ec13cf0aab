// SPDX-License-Identifier: MIT

#include "app/dialog_placement.h"
#include "app/enter_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridora {
namespace {

// Checks the rules behind the application's windows without making any window: when an Enter
// release counts as a click, where a dialog's client area goes, and when a dialog is placed again
// once its real frame is known. Each table case replays a short series of events or looks on a
// fresh object, because the answers depend on what came before. The placement function is tested
// first on its own and then supplies the expected places for FrameWatch.
TEST(EnterKeyRule, OnlyAPressSeenOnTheButtonClicksOnRelease)
{
    // p: press, r: release, P/R: auto-repeated, f: focus lost; the clicks
    // that each release gives.
    const struct {
        const char* keys;
        // One entry for each release, in order. In "pRr" the repeated release gives no click but
        // leaves the press standing, so the plain release clicks; in "prr" the first release uses
        // the press up.
        std::vector<bool> clicks;
    } cases[] = {
        {"pr", {true}},   {"r", {false}},         {"pPPPr", {true}},      {"prr", {true, false}},
        {"pfr", {false}}, {"pRr", {false, true}}, {"prpr", {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EnterKeyRule rule;
        std::vector<bool> clicks;
        for (const char key : std::string(c.keys)) {
            switch (key) {
            case 'p':
            case 'P':
                rule.pressed(key == 'P');
                break;
            case 'r':
            case 'R':
                clicks.push_back(rule.released(key == 'R'));
                break;
            default:
                rule.focusLost();
            }
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(DialogPlacement, FrameIsCentredOnTheAreaAndKeptInsideItsTopLeft)
{
    const struct {
        const char* name;
        Rect area;
        Size client;
        Margins frame;
        // The client area's place, not the frame's. For "taller than the area" the frame is 302 x
        // 921: its left is (1024 - 302) / 2 = 361, its top would be negative and is held at 0, and
        // adding the margins gives 362,20.
        Rect place;
    } cases[] = {
        // 588 x 585 with the frame on a 1024 x 768 screen: the frame at 218,91.
        {"framed", {0, 0, 1024, 768}, {586, 564}, {1, 20, 1, 1}, {219, 111, 586, 564}},
        {"no frame", {0, 0, 1024, 768}, {300, 200}, {}, {362, 284, 300, 200}},
        {"odd sizes", {0, 0, 1025, 769}, {301, 201}, {}, {362, 284, 301, 201}},
        {"area with a panel", {0, 30, 1024, 738}, {300, 200}, {}, {362, 299, 300, 200}},
        {"second screen", {1024, 0, 800, 600}, {200, 100}, {2, 2, 2, 2}, {1324, 250, 200, 100}},
        {"taller than the area", {0, 0, 1024, 768}, {300, 900}, {1, 20, 1, 1}, {362, 20, 300, 900}},
        {"wider than the area", {10, 0, 1024, 768}, {2000, 100}, {}, {10, 334, 2000, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredClientRect(c.area, c.client, c.frame), c.place);
    }
}

TEST(FrameWatch, PlacesAgainOnlyForAFrameTwoLooksAgreeOn)
{
    const Rect area{0, 0, 1024, 768};
    const Margins likely{1, 20, 1, 1};
    const Rect centred = centredClientRect(area, {586, 564}, likely);
    const Rect elsewhere{100, 100, 586, 564};
    using Step = FrameWatch::Step;
    const struct {
        const char* name;
        // A look counts as agreeing only with the one just before it, so the first never does. The
        // sides 0,0,2,21 add up to the same 2 x 21 as the likely 1,20,1,1, which is why that case
        // keeps the likely sides.
        std::vector<Margins> seen;
        Rect client;
        std::vector<Step> steps;
        Margins known;
    } cases[] = {
        {"centred stops after three agreeing looks",
         {likely, likely, likely, likely},
         centred,
         {Step::Wait, Step::Wait, Step::Wait, Step::Stop},
         likely},
        {"moved away is placed back",
         {likely, likely},
         elsewhere,
         {Step::Wait, Step::Place},
         likely},
        {"an unknown frame waits",
         {{}, {}, {}},
         elsewhere,
         {Step::Wait, Step::Wait, Step::Wait},
         likely},
        {"a frame seen once waits",
         {{0, 0, 2, 21}, likely, {0, 0, 2, 21}},
         elsewhere,
         {Step::Wait, Step::Wait, Step::Wait},
         likely},
        {"the likely size with no offset keeps the likely sides",
         {{0, 0, 2, 21}, {0, 0, 2, 21}, {0, 0, 2, 21}},
         centred,
         {Step::Wait, Step::Wait, Step::Wait},
         likely},
        {"a frame of its own is taken",
         {{4, 30, 4, 4}, {4, 30, 4, 4}},
         centred,
         {Step::Wait, Step::Place},
         {4, 30, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameWatch watch(likely);
        std::vector<Step> steps;
        for (const Margins& seen : c.seen) {
            const FrameWatch::Look look = watch.look(seen, c.client, area);
            steps.push_back(look.step);
            if (look.step == Step::Place) {
                // The margins are read after the look, so a newly taken frame such as 4,30,4,4
                // already counts in the expected place.
                EXPECT_EQ(look.place, centredClientRect(area, {586, 564}, watch.margins()));
            }
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(watch.margins(), c.known);
    }
}

TEST(FrameWatch, GivesUpAfterItsLooks)
{
    FrameWatch watch({});
    int looks = 1;
    while (watch.look({}, {0, 0, 10, 10}, {0, 0, 100, 100}).step != FrameWatch::Step::Stop) {
        ++looks;
        // Ends the test if Stop never comes; otherwise the loop would not end.
        ASSERT_LE(looks, FrameWatch::kLooks);
    }
    EXPECT_EQ(looks, FrameWatch::kLooks);
}

} // namespace
} // namespace gridora

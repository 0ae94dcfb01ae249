// The one rule for stored sizes and places of windows and panels.
#include "platform/storedplace.h"

#include <gtest/gtest.h>

#include <climits>

TEST(StoredPlace, HeldToTheMinimumTheAreaAndOnIt)
{
    cPlaceRect const area{10, 20, 1000, 700};
    struct Case {
        cPlaceRect stored;
        int minW, minH;
        cPlaceRect expected;
    } const cases[] = {
        {{100, 100, 300, 200}, 50, 50, {100, 100, 300, 200}},         // inside: as stored
        {{100, 100, 10, 5}, 50, 40, {100, 100, 50, 40}},              // below the minimum
        {{-500, -500, 300, 200}, 1, 1, {10, 20, 300, 200}},           // before the area
        {{900, 650, 300, 200}, 1, 1, {710, 520, 300, 200}},           // past its far edges
        {{0, 0, 5000, 5000}, 1, 1, {10, 20, 1000, 700}},              // larger than the area
        {{0, 0, 5000, 5000}, 1200, 800, {10, 20, 1200, 800}},         // a minimum larger than the area wins
        {{INT_MAX, INT_MIN, INT_MAX, INT_MAX}, 0, 0, {10, 20, 1000, 700}},
        {{INT_MIN, INT_MAX, INT_MIN, INT_MIN}, 0, 0, {10, 720, 0, 0}},
        {{INT_MAX, INT_MAX, 100, 100}, INT_MAX, 10, {10, 620, INT_MAX, 100}},
    };
    for (Case const& c : cases) {
        cPlaceRect const r = FitStoredPlace(c.stored, c.minW, c.minH, area);
        SCOPED_TRACE(testing::Message() << c.stored.x << " " << c.stored.y << " " << c.stored.w << " " << c.stored.h);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

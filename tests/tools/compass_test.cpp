// The compass dial: the needle points along the angle, spans are cut to the
// image, and one compass is open at a time.
#include "../requester/headlessscreen.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "tools/compass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Red(Pixel p)
{
    return nPixel::Red(p) > 150 && nPixel::Green(p) < 100;
}

// Red pixels of the needle's point half: right of, left of, above and below the centre.
struct Halves {
    int right = 0, left = 0, up = 0, down = 0;
};

Halves NeedleAt(double angle)
{
    RGBABlock block(32, 32, true);
    DrawCompass(&block, angle);
    Halves h;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (Red(block.pixels[y * 32 + x])) {
                h.right += x > 19;
                h.left += x < 13;
                h.up += y < 13;
                h.down += y > 19;
            }
    return h;
}

TEST(Compass, NeedleTapersTowardTheAngle)
{
    // The thick end lies opposite the angle, so the red area is larger there.
    const Halves zero = NeedleAt(0), ninety = NeedleAt(90);
    EXPECT_GT(zero.left, zero.right);
    EXPECT_GT(zero.right, 0);
    EXPECT_GT(ninety.down, ninety.up);
    EXPECT_GT(ninety.up, 0);
}

TEST(Compass, SpansAreCutToTheImage)
{
    RGBABlock block(8, 2, true);
    std::vector<unsigned char> coverage(40, 255);
    CompassSpan span{&block, nPixel::Make(255, 0, 0, 255)};
    CB_CompassDraw(5, 0, 20, coverage.data(), &span); // runs past the right edge
    CB_CompassDraw(-3, 1, 5, coverage.data(), &span); // starts left of it
    CB_CompassDraw(0, 2, 4, coverage.data(), &span);  // below it: nothing
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(block.pixels[x] != 0, x >= 5) << x;
        EXPECT_EQ(block.pixels[8 + x] != 0, x < 2) << x;
    }
}

class CompassPanel : public ::testing::Test {
protected:
    void SetUp() override { OpenHeadlessScreen(); }
    void TearDown() override
    {
        CompassClose();
        CloseHeadlessScreen();
    }
};

TEST_F(CompassPanel, OneCompassBesideItsGadget)
{
    EXPECT_EQ(CompassUpdate(10), 0);
    HReq* req = AIOpenReq(120, 60, 100, 100, 0, "angles", [](HReq*, int, void*) { return 1; });
    ASSERT_NE(req, nullptr);
    AIAddButton(req, 3, 10, 10, 40, 12, "");
    ASSERT_EQ(CompassOpen(req, 3, 45), 1);
    HReq* first = CompassReq;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CompassUpdate(90), 1);
    ASSERT_EQ(CompassOpen(req, 3, 0), 1);
    EXPECT_FALSE(IsValidReq(first) && first != CompassReq);
    CompassClose();
    EXPECT_EQ(CompassReq, nullptr);
    EXPECT_EQ(CompassUpdate(10), 0);
    AICloseReq(req);
}

} // namespace

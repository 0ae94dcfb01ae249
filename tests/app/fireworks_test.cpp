// The test entries' animations: their step clock, bursts and small screens.
#include "app/fireworks.h"
#include "platform/screen.h"
#include "project/himage.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Fireworks, StepsAreHundredthsCappedAtFive)
{
    EXPECT_EQ(FeuSteps(0.0), 0);
    // 0.031 seconds is 3.1 hundredths, which gives 3 whole steps; 0.2 seconds would be 20 and is
    // cut to 5.
    EXPECT_EQ(FeuSteps(0.031), 3);
    EXPECT_EQ(FeuSteps(0.2), 5);
}

TEST(Fireworks, SparkBouncesOffTheBottom)
{
    SetFireworksArea(400, 300);
    bool sawStop = false, sawBounce = false;
    // Whether the spark stops or bounces varies with the random seed, so seeds are tried until
    // both outcomes have been seen, 39 at most.
    for (unsigned seed = 1; seed < 40 && !(sawStop && sawBounce); ++seed) {
        std::srand(seed);
        BoumBoum* b = InitBoum(10, 1, 200, 295, 0, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(TraceFeu(b, 0), 1);
        // Ending the climb, removing gravity and keeping one particle leaves the speed and
        // position set below as the only things that decide the next step.
        b->climb = b->climbLength = 0;
        b->gravity = 0;
        b->count = 1;
        BoumParticle& p = b->particles[0];
        p.vx = 0;
        p.vy = 1200;
        p.x = 200 * 256;
        // Positions are in 256ths of a pixel. The area is 300 high, so its last row is 299; a
        // spark at row 298 moving down at 1200 would pass it and is held at 299 * 256.
        p.y = 298 * 256;
        TraceFeu(b, 1);
        EXPECT_EQ(p.y, 299 * 256);
        // A bounce turns the speed round and halves it, 1200 to -600; a stop leaves a third, -400.
        if (p.vy == -600) {
            EXPECT_EQ(p.alive, 1);
            sawBounce = true;
        } else {
            EXPECT_EQ(p.vy, -400);
            EXPECT_EQ(p.alive, -1); // stopped, then marked erased
            sawStop = true;
        }
        KillBoum(b);
    }
    EXPECT_TRUE(sawStop && sawBounce);
    SetFireworksArea(0, 0);
}

TEST(Fireworks, RingRocketsExplodeIntoSubBursts)
{
    SetFireworksArea(800, 600);
    std::srand(5);
    BoumBoum* b = nullptr;
    for (int i = 0; i < 50 && !(b && b->particles[0].explodes); ++i) {
        // The first pass hands KillBoum a null pointer, so it has to accept one.
        KillBoum(b);
        b = InitBoum(1000, 0, 400, 200, 0, 0);
        ASSERT_NE(b, nullptr);
    }
    ASSERT_TRUE(b->particles[0].explodes);
    b->climb = b->climbLength = 0;
    int moving = 0;
    for (int i = 0; i < 70; ++i)
        moving = TraceFeu(b, 1);
    EXPECT_GT(moving, 0);
    EXPECT_NE(b->particles[0].sub, nullptr);
    KillBoum(b); // sub-bursts freed with it (checked under the sanitizers)
    SetFireworksArea(0, 0);
}

TEST(Fireworks, SmallScreensEndAtOnce)
{
    HScreen screen{};
    screen.width = 150;
    screen.height = 80;
    // The screen is a local object, so the shared pointer must be put back before the test
    // returns.
    HScreen* saved = HImage.screen;
    HImage.screen = &screen;
    Feu();
    Heaven();
    screen.width = 250; // the sky's fall speed would divide by zero
    screen.height = 90;
    Heaven();
    HImage.screen = saved;
    SUCCEED();
}

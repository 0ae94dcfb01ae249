// The internal movie player: picture sizes, the timer steps, and a whole play.
#include "playback/moviepreview.h"
#include "project/moviesequence.h"
#include "raster/rgbablock.h"
#include "tests/playback/playfixture.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(MoviePlayer, PictureFitsTheMainWindow)
{
    struct Case {
        int w, h;
        double aspect;
        int mainW, mainH, pictureW, pictureH, reqW, reqH;
    };
    for (Case c : {Case{720, 576, 1.0, 1024, 768, 720, 576, 743, 656}, Case{100, 50, 1.0, 1024, 768, 226, 113, 249, 193},
                   Case{100, 50, 0.0, 1024, 768, 226, 113, 249, 193}, // no aspect: square pixels
                   Case{2000, 500, 1.0, 1024, 768, 898, 224, 921, 304}, Case{400, 2000, 1.0, 1024, 768, 203, 588, 226, 668},
                   Case{720, 576, 2.0, 1024, 768, 367, 588, 390, 668}}) {
        int w = 0, h = 0, rw = 0, rh = 0;
        ASSERT_TRUE(PlayerPictureSize(c.w, c.h, c.aspect, c.mainW, c.mainH, w, h));
        PlayerRequesterSize(w, h, rw, rh);
        EXPECT_EQ(w, c.pictureW) << c.w << " x " << c.h << " aspect " << c.aspect;
        EXPECT_EQ(h, c.pictureH) << c.w << " x " << c.h << " aspect " << c.aspect;
        EXPECT_EQ(rw, c.reqW);
        EXPECT_EQ(rh, c.reqH);
    }
    int w = 0, h = 0;
    EXPECT_FALSE(PlayerPictureSize(0, 50, 1.0, 1024, 768, w, h));
}

namespace {

// A movie of n frames of colours 1, 2, ... at 10 frames a second.
struct cTestMovie {
    explicit cTestMovie(int n)
    {
        seq.mWidth = 4;
        seq.mHeight = 4;
        seq.mFrameCount = n;
        seq.mFrameRate = 10.0;
        seq.mUser = this;
        seq.mReadFrame = [](MovieSequence* s, int f, RGBABlock* b) {
            auto* self = static_cast<cTestMovie*>(s->mUser);
            self->read.push_back(f);
            if (f == self->bad)
                return 0;
            b->Fill(Colour(f + 1));
            return 1;
        };
    }
    MovieSequence seq;
    std::vector<int> read;
    int bad = -1;
};

class Player : public ::testing::Test {
protected:
    void TearDown() override
    {
        nInternalPlayer::Loop() = 0;
        nInternalPlayer::AllFrame() = 0;
    }
};

} // namespace

TEST_F(Player, OneFrameMovieStopsEvenWhenLooping)
{
    cTestMovie movie(1);
    nInternalPlayer::Loop() = 1;
    PlayParams p;
    p.sequence = &movie.seq;
    p.state = 0;
    p.current = 0;
    p.startOffset = 0;
    EXPECT_EQ(PlayerTickFrame(&p, 0.25), 0);
    EXPECT_EQ(p.state, 1);
    // Longer movies loop back to frame 0 and restart the clock.
    cTestMovie longer(5);
    p.sequence = &longer.seq;
    p.state = 0;
    p.current = 4;
    EXPECT_EQ(PlayerTickFrame(&p, 0.55), 0);
    EXPECT_EQ(p.state, 0);
    EXPECT_NEAR(p.startOffset, 5.5, 1e-9);
    // Without loop the last frame stays and playing stops.
    nInternalPlayer::Loop() = 0;
    p.startOffset = 0;
    p.current = 4;
    EXPECT_EQ(PlayerTickFrame(&p, 0.55), 4);
    EXPECT_EQ(p.state, 1);
}

TEST_F(Player, EveryFrameModeShowsTheNextFrameHoweverLate)
{
    cTestMovie movie(20);
    PlayParams p;
    p.sequence = &movie.seq;
    p.state = 0;
    p.current = 2;
    p.startOffset = 0;
    EXPECT_EQ(PlayerTickFrame(&p, 0.95), 9); // skips to the frame due
    nInternalPlayer::AllFrame() = 1;
    p.current = 2;
    EXPECT_EQ(PlayerTickFrame(&p, 0.95), 3);
    EXPECT_NEAR(p.startOffset, 9.5 - 3, 1e-9); // far behind: the clock starts again at the frame shown
    p.current = 3;
    EXPECT_EQ(PlayerTickFrame(&p, 0.96), -1); // due frame already shown
}

class HeadlessPlayer : public Player {
protected:
    void SetUp() override { OpenHeadlessScreen(); }
    void TearDown() override
    {
        CloseHeadlessScreen();
        Player::TearDown();
    }
};

TEST_F(HeadlessPlayer, PlaysToTheEndAndReportsUnreadableFrames)
{
    cTestMovie movie(4);
    EXPECT_EQ(PlayMoviePreview(&movie.seq, 0, 0), 1);
    ASSERT_FALSE(movie.read.empty());
    EXPECT_EQ(movie.read.back(), 3);
    cTestMovie broken(4);
    broken.bad = 2;
    nInternalPlayer::AllFrame() = 1;
    EXPECT_EQ(PlayMoviePreview(&broken.seq, 0, 0), 0);
    EXPECT_NE(std::find(broken.read.begin(), broken.read.end(), 2), broken.read.end());
    EXPECT_EQ(std::find(broken.read.begin(), broken.read.end(), 3), broken.read.end());
}

// The internal movie player: picture sizes, the timer steps, and a whole play.
#include "playback/moviepreview.h"
#include "playback/playbackhooks.h"
#include "project/displaydevices.h"
#include "project/moviesequence.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"
#include "tests/playback/playfixture.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Checks the movie player at three levels: the size functions on plain numbers, the timer step on
// a hand-filled PlayParams, and whole plays on a headless screen. cTestMovie makes its frames in
// memory and logs the numbers asked of it, so a play is judged by what was read, while
// cRecordingDevice logs what reaches an outside display. Loop and every-frame mode are shared
// settings that outlast a test, so the Player fixture resets them, and the headless fixture closes
// its screen before that.
TEST(MoviePlayer, PictureFitsTheMainWindow)
{
    struct Case {
        int w, h;
        double aspect;
        int mainW, mainH, pictureW, pictureH, reqW, reqH;
    };
    // In these cases the requester is 23 wider and 80 higher than the picture. Aspect counts as
    // pixel height over width: 720 x 576 at 2.0 has the shape 720 / 1152 = 0.625, so 588 rows give
    // 367.5, cut to 367. By the same rule 400 x 2000 would be 117 wide, yet 203 is expected: the
    // least width wins over the proportion.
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
    // A zero width is refused through the return value, so a caller has to test it before using w
    // and h.
    EXPECT_FALSE(PlayerPictureSize(0, 50, 1.0, 1024, 768, w, h));
}

namespace {

// A movie of n frames of colours 1, 2, ... at 10 frames a second.
struct cTestMovie {
    // mUser points back at this object, so it has to stay where it was built: the seq of a copy
    // would still lead to the first one.
    explicit cTestMovie(int n)
    {
        seq.mWidth = 4;
        seq.mHeight = 4;
        seq.mFrameCount = n;
        seq.mFrameRate = 10.0;
        seq.mUser = this;
        seq.mRead = [](MovieSequence* s, int f, RGBABlock* b) {
            auto* self = static_cast<cTestMovie*>(s->mUser);
            // Logged before the failure check, so a frame that fails to read is in the list too.
            self->read.push_back(f);
            if (f == self->bad)
                return cFrameRead::Failed();
            b->Fill(Colour(f + 1));
            return cFrameRead::Read();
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
    // 0.25 s at 10 frames a second is position 2.5, past the single frame 0. Even with loop on,
    // the step sets state to 1, which means stopped.
    EXPECT_EQ(PlayerTickFrame(&p, 0.25), 0);
    EXPECT_EQ(p.state, 1);
    // Longer movies loop back to frame 0 and restart the clock.
    cTestMovie longer(5);
    p.sequence = &longer.seq;
    p.state = 0;
    p.current = 4;
    // 0.55 s is position 5.5, beyond the last frame 4. The step wraps to 0 and stores 5.5 as
    // startOffset, so later positions count from this moment.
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
    // Position 9.5 would make frame 9 due, but this mode moves on by one from current, 2 to 3.
    EXPECT_EQ(PlayerTickFrame(&p, 0.95), 3);
    EXPECT_NEAR(p.startOffset, 9.5 - 3, 1e-9); // far behind: the clock starts again at the frame shown
    p.current = 3;
    // 0.96 s is position 9.6; less the new offset of 6.5 that is 3.1, so frame 3 is due. It equals
    // current, and -1 says there is nothing new to draw.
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
    // Just the last request is fixed, because real time decides which frames before it are
    // skipped.
    EXPECT_EQ(movie.read.back(), 3);
    cTestMovie broken(4);
    broken.bad = 2;
    // Without this mode a late tick could step over frame 2, and the failure would never be met.
    nInternalPlayer::AllFrame() = 1;
    EXPECT_EQ(PlayMoviePreview(&broken.seq, 0, 0), 0);
    EXPECT_NE(std::find(broken.read.begin(), broken.read.end(), 2), broken.read.end());
    // The play ends at the failed read, so frame 3 is not asked for.
    EXPECT_EQ(std::find(broken.read.begin(), broken.read.end(), 3), broken.read.end());
}

TEST(MoviePlayer, ResizingKeepsTheMovieAspectAndTheLimits)
{
    int w = 0, h = 0;
    // The borders of 23 and 80 come off the requester, 800 - 23 = 777 and 700 - 80 = 620. Results
    // are held between 202 x 60 and 921 x 628 for this main window.
    PlayerResizedSize(800, 700, 1024, 768, w, h);
    EXPECT_EQ(w, 777);
    EXPECT_EQ(h, 620);
    PlayerResizedSize(100, 100, 1024, 768, w, h);
    EXPECT_EQ(w, 202);
    EXPECT_EQ(h, 60);
    PlayerResizedSize(3000, 3000, 1024, 768, w, h);
    EXPECT_EQ(w, 921);
    EXPECT_EQ(h, 628);

    // The edges value is a set of bits: 2 left, 4 right, 8 top, 16 bottom. Away from the limits
    // the height is width / ratio + 62, so a width of 500 gives 312, and dragging the bottom to
    // 400 gives a width of (400 - 62) * 2 = 676.
    struct Case {
        char const* name;
        int x, y, w, h, edges;
        double ratio;
        int ex, ey, ew, eh;
    } const cases[] = {
        {"right edge", 100, 50, 500, 300, 4, 2.0, 100, 50, 500, 312},
        {"left edge, too narrow", 45, 50, 200, 300, 2, 2.0, -10, 50, 255, 189},
        {"bottom edge", 100, 50, 300, 400, 16, 2.0, 100, 50, 676, 400},
        {"top edge, too high", 100, 50, 300, 700, 8, 2.0, 100, 122, 921, 628},
        {"top-left corner", 100, 100, 400, 300, 2 | 8, 2.0, 100, 138, 400, 262},
        {"no ratio counts as square", 100, 50, 300, 300, 4, 0.0, 100, 50, 300, 362},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        int x = c.x, y = c.y, rw = c.w, rh = c.h;
        // The side opposite the dragged one stays put. For the narrow left drag the right side is
        // 45 + 200 = 245; the width is raised to 255, so x becomes -10. For the top drag the
        // bottom stays at 750 and y is 750 - 628 = 122.
        PlayerResizing(x, y, rw, rh, c.edges, c.ratio, 1024, 768);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(rw, c.ew);
        EXPECT_EQ(rh, c.eh);
    }
}

namespace {

// An outside display that records what it is asked.
struct cRecordingDevice {
    // The constructor lists this object's address in sAll, so a copy would not be found there, and
    // its destructor would look for an entry that does not exist.
    cRecordingDevice(char const* name, int accept)
    {
        record.name = const_cast<char*>(name);
        record.width = 64;
        record.height = 48;
        record.aspect = 1.0;
        record.OpenDisplay = [](PIDisplay* d, int w, int h) {
            // Both sizes are packed into one number: a 4 x 4 movie is logged as 4004.
            Of(d)->opened.push_back(w * 1000 + h);
            return Of(d)->accept;
        };
        record.CloseDisplay = [](PIDisplay* d) {
            ++Of(d)->closed;
            return 1;
        };
        record.WritePIBlock = [](PIDisplay*, PIBlock const*, int, int, int, int, int, int, unsigned long) { return 1; };
        record.Clear = [](PIDisplay*, unsigned long) { return 1; };
        record.WriteVideoBlock = [](PIDisplay* d, VideoBlock const* v, int, int, int x, int y, int, int) {
            Of(d)->writes.push_back({x, y, int(v->width)});
            return 1;
        };
        this->accept = accept;
        sAll.push_back(this);
    }
    ~cRecordingDevice() { sAll.erase(std::find(sAll.begin(), sAll.end(), this)); }
    // The callbacks receive just the PIDisplay, so the owner is found by comparing record
    // addresses.
    static cRecordingDevice* Of(PIDisplay* d)
    {
        for (cRecordingDevice* r : sAll)
            if (&r->record == d)
                return r;
        return nullptr;
    }
    static inline std::vector<cRecordingDevice*> sAll;
    PIDisplay record{};
    int accept = 1;
    std::vector<int> opened;
    int closed = 0;
    struct Write {
        int x, y, w;
    };
    std::vector<Write> writes;
};

// The hook is a lambda without captures and can reach this because it is static. Changing it
// between plays picks another display without setting the hooks again.
char const* sDevice = nullptr;

} // namespace

TEST_F(HeadlessPlayer, FramesGoToTheChosenOutsideDisplayWhenItTakesTheMovie)
{
    cRecordingDevice taking("out", 1), refusing("other", 0);
    ASSERT_TRUE(InstallDisplayDevice(&taking.record));
    ASSERT_TRUE(InstallDisplayDevice(&refusing.record));
    cPlaybackHooks hooks;
    hooks.playerDisplayDevice = [] { return sDevice; };
    SetPlaybackHooks(hooks);

    sDevice = "out";
    cTestMovie movie(4);
    EXPECT_EQ(PlayMoviePreview(&movie.seq, 0, 0), 1);
    EXPECT_EQ(taking.opened, std::vector<int>{4004});
    ASSERT_FALSE(taking.writes.empty());
    // (64 - 4) / 2 = 30 across and (48 - 4) / 2 = 22 down.
    EXPECT_EQ(taking.writes.back().x, 30); // centred on the device's 64 x 48
    EXPECT_EQ(taking.writes.back().y, 22);
    EXPECT_EQ(taking.closed, 1);

    sDevice = "other";
    cTestMovie second(4);
    EXPECT_EQ(PlayMoviePreview(&second.seq, 0, 0), 1);
    EXPECT_EQ(refusing.opened.size(), 1u);
    EXPECT_TRUE(refusing.writes.empty());
    EXPECT_EQ(second.read.back(), 3); // shown in the requester instead

    // Both are given back.
    for (char const* name : {"out", "other"}) {
        PIDisplay* d = LockDisplayDevice(name, 0);
        EXPECT_NE(d, nullptr) << name;
        UnlockDisplayDevice(d);
    }
    sDevice = nullptr;
    SetPlaybackHooks(cPlaybackHooks());
    // Done while both devices are still in scope, since the installed displays are their own
    // records.
    CloseAllDisplayDevices();
}

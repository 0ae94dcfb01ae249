// Playback as a person watches it under a real X server: a looped project of
// 24 frames plays on by itself, its frame named in the layer panel's Frames
// field, with the Effect Stack open or not, with a sound or not; the Effect
// Stack's preview left on comes back on after a restart.
#include "../platform/wavfile.h"
#include "../support/sanitizerslowdown.h"
#include "desktopfixture.h"
#include "displaycontrols.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One animation layer of 24 blank frames at 24 frames a second.
constexpr int kFrames = 24;
constexpr char const* kScript = "vl_projectnew 'loop' 640 480\n"
                                "vl_framerate 24\n"
                                "vl_layeranim\n"
                                "for i = 1 to 23\n"
                                "vl_layerinsertimage 1\n"
                                "end\n"
                                "vl_layerimage 0\n";

// Places in the main window's content: the Window menu's title and its
// Effects line; the Project menu's title, its Sound line and that line's
// Load Sound line. In the file browser, from its top-left corner: the path
// field and OK.
constexpr int kWindowX = 360, kWindowY = 8, kEffectsX = 381, kEffectsY = 92;
constexpr int kProjectX = 105, kProjectY = 8, kSoundX = 140, kSoundY = 251, kLoadSoundX = 300, kLoadSoundY = 252;
constexpr int kBrowserPathX = 467, kBrowserPathY = 29, kBrowserOkX = 58, kBrowserOkY = 603;
// The Effect Stack's row of switches (Hide handles, Preview), from the
// panel's lower-right corner.
constexpr int kPreviewFromRight = 100, kPreviewFromBottom = 46, kPreviewW = 96, kPreviewH = 24;
// The layer panel's Frames field lies in the main window's lowest rows.
constexpr int kLowRows = 60;

// What a play showed: the frames in the order the frame bar's cursor showed
// them (each change once), how often it started again from a lower frame,
// and for each frame the pictures of the Frames field seen with it.
struct cPlayed {
    std::vector<int> frames;
    int wraps = 0;
    std::map<int, std::set<std::vector<std::uint32_t>>> field;
};

std::string Frames(std::vector<int> const& frames)
{
    std::string s;
    for (int f : frames)
        s += std::to_string(f + 1) + " ";
    return s;
}

class DesktopPlay : public cDesktopFixture {
protected:
    void SetUp() override
    {
        cDesktopFixture::SetUp();
        if (IsSkipped())
            return;
        std::filesystem::create_directories(mConfig + "/velmora/default");
        std::ofstream(mConfig + "/velmora/default/startup.qrv") << kScript;
        std::vector<int> tone(8000);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = i % 40 < 20 ? 96 : 160;
        ASSERT_TRUE(WriteWav(mHome + "/tone.wav", 1, 8000, 8, tone));
    }
    // The main window with the project's display window found.
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        mControls = FindControls(Grab(mContent));
        ASSERT_TRUE(mControls.found) << "no display window";
    }
    // Plays with Play and the pointer away, then no input until the frames
    // have started again twice or the time is up; Escape ends the play. The
    // Frames field is found first where the lowest rows change while playing.
    cPlayed Play()
    {
        cPlayed played;
        int x = 0, y = 0;
        PlayButton(mControls, &x, &y);
        mDesktop->Click(x, y);
        Rest();
        cRect const low{mContent.x, mContent.y + mContent.h - kLowRows, mContent.w, kLowRows};
        cShot lastLow = Grab(low);
        cRect changed;
        auto const end = std::chrono::steady_clock::now() + 4s * kSanitizerSlowdown;
        while (played.wraps < 2 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(10ms);
            // The field is read before and after the bar: a field that did
            // not change meanwhile goes with the bar's frame.
            cShot const field0 = mField.w ? Grab(mField) : cShot();
            int const frame = CursorFrame(Grab(mControls.bar), mControls, kFrames);
            cShot const field1 = mField.w ? Grab(mField) : cShot();
            if (frame < 0)
                continue;
            if (played.frames.empty() || frame != played.frames.back()) {
                played.wraps += !played.frames.empty() && frame < played.frames.back();
                played.frames.push_back(frame);
            }
            if (mField.w && field0.Same(field1))
                played.field[frame].insert(field1.rgb);
            if (!mField.w) {
                cShot now = Grab(low);
                cRect const c = Changed(lastLow, now);
                if (c.w) {
                    int const x0 = changed.w ? std::min(changed.x, c.x) : c.x;
                    int const y0 = changed.w ? std::min(changed.y, c.y) : c.y;
                    int const x1 = changed.w ? std::max(changed.x + changed.w, c.x + c.w) : c.x + c.w;
                    int const y1 = changed.w ? std::max(changed.y + changed.h, c.y + c.h) : c.y + c.h;
                    changed = cRect{x0, y0, x1 - x0, y1 - y0};
                }
                lastLow = std::move(now);
                // Once the frames have run through a dozen, what changed is the
                // field's text (wider to its right for the numbers to come).
                if (changed.w && played.frames.size() >= 12)
                    mField = cRect{changed.x - 4, changed.y - 2, changed.w + 24, changed.h + 4};
            }
        }
        mDesktop->Key(XK_Escape);
        return played;
    }
    // The frames went up through the range and started again twice.
    static void ExpectTwoTurns(cPlayed const& played)
    {
        EXPECT_EQ(played.wraps, 2) << "the frames shown: " << Frames(played.frames);
        int downs = 0;
        for (std::size_t i = 1; i < played.frames.size(); ++i)
            downs += played.frames[i] < played.frames[i - 1];
        EXPECT_EQ(downs, played.wraps) << Frames(played.frames);
    }
    // Each frame seen with one picture of the Frames field, another one for
    // each other frame.
    void ExpectFieldNamesTheFrames(cPlayed const& played)
    {
        ASSERT_GT(mField.w, 0) << "the Frames field stays the same while the frames " << Frames(played.frames)
                               << "play";
        std::set<std::vector<std::uint32_t>> pictures;
        for (auto const& [frame, seen] : played.field) {
            EXPECT_EQ(seen.size(), 1u) << "frame " << frame + 1 << " with " << seen.size() << " pictures of the field";
            pictures.insert(seen.begin(), seen.end());
        }
        EXPECT_GE(played.field.size(), 6u) << Frames(played.frames);
        EXPECT_EQ(pictures.size(), played.field.size()) << "frames share a picture of the field";
    }
    // Project > Sound > Load Sound... of the test's second of sound.
    void LoadSound()
    {
        cShot const before = Grab(mContent);
        mDesktop->Click(X(kProjectX), Y(kProjectY));
        ASSERT_TRUE(WaitUntil([&] { return Changed(before, Grab(mContent)).h > 100; }, 10s)) << "no Project menu";
        mDesktop->MoveTo(X(kSoundX), Y(kSoundY));
        cShot const menu = Grab(mContent);
        ASSERT_TRUE(WaitUntil([&] { return Changed(menu, Grab(mContent)).w > 50; }, 10s)) << "no Sound menu";
        mDesktop->Click(X(kLoadSoundX), Y(kLoadSoundY));
        Rest();
        cRect browser;
        ASSERT_TRUE(WaitUntil(
            [&] {
                browser = LargeChange(before, Grab(mContent), 200);
                return browser.w > 600 && browser.h > 500;
            },
            20s))
            << "no file browser";
        ASSERT_TRUE(WaitDrawn(browser));
        mDesktop->Click(browser.x + kBrowserPathX, browser.y + kBrowserPathY);
        mDesktop->Type(mHome + "/tone.wav");
        mDesktop->Click(browser.x + kBrowserOkX, browser.y + kBrowserOkY);
        Rest();
        ASSERT_TRUE(WaitUntil([&] { return LargeChange(before, Grab(mContent), 200).h < 500; }, 20s))
            << "the file browser stayed open";
        ASSERT_TRUE(mProgram->WaitIdle(500ms, 30s));
    }

    cControls mControls;
    cRect mField;
};

} // namespace

// The frames played are named in the Frames field; beside the Effect Stack,
// opened from the Window menu with its preview on, the loop goes on past its
// last frame with no input, without and with a sound; after a restart the
// Effect Stack shows its preview on again and the loop goes on as before.
TEST_F(DesktopPlay, ALoopPlaysOnNamingItsFrameBesideTheEffectStackWhosePreviewComesBack)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    cPlayed const plain = Play();
    ExpectTwoTurns(plain);
    ASSERT_NO_FATAL_FAILURE(ExpectFieldNamesTheFrames(plain));
    ASSERT_TRUE(mProgram->WaitIdle(500ms, 30s));

    // Window > Effects.
    Rest();
    cShot const before = mDesktop->Settled(mContent);
    mDesktop->Click(X(kWindowX), Y(kWindowY));
    ASSERT_TRUE(WaitUntil([&] { return Changed(before, Grab(mContent)).h > 100; }, 10s)) << "no Window menu";
    mDesktop->Click(X(kEffectsX), Y(kEffectsY));
    Rest();
    cRect stack;
    ASSERT_TRUE(WaitUntil(
        [&] {
            stack = LargeChange(before, Grab(mContent), 100);
            return stack.w > 300 && stack.h > 300;
        },
        20s))
        << "no Effect Stack";
    ASSERT_TRUE(WaitDrawn(stack));
    stack = LargeChange(before, Grab(mContent), 100);
    cRect const preview{stack.x + stack.w - kPreviewFromRight, stack.y + stack.h - kPreviewFromBottom, kPreviewW,
                        kPreviewH};
    cShot const previewOn = Grab(preview);
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "with a sound" : "without a sound");
        if (sound) {
            ASSERT_NO_FATAL_FAILURE(LoadSound());
        }
        cPlayed const played = Play();
        ExpectTwoTurns(played);
        ExpectFieldNamesTheFrames(played);
        ASSERT_TRUE(mProgram->WaitIdle(500ms, 30s));
    }

    // A restart: the Effect Stack where it was, its preview on.
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
    EXPECT_EQ(IniValue(Preferences(), "EffectStackGUI", "preview"), "ON");
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(WaitUntil([&] { return Grab(preview).Same(previewOn); }, 20s))
        << "the Effect Stack's preview is not on again";
    ExpectTwoTurns(Play());
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
}

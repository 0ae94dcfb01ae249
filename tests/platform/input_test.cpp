/*
 * Checks how window system events become IntuiMessages and how the wait for them ends. The tests
 * push synthetic SDL events or queue messages directly, collect the result with Drain and give it
 * back with Free. Modifier state, quit flags and the wake time last from one call to the next, so
 * some tests clear them between steps and the fixture resets them around each test. The tablet
 * test fills messages through the tablet calls instead of events, and the last test checks the
 * program's folder without the fixture.
 */
#include "headlessfixture.h"

#include "core/wstring.h"
#include "platform/keymap.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

namespace {

using InputTest = HeadlessTest;

// The list is a run of names, each ended by a zero byte, with an empty name at the end: a, 0, b,
// 0, 0 gives a and b. The strings are copied, so the result outlives Free.
std::vector<std::string> FileListOf(IntuiMessage const* m)
{
    std::vector<std::string> out;
    for (char const* p = m->FileList; *p; p += std::strlen(p) + 1)
        out.emplace_back(p);
    return out;
}

TEST_F(InputTest, PointerMessagesCarryPositionCodeAndDevice)
{
    struct Case {
        void (*push)();
        std::uint32_t cls, code;
        int x, y;
        std::uint32_t buttons;
    };
    Case const cases[] = {
        {[] { HeadlessMouseMove(10, 20); }, kMsgPointerMoved, 0, 10, 20, 1},
        {[] { HeadlessMouseButton(0, 0, 1, true); }, kMsgButton, kLeftPressed, 0, 0, 1},
        {[] { HeadlessMouseButton(799, 5, 1, false); }, kMsgButton, kLeftReleased, 799, 5, 1},
        {[] { HeadlessMouseButton(3, 4, 2, true); }, kMsgButton, kRightPressed, 3, 4, 2},
        {[] { HeadlessMouseButton(3, 4, 2, false); }, kMsgButton, kRightReleased, 3, 4, 2},
    };
    for (Case const& c : cases) {
        c.push();
        std::vector<IntuiMessage*> got = Drain();
        ASSERT_EQ(got.size(), 1u);
        IntuiMessage const* m = got[0];
        EXPECT_EQ(m->Class, c.cls);
        EXPECT_EQ(m->Code, c.code);
        // Positions are fixed point with 16 fraction bits and name the pixel's centre: x 10 gives
        // 10 * 65536 + 32768 = 688128, which is 10.5, the same as in Device.
        EXPECT_EQ(m->MouseX, c.x * 65536 + 32768);
        EXPECT_EQ(m->MouseY, c.y * 65536 + 32768);
        EXPECT_EQ(m->Device.X, c.x + 0.5);
        EXPECT_EQ(m->Device.Y, c.y + 0.5);
        EXPECT_EQ(m->Device.Buttons, c.buttons);
        EXPECT_EQ(m->Device.Device, 0);
        EXPECT_EQ(m->Pressure, 255);
        EXPECT_EQ(m->Size, 0);
        EXPECT_EQ(m->PointerMode, 1u);
        Free(got);
    }
}

TEST_F(InputTest, QualifiersFollowTheModifierKeys)
{
    // Left and right keys share a bit, 15 has all four bits set, and Num Lock and Caps Lock are
    // left out.
    struct Case {
        unsigned mods;
        unsigned qualifiers;
    } const cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LSHIFT, kQualShift},
        {KMOD_RSHIFT, kQualShift},
        {KMOD_LCTRL, kQualControl},
        {KMOD_RCTRL | KMOD_LSHIFT, kQualControl | kQualShift},
        {KMOD_RALT, kQualOption},
        {KMOD_LGUI, kQualCommand},
        {KMOD_LSHIFT | KMOD_LCTRL | KMOD_LALT | KMOD_RGUI, 15},
        {KMOD_NUM | KMOD_CAPS, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(QualifiersFromSDL(c.mods), c.qualifiers) << c.mods;

    // Holding shift and command: the pointer messages that follow carry them;
    // pressing a modifier alone makes no message.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    // The qualifiers come from this mask and not from the key itself: the scancode is shift alone,
    // but command is carried too.
    e.key.keysym.mod = KMOD_LSHIFT | KMOD_LGUI;
    HeadlessPushEvent(e);
    HeadlessMouseButton(5, 5, 1, true);
    std::vector<IntuiMessage*> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Class, kMsgButton);
    EXPECT_EQ(got[0]->Qualifier, kQualShift | kQualCommand);
    Free(got);

    // The release with an empty mask must clear the stored modifiers, or the move would still
    // carry them.
    e.type = SDL_KEYUP;
    e.key.keysym.mod = KMOD_NONE;
    HeadlessPushEvent(e);
    HeadlessMouseMove(6, 6);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Qualifier, 0u);
    Free(got);
}

TEST_F(InputTest, KeysBecomeClassicKeyCodes)
{
    struct Case {
        SDL_Scancode scancode;
        int mac;
    } const cases[] = {
        {SDL_SCANCODE_A, 0x00}, {SDL_SCANCODE_S, 0x01}, {SDL_SCANCODE_Z, 0x06}, {SDL_SCANCODE_Q, 0x0C},
        {SDL_SCANCODE_1, 0x12}, {SDL_SCANCODE_5, 0x17}, {SDL_SCANCODE_0, 0x1D}, {SDL_SCANCODE_RETURN, 36},
        {SDL_SCANCODE_TAB, 48}, {SDL_SCANCODE_SPACE, 49}, {SDL_SCANCODE_BACKSPACE, 51},
        {SDL_SCANCODE_ESCAPE, 53}, {SDL_SCANCODE_KP_ENTER, 76}, {SDL_SCANCODE_F1, 122},
        {SDL_SCANCODE_F5, 96}, {SDL_SCANCODE_F12, 111}, {SDL_SCANCODE_HOME, 115},
        {SDL_SCANCODE_PAGEDOWN, 121}, {SDL_SCANCODE_DELETE, 117}, {SDL_SCANCODE_LEFT, 123},
        {SDL_SCANCODE_RIGHT, 124}, {SDL_SCANCODE_DOWN, 125}, {SDL_SCANCODE_UP, 126},
        {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_9, 92}, {SDL_SCANCODE_GRAVE, 50},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(MacKeyFromScancode(c.scancode), c.mac) << c.scancode;
        // The way back starts from the Mac code, so this would hold even where several scancodes
        // share one.
        EXPECT_EQ(MacKeyFromScancode(ScancodeFromMacKey(c.mac)), c.mac);
    }
    // 0 is the code of the A key, so a missing key has to be -1. Negative and far too large
    // scancodes get it too.
    EXPECT_EQ(MacKeyFromScancode(SDL_SCANCODE_UNKNOWN), -1);
    EXPECT_EQ(MacKeyFromScancode(-5), -1);
    EXPECT_EQ(MacKeyFromScancode(100000), -1);

    // Press (with its text), repeat, release: the repeat is a copy of the press,
    // the release adds the release flag.
    HeadlessKey(kVK_ANSI_A, true, kQualShift, "A");
    SDL_Event repeat;
    SDL_zero(repeat);
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_A;
    repeat.key.keysym.sym = SDLK_a;
    repeat.key.keysym.mod = KMOD_LSHIFT;
    HeadlessPushEvent(repeat);
    // SDL sends typed text as an event of its own after the key press, so the repeat needs its
    // text pushed as well.
    HeadlessText("A");
    HeadlessKey(kVK_ANSI_A, false, kQualShift, nullptr);
    std::vector<IntuiMessage*> got = Drain();
    // The text joins the message of its key, so press, repeat and release make three messages.
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i]->Class, kMsgKey);
        EXPECT_EQ(got[i]->Code, std::uint32_t(kVK_ANSI_A));
        EXPECT_EQ(got[i]->Character, std::uint32_t('A'));
        EXPECT_EQ(got[i]->Qualifier, kQualShift);
        EXPECT_EQ(got[i]->MouseX, 0);
        EXPECT_EQ(got[i]->Pressure, 0);
    }
    EXPECT_EQ(got[2]->Code, std::uint32_t(kVK_ANSI_A) | kKeyReleased);
    EXPECT_EQ(DeadKeyConvert(got[0]), cWString(L"A"));
    EXPECT_TRUE(DeadKeyConvert(got[2]).IsEmpty());
    Free(got);
}

TEST_F(InputTest, TypedTextWithoutAKeyAndBeyondOneCharacter)
{
    // A key whose text holds two characters, then text from an input method
    // with a character beyond the 16-bit range.
    HeadlessKey(kVK_ANSI_E, true, 0, "e\xcc\x81");
    HeadlessText("\xe6\x97\xa5\xf0\x9f\x99\x82");
    std::vector<IntuiMessage*> got = Drain();
    // The e stays with its key. The combining accent U+0301 and the two characters of the second
    // text each get a message of their own, which makes four.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0]->Code, std::uint32_t(kVK_ANSI_E));
    EXPECT_EQ(got[0]->Character, 0x65u);
    EXPECT_EQ(got[1]->Code, std::uint32_t(kVK_TextInput));
    EXPECT_EQ(got[1]->Character, 0x301u);
    EXPECT_EQ(got[2]->Character, 0x65E5u);
    EXPECT_EQ(got[3]->Character, 0x1F642u);
    // One wide character holds the whole code point, so the length is 1 and there is no surrogate
    // pair.
    EXPECT_EQ(DeadKeyConvert(got[3]).Length(), 1);
    EXPECT_EQ(DeadKeyConvert(got[3])[0], wchar_t(0x1F642));
    Free(got);
}

TEST_F(InputTest, DeadKeyConvertGivesTheTypedText)
{
    // Code and Character decide together: Return with 13 and keypad Enter with 3 both give a
    // carriage return, while F1, the up arrow and Home give nothing although their Character is
    // not 0. The release flag in Code silences a key that would otherwise type.
    struct Case {
        std::uint32_t code;
        std::uint32_t character;
        wchar_t const* text;
    } const cases[] = {
        {kVK_Return, 13, L"\r"},
        {kVK_ANSI_KeypadEnter, 3, L"\r"},
        {kVK_Delete, 127, L"\b"},
        {kVK_Escape, 27, L"\x1b"},
        {kVK_ANSI_Q, 'q', L"q"},
        {kVK_Space, ' ', L" "},
        {kVK_F1, 16, L""},
        {kVK_UpArrow, 30, L""},
        {kVK_Home, 1, L""},
        {kVK_Command, 0, L""},
        {kVK_Help, 5, L""},
        {kVK_ANSI_Q | kKeyReleased, 'q', L""},
        {kVK_Return | kKeyReleased, 13, L""},
    };
    for (auto const& c : cases) {
        IntuiMessage m;
        // Fields not set below must be 0. The message lives on the stack and was never queued, so
        // it isn't passed to Free.
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        m.Class = kMsgKey;
        m.Code = c.code;
        m.Character = c.character;
        EXPECT_EQ(DeadKeyConvert(&m), cWString(c.text)) << c.code;
    }
}

TEST_F(InputTest, WheelDeltas)
{
    HeadlessWheel(40, 30, 0, 2);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = 1;
    e.wheel.y = -3;
    // A flipped wheel has both deltas negated: 1 and -3 arrive as -1 and 3.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    HeadlessPushEvent(e);
    std::vector<IntuiMessage*> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Class, kMsgWheel);
    EXPECT_EQ(got[0]->Code, 0u);
    EXPECT_EQ(got[0]->WheelX, 0);
    EXPECT_EQ(got[0]->WheelY, 2);
    EXPECT_EQ(got[0]->MouseX, 40 * 65536 + 32768);
    EXPECT_EQ(got[1]->WheelX, -1);
    EXPECT_EQ(got[1]->WheelY, 3);
    Free(got);
}

TEST_F(InputTest, DroppedFilesMakeOneMessage)
{
    char const* paths[] = {"/tmp/one.png", "/home/u/\xc3\xa9t\xc3\xa9.vlm", "/x y/three"};
    HeadlessDropFiles(paths, 3);
    std::vector<IntuiMessage*> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Class, kMsgDroppedFiles);
    EXPECT_EQ(got[0]->Code, 0u);
    EXPECT_EQ(FileListOf(got[0]), (std::vector<std::string>(paths, paths + 3)));
    Free(got);

    // A drop that holds no file (text) makes no message.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_DROPBEGIN;
    HeadlessPushEvent(e);
    e.type = SDL_DROPTEXT;
    // The receiver of a drop event frees this text with SDL_free, so it must be allocated by SDL
    // and can't be a literal.
    e.drop.file = SDL_strdup("some text");
    HeadlessPushEvent(e);
    // Clears the text pointer, so the closing event doesn't carry it a second time.
    SDL_zero(e);
    e.type = SDL_DROPCOMPLETE;
    HeadlessPushEvent(e);
    got = Drain();
    EXPECT_TRUE(got.empty());

    // An empty list still ends with an empty name.
    QueueDroppedFiles(nullptr, 0);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // Two zero bytes, so a reader that tests the first byte of a name stops at once.
    EXPECT_EQ(got[0]->FileList[0], 0);
    EXPECT_EQ(got[0]->FileList[1], 0);
    Free(got);
}

TEST_F(InputTest, RefusedDropIsSkipped)
{
    char const* paths[] = {"/tmp/a"};
    QueueDroppedFiles(paths, 1);
    QueueWakeMessage();
    QueueDroppedFiles(paths, 1);
    // The 0 refuses files. The wake between the two drops must still arrive, and the refused
    // messages must leave the queue, or the count below would not be 0.
    std::vector<IntuiMessage*> got = Drain(0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Class, kMsgWake);
    EXPECT_EQ(IntuiMessageCount(), 0);
    Free(got);
}

TEST_F(InputTest, ClosingTheWindowAsksToQuitAndKeepsItOpen)
{
    HeadlessCloseWindow();
    std::vector<IntuiMessage*> got = Drain();
    EXPECT_EQ(NeedConfirmQuit(), 1);
    // The user is asked: not a quit without asking.
    EXPECT_EQ(QuitWithoutAsking(), 0);
    // The loop is woken, and no button is left pressed that nobody releases.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Class, kMsgWake);
    Free(got);
}

TEST_F(InputTest, QuitRequestsAndWakes)
{
    // Each system quit request wakes the loop once.
    RequestQuit();
    RequestQuit();
    EXPECT_EQ(NeedConfirmQuit(), 1);
    EXPECT_EQ(Wait(0), 1);
    std::vector<IntuiMessage*> got = Drain();
    // Two requests leave two wakes, though the flag is the same as after one.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Class, kMsgWake);
    EXPECT_EQ(got[1]->Class, kMsgWake);
    Free(got);

    // A wake from another thread, and a quit signal.
    NeedConfirmQuit(false);
    PostWakeEvent();
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Class, kMsgWake);
    // Drain doesn't lower the flag, so it was cleared before the wake; a plain wake must not raise
    // it again.
    EXPECT_EQ(NeedConfirmQuit(), 0);
    Free(got);

    EXPECT_EQ(QuitWithoutAsking(), 0);
    // The handler must be in place before raise, or SIGTERM would end the test program.
    InstallQuitSignals();
    std::raise(SIGTERM);
    EXPECT_EQ(Wait(0), 1);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Class, kMsgWake);
    EXPECT_EQ(NeedConfirmQuit(), 1);
    // A signal is a quit nobody is asked about.
    EXPECT_EQ(QuitWithoutAsking(), 1);
    Free(got);
}

// A wait until the time work asked for sleeps through nothing else: it ends
// at that time (forgetting it), at input that comes before it (keeping it),
// and at a tick another thread posts, without limit when no time is asked.
// The bounds only tell an end from none.
TEST_F(InputTest, ADueWaitEndsAtTheWakeTimeAtInputOrAtATickFromAnotherThread)
{
    using tClock = std::chrono::steady_clock;
    auto seconds = [](tClock::time_point since) { return std::chrono::duration<double>(tClock::now() - since).count(); };

    WakeIn(0.05);
    tClock::time_point t0 = tClock::now();
    EXPECT_EQ(Wait(kWaitForDue), 0);
    // The bound is a little under 0.05 to allow for timer rounding.
    EXPECT_GE(seconds(t0), 0.045);
    EXPECT_FALSE(std::isfinite(WakeTime()));

    WakeIn(30);
    HeadlessMouseMove(1, 1);
    EXPECT_EQ(Wait(kWaitForDue), 1);
    std::vector<IntuiMessage*> got = Drain();
    EXPECT_EQ(got.size(), 1u);
    Free(got);
    EXPECT_TRUE(std::isfinite(WakeTime()));
    // The input kept the 30 second time, which must go, or the next wait would not be one without
    // a limit.
    ClearWakeTime();

    // Nothing asked: the wait lasts until the tick, which is no input.
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostTick();
    });
    // Taken after the thread starts, so part of its 100 ms may already have passed; the bound of
    // 0.09 leaves room for that.
    t0 = tClock::now();
    EXPECT_EQ(Wait(kWaitForDue), 0);
    EXPECT_GE(seconds(t0), 0.09);
    // A thread must be joined before its object is destroyed, or the program terminates.
    poster.join();
    EXPECT_EQ(IntuiMessageCount(), 0);
    EXPECT_FALSE(HeadlessInputPending());

    // A tick taken without a wait leaves its ring behind: the next wait still
    // lasts until its time.
    PostTick();
    std::vector<IntuiMessage*> none = Drain();
    EXPECT_TRUE(none.empty());
    Free(none);
    EXPECT_FALSE(WindowSystemHasEvents());
    ClearWakeTime();
    WakeIn(0.05);
    t0 = tClock::now();
    EXPECT_EQ(Wait(kWaitForDue), 0);
    EXPECT_GE(seconds(t0), 0.045);
}

TEST_F(InputTest, TimedWaitWithoutInputAnswersZero)
{
    // A wait that runs out answers 0 and leaves no message; with input pending it answers 1.
    EXPECT_EQ(Wait(1), 0);
    EXPECT_EQ(GetMsg(1), nullptr);
    HeadlessMouseMove(1, 1);
    EXPECT_EQ(Wait(1), 1);
    std::vector<IntuiMessage*> got = Drain();
    EXPECT_EQ(got.size(), 1u);
    Free(got);
}

TEST_F(InputTest, TabletPointFillsThePenChannels)
{
    TabletProximityRec prox{};
    prox.pointerID = 1;
    prox.deviceID = 7;
    prox.uniqueID = 0x1234567800000042ull;
    prox.vendorPointerType = 0xFFFF;
    prox.capabilityMask = kTabletCapDeviceID | kTabletCapPressure | kTabletCapTiltX | kTabletCapTiltY |
                          kTabletCapTangential | kTabletCapRotation;
    // Proximity comes first: it describes the device, and later points find that description by
    // deviceID 7.
    TabletProximity(prox);

    TabletPointRec point{};
    point.deviceID = 7;
    point.pressure = 32768;
    point.tiltX = 0;
    point.tiltY = 0;
    point.rotation = 64 * 90;
    point.tangentialPressure = -16384;
    IntuiMessage* m = NewIntuiMessage();
    EXPECT_FALSE(TabletApplyPoint(m, point));
    // Just the low part of uniqueID becomes the identity: 0x1234567800000042 gives 0x42.
    EXPECT_EQ(m->Device.Device, 0x42);
    EXPECT_EQ(m->Device.Kind, 0x0F06);
    EXPECT_EQ(m->Device.Channels[cPointDevice::Pressure].Present, 1);
    EXPECT_DOUBLE_EQ(m->Device.Channels[cPointDevice::Pressure].Value, 0.5);
    // 32768 is half of the range, and 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(m->Pressure, 127);
    EXPECT_EQ(m->Size, 127);
    EXPECT_DOUBLE_EQ(m->Device.Channels[cPointDevice::Tilt].Value, 1.0);
    EXPECT_DOUBLE_EQ(m->Device.Channels[cPointDevice::TiltDirection].Value, 0.25);
    EXPECT_NEAR(m->Device.Channels[cPointDevice::Wheel].Value, 1.0 - 16384 / 32767.0, 1e-12);
    EXPECT_DOUBLE_EQ(m->Device.Channels[cPointDevice::Rotation].Value, 90 / 6.283185307179586);
    EXPECT_EQ(m->Device.Channels[cPointDevice::RotationLinear].Present, 1);

    // The eraser end reports primary codes with an inverted identity; a point
    // of an unknown device changes nothing.
    prox.pointerType = 3;
    prox.capabilityMask = 0;
    TabletProximity(prox);
    IntuiMessage* eraser = NewIntuiMessage();
    EXPECT_TRUE(TabletApplyPoint(eraser, point));
    // With the mask at 0 the identity is pointerID 1 instead of 0x42, and the eraser inverts it to
    // ~1. Pressure is absent too, although the point still holds 32768.
    EXPECT_EQ(eraser->Device.Device, ~1);
    EXPECT_EQ(eraser->Device.Channels[cPointDevice::Pressure].Present, 0);
    EXPECT_EQ(eraser->Pressure, 0);
    IntuiMessage* other = NewIntuiMessage();
    point.deviceID = 9;
    EXPECT_FALSE(TabletApplyPoint(other, point));
    EXPECT_EQ(other->Device.Device, 0);
    FlushIntuiMessages();
}

} // namespace

namespace {

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram)
{
    char folder[4096];
    // The first argument doesn't decide the result: the text passed here is no path to the
    // program.
    ExecutableFolder("ignored", folder, sizeof folder);
    char* expected = ::realpath(VELMORA_BUILD_DIR "/bin", nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_STREQ(folder, expected);
    std::free(expected);
    // Cut to the buffer, always terminated.
    char small[5];
    ExecutableFolder(nullptr, small, sizeof small);
    EXPECT_EQ(std::strlen(small), 4u);
}

} // namespace

/*
 * Gives each test a directory tree of its own, an X desktop and the program running on it, along
 * with helpers that compare screen shots and edit configuration text. OpenMainWindow goes through
 * OpenStartPanel and StartProgram, so a test calls just the deepest stage it needs. Settle keeps
 * mWindow and mContent up to date, and X, Y and Rest count from mContent, so places in the window
 * hold only once it has settled. Since the program draws in its own time, the steps poll the
 * window or the screen up to a limit instead of trusting a fixed delay.
 */
#include "desktopfixture.h"

#include "displaycontrols.h"
#include "pngpicture.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

cDesktopFixture::cDesktopFixture()
{
    char const* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-desktop-XXXXXX";
    // mkdtemp writes the final name into the buffer it is given and returns null on failure, so
    // mRoot is set only for a directory that was really made.
    if (char* made = ::mkdtemp(pattern.data()))
        mRoot = made;
    mHome = mRoot + "/home";
    mConfig = mRoot + "/config";
    std::filesystem::create_directories(mHome);
    std::filesystem::create_directories(mConfig);
}

cDesktopFixture::~cDesktopFixture()
{
    // The program was given the desktop by reference, so it goes first; both must be gone before
    // the tree they were started with is removed, and members would otherwise outlive this body.
    mProgram.reset();
    mDesktop.reset();
    if (!mRoot.empty())
        std::filesystem::remove_all(mRoot);
}

void cDesktopFixture::SetUp()
{
    ASSERT_FALSE(mRoot.empty());
    mDesktop = std::make_unique<cXDesktop>();
    std::string why;
    cRect const screen = Screen();
    // Without an X server the test counts as skipped, not failed; mProgram is then still null,
    // which TearDown checks.
    if (!mDesktop->Start(mHome, mConfig, &why, screen.w, screen.h))
        GTEST_SKIP() << "No X server can be started here, the desktop tests are skipped: " << why;
}

void cDesktopFixture::TearDown()
{
    // Runs before the destructor, so the program's log and the desktop can still be read here.
    if (!HasFailure() || !mProgram)
        return;
    std::cerr << "The program's output:\n" << mProgram->Log() << "\n";
    // The screen as the failure left it, kept beside the test program.
    ::testing::TestInfo const* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests hold slashes, which would name directories:
    // "Screens/DesktopText" becomes "Screens-DesktopText".
    std::replace(name.begin(), name.end(), '/', '-');
    std::string const shot = std::string(VELMORA_BUILD_DIR "/Testing/desktop-") + name + ".png";
    std::filesystem::create_directories(VELMORA_BUILD_DIR "/Testing");
    if (WritePng(Grab(Screen()), shot))
        std::cerr << "The screen: " << shot << "\n";
}

cRect cDesktopFixture::Screen() const
{
    cRect r{0, 0, 1920, 1080};
    // sscanf may fill the width before it fails, as with "1366" alone, so both sizes are put back
    // unless two numbers were read.
    if (char const* s = std::getenv("VELMORA_DESKTOP_SCREEN"); s && std::sscanf(s, "%dx%d", &r.w, &r.h) != 2)
        r = cRect{0, 0, 1920, 1080};
    return r;
}

void cDesktopFixture::Focus(XWindow w)
{
    mDesktop->Activate(w);
    ASSERT_TRUE(WaitUntil([&] { return mDesktop->Focused(w); }, 10s)) << "the window did not get the focus";
}

void cDesktopFixture::Settle(std::chrono::milliseconds limit)
{
    int still = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::this_thread::sleep_for(100ms);
            // The window is looked up anew in each poll, since its handle may change and not just
            // its place.
            XWindow const w = mDesktop->ClientOf(mProgram->Pid());
            cRect const now = mDesktop->ContentRect(w);
            bool const same = w == mWindow && now.x == mContent.x && now.y == mContent.y && now.w == mContent.w &&
                              now.h == mContent.h;
            // The program fits its window again once the window manager tells
            // the frame, which a loaded machine may tell late: the place
            // counts from then on.
            still = same && mDesktop->Frame(w).told ? still + 1 : 0;
            // Stored even while the window still moves, so that the next poll compares with this
            // one; five equal polls in a row end the wait.
            mWindow = w;
            mContent = now;
            // With no window at all the polls would agree too, hence the test of w.
            return still >= 5 && w;
        },
        limit))
        << "the program's window does not stay in place";
}

void cDesktopFixture::StartProgram()
{
    mProgram = std::make_unique<cProgram>(*mDesktop, mHome, mConfig);
    ASSERT_TRUE(mProgram->Started());
    // The panel's window is made at 344 x 362, then sized to the panel.
    mWindow = mProgram->WaitWindow(344, 364, 60s);
    ASSERT_NE(mWindow, 0u) << "no start panel";
    ASSERT_NO_FATAL_FAILURE(Settle());
}

// Any changed pixel starts the count again, and at least nine colours must show, so a blank area
// runs into the limit however still it is. The last change is kept in `moving` to tell in the
// message which part would not come to rest.
bool cDesktopFixture::WaitDrawn(cRect const& area, std::chrono::milliseconds limit, int polls)
{
    cShot last = Grab(area);
    int still = 0;
    cRect moving;
    bool const drawn = WaitUntil(
        [&] {
            std::this_thread::sleep_for(100ms);
            cShot now = Grab(area);
            moving = Changed(last, now);
            still = moving.w == 0 ? still + 1 : 0;
            last = std::move(now);
            return still >= polls && std::set<std::uint32_t>(last.rgb.begin(), last.rgb.end()).size() > 8;
        },
        limit);
    if (!drawn)
        std::cerr << "The area " << area.w << " x " << area.h << " at " << area.x << ", " << area.y
                  << " still changes (" << moving.w << " x " << moving.h << " at " << moving.x << ", " << moving.y
                  << ") or shows " << std::set<std::uint32_t>(last.rgb.begin(), last.rgb.end()).size()
                  << " colours\n";
    return drawn;
}

void cDesktopFixture::OpenStartPanel()
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(WaitDrawn(mContent)) << "the start panel was not drawn";
    ASSERT_NO_FATAL_FAILURE(Focus(mWindow));
}

void cDesktopFixture::OpenMainWindow()
{
    ASSERT_NO_FATAL_FAILURE(OpenStartPanel());
    mDesktop->Key(XK_Return);
    mWindow = mProgram->WaitWindow(1000, 600, 60s);
    ASSERT_NE(mWindow, 0u) << "no main window";
    // Past the start-up screen, with the page shown; then placed for good
    // (the window is fitted to the desktop once the window manager framed it).
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Asks for the window afresh, because mWindow and mContent are not brought up to date
            // until Settle below.
            cRect const content = mDesktop->ContentRect(mDesktop->ClientOf(mProgram->Pid()));
            cShot const shot = Grab(content);
            return PageShown(shot, FindControls(shot));
        },
        60s))
        << "the page is not shown";
    ASSERT_NO_FATAL_FAILURE(Settle(60s));
    // Needs the mContent that Settle has just stored; the pointer is taken away first so that
    // nothing under it alters the picture being waited for.
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent, 60s)) << "the main window was not drawn";
    // The panels are placed and raised after the first picture, which on a
    // loaded machine may rest a while between: the start is over once the
    // program waits for input.
    ASSERT_TRUE(mProgram->WaitIdle(1s, 60s)) << "the program stays busy after its start";
    ASSERT_TRUE(WaitDrawn(mContent, 60s)) << "the main window was not drawn";
    ASSERT_NO_FATAL_FAILURE(Focus(mWindow));
}

void cDesktopFixture::Rest()
{
    mDesktop->MoveTo(X(mContent.w - 40), Y(8));
}

void cDesktopFixture::QuitBySigterm()
{
    ASSERT_EQ(::kill(mProgram->Pid(), SIGTERM), 0);
    ASSERT_EQ(mProgram->WaitExit(20s), 0);
    // With the program gone a later failure in the test leaves no log or picture, and StartProgram
    // may be called again, for instance to see what was saved. If an assertion above fails,
    // mProgram stays for TearDown.
    mProgram.reset();
}

std::string cDesktopFixture::PreferencesPath() const
{
    return mConfig + "/velmora/default/config.ini";
}

std::string cDesktopFixture::Preferences() const
{
    return ReadAll(PreferencesPath());
}

std::string ScreenName(::testing::TestParamInfo<cRect> const& info)
{
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

// A panel that opened or moved between two shots of one area: from the first
// to the last column in which at least `least` pixels differ, and over those
// columns the longest run of rows in which any pixel differs; without the
// smaller changes around it and a band that changed below or above it (w = 0
// when none).
cRect LargeChange(cShot const& a, cShot const& b, int least)
{
    // Both shots must cover this area, as they are compared at the same screen coordinates.
    cRect const& r = a.area;
    int x0 = -1, x1 = -1;
    for (int x = r.x; x < r.x + r.w; ++x) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            n += a.At(x, y) != b.At(x, y);
        if (n >= least) {
            // Columns between the first and the last that reach `least` belong to the result even
            // if they changed less themselves.
            x0 = x0 < 0 ? x : x0;
            x1 = x;
        }
    }
    if (x0 < 0)
        return cRect{};
    int top = 0, height = 0;
    for (int y = r.y, run = 0; y < r.y + r.h; ++y) {
        bool changed = false;
        for (int x = x0; x <= x1 && !changed; ++x)
            changed = a.At(x, y) != b.At(x, y);
        run = changed ? run + 1 : 0;
        // If rows 10 to 14 and 30 to 79 changed, the second run wins with height 50 and top 79 -
        // 50 + 1 = 30. Of two equally long runs the upper one stays.
        if (run > height) {
            height = run;
            top = y - run + 1;
        }
    }
    return height == 0 ? cRect{} : cRect{x0, top, x1 - x0 + 1, height};
}

cShot PartOf(cShot const& shot, cRect const& r)
{
    cShot part;
    part.area = r;
    // Pixels go in row by row, the order in which FindPicture indexes a picture's rgb.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            part.rgb.push_back(shot.At(x, y));
    return part;
}

std::string ReadAll(std::string const& path)
{
    // A file that cannot be opened reads as "", just like an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string IniValue(std::string const& ini, std::string const& section, std::string const& key)
{
    std::istringstream in(ini);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

std::string WithIniValues(std::string const& ini, std::string const& section,
                          std::vector<std::pair<std::string, std::string>> const& values)
{
    std::istringstream in(ini);
    std::string out, line;
    bool inside = false, found = false;
    // Values go right under the section's header and their old lines are dropped further down:
    // "[a]", "x=1", "y=2" with x set to 5 becomes "[a]", "x=5", "y=2". Other keys and sections
    // keep their order.
    auto addValues = [&] {
        for (auto const& [key, value] : values)
            out += key + "=" + value + "\n";
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            if (inside) {
                found = true;
                out += line + "\n";
                addValues();
                continue;
            }
        } else if (inside && std::any_of(values.begin(), values.end(), [&](auto const& v) {
                       return line.rfind(v.first + "=", 0) == 0;
                   })) {
            continue;
        }
        out += line + "\n";
    }
    // A missing section goes to the end, so an empty text yields just this section.
    if (!found) {
        out += "[" + section + "]\n";
        addValues();
    }
    return out;
}

// Where the picture shows whole in the area of the screen shot, the topmost
// then leftmost place; false when nowhere.
bool FindPicture(cShot const& screen, cShot const& picture, cRect const& area, int* atX, int* atY)
{
    int const w = picture.area.w, h = picture.area.h;
    // Only places where the whole picture fits inside both the area and the shot are tried; a
    // picture larger than either is never found. Its own area gives just its size, not where it
    // was taken.
    for (int y = std::max(area.y, screen.area.y); y + h <= std::min(area.y + area.h, screen.area.y + screen.area.h); ++y)
        for (int x = std::max(area.x, screen.area.x); x + w <= std::min(area.x + area.w, screen.area.x + screen.area.w);
             ++x) {
            bool same = true;
            for (int j = 0; same && j < h; ++j)
                for (int i = 0; same && i < w; ++i)
                    same = screen.At(x + i, y + j) == picture.rgb[std::size_t(j) * std::size_t(w) + std::size_t(i)];
            if (same) {
                if (atX)
                    *atX = x;
                if (atY)
                    *atY = y;
                return true;
            }
        }
    return false;
}

bool ShowsSomewhere(cShot const& screen, cShot const& picture, cRect const& area)
{
    return FindPicture(screen, picture, area, nullptr, nullptr);
}

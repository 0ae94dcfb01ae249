// The desktop tests' common fixture: a home and a configuration tree of the
// test's own, a desktop on the test's screen, the program started there, and
// on a failure the program's output and the screen kept beside the tests.
#pragma once

#include "program.h"
#include "xdesktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class cDesktopFixture : public ::testing::Test {
protected:
    cDesktopFixture();
    ~cDesktopFixture() override;
    void SetUp() override;
    void TearDown() override;

    // The size of the test's screen: 1920 x 1080, or the one VELMORA_DESKTOP_SCREEN
    // names ("1366x768").
    virtual cRect Screen() const;

    cShot Grab(cRect const& area) const { return mDesktop->Grab(area); }
    // A point of the program's window.
    int X(int x) const { return mContent.x + x; }
    int Y(int y) const { return mContent.y + y; }
    void Focus(XWindow w);
    // Waits until the program's window has stayed the same window in the same
    // place for half a second (a renderer may make the window anew, and the
    // main window is fitted to the desktop once the window manager framed it).
    void Settle(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // The program started: its start panel's window (mWindow), settled (mContent).
    void StartProgram();
    // Waits until the area has shown the same picture for `polls` tenths of a
    // second, with more than a few colours (drawn, not blank).
    bool WaitDrawn(cRect const& area, std::chrono::milliseconds limit = std::chrono::seconds(30), int polls = 4);
    // The program started, its start panel drawn and focused.
    void OpenStartPanel();
    // The start panel accepted with Return: the main window past its start-up
    // screen with the page shown, placed for good, drawn, the program done
    // with its start (the panels placed and raised after the first picture),
    // and focused.
    void OpenMainWindow();
    // The pointer where nothing answers it: the menu bar's right end, past its titles.
    void Rest();
    void QuitBySigterm();
    // The configuration the program saved.
    std::string Preferences() const;
    std::string PreferencesPath() const;

    std::unique_ptr<cXDesktop> mDesktop;
    std::unique_ptr<cProgram> mProgram;
    std::string mRoot, mHome, mConfig;
    XWindow mWindow = 0;
    cRect mContent;
};

// The fixture on each screen size a suite is instantiated with.
class cDesktopOnScreens : public cDesktopFixture, public ::testing::WithParamInterface<cRect> {
protected:
    cRect Screen() const override { return GetParam(); }
};

// "1920x1080" for the parameter's screen.
std::string ScreenName(::testing::TestParamInfo<cRect> const& info);

// A panel that opened or moved between two shots of one area: from the first
// to the last column in which at least `least` pixels differ, and over those
// columns the longest run of rows in which any pixel differs; without the
// smaller changes around it and a band that changed below or above it (w = 0
// when none).
cRect LargeChange(cShot const& a, cShot const& b, int least);

// Where the picture shows whole in the area of the screen shot (the topmost,
// then leftmost place); false when nowhere.
bool FindPicture(cShot const& screen, cShot const& picture, cRect const& area, int* atX, int* atY);
// Whether the picture shows whole somewhere in the area of the screen shot.
bool ShowsSomewhere(cShot const& screen, cShot const& picture, cRect const& area);

// The part of a shot inside the rectangle.
cShot PartOf(cShot const& shot, cRect const& r);
std::string ReadAll(std::string const& path);

// The value of a key of a section of a configuration text (keys in lower case); "" when absent.
std::string IniValue(std::string const& ini, std::string const& section, std::string const& key);
// The configuration text with the keys of a section set (the section added when missing).
std::string WithIniValues(std::string const& ini, std::string const& section,
                          std::vector<std::pair<std::string, std::string>> const& values);

// A desktop of a test's own: an X server (Xvfb) on a free display number with
// a small window manager (openbox), and the connection through which the test
// acts as a person does (pointer and keys through XTest) and reads the screen.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Xlib's display and window, without its macros (None, Bool, Status...), which
// clash with GoogleTest's names.
struct _XDisplay;
using XWindow = unsigned long;

struct cRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Pixels read from the screen, 0xRRGGBB, row by row.
struct cShot {
    cRect area;
    std::vector<std::uint32_t> rgb;
    // The pixel at a screen point inside the area.
    std::uint32_t At(int x, int y) const;
    bool Same(cShot const& other) const { return rgb == other.rgb; }
};

// The rectangle of the pixels that differ between two shots of one area
// (w = 0 when none does).
cRect Changed(cShot const& a, cShot const& b);

// Calls test every 20 ms until it answers true or the time is up; its last answer.
bool WaitUntil(std::function<bool()> const& test, std::chrono::milliseconds limit);

// Environment for a child: the current one with the given names set, and with
// the variables that would send it to another display removed.
std::vector<std::string> ChildEnvironment(std::vector<std::pair<std::string, std::string>> const& set);
// Starts a program found on the PATH with the environment; its stdout and
// stderr go to the log file when one is named. -1 when it cannot be started.
pid_t Spawn(std::vector<std::string> const& argv, std::vector<std::string> const& env, std::string const& log);
// Asks a child of ours to end (SIGTERM, then SIGKILL after a while) and reaps it.
void Stop(pid_t pid);

class cXDesktop {
public:
    // The frame the window manager puts around a window.
    struct cFrame {
        int left = 0, right = 0, top = 0, bottom = 0;
        bool told = false; // the window manager has set the frame's extents
    };

    cXDesktop() = default;
    ~cXDesktop();
    cXDesktop(cXDesktop const&) = delete;
    cXDesktop& operator=(cXDesktop const&) = delete;

    // Starts an X server of width x height with its own XDG_CONFIG_HOME and
    // HOME for the window manager. False with the reason when no X server can
    // be started; a window manager that does not come up throws.
    bool Start(std::string const& home, std::string const& configHome, std::string* whyNot, int width = 1920,
               int height = 1080);
    std::string const& DisplayName() const { return mName; }
    _XDisplay* X() const { return mDisplay; }

    // Input as a person makes it, in screen pixels; each call reaches the server before it returns.
    void MoveTo(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    // A press at the start, moves in small steps and a release at the end.
    void Drag(int x0, int y0, int x1, int y1);
    // A key with modifier keys held (e.g. XK_Alt_L), pressed and released.
    void Key(unsigned long keysym, std::vector<unsigned long> const& modifiers = {});
    // Text of printable ASCII characters, key by key.
    void Type(std::string const& text);

    cShot Grab(cRect area) const;
    // The area's picture once it has stayed the same for `still` (grabs 50 ms
    // apart): what the program shows when it is done drawing, rather than after a
    // guessed pause. The last picture taken when it still changes at `limit`.
    cShot Settled(cRect area, std::chrono::milliseconds still = std::chrono::milliseconds(500),
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

    // The newest client window of the process (its _NET_WM_PID), 0 when it has none.
    XWindow ClientOf(pid_t pid) const;
    // The window's content in screen coordinates; its frame; the desktop's usable area.
    cRect ContentRect(XWindow w) const;
    cFrame Frame(XWindow w) const;
    cRect WorkArea() const;
    // Asks the window manager to give the window the focus, or to close it,
    // as a taskbar or the title bar's close button do.
    void Activate(XWindow w);
    void Close(XWindow w);
    // Asks the window manager for another size of the window's content, as a
    // drag of its frame does.
    void Resize(XWindow w, int width, int height);
    // Asks the window manager to maximize the window, as its title bar's button does.
    void Maximize(XWindow w);
    // Whether the window manager holds the window maximized.
    bool Maximized(XWindow w) const;
    // Whether the keyboard focus is on the window (or inside it).
    bool Focused(XWindow w) const;

private:
    unsigned long Intern(char const* name) const;
    void SendClientMessage(XWindow w, char const* type, long a0, long a1, long a2 = 0);

    pid_t mServer = -1;
    pid_t mManager = -1;
    std::string mName;
    _XDisplay* mDisplay = nullptr;
};

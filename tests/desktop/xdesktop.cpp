/*
 * Runs a private X server and window manager as child processes and drives them over one Xlib
 * connection. Start must succeed before input is sent or the screen is read, since both go through
 * the mDisplay it opens. Pointer and key events are synced to the server and followed by a short
 * pause, while requests about windows are carried out by the window manager in its own time.
 * Results are read back from pixels and window properties, so a caller polls with WaitUntil or
 * Settled until the effect shows.
 */
#include "xdesktop.h"

#include <X11/Xlib.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// XTest events a person would not make faster: the program sees each.
void Pace()
{
    std::this_thread::sleep_for(15ms);
}

// Windows come and go while the test looks at them: a request about one
// that is gone fails quietly.
int IgnoreError(Display*, XErrorEvent*)
{
    // Xlib ignores this value. What counts is that the handler returns, because Xlib's default one
    // ends the process.
    return 0;
}

// waitpid answers 0 while the child still runs. If the child has ended, this call reaps it, and a
// later Stop then gets -1 from waitpid and returns at once.
bool Alive(pid_t pid)
{
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
}

} // namespace

// Takes screen coordinates and does no range check, so the point must lie inside the area. With an
// area at (100, 50) that is 20 wide, At(103, 52) reads index 2 * 20 + 3 = 43.
std::uint32_t cShot::At(int x, int y) const
{
    return rgb[std::size_t(y - area.y) * std::size_t(area.w) + std::size_t(x - area.x)];
}

// Both shots must have the same size, because b is indexed with a's width and height. The result
// is in screen coordinates: for an area at (100, 50) with differences in columns 3 and 7 of row 2
// it is {103, 52, 5, 1}.
cRect Changed(cShot const& a, cShot const& b)
{
    // The bounds start inside out, so the first differing pixel sets all four, and x1 still at -1
    // afterwards means that no pixel differs.
    int x0 = a.area.w, y0 = a.area.h, x1 = -1, y1 = -1;
    for (int y = 0; y < a.area.h; ++y)
        for (int x = 0; x < a.area.w; ++x) {
            std::size_t const i = std::size_t(y) * std::size_t(a.area.w) + std::size_t(x);
            if (a.rgb[i] != b.rgb[i]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    if (x1 < 0)
        return cRect{};
    return cRect{a.area.x + x0, a.area.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The test runs at least once even with a limit of zero, and is not called again after it answers
// true. Callers rely on that when the test itself reaps a child.
bool WaitUntil(std::function<bool()> const& test, std::chrono::milliseconds limit)
{
    auto const end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (test())
            return true;
        // One more try after the time is up catches a condition that came true during the last
        // sleep.
        if (std::chrono::steady_clock::now() >= end)
            return test();
        std::this_thread::sleep_for(20ms);
    }
}

// An inherited entry whose name is in the set is left out and the new one appended, so the child
// does not see two values for one name. The three display variables are dropped from the inherited
// entries only; a caller can still set them.
std::vector<std::string> ChildEnvironment(std::vector<std::pair<std::string, std::string>> const& set)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string const entry = *e;
        std::string const name = entry.substr(0, entry.find('='));
        if (name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER" || name == "XAUTHORITY")
            continue;
        if (std::any_of(set.begin(), set.end(), [&](auto const& s) { return s.first == name; }))
            continue;
        env.push_back(entry);
    }
    for (auto const& [name, value] : set)
        env.push_back(name + "=" + value);
    return env;
}

pid_t Spawn(std::vector<std::string> const& argv, std::vector<std::string> const& env, std::string const& log)
{
    // These arrays point into the caller's strings without copying them, and each must end with a
    // null pointer for the spawn call.
    std::vector<char*> args, envp;
    for (std::string const& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string const& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // The actions run in the child in the order added. Descriptor 1 has to be open on the log
    // before it is duplicated to 2; the log is appended to, so text from an earlier run stays.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    // posix_spawnp returns an error number, zero on success, instead of setting errno.
    int const failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Returns once the child is reaped, so it leaves no zombie. It asks with SIGTERM, waits up to
// three seconds, then kills and blocks until the child is gone.
void Stop(pid_t pid)
{
    // Needed for the -1 of a child that never started: waitpid would take it as any child, and
    // kill as every process it may signal.
    if (pid <= 0)
        return;
    int status = 0;
    // Nonzero means that the child had already ended and is reaped here, or that it was reaped
    // before.
    if (::waitpid(pid, &status, WNOHANG) != 0)
        return;
    ::kill(pid, SIGTERM);
    if (WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) != 0; }, 3000ms))
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

cXDesktop::~cXDesktop()
{
    // The connection is closed while the server still runs, and the server is stopped last, after
    // its client the window manager.
    if (mDisplay)
        XCloseDisplay(mDisplay);
    Stop(mManager);
    Stop(mServer);
}

// On false or a throw, whatever was started stays in the members for the destructor to close and
// stop. The reason is written through whyNot without a null check, so it must point to a string.
bool cXDesktop::Start(std::string const& home, std::string const& configHome, std::string* whyNot, int width,
                      int height)
{
    // Xvfb picks a free display number and writes it to the pipe once it listens.
    int fds[2];
    if (::pipe(fds) != 0) {
        *whyNot = "no pipe for Xvfb";
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> const env = ChildEnvironment({{"HOME", home}, {"XDG_CONFIG_HOME", configHome}});
    std::string const screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end of the pipe has no close-on-exec flag, so Xvfb inherits it under the same
    // number. With -noreset the server keeps its state when its last client disconnects.
    mServer = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                    env, home + "/xvfb.log");
    ::close(fds[1]);
    if (mServer < 0) {
        ::close(fds[0]);
        *whyNot = "Xvfb cannot be run (not installed? scripts/deps.sh installs it)";
        return false;
    }
    std::string number;
    auto const end = std::chrono::steady_clock::now() + 20s;
    // Reads one byte at a time up to the newline. The parent's copy of the write end is closed by
    // now, so if Xvfb dies the read meets the end of the pipe and the loop stops early; the 100 ms
    // poll also leaves room to check that it is alive.
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        } else if (!Alive(mServer)) {
            break;
        }
    }
    ::close(fds[0]);
    if (number.empty()) {
        Stop(mServer);
        mServer = -1;
        *whyNot = "Xvfb did not start (see its log in the test's folder)";
        return false;
    }
    mName = ":" + number;
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(IgnoreError);
    mDisplay = XOpenDisplay(mName.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    if (!mDisplay || !XTestQueryExtension(mDisplay, &event, &error, &major, &minor)) {
        *whyNot = "the X server on " + mName + " cannot be reached with XTest";
        return false;
    }

    mManager = Spawn({"openbox"}, ChildEnvironment({{"DISPLAY", mName}, {"HOME", home}, {"XDG_CONFIG_HOME", configHome}}),
                     home + "/openbox.log");
    if (mManager < 0)
        throw std::runtime_error("openbox cannot be run: scripts/deps.sh installs it");
    // A window manager that follows EWMH sets this property on the root window, so its presence
    // tells that openbox has taken over the desktop.
    bool const up = WaitUntil(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            bool found = XGetWindowProperty(mDisplay, DefaultRootWindow(mDisplay), Intern("_NET_SUPPORTING_WM_CHECK"), 0,
                                            1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                         count == 1;
            if (data)
                XFree(data);
            return found;
        },
        20s);
    if (!up)
        throw std::runtime_error("openbox did not come up on " + mName);
    return true;
}

unsigned long cXDesktop::Intern(char const* name) const
{
    // False creates the atom when the server does not know it yet, so a property nobody has set
    // can still be asked for.
    return XInternAtom(mDisplay, name, False);
}

void cXDesktop::MoveTo(int x, int y)
{
    // Screen -1 means the one the pointer is on. The last argument is a delay, and CurrentTime is
    // 0, so the event is sent without one.
    XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
    XSync(mDisplay, False);
    Pace();
}

void cXDesktop::Press(int button)
{
    XTestFakeButtonEvent(mDisplay, unsigned(button), True, CurrentTime);
    XSync(mDisplay, False);
    Pace();
}

void cXDesktop::Release(int button)
{
    XTestFakeButtonEvent(mDisplay, unsigned(button), False, CurrentTime);
    XSync(mDisplay, False);
    Pace();
}

// The pointer moves first because a button event carries no position and acts where the pointer
// is.
void cXDesktop::Click(int x, int y, int button)
{
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void cXDesktop::Drag(int x0, int y0, int x1, int y1)
{
    MoveTo(x0, y0);
    Press(1);
    // Steps of at most about six pixels along the longer axis, and at least one. From (0, 0) to
    // (60, 30) there are 11: the first lands on (5, 2) and the last exactly on the end point.
    int const steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 6 + 1;
    for (int i = 1; i <= steps; ++i)
        MoveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    Release(1);
}

// Modifiers go down before the key and come up after it in reverse order, as on a real keyboard,
// so the key is seen with all of them held.
void cXDesktop::Key(unsigned long keysym, std::vector<unsigned long> const& modifiers)
{
    auto code = [&](unsigned long sym) { return XKeysymToKeycode(mDisplay, sym); };
    for (unsigned long m : modifiers)
        XTestFakeKeyEvent(mDisplay, code(m), True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code(keysym), True, CurrentTime);
    XSync(mDisplay, False);
    Pace();
    XTestFakeKeyEvent(mDisplay, code(keysym), False, CurrentTime);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        XTestFakeKeyEvent(mDisplay, code(*m), False, CurrentTime);
    XSync(mDisplay, False);
    Pace();
}

void cXDesktop::Type(std::string const& text)
{
    for (char c : text) {
        // Latin-1 keysyms are the characters themselves.
        unsigned long const sym = static_cast<unsigned char>(c);
        KeyCode const code = XKeysymToKeycode(mDisplay, sym);
        // The key's unshifted symbol differs from the wanted one, so Shift is needed: for 'A' the
        // key gives 'a' at level 0.
        bool const shifted = code && XkbKeycodeToKeysym(mDisplay, code, 0, 0) != sym;
        Key(sym, shifted ? std::vector<unsigned long>{XK_Shift_L} : std::vector<unsigned long>{});
    }
}

cShot cXDesktop::Grab(cRect area) const
{
    cShot shot;
    shot.area = area;
    // The shot keeps the full size asked for, even when part or all of it lies off the screen; a
    // negative width or height counts as zero.
    shot.rgb.assign(std::size_t(std::max(area.w, 0)) * std::size_t(std::max(area.h, 0)), 0);
    // Only the part on the screen can be read; the rest stays black.
    int const x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int const x1 = std::min(area.x + area.w, DisplayWidth(mDisplay, 0));
    int const y1 = std::min(area.y + area.h, DisplayHeight(mDisplay, 0));
    if (x1 <= x0 || y1 <= y0)
        return shot;
    XImage* image = XGetImage(mDisplay, DefaultRootWindow(mDisplay), x0, y0, unsigned(x1 - x0), unsigned(y1 - y0),
                              AllPlanes, ZPixmap);
    if (!image)
        return shot;
    // Shifts the mask down to its lowest set bit to find where the channel starts, then takes
    // eight bits: a mask of 0xff0000 gives a shift of 16. A zero mask ends the loop at once.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return std::uint32_t((pixel >> shift) & 0xff);
    };
    for (int y = 0; y < y1 - y0; ++y)
        for (int x = 0; x < x1 - x0; ++x) {
            unsigned long const p = XGetPixel(image, x, y);
            // Goes from image to screen to area coordinates. For an area starting at x = -10,
            // image column 0 is screen column 0 and lands in column 10 of the shot.
            shot.rgb[std::size_t(y + y0 - area.y) * std::size_t(area.w) + std::size_t(x + x0 - area.x)] =
                channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
        }
    XDestroyImage(image);
    return shot;
}

cShot cXDesktop::Settled(cRect area, std::chrono::milliseconds still, std::chrono::milliseconds limit) const
{
    using tClock = std::chrono::steady_clock;
    auto const end = tClock::now() + limit;
    cShot last = Grab(area);
    auto since = tClock::now();
    while (tClock::now() < end) {
        std::this_thread::sleep_for(50ms);
        cShot now = Grab(area);
        // Any change restarts the quiet time, so the picture must stay the same for one unbroken
        // stretch of `still`.
        if (!now.Same(last)) {
            last = std::move(now);
            since = tClock::now();
        } else if (tClock::now() - since >= still) {
            break;
        }
    }
    return last;
}

Window cXDesktop::ClientOf(pid_t pid) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(mDisplay, DefaultRootWindow(mDisplay), Intern("_NET_CLIENT_LIST"), 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands over 32-bit property items as an array of longs, whatever the size of long,
        // which is why the data can be read as Window values.
        Window const* windows = reinterpret_cast<Window const*>(data);
        // In the order they were mapped: the last is the newest.
        for (unsigned long i = 0; i < count; ++i) {
            unsigned char* pidData = nullptr;
            // Kept apart from count, which still bounds the loop. A window that is gone or has no
            // process id leaves pidData null or n at 0 and is passed over.
            unsigned long n = 0;
            if (XGetWindowProperty(mDisplay, windows[i], Intern("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type,
                                   &format, &n, &after, &pidData) == Success &&
                pidData && n == 1 && pid_t(*reinterpret_cast<unsigned long const*>(pidData)) == pid)
                found = windows[i];
            if (pidData)
                XFree(pidData);
        }
        XFree(data);
    }
    return found;
}

cRect cXDesktop::ContentRect(Window w) const
{
    XWindowAttributes a{};
    // A window of 0, or one that has gone, gives an empty rectangle; cProgram::WaitWindow counts
    // on this while no window is there yet.
    if (!w || !XGetWindowAttributes(mDisplay, w, &a))
        return cRect{};
    int x = 0, y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be the window manager's
    // frame, so the content's corner is translated to the root window instead.
    XTranslateCoordinates(mDisplay, w, DefaultRootWindow(mDisplay), 0, 0, &x, &y, &child);
    return cRect{x, y, a.width, a.height};
}

cXDesktop::cFrame cXDesktop::Frame(Window w) const
{
    cFrame f;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(mDisplay, w, Intern("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 4) {
        unsigned long const* v = reinterpret_cast<unsigned long const*>(data);
        // The property holds left, right, top and bottom in the order of cFrame's fields. Without
        // it the frame stays all zero with told false.
        f = cFrame{int(v[0]), int(v[1]), int(v[2]), int(v[3]), true};
    }
    if (data)
        XFree(data);
    return f;
}

cRect cXDesktop::WorkArea() const
{
    // The whole screen is the answer when the window manager has set no work area.
    cRect r{0, 0, DisplayWidth(mDisplay, 0), DisplayHeight(mDisplay, 0)};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(mDisplay, DefaultRootWindow(mDisplay), Intern("_NET_WORKAREA"), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && count >= 4) {
        unsigned long const* v = reinterpret_cast<unsigned long const*>(data);
        // The property has four numbers for each virtual desktop; these are the first desktop's.
        r = cRect{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    }
    if (data)
        XFree(data);
    return r;
}

// The message names the window but goes to the root, with the event masks a window manager listens
// for there. The sync makes sure the server has it, not that the window manager has acted, so
// callers must wait for the result.
void cXDesktop::SendClientMessage(Window w, char const* type, long a0, long a1, long a2)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = Intern(type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a0;
    e.xclient.data.l[1] = a1;
    e.xclient.data.l[2] = a2;
    XSendEvent(mDisplay, DefaultRootWindow(mDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(mDisplay, False);
}

void cXDesktop::Activate(Window w)
{
    // Source 2: a pager or taskbar, which the window manager obeys.
    SendClientMessage(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void cXDesktop::Close(Window w)
{
    // Here the time comes first and the source second, the other way round from
    // _NET_ACTIVE_WINDOW.
    SendClientMessage(w, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

bool cXDesktop::Focused(Window w) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mDisplay, &focus, &revert);
    return focus == w;
}

void cXDesktop::Maximize(Window w)
{
    // 1: add both states.
    SendClientMessage(w, "_NET_WM_STATE", 1, long(Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
                      long(Intern("_NET_WM_STATE_MAXIMIZED_HORZ")));
}

bool cXDesktop::Maximized(Window w) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A window without the property gives Success and null data, so both are checked.
    if (XGetWindowProperty(mDisplay, w, Intern("_NET_WM_STATE"), 0, 32, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success || !data)
        return false;
    int found = 0;
    for (unsigned long i = 0; i < count; ++i) {
        Atom const a = reinterpret_cast<Atom const*>(data)[i];
        found += a == Intern("_NET_WM_STATE_MAXIMIZED_VERT") || a == Intern("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    XFree(data);
    // Both directions must be listed; a window maximized only vertically counts 1 and is not
    // maximized.
    return found == 2;
}

void cXDesktop::Resize(Window w, int width, int height)
{
    // The window manager gets to decide on this request, so the size can change after the call
    // returns; ContentRect tells the size it has.
    XResizeWindow(mDisplay, w, unsigned(width), unsigned(height));
    XSync(mDisplay, False);
}

#include "platform/eventloop.h"

#include "core/clock.h"
#include "platform/headless.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/waketime.h"
#include "platform/xitablet.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool sgInitialised = false;
std::atomic<std::thread::id> sgEventThread{};
bool sgHeadless = false;
// Why the program runs without a display it was not asked to do without.
std::string sgNoWindowReason;
// SDL waits on the window system for events (X11, Wayland). Without one (also
// when it fell back to its off-screen driver) it would look each millisecond:
// the waits then read the wake pipe.
bool sgSdlWaits = false;

// The wake pipe: a quit signal writes a byte to it, and when SDL does not wait
// so do PostWakeEvent and PostTick, so that a wait for events ends. Made once
// and kept for the process (the signal handler may write at any time).
int sgWakeRead = -1;
std::atomic<int> sgWakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void MakeWakePipe()
{
    static std::once_flag once;
    std::call_once(once, [] {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
            return;
        sgWakeRead = fds[0];
        sgWakeWrite.store(fds[1]);
    });
}

// Safe in a signal handler.
void RingWakePipe()
{
    int const fd = sgWakeWrite.load(std::memory_order_relaxed);
    if (fd < 0)
        return;
    int const saved = errno;
    // A full pipe already rings.
    [[maybe_unused]] ssize_t const n = ::write(fd, "w", 1);
    errno = saved;
}

void DrainWakePipe()
{
    char bytes[64];
    while (sgWakeRead >= 0 && ::read(sgWakeRead, bytes, sizeof bytes) > 0) {
    }
}

// Waits at most timeoutMs (negative: without limit) for the wake pipe to ring;
// true when it rang.
bool WaitWakePipe(int timeoutMs)
{
    if (sgWakeRead < 0) {
        // No pipe: only the time can end the wait.
        if (timeoutMs > 0)
            nOS::SleepMilliSeconds(timeoutMs);
        return false;
    }
    pollfd p{sgWakeRead, POLLIN, 0};
    int const n = ::poll(&p, 1, timeoutMs);
    // Interrupted by a signal: its handler rang the pipe.
    if (n > 0 || (n < 0 && errno == EINTR)) {
        DrainWakePipe();
        return true;
    }
    return false;
}

void PushEventOfType(Uint32 type)
{
    if (!type)
        return;
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    SDL_PushEvent(&event);
}

// When SDL waits on the window system, where a pushed event wakes it, this
// thread turns the wake pipe's rings (quit signals) into ticks.
std::thread sgForwarder;
std::atomic<bool> sgForwarding{false};

void ForwardRings()
{
    while (sgForwarding.load()) {
        if (WaitWakePipe(-1) && sgForwarding.load())
            PushEventOfType(TickEventType());
    }
}

void StartForwarder()
{
    if (sgForwarding.load() || sgWakeRead < 0)
        return;
    sgForwarding.store(true);
    sgForwarder = std::thread(ForwardRings);
}

void StopForwarder()
{
    if (!sgForwarding.exchange(false))
        return;
    RingWakePipe();
    if (sgForwarder.joinable())
        sgForwarder.join();
}

// The next event, waiting at most timeoutMs (0 not at all, negative without
// limit). Where SDL does not wait, the events come from this thread, or from
// another one through PostWakeEvent and PostTick, which ring the wake pipe
// after pushing theirs.
bool NextEvent(SDL_Event* event, int timeoutMs)
{
    if (timeoutMs == 0)
        return SDL_PollEvent(event) != 0;
    if (sgSdlWaits)
        return SDL_WaitEventTimeout(event, timeoutMs < 0 ? -1 : timeoutMs) != 0;
    using tClock = std::chrono::steady_clock;
    tClock::time_point const end = tClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (SDL_PollEvent(event))
            return true;
        int left = -1;
        if (timeoutMs > 0) {
            auto const ms = std::chrono::ceil<std::chrono::milliseconds>(end - tClock::now()).count();
            if (ms <= 0)
                return false;
            left = ms > INT_MAX ? INT_MAX : int(ms);
        }
        // A ring without an event ends the wait for a quit signal; another is
        // left from an event taken already, and the wait goes on.
        if (WaitWakePipe(left)) {
            if (SDL_PollEvent(event))
                return true;
            if (QuitPending())
                return false;
        }
    }
}

void OnQuitSignal(int)
{
    RaiseQuitSignal();
    RingWakePipe();
}

bool TakeSignalQuit()
{
    if (!TakeQuitSignalFlag())
        return false;
    // Its ring is heard: no later wait ends for it (the pushed events the pipe
    // also rang for stay queued).
    if (!sgSdlWaits)
        DrainWakePipe();
    QuitWithoutAsking(true);
    RequestQuit();
    return true;
}

bool EnvIs(char const* name, char const* value)
{
    char const* v = std::getenv(name);
    return v && SDL_strcasecmp(v, value) == 0;
}

bool EnvSet(char const* name)
{
    char const* v = std::getenv(name);
    return v && *v;
}

// The display named by the environment cannot be opened.
std::string DisplayNotOpened()
{
    char const* const display = EnvSet("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    return std::string("the display \"") + (display ? display : "") + "\" cannot be opened";
}

} // namespace

void ExecutableFolder(char const* argv0, char* out, int size)
{
    if (size < 1)
        return;
    std::string folder;
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n > 0) {
        folder.assign(buffer, std::size_t(n));
        folder.erase(folder.rfind('/'));
    } else if (argv0) {
        folder = argv0;
        std::size_t slash = folder.rfind('/');
        if (slash != std::string::npos)
            folder.erase(slash);
    }
    std::size_t len = folder.size() < std::size_t(size - 1) ? folder.size() : std::size_t(size - 1);
    std::memcpy(out, folder.data(), len);
    out[len] = 0;
}

bool PlatformHeadless()
{
    return sgHeadless;
}

void PlatformSetHeadless(char const* reason)
{
    // The waits read the wake pipe themselves from now on.
    StopForwarder();
    sgSdlWaits = false;
    sgHeadless = true;
    if (reason && sgNoWindowReason.empty())
        sgNoWindowReason = reason;
}

char const* PlatformNoWindowReason()
{
    return sgNoWindowReason.empty() ? nullptr : sgNoWindowReason.c_str();
}

bool IsEventThread()
{
    return sgInitialised && sgEventThread.load() == std::this_thread::get_id();
}

bool PlatformInit()
{
    if (sgInitialised)
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    bool const asked = EnvIs("SDL_VIDEODRIVER", "offscreen") || EnvIs("SDL_VIDEODRIVER", "dummy");
    sgHeadless = asked || (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"));
    sgNoWindowReason.clear();
    if (sgHeadless && !asked)
        sgNoWindowReason = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    auto goHeadless = [] {
        sgHeadless = true;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    };
    if (sgHeadless)
        goHeadless();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!sgHeadless) {
            sgNoWindowReason = DisplayNotOpened() + " (" + SDL_GetError() + ")";
            goHeadless();
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 && SDL_Init(SDL_INIT_EVENTS) != 0)
                return false;
        } else if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            return false;
        }
    }
    // A display SDL cannot open makes it fall back to its off-screen driver by
    // itself: a window there is seen by no one.
    if (char const* fallback = SDL_GetCurrentVideoDriver();
        !sgHeadless && fallback && (SDL_strcmp(fallback, "offscreen") == 0 || SDL_strcmp(fallback, "dummy") == 0)) {
        sgNoWindowReason = DisplayNotOpened();
        goHeadless();
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
    SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
    Uint32 const types = SDL_RegisterEvents(2);
    SetWakeEventType(types == Uint32(-1) ? 0 : types);
    SetTickEventType(types == Uint32(-1) ? 0 : types + 1);
    SetEventPump(PumpOneEvent);
    MakeWakePipe();
    DrainWakePipe();
    char const* driver = SDL_GetCurrentVideoDriver();
    sgSdlWaits = !sgHeadless && driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
    if (sgSdlWaits)
        StartForwarder();
    sgInitialised = true;
    sgEventThread.store(std::this_thread::get_id());
    return true;
}

void PlatformShutdown()
{
    if (!sgInitialised)
        return;
    SetEventPump(nullptr);
    StopForwarder();
    XiTabletDetach();
    SDL_Quit();
    sgInitialised = false;
}

bool PumpOneEvent(int timeoutMs)
{
    HScreenFlush();
    if (TakeSignalQuit())
        return true;
    SDL_Event event;
    // A quit signal ends the wait through the wake pipe.
    if (!NextEvent(&event, timeoutMs))
        return TakeSignalQuit();
    if (TickEventType() && event.type == TickEventType()) {
        // No input: the wait ends as at a time that came.
        WakeAt(nOS::CurrentTime());
        return TakeSignalQuit();
    }
    HandleSDLEvent(event);
    return true;
}

void TakeQuitSignal()
{
    TakeSignalQuit();
}

void RequestQuit()
{
    NeedConfirmQuit(true);
    QueueWakeMessage();
}

void PostWakeEvent()
{
    if (!WakeEventType())
        return;
    PushEventOfType(WakeEventType());
    if (!sgSdlWaits)
        RingWakePipe();
}

void PostTick()
{
    if (!TickEventType())
        return;
    PushEventOfType(TickEventType());
    if (!sgSdlWaits)
        RingWakePipe();
}

void InstallQuitSignals()
{
    MakeWakePipe();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

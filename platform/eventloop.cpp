#include "platform/eventloop.h"

#include "platform/headless.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/xitablet.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <thread>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool sgInitialised = false;
std::atomic<std::thread::id> sgEventThread{};
bool sgHeadless = false;

void OnQuitSignal(int)
{
    RaiseQuitSignal();
}

bool TakeSignalQuit()
{
    if (!TakeQuitSignalFlag())
        return false;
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

void PlatformSetHeadless()
{
    sgHeadless = true;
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

    sgHeadless = EnvIs("SDL_VIDEODRIVER", "offscreen") || EnvIs("SDL_VIDEODRIVER", "dummy") ||
                 (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"));
    auto goHeadless = [] {
        sgHeadless = true;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    };
    if (sgHeadless)
        goHeadless();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!sgHeadless) {
            goHeadless();
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 && SDL_Init(SDL_INIT_EVENTS) != 0)
                return false;
        } else if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            return false;
        }
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
    SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
    Uint32 wake = SDL_RegisterEvents(1);
    SetWakeEventType(wake == Uint32(-1) ? 0 : wake);
    SetEventPump(PumpOneEvent);
    sgInitialised = true;
    sgEventThread.store(std::this_thread::get_id());
    return true;
}

void PlatformShutdown()
{
    if (!sgInitialised)
        return;
    SetEventPump(nullptr);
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
    int got = 0;
    if (timeoutMs == 0) {
        got = SDL_PollEvent(&event);
    } else if (timeoutMs > 0) {
        got = SDL_WaitEventTimeout(&event, timeoutMs);
    } else {
        // Without limit, but a quit signal is seen within a tenth of a second.
        while (!(got = SDL_WaitEventTimeout(&event, 100)))
            if (TakeSignalQuit())
                return true;
    }
    if (!got)
        return TakeSignalQuit();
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
    SDL_Event event;
    SDL_zero(event);
    event.type = WakeEventType();
    SDL_PushEvent(&event);
}

void InstallQuitSignals()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

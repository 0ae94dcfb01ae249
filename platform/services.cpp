/*
 * Wraps a few system calls and carries the stop signal of long tasks. A stop has two sources: a
 * flag that any thread may raise and a key press still lying in SDL's queue. The queries peek at
 * the queue and leave its events there, so a key press keeps answering true until something else
 * takes it, while VLNeedStop clears the flag it reports.
 */
#include "platform/services.h"

#include "core/clock.h"
#include "platform/eventloop.h"

#include <SDL2/SDL.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<bool> sgStopRequest{false};

} // namespace

double fCurrentTime()
{
    return nOS::CurrentTime();
}

int64_t GetPhysicalMemSize()
{
    static int64_t const size = [] {
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return int64_t(0);
        return int64_t(pages) * int64_t(pageSize);
    }();
    return size;
}

int VersionFromRelease(char const* release)
{
    // The characters are tested in order, so a text shorter than three characters is not read past
    // its terminator.
    if (!release || !release[0] || !release[1] || !release[2])
        return 0;
    char d0 = release[0];
    char d2 = release[2];
    if (d0 < '0' || d0 > '9' || d2 < '0' || d2 > '9')
        return 0;
    // "5.4.0" gives 100 × 1 + 4 = 104; a first digit below 4 gives a negative number, so "3.9" is
    // -91.
    return 100 * (d0 - '0' - 4) + (d2 - '0');
}

int MacOSXVersion()
{
    utsname names;
    if (uname(&names) != 0)
        return 0;
    return VersionFromRelease(names.release);
}

void VLBeep(eBeep)
{
    if (isatty(STDERR_FILENO)) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
}

void VLDelay(int ticks)
{
    // 100000000 ticks make 2000000000 milliseconds, which still fits a 32-bit int; longer waits
    // are held there so the product cannot overflow.
    if (ticks > 0)
        nOS::SleepMilliSeconds(ticks > 100000000 ? 2000000000 : ticks * 20);
}

double VLDoubleClickTime()
{
    return 0.5;
}

namespace {

// A stop key among the pending key presses: escape, or command-period.
bool StopKeyPending()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    if (IsEventThread())
        SDL_PumpEvents();
    SDL_Event events[64];
    // Peeking does not pump, so on other threads this sees just what the event thread has already
    // queued, and at most 64 key presses of it.
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    for (int i = 0; i < n; ++i) {
        const SDL_Keysym& key = events[i].key.keysym;
        if (key.scancode == SDL_SCANCODE_ESCAPE || (key.scancode == SDL_SCANCODE_PERIOD && (key.mod & KMOD_GUI)))
            return true;
    }
    return false;
}

// A left button press among the pending events at a point onStop accepts.
bool StopPressPending(bool (*onStop)(int x, int y))
{
    if (!onStop || !SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event events[64];
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN);
    for (int i = 0; i < n; ++i) {
        const SDL_MouseButtonEvent& press = events[i].button;
        if (press.button == SDL_BUTTON_LEFT && onStop(press.x, press.y))
            return true;
    }
    return false;
}

} // namespace

bool VLNeedStop()
{
    // The exchange reads and clears the flag in one step, so one raise is reported to one caller.
    // When it was set, the keys are not looked at.
    return sgStopRequest.exchange(false) || StopKeyPending();
}

void VLRaiseStop()
{
    sgStopRequest.store(true);
}

bool VLStopRaised()
{
    return sgStopRequest.load();
}

bool VLStopEventPending(bool (*onStop)(int x, int y))
{
    // StopKeyPending goes first because it pumps the events; StopPressPending relies on that and
    // just peeks.
    return StopKeyPending() || StopPressPending(onStop);
}

void VLPumpEvents()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) && IsEventThread())
        SDL_PumpEvents();
}

void CopyLong(void const* src, void* dst, int count)
{
    if (count < 1)
        return;
    // Or-ing the addresses tests both at once: the low two bits are zero only when both are
    // multiples of 4.
    if (((reinterpret_cast<uintptr_t>(src) | reinterpret_cast<uintptr_t>(dst)) & 3) == 0) {
        uint32_t const* s = static_cast<uint32_t const*>(src);
        uint32_t* d = static_cast<uint32_t*>(dst);
        for (int i = 0; i < count; ++i)
            d[i] = s[i];
    } else {
        std::memcpy(dst, src, size_t(count) * 4);
    }
}

void PutToScreen(char* text)
{
    if (text)
        std::fprintf(stderr, "%s\n", text);
}

void PutToScreenLine(char* text, int)
{
    PutToScreen(text);
}

bool VLGetPath(char const*, char*)
{
    return false;
}

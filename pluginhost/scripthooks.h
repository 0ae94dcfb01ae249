// What the script commands need of the shell: its keyboard actions, the page
// size change, the spare page, the configuration's folder and name, the
// work gauge switch and the page flips. The shell installs them at
// start-up; until it does (and in tests) each call does the least safe thing:
// nothing happens, a change is refused, a text is empty.
#pragma once

// The shell's keyboard actions the commands run.
enum class eScriptKey {
    Cut,
    Fetch,
    Hold,
    ImagePush,
    ImagePop,
    BookmarkNext,
    BookmarkPrev,
    Undo,
    ToggleShowStencil,
    ToggleCanvasDocking,
};

struct cScriptHooks {
    void (*keyAction)(eScriptKey key) = nullptr;
    // A new page size for the current project: above 0 when done.
    int (*resizePage)(int width, int height, int mode) = nullptr;
    // Copies the page into the spare page (asking first when ask is not 0).
    void (*copyToSpare)(int ask) = nullptr;
    // Swaps the page and the spare page, with undo: 0, or -1 when refused.
    int (*swapSpare)() = nullptr;
    // The current configuration's folder and name (UTF-8).
    char const* (*configHome)() = nullptr;
    char const* (*configName)() = nullptr;
    // The work gauge switch.
    int (*gauge)() = nullptr;
    void (*setGauge)(int on) = nullptr;
    // The page mirrored left to right, or turned upside down (field by field
    // in an interlaced project), with undo and a display refresh.
    void (*flipScreenX)() = nullptr;
    void (*flipScreenY)() = nullptr;
};

void SetScriptHooks(cScriptHooks const& hooks);

namespace nScript {
void KeyAction(eScriptKey key);
int ResizePage(int width, int height, int mode);
void CopyToSpare(int ask);
int SwapSpare();
char const* ConfigHome();
char const* ConfigName();
int Gauge();
void SetGauge(int on);
void FlipScreenX();
void FlipScreenY();
} // namespace nScript

// What playback and the previews need of the panels above them: the layer
// panel's settings and rows, the main bar's preview status and the time code.
// The shell installs them at start-up; an empty slot does the least safe thing.
#pragma once

class cMultiProject;
struct RGBABlock;

struct cPlaybackHooks {
    // The preview status of the project changed (frame made, or 0).
    void (*proxyStatusChange)(cMultiProject* project, int frame) = nullptr;
    // Whether stored preview frames carry their time code; the time code drawn
    // centred near the bottom of the block.
    int (*showFrameNumbers)() = nullptr;
    void (*drawFrameNumber)(int frame, RGBABlock* block) = nullptr;
    // Whether every frame must be played (none skipped).
    int (*playAllFrames)() = nullptr;
    // Seconds of sound a scrub plays.
    double (*soundPlayLength)() = nullptr;
    // The layer panel shows a scrubbed position that is not the current image.
    void (*showScrubbPosition)(int frame, int field) = nullptr;
    // The frame on screen, each time playback, a scrub or a flip shows one
    // (the layer panel's frame field names it).
    void (*showFrame)(int frame) = nullptr;
    // The current layer's previous / next key becomes current.
    void (*prevKey)() = nullptr;
    void (*nextKey)() = nullptr;
    // The remote-control panel closed (its toggle in the menu bar).
    void (*remotePanelClosed)() = nullptr;
    // The outside display device the movie player shows on; null for none.
    char const* (*playerDisplayDevice)() = nullptr;
};

void SetPlaybackHooks(cPlaybackHooks const& hooks);

namespace nPlaybackHooks {
void ProxyStatusChange(cMultiProject* project, int frame);
int ShowFrameNumbers();                  // 0 without a panel
void DrawFrameNumber(int frame, RGBABlock* block);
int PlayAllFrames();                     // 0 without a panel
double SoundPlayLength();                // 0.2 s without a panel
void ShowScrubbPosition(int frame, int field);
void ShowFrame(int frame);
void PrevKey();
void NextKey();
void RemotePanelClosed();
char const* PlayerDisplayDevice();        // null without a panel
} // namespace nPlaybackHooks

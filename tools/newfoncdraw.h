// The shape-mode record: the draw function that turns pointer events into calls
// of the current tool. Each family owns one static record that its
// initialisation function fills; slots marked "may be null" are tested.
#pragma once

#include <cstdint>

struct ToolContext;
struct cPointDevice;

struct NewFoncDraw {
    char const* Name = nullptr;      // undo name and sequence-apply title
    ToolContext* Context = nullptr;  // the workspace's context, set at activation and before each Event
    std::int32_t CursorMode = 0;     // pointer shape while current
    std::uint8_t DrawsOnImage = 0;   // 1: paints the current image through the tool
    void (*Event)(NewFoncDraw* mode, cPointDevice* dev) = nullptr;
    void (*FoncTicks)(NewFoncDraw* mode) = nullptr;                 // may be null
    void (*EffaceDrawPreview)(NewFoncDraw* mode) = nullptr;
    void (*RefreshDrawPreview)(NewFoncDraw* mode, int x, int y, int w, int h) = nullptr;
    void (*FoncRefreshHud)(NewFoncDraw* mode) = nullptr;            // may be null
    void (*FoncShutDown)(NewFoncDraw* mode) = nullptr;
    void (*FoncActivate)(NewFoncDraw* mode) = nullptr;              // may be null
    void (*FoncInactivate)(NewFoncDraw* mode) = nullptr;            // may be null
    void (*FoncAbort)(NewFoncDraw* mode) = nullptr;
    void (*FoncEnter)(NewFoncDraw* mode) = nullptr;
};

// Shared defaults any shape mode may use.
void EffaceDrawPreview(NewFoncDraw* mode);
// Refreshes the overlay of the mode's project; the rectangle is not used.
void RefreshDrawPreview(NewFoncDraw* mode, int x, int y, int w, int h);
void FoncTicks(NewFoncDraw* mode);
void FoncNull(NewFoncDraw* mode);

// The keyboard's Escape and Enter reach the mode through these; its paint flag
// (0 for selection, pan, zoom and pick modes). Null modes are ignored.
inline void ShapeModeAbort(NewFoncDraw* mode)
{
    if (mode && mode->FoncAbort)
        mode->FoncAbort(mode);
}
inline void ShapeModeEnter(NewFoncDraw* mode)
{
    if (mode && mode->FoncEnter)
        mode->FoncEnter(mode);
}
inline int ShapeModeDraws(NewFoncDraw* mode)
{
    return mode ? mode->DrawsOnImage : 0;
}

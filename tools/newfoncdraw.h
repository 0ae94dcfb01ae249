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

// The mode's Abort and Enter operations (Escape, Enter and the apply action),
// and its draw flag (not 0 for the drawing variants of a shape, 0 for the
// selection variants). Nothing for null.
void ShapeModeAbort(NewFoncDraw* mode);
void ShapeModeEnter(NewFoncDraw* mode);
int ShapeModeDraws(NewFoncDraw* mode);

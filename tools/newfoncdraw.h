// Stand-in: the shape mode record, the least of it that the shell uses until shape
// modes exist.
#pragma once

struct ToolContext;
struct cPointDevice;

struct NewFoncDraw {
    // Draws the mode's guides into the overlay held by its context; may be null.
    void (*FoncRefreshHud)(NewFoncDraw* mode) = nullptr;
    ToolContext* Context = nullptr;
    // Not 0: the mode paints, so it runs only on an editable image.
    int NeedEditable = 0;
    // Removes what the mode drew as preview.
    void (*EffaceDrawPreview)(NewFoncDraw* mode) = nullptr;
    // One pointer sample (the main loop's trace); may be null.
    int (*Event)(NewFoncDraw* mode, cPointDevice* device) = nullptr;
    // One tick of the main loop's idle time; may be null.
    void (*Tick)(NewFoncDraw* mode) = nullptr;
};

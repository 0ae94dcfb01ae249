// The full-page preview the position and wrap shape modes share: the image
// warped onto four corners, shown on the displays while the page itself is
// left as it was.
#pragma once

struct NewFoncDraw;
struct RGBABlock;
struct ToolContext;

struct TransformPreview {
    double corners[8];    // x1, y1 .. x4, y4
    int preview;          // 0: no preview, the page is shown as it is
    int image;            // the image moves (else only the selection shows)
    int mask;             // the selection moves
};

// Rebuilds the mode's preview on the displays. When the mode is not the
// current shape mode the preview is forgotten and the page shown again.
// drawn gets bits 0 (outline) and 1 (preview shown) once shown.
void TransformRefreshScreen(NewFoncDraw* mode, TransformPreview const& what, int* drawn);

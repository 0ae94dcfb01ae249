// The compass: a small borderless dial beside an angle gadget that shows the
// angle being edited with a needle (counter-clockwise from the mark at the
// right). One compass at a time.
#pragma once

struct HReq;
struct RGBABlock;

extern HReq* CompassReq;

// Opens the dial beside the gadget (closing an open one first); 0 when it
// cannot be opened.
int CompassOpen(HReq* req, int gadget, double angle);
// Redraws the dial for an angle in degrees; 0 when no compass is open.
int CompassUpdate(double angle);
void CompassClose();
int AICompassFonc(HReq* req, int message, void* data);
// Draws the dial into a block (the compass's button image).
void DrawCompass(RGBABlock* block, double angle);
// The dial's span callback: coverage over count pixels from (x, y), cut to
// the block; data is a CompassSpan.
struct CompassSpan {
    RGBABlock* block;
    unsigned colour;
};
void CB_CompassDraw(int x, int y, int length, unsigned char* coverage, void* data);

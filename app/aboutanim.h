// The about panel's animation: rockets of particles that leave a glow fading
// slowly upward, under pages of credits that fade in and out. It advances by
// the time elapsed between ticks, 35 step units a second.
#pragma once

#include "core/pixel.h"

class cWString;
struct RGBABlock;

constexpr int kAnimWidth = 580;
constexpr int kAnimHeight = 319;
constexpr int kRocketSlots = 20;

struct cParticle {
    int x, y;        // 1/256 pixel
    double vx, vy;   // 1/256 pixel a step unit; y grows downward
    int alive;
    Pixel colour;
};

struct cRocket {
    cParticle* particles = nullptr;
    int count = 0;        // 250 to 499
    int brightness = 600; // above 255 it brightens the colour
    int fade = 2;
    int gravity = 0;      // 0 to 3
    int delay = 0;        // step units before it starts
};

// One of six saturated opaque colours at random (rand()).
Pixel RandColor();
// A new rocket from rand(), null when its memory cannot be had.
cRocket* NewRocket();
void FreeRocket(cRocket* rocket);
// d step units of a started rocket: its particles move, bounce on the bottom,
// add their colour to the glow and lose brightness.
void MoveRocket(cRocket& rocket, int d, RGBABlock* glow);
// One glow step: every inner pixel of glow becomes a weighted mean of itself
// and its neighbours (the lower row weighs more, so the glow drifts up and
// fades) into out, whose border is cleared; out is then copied into glow. Rows
// run in parallel; nothing is allocated. Both blocks are of the same size.
void GlowStep(RGBABlock* glow, RGBABlock* out);
// Draws the text with a black shadow one pixel down and right: align 0 left
// edge at x, 1 right edge at x, 2 centred in the block (x ignored); other
// values draw nothing.
void MakeTextAlign(int x, int y, int align, RGBABlock* block, cWString const& text);

class cAboutAnimation {
public:
    cAboutAnimation() = default;
    ~cAboutAnimation();
    cAboutAnimation(cAboutAnimation const&) = delete;
    cAboutAnimation& operator=(cAboutAnimation const&) = delete;

    // The three images, cleared; false (none kept) when one cannot be had.
    bool Allocate();
    // The shown image; once given away (to the animation gadget) its new
    // owner frees it.
    RGBABlock* Shown() const { return mShown; }
    RGBABlock* GiveShown();
    // Frees the images and the rockets (the shown image only while it is ours).
    void Release();
    // One tick at time now (seconds): false when nothing was drawn (the first
    // tick, or less than one step unit since the last).
    bool Step(double now);
    // When the next step unit is due, on Step's clock (at once before the first tick).
    double NextStep() const;
    // Draws the credits page (0 or 1) with its fade onto dest.
    void TextFade(int steps, int page, RGBABlock* dest, bool advance);

    RGBABlock* mShown = nullptr;
    bool mShownOwned = false;
    RGBABlock* mGlow = nullptr;
    RGBABlock* mText = nullptr;
    double mLastTimer = 0;
    int mTimerPos = 0;
    int mFadePos = 0;
    int mFadeStarted = 0;
    int mLastPart = -1;
    int mLevel = 0;
    cRocket* mRockets[kRocketSlots] = {};
};

// Full-screen animations of the test entries: fireworks, a sky of bouncing
// sparks and a rotating star field. Each draws straight on the main screen until
// a button, Escape or the space bar, then redraws the interface. On a screen too
// small for them (or headless, after one frame) they end at once.
#pragma once

#include "core/pixel.h"

#include <cstdint>

struct BoumBoum;

struct BoumParticle {
    std::int32_t x, y;   // 1/256 pixel
    std::int32_t vx, vy; // 1/256 pixel a step
    std::int32_t alive;  // 1 moving, 0 finished, -1 finished and erased
    std::int32_t px, py; // before the last step
    std::int32_t ox, oy; // one step before that
    Pixel colour;
    BoumBoum* sub;       // made when this rocket explodes
    std::int32_t explodes;
    std::int32_t fuse;
};

struct BoumBoum {
    BoumParticle* particles;
    std::int32_t count;
    std::int32_t brightness;
    std::int32_t fade;
    std::int32_t climb, climbLength;
    std::int32_t climbX, climbY;
    std::int32_t gravity;
};

void Feu();
void Heaven();
void stars();

// The fireworks' drawing area (the main screen's size unless set for tests).
void SetFireworksArea(int width, int height);
// A burst at (x, y) whose particles start with the added speed; null when memory is short.
BoumBoum* InitBoum(int countBase, int kindBase, int x, int y, int vx, int vy);
// Advances a burst; the particles still moving (0 or less: over); 1 for steps 0.
int TraceFeu(BoumBoum* burst, int steps);
void KillBoum(BoumBoum* burst);
// The fireworks' steps for a frame that took the given seconds (1/100 s each, at most 5).
int FeuSteps(double seconds);

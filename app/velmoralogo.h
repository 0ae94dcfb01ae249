// The program's built-in logo: a 62 x 100 picture kept packed in the program,
// used by the start-up screen when no picture file exists, the about panel and
// the benchmark panel.
#pragma once

struct RGBABlock;

constexpr int kVelmoraLogoWidth = 62;
constexpr int kVelmoraLogoHeight = 100;

// A new 62 x 100 block holding the logo (the caller owns it); null when the
// block cannot be allocated.
RGBABlock* GetVelmoraLogo();

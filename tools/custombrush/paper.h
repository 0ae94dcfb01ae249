// The paper grain: one greyscale texture for the whole program, chosen among
// the images of the configuration's "papers" folder, lifted by a hardness,
// tiled over the page with its own scale, angle and mirroring. The grain is
// HImage.paper (the drawing context's paper, read by the blend kernels); the
// display lays it behind the page.
#pragma once

#include "core/filesystempath.h"
#include "core/point2d.h"

#include <vector>

struct ByteBlock;
struct RGBABlock;

struct PaperEntry {
    cFileSystemPath path;
    RGBABlock* icon = nullptr; // the panel's grey thumbnail, made on first display; owned
    int width = 0;
    int height = 0;

    PaperEntry() = default;
    PaperEntry(PaperEntry const&) = delete;
    PaperEntry& operator=(PaperEntry const&) = delete;
    PaperEntry(PaperEntry&& other) noexcept;
    PaperEntry& operator=(PaperEntry&& other) noexcept;
    ~PaperEntry();
};

// The papers found by the last scan, in listing order.
extern std::vector<PaperEntry> sgPapers;
extern int Selected;   // index of the chosen paper
extern int Hardness;   // 0 (flat white) to 100 (full contrast)
extern int Invert;     // non-zero: colours inverted before the grey conversion
extern double gPaperSize;  // tile scale, 0.01 to 10 (1: one paper pixel per page pixel)
extern double gPaperAngle; // tiling rotation, degrees
extern bool gPaperFlipX;
extern bool gPaperFlipY;

constexpr double kPaperSizeMin = 0.01;
constexpr double kPaperSizeMax = 10.0;

// The paper's grey values (after hardness), or null.
ByteBlock* PaperSource();

// The configuration's "papers" folder, without a trailing "/"; empty without a configuration.
std::string PaperFolder();
// Lists the papers; without force a list scanned once is kept. Answers the count.
int ScanPapier(int force);
// Loads a paper as the source and builds the grain: 0 when index is outside the
// list, else 1 (also when the file was refused, which leaves the previous paper).
[[nodiscard]] int LoadPapier(int index);
// The image's grey values, lifted by floor (0 to 255), become the source; the
// grain is rebuilt. 0 for a null image or without memory.
int FaitPapierFromBlock(RGBABlock const* image, int floor);
// Rebuilds the grain at the page size from the source; 1, or 0 without memory
// (the paper is then off). Without a source the paper stays off.
int RefaitPapier();
// The paper goes off (the source stays).
void EnlevePapier();
// Switches the paper on or off; 1 when it is on afterwards.
int ChangePapierFlag();
// Applies the settings and switches the paper on; 1 when a source existed before.
int ActivatePapier();
// Lays the grain behind an image of the page's size: transparent parts take the
// background colour darkened by the grain. Nothing without a grain or for an
// image of another size.
void BlendPapierBehind(RGBABlock* image);
// (x cos a + y sin a, y cos a - x sin a).
cPoint2D Rotate(double angle, cPoint2D const& p);

// The "Paper" preferences section.
void LoadPapierPrefs();
void SavePapierPrefs();

// Frees the source, the grain and the list (at exit).
void FreePapier();

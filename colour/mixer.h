// Colour mixers: small images the user mixes colours on with a wet brush and
// picks colours from. Each one is kept as a DEEP still ".dip" in the "mixers"
// folder of the current configuration.
#pragma once

#include "core/pixel.h"
#include "core/vllist.h"

#include <string>

class cWString;
struct HReq;
struct MaskBlock;
struct RGBABlock;

constexpr int kMixerWidth = 170;
constexpr int kMixerHeight = 97;

// One mixer, owned by MixList.
struct sMixer {
    VLListEntry link;
    char name[1024];   // 8-bit; the file name without folder and extension
    RGBABlock* image;  // kMixerWidth x kMixerHeight, owned
    int modified;      // painted, new or imported since made or loaded
};

extern VLListHeader MixList;
// The mixer the mixer tab shows; null when there is none.
extern sMixer* CurrentMixer;
// The mixer brush: its coverage and the paint it carries (the mask's size);
// both null while the brush is closed.
extern MaskBlock* MixMask;
extern RGBABlock* MixBlock;
// The mixer tab's shown copy of the current mixer; owned by its gadget, null
// while the tab is not shown.
extern RGBABlock* BMixer;

// The mixers folder (the current configuration's folder + "mixers"); empty when
// there is no configuration folder.
cWString GetMixerDir();
// The same as 8-bit text in buffer (size bytes, cut).
void GetMixerDir(char* buffer, int size);
// The mixer's file: the folder, "/", the name with every "/" made "_", and ".dip"
// unless the name ends with it (any case). Empty without a folder.
std::string MixerFilePath(sMixer const* mixer);

// A new mixer filled with the B pen, appended to MixList; null when out of memory
// (warning 1000 when the image could not be made).
sMixer* AllocMixer();
// Unlinks the mixer from MixList and frees it with its image; nothing for null.
void FreeMixer(sMixer* mixer);
// Frees every mixer; CurrentMixer becomes null.
void FreeAllMixers();
// Sets the name, cut to the record.
void SetMixerName(sMixer* mixer, char const* name);
// Comparator of VLListSort: the names without regard to case.
int SortMixer(VLListEntry const* a, VLListEntry const* b);
// Loads every image file of the mixers folder as a mixer, in listing order; the
// last one loaded becomes current. MixList is neither emptied nor sorted.
void ScanMixerFile();
// Reads an image file into the mixer: cropped or padded with opaque black,
// every pixel made opaque. False when the file cannot be read.
[[nodiscard]] bool LoadMixerImage(sMixer* mixer, char const* path);
// Writes every modified mixer to its file; CurrentMixer walks over them.
void SaveModifiedMixers();

// Prepares the mixer brush once (the mask keeps the pixel aspect of the project
// current then); 1, 0 when it cannot be made (strokes then paint nothing).
int InitMixerDraw();
void CloseMixerDraw();
// One stroke segment on image from (x0, y0) to (x1, y1), a dab at every pixel of
// the line; start fills the brush with colour first. The pressures are unused.
void MixerDraw(RGBABlock* image, int x0, int y0, double, int x1, int y1, double, int start, Pixel colour);
// One dab centred on (x, y): deposits the brush's paint, then picks up the image under it.
void MixerPoint(int x, int y, void* image);
// A segment with the A pen into a mixer image, and the changed part shown in
// gadget id of the tab (through BMixer).
void DrawMixer(HReq* req, int id, int x0, int y0, int x1, int y1, int start, RGBABlock* image);

// The TIFF file-format module (libtiff): baseline RGB, RGBA, grey and palette
// images of 8 bits a sample, in strips or tiles, contiguous or separate.
#pragma once

#include "core/loadrefusal.h"
#include "formats/pifile.h"

// The module's record, listed as " TIFF V6.0 ".
extern EMPIFile PIFile_tiff;

// The settings of the data area: compression 0 none, 1 LZW, 2 PackBits;
// layout 0 separate strips, 1 contiguous strips, 2 separate tiles, 3 contiguous tiles.
struct cTiffSettings {
    std::int32_t compression = 1;
    std::int32_t layout = 1;
    char artist[128] = {};
    char second[256] = {};
};
// The saver's copy and the options requester's copy.
struct cTiffData {
    cTiffSettings save;
    cTiffSettings edit;
};

int Tiff_About(EMPIFile* module);
int Tiff_Open(EMPIFile* module);
int Tiff_Close(EMPIFile* module);
int Tiff_Check(EMPIFile* module, char const* path, EMPIFile_Info_t* info);
// The module's icon of the file (its first reduced image), with the full image's
// size: 0, or -1 when it has none or the file is refused (said once). TiffGetIcon
// gives the refusal as a value, saying nothing, and no refusal with no icon for a
// file without one.
int Tiff_GetIcon(EMPIFile* module, char const* path, EMPILayer** icon, int* width, int* height);
cLoadRefusal TiffGetIcon(EMPIFile* module, char const* path, EMPILayer** icon, int* width, int* height);
int Tiff_Parameters(EMPIFile* module);
// The module's load says its refusal once; TiffLoad gives it as a value.
int Tiff_Load(EMPIFile* module, char const* path, EMPILayer* layer);
cLoadRefusal TiffLoad(EMPIFile* module, char const* path, EMPILayer* layer);
int Tiff_Save(EMPIFile* module, char const* path, EMPILayer* image, EMPILayer* icon);

// What a TIFF file declares of its full image: its sides, the bits of its samples
// and the fewest bytes its strips or tiles take at the codec's densest packing (0
// for a codec with no useful bound). False when the file is no TIFF the library
// opens.
struct cTiffDeclared {
    std::uint32_t width = 0, height = 0;
    int bitsPerSample = 0;
    std::uint64_t leastBytes = 0;
};
bool TiffDeclared(char const* path, cTiffDeclared* declared);

// Tile sides for the image and samples (ComputeTileDims).
void ComputeTileDims(int width, int height, int bitsPerSample, int samples, bool contiguous, int* tileWidth,
                     int* tileLength);
// Rows per strip for the image and samples.
int ComputeRowsPerStrip(int width, int height, int samples, bool contiguous);

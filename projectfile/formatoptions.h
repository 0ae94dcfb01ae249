// The options requesters of the save formats: TGA compression and the TIFF
// module's compression.
#pragma once

struct HReq;

// TGA run-length compression on or off: 1 when confirmed, -1 otherwise (the
// setting as it was).
int ConfigTGA();
int AITGAMsg(HReq* req, int message, void* data);

// The TIFF options: edits the compression choice (0 none, 1 LZW, 2 PackBits).
void TiffOptions(int* compression);

// Gadgets of the two requesters.
enum : int {
    kTgaCompress = 10,
    kTgaOk = 13,
    kTgaCancel = 14,
    kTiffCompressionPopup = 10,
    kTiffOk = 40,
};

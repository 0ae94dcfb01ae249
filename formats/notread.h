// The texts of a file that its kind's reader does not read, naming what is not
// read: a compression, a depth, a colour mode, a kind. Each is a refusal of
// unknown kind (core/loadrefusal.h), its "%d" the number the file gives.
#pragma once

namespace nNotRead {

// "This file holds %d-bit samples, a depth the program does not read."
constexpr int kSampleBits = 70412;
// "This BMP file is packed in runs of 4-bit pixels (RLE4), a compression the program does not read."
constexpr int kBmpRle4 = 70430;
// "This BMP file is Huffman-compressed, a compression the program does not read."
constexpr int kBmpHuffman = 70431;
// "This BMP file is stored with compression %d, which the program does not read."
constexpr int kBmpCompression = 70432;
// "This file's pixels are %d-bit, a depth the program does not read."
constexpr int kPixelBits = 70433;
// "This Photoshop document is in Lab colour, a colour mode the program does not read."
constexpr int kPsdLab = 70434;
// "This Photoshop document is in multichannel mode, a colour mode the program does not read."
constexpr int kPsdMultichannel = 70435;
// "This Photoshop document is in colour mode %d, which the program does not read."
constexpr int kPsdMode = 70436;
// "This is a large Photoshop document (PSB), a kind the program does not read."
constexpr int kPsb = 70437;
// "This Photoshop document is stored with compression %d, which the program does not read."
constexpr int kPsdCompression = 70438;
// "This TIFF file's picture is stored turned a quarter (orientation %d), which the program does not read."
constexpr int kTiffTurned = 70439;

} // namespace nNotRead

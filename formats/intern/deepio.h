// Shared pieces of the DEEP readers and writers (internal to formats/).
#pragma once

#include "formats/deep.h"
#include "formats/filereader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cSafeSave;

namespace nDeep {

// Writes the ANNO chunk (text, zero, even padding).
[[nodiscard]] bool WriteAnno(cSafeSave& out);
// Writes a chunk id and a 32-bit size.
[[nodiscard]] bool WriteChunk(cSafeSave& out, char const* id, std::uint32_t size);
// Writes v big-endian over the four bytes at at.
bool PatchBE32(cSafeSave& out, std::uint64_t at, std::uint32_t v);
// Pads the body to an even file length and writes its size before bodyStart.
bool FinishBody(cSafeSave& out, std::uint64_t bodyStart);
// Ends a form of one body: FinishBody, then the form's size.
bool FinishForm(cSafeSave& out, std::uint64_t bodyStart);
// Reads up to n bytes of a chunk of size bytes into record (the rest zeroed) and
// skips the rest of the chunk with its pad byte.
[[nodiscard]] bool ReadRecord(cFileReader& file, std::uint32_t size, std::uint8_t* record, std::size_t n);
bool SkipChunk(cFileReader& file, std::uint32_t size);
bool SkipRest(cFileReader& file, std::uint32_t size, std::uint64_t used);
dgbl ParseDgbl(std::uint8_t const* b);
dloc ParseDloc(std::uint8_t const* b);

// Element offsets (bits) of a DPEL chunk, -1 when absent.
struct cElements {
    int red = -1, green = -1, blue = -1, alpha = -1, type9 = -1, premultiplied = -1, bits = 0;
    // Byte offsets of a 24- or 32-bit unit; false when an element lies outside it
    // or off a byte boundary, or a colour is missing.
    bool Bytes(int& r, int& g, int& b, int& a) const;
};
[[nodiscard]] bool ReadDpel(cFileReader& file, std::uint32_t size, cElements& e);

// Pixels from units of 3 or 4 bytes at byte offsets (a -1: opaque); straight
// colour is premultiplied, then every colour is limited to its alpha.
void UnitsToPixels(std::uint8_t const* units, int unitSize, Pixel* dst, int n, int r, int g, int b, int a,
                   bool premultiplied);

// Run-length codes of 3-byte units: the first byte not consumed, null when the
// data ends before n units (a run passing n is cut there).
std::uint8_t const* Unpack24(std::uint8_t* dst, std::uint8_t const* src, std::size_t size, int n);

// A window on a body being read from a file.
class cBodyReader {
public:
    cBodyReader(cFileReader& file, std::uint64_t size) : mFile(file), mLeft(size), mBuffer(131072) {}
    // Makes at least want bytes available, or all that is left of the body.
    void Want(std::size_t want);
    std::uint8_t const* Data() const { return mBuffer.data() + mPos; }
    std::size_t Available() const { return mLen - mPos; }
    void Consume(std::size_t n) { mPos += n; }

private:
    cFileReader& mFile;
    std::uint64_t mLeft;
    std::vector<std::uint8_t> mBuffer;
    std::size_t mPos = 0, mLen = 0;
};

} // namespace nDeep

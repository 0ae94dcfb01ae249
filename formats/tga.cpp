/*
 * Reads TGA files into a pixel block and writes blocks or palette indices back out as TGA. Each
 * reading entry point builds a cTGAInput and calls Open, which parses the header and colour map
 * and leaves the file at the first pixel; ReadTga then calls Read, which decodes rows straight
 * into the block when they fit its width and otherwise clips pixel by pixel. The save functions
 * end in WriteTGA, which builds the header, turns each row into units and passes them to
 * cTGAPacker, committing the output as its last step. The compression flag is the state that
 * outlives a call: the preference functions set and store it, and SaveBlockTGA consults it.
 */
#include "formats/tga.h"

#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/intern/pixelrows.h"
#include "formats/intern/rowbands.h"
#include "formats/rowsparallel.h"
#include "formats/intern/tgaextension.h"
#include "core/safesave.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool sgCompression = true;

// Widens five bits to eight by repeating the top three bits at the bottom, so that the ends of the
// range are met exactly: 0 stays 0, 16 gives 128 + 4 = 132 and 31 gives 248 + 7 = 255. A plain
// shift would leave white at 248.
inline unsigned Wide5(unsigned c)
{
    return (c << 3) | (c >> 2);
}

// Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. Bit 15 is ignored and the pixel
// is made opaque, so 15-bit and 16-bit files decode alike: 0x7C00 and 0xFC00 both give pure red.
inline Pixel From16(unsigned v)
{
    return nPixel::Make(255, Wide5((v >> 10) & 31), Wide5((v >> 5) & 31), Wide5(v & 31));
}

// Decoder for one file and one pass. Open must succeed before anything else is asked, and Read may
// run once, since it consumes the file from the position Open left.
class cTGAInput {
public:
    explicit cTGAInput(eAlphaMode load) : mLoad(load) {}

    // False means the file is not taken as a TGA at all. True can still come with a refusal in
    // mNotRead, for a well-formed header whose pixel depth is not handled.
    bool Open(char const* path)
    {
        if (!mFile.Open(path) || !mFile.Read(mHeader, sizeof mHeader))
            return false;
        // Its alpha as the file says it stores it; straight, as other programs
        // write it, where it says nothing and the load mode only guesses.
        std::int64_t const length = mFile.Length();
        mMode = FileAlphaMode(mLoad, length > 0 ? TgaStatedAlpha(mFile.Descriptor(), std::uint64_t(length)) : Guess,
                              NoPreMultiply);
        int const depth = mHeader[16];
        // The first header byte is the length of a field lying between header and colour map; it
        // has to be passed over before the map can be read.
        if (depth == 0 || !mFile.Skip(mHeader[0]))
            return false;
        int type = mHeader[2];
        // Indices and greys of one byte, colours of 15 to 32 bits: other depths (bits
        // below a byte among them) are a kind the reader does not read.
        bool const single = type == 1 || type == 9 || type == 3 || type == 11;
        // The refusal is kept, not returned, so that Open can go on to find the size. Read hands
        // it back before decoding, which keeps mBytes between 1 and 4 there; the packet buffers
        // rely on that.
        if (single ? depth != 8 : depth != 15 && depth != 16 && depth != 24 && depth != 32)
            mNotRead = RefuseUnknownKind(eRefusalDetail::kPixelBits, depth);
        unsigned const mapLength = GetLE16(mHeader + 5);
        bool const hasMap = mHeader[1] != 0;
        if (type == 3 || type == 11) {
            // Grey pixels are treated as indices into a ramp where entry i is the grey i, so one
            // lookup serves both kinds.
            for (int i = 0; i < 256; ++i)
                mMap[std::size_t(i)] = nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i));
            // Turns 3 into 1 and 11 into 9, the matching indexed types. mGrey then stops a map in
            // the file from replacing the ramp.
            type -= 2;
            mGrey = true;
        } else if (type == 1 || type == 9) {
            if (!hasMap || mapLength == 0)
                return false;
        } else if (type != 2 && type != 10) {
            return false;
        }
        // A map is read even for grey and true-colour files, which do not need it, because its
        // bytes lie before the pixels.
        if (hasMap && !ReadColorMap(mapLength, mHeader[7]))
            return false;
        mWidth = int(GetLE16(mHeader + 12));
        mHeight = int(GetLE16(mHeader + 14));
        // Rounds up to whole bytes: 15 and 16 bits both give 2, 24 gives 3 and 32 gives 4.
        mBytes = (depth + 7) / 8;
        // Single-byte pixels are indices: they need a map.
        if (mBytes == 1 && !mGrey && !(type == 1 || type == 9))
            return false;
        // With bit 0x20 clear the first stored row is the bottom one. WriteTGA leaves that bit
        // clear and writes its rows in that order.
        mBottomUp = !(mHeader[17] & 0x20);
        mRightToLeft = (mHeader[17] & 0x10) != 0;
        // Holds for 9 and 10, the run-length types, as 11 has become 9 by now.
        mPacked = type >= 9;
        return mWidth > 0 && mHeight > 0;
    }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Bytes() const { return mBytes; }
    // Of an opened file: what of it the reader does not read (none when it reads it).
    cLoadRefusal const& NotRead() const { return mNotRead; }
    // The fewest bytes of file, from its start, that hold the pixels declared.
    std::uint64_t LeastFileBytes() const
    {
        std::uint64_t const pixels = Units(std::uint64_t(mWidth), std::uint64_t(mHeight));
        std::uint64_t const data = mPacked ? LeastBytes(pixels, cPacking{128, 1 + std::uint64_t(mBytes)})
                                           : Units(pixels, std::uint64_t(mBytes));
        // The sum is held at the largest 64-bit value instead of wrapping round to a small one
        // that would make a huge image look plausible.
        return data > ~std::uint64_t(0) - mFile.Tell() ? ~std::uint64_t(0) : mFile.Tell() + data;
    }

    // Reads the pixels into the image; why not.
    cLoadRefusal Read(RGBABlock* image)
    {
        if (mNotRead)
            return mNotRead;
        mImage = image;
        // The pixels lie in what is left of the file; a packet of a byte and one pixel
        // stands for at most 128.
        std::int64_t const length = mFile.Length();
        // An unknown or zero length leaves nothing, and a position past the end is cut to the
        // length so that the unsigned difference cannot wrap.
        std::uint64_t const rest = length > 0 ? std::uint64_t(length) - std::min<std::uint64_t>(mFile.Tell(), std::uint64_t(length)) : 0;
        std::uint64_t const pixels = Units(std::uint64_t(mWidth), std::uint64_t(mHeight));
        // Tested before buffers are sized from the header, so a tiny file declaring a vast image
        // is refused first.
        if (!DeclaredSizeHeld(rest, mPacked ? LeastBytes(pixels, cPacking{128, 1 + std::uint64_t(mBytes)})
                                            : Units(pixels, std::uint64_t(mBytes))))
            return RefuseBeyondFile();
        // A file row no wider than the block's can be decoded inside the block's own memory. A
        // wider one would spill into the next row, so it goes through mRow or a packet buffer and
        // PutRun, which clips.
        if (mWidth <= image->width)
            return ReadInPlace() ? cLoadRefusal() : RefuseDamaged();
        try {
            mRow.resize(std::size_t(mWidth) * std::size_t(mBytes));
            mPixels.resize(std::size_t(mWidth));
        } catch (std::bad_alloc const&) {
            return MemoryRefusal(std::uint64_t(mWidth) * (std::uint64_t(mBytes) + sizeof(Pixel)));
        }
        return (mPacked ? ReadPacked() : ReadUncompressed()) ? cLoadRefusal() : RefuseDamaged();
    }

private:
    // Reads count entries of the given bit size and keeps those an 8-bit index can reach. Any size
    // but 15, 16, 24 or 32 bits fails, which makes Open fail.
    bool ReadColorMap(unsigned count, int bits)
    {
        int const bytes = bits == 32 ? 4 : bits == 24 ? 3 : bits == 15 || bits == 16 ? 2 : 0;
        if (!bytes)
            return false;
        bool const keep = !mGrey;
        // The map's entries stand for the indices from its first entry's on.
        unsigned const first = GetLE16(mHeader + 3);
        for (unsigned i = 0; i < count; ++i) {
            std::uint8_t e[4];
            if (!mFile.Read(e, std::size_t(bytes)))
                return false;
            // The skip comes after the read, so unwanted entries still move the file on towards
            // the pixels.
            if (!keep || first + i >= 256)
                continue;
            Pixel p = bytes == 4   ? nPixel::Make(e[3], e[2], e[1], e[0])
                      : bytes == 3 ? nPixel::Make(255, e[2], e[1], e[0])
                                   : From16(GetLE16(e));
            // Alpha is converted here once per entry; the pixel paths therefore leave indexed
            // pixels alone, or the conversion would be applied twice.
            if (bytes == 4)
                AlphaChannelModeFromFile(&p, &p, 1, mMode);
            mMap[first + i] = p;
        }
        return true;
    }

    // Gives one file pixel as stored, blue first. Alpha from 32-bit pixels is still in the file's
    // form; PutRun converts it.
    Pixel Convert(std::uint8_t const* s) const
    {
        switch (mBytes) {
        case 1:
            return mMap[s[0]];
        case 2:
            return From16(GetLE16(s));
        case 3:
            return nPixel::Make(255, s[2], s[1], s[0]);
        default:
            return nPixel::Make(s[3], s[2], s[1], s[0]);
        }
    }

    // The file's rows fit in the block's: each row's bytes are decoded into the
    // start of its own pixels (rows past the block into one spare row), then the
    // rows are converted in place, in parallel. Rows the file ends before keep
    // what they held; a row it ends within is converted as far as it goes.
    bool ReadInPlace()
    {
        std::size_t const rowBytes = std::size_t(mWidth) * std::size_t(mBytes);
        try {
            mRow.resize(rowBytes);
        } catch (std::bad_alloc const&) {
            return false;
        }
        auto dest = [&](int r) {
            // In a bottom-up file of 10 rows, row 0 lands at y = 9. If the block has 8 rows, file
            // rows 0 and 1 go to the spare row and row 2 is the first one kept.
            int const y = mBottomUp ? mHeight - 1 - r : r;
            return y < mImage->height
                       ? reinterpret_cast<std::uint8_t*>(mImage->pixels + std::size_t(y) * std::size_t(mImage->width))
                       : mRow.data();
        };
        int rows = 0, column = 0;
        bool ok = true;
        std::int64_t const length = mFile.Length();
        // The block must be at least as high as the file here, since otherwise bands working at
        // the same time would share the one spare row.
        if (!mPacked && mHeight <= mImage->height && length >= 0) {
            // Every row has its place: read in bands over the processors, each band
            // converted as soon as it has arrived.
            rows = ReadRowBands(mFile.Descriptor(), mFile.Tell(), std::uint64_t(length), rowBytes, mHeight, dest,
                                [&](int r) {
                                    int const y = mBottomUp ? mHeight - 1 - r : r;
                                    Pixel* const row = mImage->pixels + std::size_t(y) * std::size_t(mImage->width);
                                    // Rows may be finished in any order: each call writes to its
                                    // own row and reads members that no longer change.
                                    ConvertInPlace(row, mWidth);
                                    if (mRightToLeft)
                                        std::reverse(row, row + mWidth);
                                })
                       .whole;
            return rows == mHeight;
        }
        if (!mPacked) {
            for (; rows < mHeight; ++rows)
                if (!mFile.Read(dest(rows), rowBytes)) {
                    ok = false;
                    break;
                }
        } else {
            std::uint8_t* row = dest(0);
            std::size_t const b = std::size_t(mBytes);
            while (ok && rows < mHeight) {
                // The top bit of the control byte marks a run and the low seven bits hold the
                // count less one: 0x83 is one pixel repeated 4 times, 0x03 is 4 separate pixels.
                int const h = mFile.Byte();
                if (h < 0) {
                    ok = false;
                    break;
                }
                int count = (h & 0x7f) + 1;
                std::uint8_t unit[4];
                // A run's pixel is read once, before the row loop, because the run may be split
                // over several rows.
                if (h >= 128 && !mFile.Read(unit, b)) {
                    ok = false;
                    break;
                }
                // A packet may run on into the next rows.
                while (count > 0 && rows < mHeight) {
                    // Cuts the packet at the row's end. With 3 columns left and a count of 10, 3
                    // pixels go here and 7 carry over to the next row.
                    int const take = std::min(count, mWidth - column);
                    std::uint8_t* at = row + std::size_t(column) * b;
                    if (h < 128) {
                        if (!mFile.Read(at, std::size_t(take) * b)) {
                            ok = false;
                            break;
                        }
                    } else if (b == 4) {
                        std::uint32_t u;
                        std::memcpy(&u, unit, 4);
                        for (int i = 0; i < take; ++i)
                            std::memcpy(at + 4 * std::size_t(i), &u, 4);
                    } else {
                        for (int i = 0; i < take; ++i)
                            std::memcpy(at + std::size_t(i) * b, unit, b);
                    }
                    column += take;
                    count -= take;
                    if (column == mWidth) {
                        column = 0;
                        // The test keeps dest from being asked for a row past the last: bottom-up,
                        // that would be y = -1, which passes its height check and points before
                        // the block. Pixels left over in the last packet are dropped.
                        if (++rows < mHeight)
                            row = dest(rows);
                    }
                }
            }
        }
        // Conversion waits until decoding is over, so the sequential part is just file reading and
        // copying. A row begun but not finished counts as one more. The slice bounds include both
        // ends.
        ForEachRowSlice(rows + (column > 0 ? 1 : 0), [&](int from, int to) {
            for (int r = from; r <= to; ++r) {
                int const y = mBottomUp ? mHeight - 1 - r : r;
                // Such a row was decoded into the spare buffer and has no place in the block.
                if (y >= mImage->height)
                    continue;
                Pixel* const row = mImage->pixels + std::size_t(y) * std::size_t(mImage->width);
                ConvertInPlace(row, r < rows ? mWidth : column);
                if (mRightToLeft && r < rows)
                    std::reverse(row, row + mWidth);
            }
        });
        return ok;
    }

    // count pixels of file bytes at the start of row into pixels, from the right.
    void ConvertInPlace(Pixel* row, int count) const
    {
        auto const* s = reinterpret_cast<std::uint8_t const*>(row);
        switch (mBytes) {
        case 1:
            for (int x = count - 1; x >= 0; --x)
                row[x] = mMap[s[x]];
            // Returns past the alpha conversion below, which the map entries have already had.
            return;
        case 2:
            for (int x = count - 1; x >= 0; --x)
                row[x] = From16(GetLE16(s + 2 * x));
            break;
        case 3:
            BgrToPixelsInPlace(row, count);
            break;
        default:
            BgraToPixelsInPlace(row, count);
            break;
        }
        AlphaChannelModeFromFile(row, row, count, mMode);
    }

    // Stores count pixels of the row buffer at the current place; false when no row remains.
    bool PutRun(std::uint8_t const* src, int count)
    {
        // The position lives in mColumn and mRowNumber between calls, so a packet may start and
        // end anywhere in a row.
        for (int i = 0; i < count; ++i, src += mBytes) {
            if (mRowNumber >= mHeight)
                return false;
            int const y = mBottomUp ? mHeight - 1 - mRowNumber : mRowNumber;
            int const x = mRightToLeft ? mWidth - 1 - mColumn : mColumn;
            // Pixels outside the block are dropped but still counted. Right to left, with a file
            // 10 wide and a block 8 wide, the first two pixels fall at x = 9 and 8 and are lost.
            if (y < mImage->height && x < mImage->width) {
                Pixel p = Convert(src);
                if (mBytes > 1)
                    AlphaChannelModeFromFile(&p, &p, 1, mMode);
                mImage->pixels[std::size_t(y) * std::size_t(mImage->width) + std::size_t(x)] = p;
            }
            if (++mColumn == mWidth) {
                mColumn = 0;
                ++mRowNumber;
            }
        }
        return mRowNumber < mHeight;
    }

    // Used when the file is wider than the block; mRow holds exactly one file row.
    bool ReadUncompressed()
    {
        for (int y = 0; y < mHeight; ++y) {
            if (!mFile.Read(mRow.data(), mRow.size()))
                return false;
            // False from PutRun means the last row is complete, which is success here.
            if (!PutRun(mRow.data(), mWidth))
                return true;
        }
        return true;
    }

    // Counterpart of the packet loop in ReadInPlace for files wider than the block. It ends when
    // PutRun reports the image full, or fails when the file runs out first; pixels already stored
    // stay in the block.
    bool ReadPacked()
    {
        for (;;) {
            int const h = mFile.Byte();
            if (h < 0)
                return false;
            int const count = (h & 0x7f) + 1;
            // Room for the largest packet, 128 pixels of 4 bytes.
            std::uint8_t unit[4 * 128];
            if (h < 128) {
                if (!mFile.Read(unit, std::size_t(count * mBytes)))
                    return false;
            } else {
                if (!mFile.Read(unit, std::size_t(mBytes)))
                    return false;
                // The run is spelled out into separate pixels so that PutRun can treat both packet
                // kinds the same way.
                for (int i = 1; i < count; ++i)
                    std::copy_n(unit, mBytes, unit + i * mBytes);
            }
            if (!PutRun(unit, count))
                return true;
        }
    }

    cFileReader mFile;
    std::uint8_t mHeader[18] = {};
    // Starts as 256 zero pixels, so an index the file's map does not cover reads as 0, and a
    // one-byte index cannot leave the table.
    std::vector<Pixel> mMap = std::vector<Pixel>(256, 0);
    bool mGrey = false, mBottomUp = true, mRightToLeft = false, mPacked = false;
    cLoadRefusal mNotRead;
    int mWidth = 0, mHeight = 0, mBytes = 0;
    RGBABlock* mImage = nullptr;
    int mColumn = 0, mRowNumber = 0;
    std::vector<std::uint8_t> mRow;
    std::vector<Pixel> mPixels;
    eAlphaMode mLoad, mMode = Guess;
};

// Writes one row of units (bytes each, already in file order) with run-length
// packets of at most 124 units, or raw when not packing.
class cTGAPacker {
public:
    cTGAPacker(cSafeSave& out, int bytes) : mOut(out), mBytes(bytes) {}

    // Needs width of at least 1. Packets end with the row. Traced on A A B C C C C: the two A's
    // open a run at once, B ends it and is held as a literal, and the third C sends B out and
    // starts a run of four. The bytes are 0x81 A, 0x00 B, 0x83 C.
    bool Row(std::uint32_t const* units, int width, bool pack)
    {
        if (!pack) {
            for (int i = 0; i < width; ++i)
                if (!Unit(units[i]))
                    return false;
            return true;
        }
        bool ok = true;
        int start = 0; // first pending unit
        // n counts the pending units including the current one, and r those before the latest
        // stretch of equal units, so n - r is the length of that stretch.
        int n = 1, r = 0;
        bool run = false;
        for (int i = 1; ok && i < width; ++i) {
            std::uint32_t const c = units[i], p = units[i - 1];
            ++n;
            if (!run) {
                // The current unit would be the 125th: the 124 before it go out raw and it starts
                // the next group.
                if (n > 124) {
                    ok = Raw(units + start, n - 1);
                    start = i;
                    n = 1;
                    r = 0;
                } else if (c == p) {
                    // After pending literals a run has to reach three units before it is worth a
                    // packet of its own; a mere pair stays among the literals. With nothing
                    // pending, two are enough.
                    if (n - r >= 3) {
                        if (r > 0)
                            ok = Raw(units + start, r);
                        // r is left as it was after the literals are written, because n - r must
                        // go on giving the run's length.
                        run = true;
                    } else if (r == 0) {
                        run = true;
                    }
                } else {
                    r = n - 1;
                }
            } else if (c != p || n - r >= 125) {
                // The current unit is not part of the run, hence the 1 taken off; the count is at
                // most 124.
                ok = Run(p, n - 1 - r);
                start = i;
                n = 1;
                r = 0;
                run = false;
            }
        }
        if (!ok)
            return false;
        // Something is always pending at the end, if only the last unit.
        return run ? Run(units[width - 1], n - r) : Raw(units + start, n);
    }

private:
    // Sends the low byte first whatever the machine's byte order. With 3 bytes the alpha in the
    // top byte is left out.
    bool Unit(std::uint32_t u)
    {
        for (int b = 0; b < mBytes; ++b)
            if (!mOut.Byte(std::uint8_t(u >> (8 * b))))
                return false;
        return true;
    }
    bool Raw(std::uint32_t const* units, int count)
    {
        if (!mOut.Byte(std::uint8_t(count - 1)))
            return false;
        for (int i = 0; i < count; ++i)
            if (!Unit(units[i]))
                return false;
        return true;
    }
    // 127 + count sets the top bit and stores the count less one: 2 gives 0x81, and the longest
    // run, 124, gives 0xFB.
    bool Run(std::uint32_t u, int count) { return mOut.Byte(std::uint8_t(127 + count)) && Unit(u); }

    cSafeSave& mOut;
    int mBytes;
};

enum class eTGAUnit { Grey, BGR, BGRA, Index };

// An image, or (kind Index) width x height indices over 256 palette entries;
// its pixels converted by alphaMode store their alpha as stored says (NoAlpha:
// none), which the file states.
int WriteTGA(char const* path, RGBABlock const* image, int compress, eTGAUnit kind, eAlphaMode alphaMode,
             eAlphaMode stored, unsigned char const* indices = nullptr, int width = 0, int height = 0,
             Pixel const* palette = nullptr)
{
    if (kind == eTGAUnit::Index) {
        if (!indices || !palette)
            return 0;
    } else if (!image || !image->pixels) {
        return 0;
    } else {
        width = image->width;
        height = image->height;
    }
    // The header has 16 bits for each dimension. The lower bound also gives the packer the one
    // unit per row it needs.
    if (width < 1 || height < 1 || width > 65535 || height > 65535) {
        HWarn(GetLocalString(2374));
        return 0;
    }
    int const w = width;
    int const bytes = kind == eTGAUnit::Grey || kind == eTGAUnit::Index ? 1 : kind == eTGAUnit::BGR ? 3 : 4;
    std::vector<std::uint32_t> units;
    std::vector<Pixel> scratch;
    try {
        units.resize(std::size_t(w));
        scratch.resize(std::size_t(w));
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return 0;
    }
    cSafeSave out(65536, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return 0;
    std::uint8_t header[18] = {};
    bool const pack = compress != 0;
    // Grey is written as an indexed image whose map is a grey ramp, not as a grey type.
    if (kind == eTGAUnit::Grey) {
        header[1] = 1;
        header[2] = pack ? 9 : 1;
        PutLE16(header + 5, 256);
        header[7] = 24;
        header[16] = 8;
    } else if (kind == eTGAUnit::Index) {
        header[1] = 1;
        header[2] = pack ? 9 : 1;
        PutLE16(header + 5, 256);
        header[7] = 32;
        header[16] = 8;
    } else {
        header[2] = pack ? 10 : 2;
        header[16] = std::uint8_t(8 * bytes);
        // The bits of alpha each pixel has.
        if (kind == eTGAUnit::BGRA)
            header[17] = 8;
    }
    PutLE16(header + 12, unsigned(w));
    PutLE16(header + 14, unsigned(height));
    bool ok = out.Write(header, sizeof header);
    if (kind == eTGAUnit::Grey)
        for (int i = 0; ok && i < 256; ++i)
            ok = out.Byte(std::uint8_t(i)) && out.Byte(std::uint8_t(i)) && out.Byte(std::uint8_t(i));
    // The map follows the header directly, 256 entries of blue, green, red and alpha, matching the
    // 32 bits declared in header[7].
    if (kind == eTGAUnit::Index)
        for (int i = 0; ok && i < 256; ++i)
            ok = out.Byte(std::uint8_t(nPixel::Blue(palette[i]))) && out.Byte(std::uint8_t(nPixel::Green(palette[i])))
                 && out.Byte(std::uint8_t(nPixel::Red(palette[i]))) && out.Byte(std::uint8_t(nPixel::Alpha(palette[i])));
    cTGAPacker packer(out, bytes);
    // The packer writes only as the buffer fills: the user break is polled a row.
    for (int y = height - 1; ok && out.Continue() && y >= 0; --y) {
        if (kind == eTGAUnit::Index) {
            unsigned char const* row = indices + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x)
                units[std::size_t(x)] = row[x];
            ok = packer.Row(units.data(), w, pack);
            continue;
        }
        Pixel const* src = image->pixels + std::size_t(y) * std::size_t(w);
        if (kind == eTGAUnit::BGRA) {
            // Converts into scratch because the caller's image is const and must keep its own
            // alpha form.
            AlphaChannelModeToFile(src, scratch.data(), w, alphaMode);
            src = scratch.data();
        }
        for (int x = 0; x < w; ++x) {
            Pixel const p = src[x];
            unsigned const r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
            if (kind == eTGAUnit::Grey)
                units[std::size_t(x)] = (2 * r + 4 * g + b) / 7;
            else
                units[std::size_t(x)] = b | (g << 8) | (r << 16) | (std::uint32_t(nPixel::Alpha(p)) << 24);
        }
        ok = packer.Row(units.data(), w, pack);
    }
    // The alpha statement goes after the pixels, and Commit comes only once it has been written.
    ok = ok && out.Continue() && WriteTgaAlphaStatement(out, stored);
    if (!ok || !out.Commit()) {
        // Avoids a second message when the output object has already told the user.
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return 0;
    }
    return 1;
}

} // namespace

// Zero is success here. A file with a depth the reader refuses still gives 0, since Open accepts
// it; TgaNotRead tells the two apart.
int TestTGA(char const* path, int* width, int* height, int* bytesPerPixel)
{
    cTGAInput input(GetAlphaLoadMode());
    if (!input.Open(path))
        return -1;
    if (width)
        *width = input.Width();
    if (height)
        *height = input.Height();
    if (bytesPerPixel)
        *bytesPerPixel = input.Bytes();
    return 0;
}

std::uint64_t TgaLeastBytes(char const* path)
{
    cTGAInput input(GetAlphaLoadMode());
    return path && input.Open(path) && !input.NotRead() ? input.LeastFileBytes() : 0;
}

// An empty result is no proof of a readable file: it is also what a null path or a file that does
// not open gives.
cLoadRefusal TgaNotRead(char const* path)
{
    cTGAInput input(GetAlphaLoadMode());
    return path && input.Open(path) ? input.NotRead() : cLoadRefusal();
}

cLoadRefusal ReadTga(char const* path, RGBABlock* image)
{
    if (!image || !image->pixels)
        return RefuseDamaged();
    cTGAInput input(GetAlphaLoadMode());
    // A header the reader does not take is damaged.
    if (!input.Open(path))
        return RefuseDamaged();
    return input.Read(image);
}

int GetTGACompression()
{
    return sgCompression ? 1 : 0;
}

void SetTGACompression(int on)
{
    sgCompression = on != 0;
}

int LoadTGAPrefs()
{
    auto load = FormatsHooks().loadPrefString;
    // Without a hook the setting stays as it is and its current value is returned.
    if (!load)
        return GetTGACompression();
    char def[16], value[64] = {0};
    // The current setting is offered as the default for a missing key.
    std::snprintf(def, sizeof def, "%d", GetTGACompression());
    load("IO", "TGACompression", value, def, int(sizeof value));
    value[sizeof value - 1] = 0;
    int const n = TextInt(value);
    SetTGACompression(n);
    // Returns the number as parsed, while the setting keeps just zero or non-zero: a stored 2
    // returns 2, and GetTGACompression then gives 1.
    return n;
}

void SaveTGAPrefs()
{
    if (auto save = FormatsHooks().savePrefString)
        save("IO", "TGACompression", GetTGACompression() ? "1" : "0");
}

int SaveTGAGrey(char const* path, RGBABlock const* image, int compress)
{
    // The PreMultiply argument has no effect for this kind, as WriteTGA converts alpha for BGRA
    // alone.
    return WriteTGA(path, image, compress, eTGAUnit::Grey, PreMultiply, NoAlpha);
}

int SaveTGA8(char const* path, unsigned char const* indices, int width, int height, Pixel const* palette, int compress)
{
    return WriteTGA(path, nullptr, compress, eTGAUnit::Index, PreMultiply, PreMultiply, indices, width, height,
                    palette);
}

int SaveTGA24(char const* path, RGBABlock const* image, int compress)
{
    return WriteTGA(path, image, compress, eTGAUnit::BGR, PreMultiply, NoAlpha);
}

int SaveTGA32(char const* path, RGBABlock const* image, int compress, eAlphaMode stored)
{
    // Pixels go out unconverted, so a caller passing NoPreMultiply must already hold straight
    // alpha. Any other value is stated as PreMultiply.
    return WriteTGA(path, image, compress, eTGAUnit::BGRA, PreMultiply,
                    stored == NoPreMultiply ? NoPreMultiply : PreMultiply);
}

int SaveBlockTGA(char const* path, RGBABlock const* image)
{
    // The mode is read at every save.
    eAlphaMode const mode = GetAlphaSaveMode();
    if (mode == NoAlpha)
        return SaveTGA24(path, image, GetTGACompression());
    // Every other mode writes the program's pixels, or pixels made from them, as
    // they are: only NoPreMultiply divides out their alpha.
    return WriteTGA(path, image, GetTGACompression(), eTGAUnit::BGRA, mode,
                    mode == NoPreMultiply ? NoPreMultiply : PreMultiply);
}

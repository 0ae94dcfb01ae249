/*
 * Reads the merged image or the separate layers of a Photoshop document into RGBA blocks, and
 * writes documents of either kind. Reading shares one descriptor whose position is the state that
 * ties the helpers together, so they run in file order: header, colour mode data and image
 * resources, layer section, merged image. ReadPreamble covers the first two steps for the readers
 * of pixels and for the layer count. The writers work the other way round: they put out
 * placeholders for lengths, row tables and rectangles, remember where those lie, and patch them
 * once the packed data has been written. Pixels hold alpha in the low byte and colours already
 * multiplied by it, so layer colours are converted on the way in and out.
 */
#include "formats/psd.h"

#include "core/limits.h"
#include "core/loadrefusal.h"

#include "core/localstring.h"
#include "core/openregular.h"
#include "core/warn.h"
#include "formats/bytepack.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/intern/psdmatte.h"
#include "formats/intern/psdplanes.h"
#include "formats/intern/wholeread.h"
#include "core/safesave.h"
#include "core/savebreak.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Bounds the sides of documents and of layer rectangles. The widest row, 300000 samples of 16
// bits, is 600000 bytes, which fits the int that ReadRow hands to filedecrunch.
constexpr std::uint32_t kLargestSide = 300000;

// A descriptor read with checked reads and seeks.
class cPsdFile {
public:
    // Open can fail after the descriptor was obtained (when fstat fails), so closing is left to
    // the destructor, which tests for -1.
    ~cPsdFile()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    // The length is taken once here; Seek and the checks of declared sizes are held against it for
    // the life of the object.
    bool Open(char const* path)
    {
        mFd = OpenRegularFile(path, O_RDONLY);
        struct stat st;
        if (mFd < 0 || ::fstat(mFd, &st) != 0)
            return false;
        mLength = std::uint64_t(st.st_size);
        return true;
    }
    // For filedecrunch and ReadPsdPlanes, which work on the descriptor itself, outside the checked
    // reads of this class.
    int Fd() const { return mFd; }
    std::uint64_t Length() const { return mLength; }
    bool Read(void* out, std::size_t n) { return ReadWhole(mFd, out, n); }
    // The value arrives unsigned; fields that may be negative are cast by the caller, so 0xFFFE
    // becomes -2 through std::int16_t. On a short read v keeps its former value.
    bool U16(unsigned& v)
    {
        std::uint8_t b[2];
        if (!Read(b, 2))
            return false;
        v = GetBE16(b);
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        std::uint8_t b[4];
        if (!Read(b, 4))
            return false;
        v = GetBE32(b);
        return true;
    }
    // Asked of the descriptor each time, not counted in a member, because rows are also read
    // through Fd() and a counter here would miss them.
    std::uint64_t Tell() const { return std::uint64_t(::lseek(mFd, 0, SEEK_CUR)); }
    // Within the file only.
    bool Seek(std::uint64_t at) { return at <= mLength && ::lseek(mFd, off_t(at), SEEK_SET) >= 0; }
    // Landing exactly at the end of the file succeeds, one byte further fails; a declared length
    // that runs past the file is therefore caught by the skip itself.
    bool Skip(std::uint64_t n) { return Seek(Tell() + n); }

private:
    int mFd = -1;
    std::uint64_t mLength = 0;
};

// The fields as stored. ReadHeader checks the signature and version alone; depth, mode, sides and
// channel count are held to their ranges by NotRead and ReadPreamble.
struct cHeader {
    unsigned version = 0, channels = 0, bits = 0, mode = 0;
    std::uint32_t width = 0, height = 0;
};

// The header of a document of either version (1, or 2 for a large document).
bool ReadHeader(cPsdFile& f, cHeader& h)
{
    // The fixed header: signature, version at 4, channels at 12, height, width, bits and mode. The
    // six bytes from 6 are passed over unexamined.
    std::uint8_t b[26];
    if (!f.Read(b, 26) || std::memcmp(b, "8BPS", 4) != 0)
        return false;
    h.version = GetBE16(b + 4);
    // Version 2 passes here so that NotRead can name it as a large document; refused at this
    // point, it would be reported as damaged.
    if (h.version != 1 && h.version != 2)
        return false;
    h.channels = GetBE16(b + 12);
    // The file stores the height before the width.
    h.height = GetBE32(b + 14);
    h.width = GetBE32(b + 18);
    h.bits = GetBE16(b + 22);
    h.mode = GetBE16(b + 24);
    return true;
}

// One row of a channel: packed (compression 1) or raw bytes.
bool ReadRow(cPsdFile& f, bool packed, std::uint8_t* row, std::size_t bytes)
{
    // A packed row is decoded until it has given the wanted number of bytes, so the table of row
    // lengths isn't needed to find where the next row starts.
    if (packed)
        return filedecrunch(f.Fd(), row, int(bytes)) >= 0;
    return f.Read(row, bytes);
}

// The 8-bit sample x of a row of bits 1, 8 or 16 (bit 1 gives 0 or 255).
inline unsigned Sample(std::uint8_t const* row, std::size_t x, unsigned bits)
{
    if (bits == 8)
        return row[x];
    // Samples are big-endian, so the first byte of the pair is the high one: 0x80FF gives 0x80,
    // cut off and not rounded.
    if (bits == 16)
        return row[2 * x];
    // The leftmost pixel is the highest bit: x = 10 looks at byte 1 with the mask 0x80 >> 2 =
    // 0x20.
    return (row[x / 8] & (0x80u >> (x % 8))) ? 255u : 0u;
}

cLoadRefusal Bad()
{
    return RefuseDamaged();
}

// What of a document the reader does not read, named: a large document, a depth of
// samples, a colour mode. None for one it reads (or a damaged one).
cLoadRefusal NotRead(cHeader const& h)
{
    // Tested first, so a large document is named as such whatever its depth or mode.
    if (h.version == 2)
        return RefuseUnknownKind(eRefusalDetail::kPsb);
    // A depth of 0 is let through here as no kind worth naming; ReadPreamble then refuses it as
    // damaged. A depth of 32 is refused with that number as the detail.
    if (h.bits != 0 && h.bits != 1 && h.bits != 8 && h.bits != 16)
        return RefuseUnknownKind(eRefusalDetail::kSampleBits, h.bits);
    // Modes 7 and 9 have refusals of their own; another unknown mode is reported by its number.
    switch (h.mode) {
    case 0: case 1: case 2: case 3: case 4: case 8:
        return {};
    case 7:
        return RefuseUnknownKind(eRefusalDetail::kPsdMultichannel);
    case 9:
        return RefuseUnknownKind(eRefusalDetail::kPsdLab);
    default:
        return RefuseUnknownKind(eRefusalDetail::kPsdMode, h.mode);
    }
}

// The merged image into the block; with transparency (the document says its merged
// image has it), the channel after the colour ones is its alpha, of straight colour.
cLoadRefusal ReadMerged(cPsdFile& f, cHeader const& h, Pixel const* palette, RGBABlock* block, bool transparency)
{
    // The read position must stand at the compression word, which ReadPhotoshop reaches by seeking
    // past the layer section.
    unsigned compression;
    if (!f.U16(compression))
        return Bad();
    // Rows stored whole (0) or packed (1); the compressions of zip streams are not read.
    if (compression > 1)
        return RefuseUnknownKind(eRefusalDetail::kPsdCompression, compression);
    bool const packed = compression == 1;
    // The position just after the compression word. The size check, the band reader and the return
    // to row reading after it all count from here.
    std::uint64_t const at = f.Tell();
    // The table has two bytes for a row of each stored channel, also of channels that are not read
    // afterwards: 100 rows of 4 channels take 800 bytes.
    if (packed && !f.Skip(2ull * h.height * h.channels))
        return Bad();
    unsigned const mode = h.mode;
    unsigned needed;
    switch (mode) {
    // Channels a pixel is built from: one for bitmap, grey, indexed and duotone, three for RGB,
    // four for CMYK.
    case 0: needed = h.bits == 1 ? 1 : 0; break;
    case 1:
    case 2:
    case 8: needed = 1; break;
    case 3: needed = 3; break;
    case 4: needed = 4; break;
    default: needed = 0; break;
    }
    // Every mode read gives its pixels (others are refused before).
    if (needed == 0)
        return Bad();
    if (h.channels < needed)
        return Bad();
    // Kept apart from needed, which may grow by the alpha: in the loops below, the channel whose
    // number equals colours is the alpha one.
    unsigned const colours = needed;
    // An extra channel of a bitmap or indexed document is left unread, even when the document
    // claims transparency.
    bool const alpha = transparency && h.channels > colours && mode != 0 && mode != 2;
    needed += alpha ? 1 : 0;
    // Rounded up to whole bytes: 10 pixels take 2 bytes at 1 bit, 10 at 8 bits and 20 at 16 bits.
    std::size_t const rowBytes = (std::size_t(h.width) * h.bits + 7) / 8;
    // The rows of the channels read lie after the compression word: stored whole, or
    // packed after a table of two bytes a row of every channel.
    std::uint64_t const rest = f.Length() - std::min<std::uint64_t>(at, f.Length());
    // Only the channels that are read count. An RGB image of 100 x 50 at 8 bits has 150 rows, so
    // stored whole it needs 15000 bytes.
    std::uint64_t const rows = Units(h.height, needed);
    std::uint64_t const least = packed ? Units(2ull * h.height, h.channels) + Units(rows, LeastBytes(rowBytes, nPacking::kPackBits))
                                       : Units(rows, rowBytes);
    // Comes before the row buffer and the decoding, so a short file that declares a huge image is
    // turned down without that work.
    if (!DeclaredSizeHeld(rest, least))
        return RefuseBeyondFile();
    std::vector<std::uint8_t> row;
    try {
        row.resize(rowBytes + 16);
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(rowBytes) + 16);
    }
    // The overlap of image and block. Rows are still read at their full width, and the columns
    // beyond cw are dropped.
    std::size_t const cw = std::min<std::size_t>(h.width, std::size_t(block->width));
    std::uint32_t const ch = std::min<std::uint32_t>(h.height, std::uint32_t(block->height));
    // A block that holds the whole image is read in bands; a file that does not read so
    // is read row by row below, which finds its fault.
    if (cw == h.width && ch == h.height) {
        cPsdPlanes planes;
        planes.fd = f.Fd();
        planes.length = f.Length();
        planes.at = at;
        planes.packed = packed;
        planes.channels = h.channels;
        planes.needed = needed;
        planes.alpha = alpha;
        planes.bits = h.bits;
        planes.mode = mode;
        planes.width = h.width;
        planes.height = h.height;
        planes.palette = palette;
        // A false result is not yet a refusal: control goes on to the row loop, which starts again
        // from the first channel and overwrites pixels already set.
        if (ReadPsdPlanes(planes, block)) {
            if (alpha)
                MergedTransparencyToPixels(block, int(cw), int(ch), mode == 3);
            return {};
        }
        // ReadPsdPlanes may have moved the descriptor, so the position is set anew to the first
        // row, past the table when the rows are packed.
        if (!f.Seek(at + (packed ? 2ull * h.height * h.channels : 0)))
            return Bad();
    }
    // Channels are stored one whole plane after another, so a pixel is put together over several
    // passes: channel 0 sets it and later ones add to it.
    for (unsigned c = 0; c < needed; ++c) {
        for (std::uint32_t y = 0; y < h.height; ++y) {
            // Whole rows have a known size and can be jumped over to the next channel. Packed rows
            // have to be decoded to find their end, hence the continue further down.
            if (!packed && y >= ch) {
                // The rows below the block are skipped unread.
                if (!f.Skip(std::uint64_t(h.height - y) * rowBytes))
                    return Bad();
                break;
            }
            if (!ReadRow(f, packed, row.data(), rowBytes))
                return Bad();
            if (y >= ch)
                continue;
            Pixel* dst = block->pixels + std::size_t(y) * std::size_t(block->width);
            for (std::size_t x = 0; x < cw; ++x) {
                unsigned const s = Sample(row.data(), x, h.bits);
                Pixel& p = dst[x];
                // The alpha replaces the 255 in the low byte. The colours stay unmultiplied until
                // MergedTransparencyToPixels runs after the loops.
                if (c == colours) {
                    p = (p & ~Pixel(0xff)) | s;
                    continue;
                }
                switch (mode) {
                // In a bitmap a set bit is ink: 255 gives black and 0 gives white.
                case 0: p = s ? nPixel::Make(255, 0, 0, 0) : nPixel::Make(255, 255, 255, 255); break;
                case 2: p = palette[s]; break;
                case 3:
                    // Red starts an opaque pixel with green and blue at 0, so the later channels
                    // can simply be OR-ed in: channel 1 shifted by 16, channel 2 by 24.
                    p = c == 0 ? nPixel::Make(255, s, 0, 0) : (p | (Pixel(s) << (8 * (c + 1))));
                    break;
                case 4:
                    // The first three inks wait in the red, green and blue places of the pixel
                    // until the black plane arrives; only then can the pixel be turned into
                    // colours, in place.
                    if (c < 3) {
                        p = c == 0 ? nPixel::Make(255, s, 0, 0) : (p | (Pixel(s) << (8 * (c + 1))));
                    } else {
                        p = nPixel::Make(255, StoredInkToColour(nPixel::Red(p), s),
                                         StoredInkToColour(nPixel::Green(p), s), StoredInkToColour(nPixel::Blue(p), s));
                    }
                    break;
                // Grey and duotone documents: the one channel gives all three colours.
                default: p = nPixel::Make(255, s, s, s); break;
                }
            }
        }
    }
    // Runs last, because the alpha plane follows the colour planes and is not known while they are
    // read.
    if (alpha)
        MergedTransparencyToPixels(block, int(cw), int(ch), mode == 3);
    return {};
}

} // namespace

// Looks at the header alone: 0 and the figures for a version 1 document, -1 otherwise. Mode, depth
// and side limits are not tested, so ReadPhotoshop may still refuse a document accepted here.
int TestPhotoshop(char const* path, int* width, int* height, int* depth)
{
    cPsdFile f;
    cHeader h;
    if (!f.Open(path) || !ReadHeader(f, h) || h.version != 1)
        return -1;
    // Each result pointer may be null. The sides are unchecked 32-bit values, so they are clamped
    // to what an int holds.
    if (width)
        *width = int(std::min<std::uint32_t>(h.width, INT32_MAX));
    if (height)
        *height = int(std::min<std::uint32_t>(h.height, INT32_MAX));
    // Bits of a whole pixel over the stored channels: 3 channels of 8 bits give 24.
    if (depth)
        *depth = int(h.channels * h.bits);
    return 0;
}

namespace {

// Whether the image resources (len bytes from the read position) say the merged
// image was not saved (the version information, resource 1057, whose byte after
// its version is 0): only the layers hold the picture. The entries present are
// walked, each within the section.
bool MergedLeftOut(cPsdFile& f, std::uint64_t len)
{
    // The walk leaves the read position wherever it stops; ReadColourData seeks from the start it
    // remembered.
    std::uint64_t const end = f.Tell() + len;
    bool left = false;
    for (unsigned long n = 0;; ++n) {
        // Signature (4), resource number (2) and the length byte of the name, read together so
        // that the padded name size is known at once.
        std::uint8_t head[7];
        if (f.Tell() + sizeof head > end || !f.Read(head, sizeof head) || std::memcmp(head, "8BIM", 4) != 0)
            break;
        // The name: a length byte and its characters, padded to an even size.
        std::uint64_t const name = (std::uint64_t(head[6]) + 2) & ~std::uint64_t(1);
        std::uint32_t size = 0;
        // One less, because the length byte is already read. An empty name has size 2, leaving 1
        // byte to skip; a name of 4 characters has size 6, leaving 5.
        if (!f.Skip(name - 1) || !f.U32(size) || f.Tell() + size > end)
            break;
        if (GetBE16(head + 4) == 1057 && size >= 5) {
            std::uint8_t version[5];
            if (!f.Read(version, sizeof version))
                break;
            left = version[4] == 0;
            size -= 5;
        }
        if (!f.Skip(std::uint64_t(size) + (size & 1u)))
            break;
        // A section of a great many entries answers a quit.
        if ((n & 4095) == 4095 && LoadBreakPending())
            break;
    }
    return left;
}

// Past the colour mode data (keeping a 768-byte palette, else a grey ramp) and
// the image resources; *leftOut, where asked, whether they say the merged image
// was not saved.
bool ReadColourData(cPsdFile& f, Pixel* palette, bool* leftOut = nullptr)
{
    // The ramp is set first so that an indexed document without a 768-byte table still has 256
    // defined entries.
    for (int i = 0; i < 256; ++i)
        palette[i] = nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i));
    std::uint32_t len;
    if (!f.U32(len))
        return false;
    if (len == 768) {
        std::uint8_t rgb[768];
        if (!f.Read(rgb, 768))
            return false;
        // The table is stored by colour, not by entry: 256 reds, then the greens, then the blues.
        // Entry 5 comes from bytes 5, 261 and 517.
        for (int i = 0; i < 256; ++i)
            palette[i] = nPixel::Make(255, rgb[i], rgb[256 + i], rgb[512 + i]);
    } else if (!f.Skip(len)) {
        return false;
    }
    if (!f.U32(len))
        return false;
    // Remembered because MergedLeftOut moves on by an unknown amount; the final seek counts from
    // here and so does not depend on where the walk ended.
    std::uint64_t const resources = f.Tell();
    if (leftOut)
        *leftOut = MergedLeftOut(f, len);
    return f.Seek(resources + len + (len & 1u));
}

// The header, then past the colour mode data and the image resources; at the layer
// section's length. The refusal of a document of a kind not read, or damaged.
cLoadRefusal ReadPreamble(cPsdFile& f, cHeader& h, Pixel* palette, bool* mergedLeftOut = nullptr)
{
    if (!ReadHeader(f, h))
        return RefuseDamaged();
    // A refusal counts as true in a condition, an empty one as success. Kinds not read are sorted
    // out before the range checks, so they are named instead of being called damaged.
    if (cLoadRefusal const notRead = NotRead(h))
        return notRead;
    // A bitmap is of single bits, an index of a byte.
    if (h.width < 1 || h.height < 1 || h.width > kLargestSide || h.height > kLargestSide
        || (h.bits != 1 && h.bits != 8 && h.bits != 16) || h.channels < 1 || h.channels > 56
        || (h.mode == 0 && h.bits != 1) || (h.mode == 2 && h.bits != 8))
        return RefuseDamaged();
    return ReadColourData(f, palette, mergedLeftOut) ? cLoadRefusal() : RefuseDamaged();
}

} // namespace

cLoadRefusal ReadPhotoshop(char const* path, RGBABlock* block)
{
    if (!block || !block->pixels)
        return RefuseDamaged();
    cPsdFile f;
    cHeader h;
    Pixel palette[256];
    if (!f.Open(path))
        return Bad();
    bool leftOut = false;
    if (cLoadRefusal refused = ReadPreamble(f, h, palette, &leftOut))
        return refused;
    // A layer count below 0 says the merged image has transparency: the first
    // channel after its colours.
    std::uint32_t len = 0, infoLen = 0;
    // Stays 0 unless the layer information is really read, so a document without layers is taken
    // as opaque.
    unsigned countWord = 0;
    if (!f.U32(len))
        return Bad();
    // Fixed before the layer information is looked at, so the merged image is found however much
    // of the section was consumed.
    std::uint64_t const merged = f.Tell() + len;
    // The reads run left to right and stop at the first failure. A section of 6 bytes is the least
    // that can hold the length (4) and the count (2).
    bool const counted = len >= 6 && f.U32(infoLen) && infoLen >= 2 && f.U16(countWord);
    // The count word 0xFFFD is -3: three layers, and a merged image with transparency.
    bool const transparency = counted && std::int16_t(countWord) < 0;
    // A document saved without its merged image holds a blank one: its picture is
    // its layers' (a document of no layer has only that image to show).
    if (leftOut && counted && countWord != 0)
        return RefuseUnknownKind(eRefusalDetail::kPsdNoMerged);
    if (!f.Seek(merged))
        return Bad();
    return ReadMerged(f, h, palette, block, transparency);
}

namespace {

// One channel entry of a layer record. Ids 0, 1 and 2 are the colours, -1 the transparency and -2
// the layer mask; length includes the two-byte compression word.
struct cChannelInfo {
    int id = 0;
    std::uint32_t length = 0;
    cBlockBuffer data; // the samples read, a plane of the layer's (or mask's) size
};

// A layer's record. Bottom and right lie one past the last row and column. The edges are 64-bit so
// that right - left can't overflow for any stored 32-bit values, nor can the sums with the mask's
// edges.
struct cRecord {
    std::int64_t top = 0, left = 0, bottom = 0, right = 0;
    std::vector<cChannelInfo> channels;
    unsigned opacity = 255, flags = 0;
    std::int64_t maskTop = 0, maskLeft = 0, maskBottom = 0, maskRight = 0;
    unsigned maskFlags = 0;
    std::string name;
};

// Consumes one record and leaves the position at the next, whatever optional data the record
// carries; the layer loop relies on that.
bool ReadRecord(cPsdFile& f, cRecord& r)
{
    std::uint32_t v[4];
    for (auto& x : v)
        if (!f.U32(x))
            return false;
    // Edges are signed, since a layer may begin above or left of the canvas: 0xFFFFFFF6 is -10.
    r.top = std::int32_t(v[0]);
    r.left = std::int32_t(v[1]);
    r.bottom = std::int32_t(v[2]);
    r.right = std::int32_t(v[3]);
    unsigned n;
    // The channel count is held to 56 before the vector is sized by it.
    if (!f.U16(n) || n > 56)
        return false;
    r.channels.resize(n);
    for (auto& c : r.channels) {
        unsigned id;
        if (!f.U16(id) || !f.U32(c.length))
            return false;
        c.id = std::int16_t(id);
    }
    // Of these twelve bytes only the opacity and the flags are kept; the blend signature and key
    // are passed over, so the blend mode doesn't reach the caller.
    std::uint8_t blend[12];
    std::uint32_t extra;
    if (!f.Read(blend, 12) || !f.U32(extra))
        return false;
    r.opacity = blend[8];
    r.flags = blend[10];
    // The end of the variable part, taken before it is parsed. The last seek goes there, past the
    // name's padding and any further data.
    std::uint64_t const extraEnd = f.Tell() + extra;
    if (extraEnd > f.Length())
        return false;
    std::uint32_t maskLen;
    if (!f.U32(maskLen))
        return false;
    std::uint64_t const maskEnd = f.Tell() + maskLen;
    // Rectangle (16 bytes), one byte not used here, and the flags at 17. Without a mask the length
    // is 0 and the rectangle stays empty, which Plausible later rejects.
    if (maskLen >= 18) {
        std::uint8_t m[18];
        if (!f.Read(m, 18))
            return false;
        r.maskTop = std::int32_t(GetBE32(m));
        r.maskLeft = std::int32_t(GetBE32(m + 4));
        r.maskBottom = std::int32_t(GetBE32(m + 8));
        r.maskRight = std::int32_t(GetBE32(m + 12));
        r.maskFlags = m[17];
    }
    std::uint32_t rangesLen;
    // Seeks to the declared end first, because the mask data may be longer than the 18 bytes read.
    if (!f.Seek(maskEnd) || !f.U32(rangesLen) || !f.Skip(rangesLen))
        return false;
    std::uint8_t nameLen;
    if (!f.Read(&nameLen, 1))
        return false;
    r.name.resize(nameLen);
    if (nameLen && !f.Read(r.name.data(), nameLen))
        return false;
    return f.Seek(extraEnd);
}

// Whether w x h samples can come from length bytes of channel data: its compression
// word, then the rows stored whole, or a table of two bytes a row and the rows packed.
bool Plausible(std::int64_t w, std::int64_t h, unsigned bits, std::uint64_t length)
{
    // Turns away empty rectangles too, and bounds the sides so that callers may narrow them to int
    // after a true result.
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide)
        return false;
    std::uint64_t const rowBytes = (std::uint64_t(w) * bits + 7) / 8;
    // The compression word has not been read at this point, so the smaller of the two forms
    // decides. A 10 x 2 plane at 8 bits takes 20 bytes stored whole, 22 with the word.
    std::uint64_t const raw = Units(std::uint64_t(h), rowBytes);
    std::uint64_t const packed = 2 * std::uint64_t(h) + Units(std::uint64_t(h), LeastBytes(rowBytes, nPacking::kPackBits));
    return 2 + std::min(raw, packed) <= length;
}

// Reads one channel of w x h samples (8-bit, high bytes of 16-bit ones) ending at
// end into out (w x h bytes).
bool ReadChannel(cPsdFile& f, unsigned bits, std::int64_t w, std::int64_t h, std::uint8_t* out)
{
    // Starts at the channel's compression word. The caller has checked the size with Plausible and
    // afterwards seeks to the channel's end itself.
    unsigned compression;
    if (!f.U16(compression))
        return false;
    bool const packed = compression == 1;
    if (packed && !f.Skip(2ull * std::uint64_t(h)))
        return false;
    std::size_t const rowBytes = (std::size_t(w) * bits + 7) / 8;
    std::vector<std::uint8_t> row(rowBytes + 16);
    for (std::int64_t y = 0; y < h; ++y) {
        if (!ReadRow(f, packed, row.data(), rowBytes))
            return false;
        std::uint8_t* dst = out + std::size_t(y) * std::size_t(w);
        for (std::int64_t x = 0; x < w; ++x)
            dst[x] = std::uint8_t(Sample(row.data(), std::size_t(x), bits));
    }
    return true;
}

} // namespace

cLoadRefusal PhotoshopNotRead(char const* path)
{
    // A file that cannot be opened, or has no Photoshop header, gives an empty refusal: there is
    // no kind to name.
    cPsdFile f;
    cHeader h;
    if (!path || !f.Open(path) || !ReadHeader(f, h))
        return {};
    return NotRead(h);
}

// -1 when the document cannot be read as far as its layer section, 0 when it has no layers or the
// section breaks off before the count.
int PhotoshopLayerCount(char const* path)
{
    cPsdFile f;
    cHeader h;
    Pixel palette[256];
    std::uint32_t sectionLen = 0, infoLen = 0;
    unsigned countWord = 0;
    if (!path || !f.Open(path) || ReadPreamble(f, h, palette) || !f.U32(sectionLen))
        return -1;
    if (sectionLen == 0 || !f.U32(infoLen) || !f.U16(countWord))
        return 0;
    // A layer's record takes 34 bytes at the least (its rectangle, counts, blend
    // key and flags): the count is held to what the layer information can carry.
    constexpr std::uint32_t kLeastRecord = 34;
    std::uint64_t const rest = f.Length() - std::min<std::uint64_t>(f.Tell(), f.Length());
    // Layer information of 68 bytes can carry two records, so a count word of 500 yields 2.
    std::uint64_t const carried = std::min<std::uint64_t>(infoLen, rest) / kLeastRecord;
    // The sign only marks transparency. Widening to int before std::abs keeps -32768 valid, as
    // 32768.
    return int(std::min<std::uint64_t>(std::uint64_t(std::abs(int(std::int16_t(countWord)))), carried));
}

// onStart gets the canvas size and layer count before any record is read, and its false ends the
// reading without a refusal. onLayer gets the layers one by one in file order; a block still in
// the layer when it returns is freed here. layerBytes is the caller's own cost for a layer, added
// to the memory estimate.
cLoadRefusal ReadPhotoshopLayers(char const* path, std::function<bool(int width, int height, int count)> const& onStart,
                        std::function<bool(cPsdLayer& layer)> const& onLayer, std::uint64_t layerBytes)
{
    cPsdFile f;
    cHeader h;
    Pixel palette[256];
    if (!f.Open(path))
        return Bad();
    if (cLoadRefusal refused = ReadPreamble(f, h, palette))
        return refused;
    std::uint32_t sectionLen, infoLen;
    if (!f.U32(sectionLen))
        return Bad();
    // No layer section is not damage: onStart hears of 0 layers and the result is an empty
    // refusal.
    if (sectionLen == 0 || !f.U32(infoLen)) {
        if (onStart)
            onStart(int(h.width), int(h.height), 0);
        return {};
    }
    unsigned countWord;
    if (!f.U16(countWord))
        return Bad();
    int const count = std::abs(int(std::int16_t(countWord)));
    if (onStart && !onStart(int(h.width), int(h.height), count))
        return {};
    std::vector<cRecord> records;
    try {
        records.resize(std::size_t(count));
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(count) * sizeof(cRecord));
    }
    // The records of all layers come before the first channel data, so they are read in full
    // before a pixel can be.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if ((i & 255) == 255 && LoadBreakPending())
            return Bad();
        if (!ReadRecord(f, records[i]))
            return Bad();
    }
    // The layers together, as the document's reader hands them on to be held: the
    // blocks of all of them, and what each becomes beside its pixels, within the
    // memory budget before any is made.
    std::uint64_t together = 0;
    for (auto const& r : records) {
        std::int64_t const w = r.right - r.left, hh = r.bottom - r.top;
        if (w > 0 && hh > 0) {
            std::uint64_t const pixels =
                w <= nLimits::kPageSide && hh <= nLimits::kPageSide ? BlockBytes(int(w), int(hh)) : 0;
            // Layers too large for a page add only layerBytes here, as their size is judged later.
            // The cap at half the 64-bit range keeps the sum from wrapping however many records
            // there are.
            together = std::min<std::uint64_t>(together + pixels + layerBytes, UINT64_MAX / 2);
        }
    }
    if (together > OutsideMemoryRoom())
        return RefuseMemory(together, OutsideMemoryRoom());
    cLoadRefusal result;
    for (auto& r : records) {
        // A pending quit stops the reading between layers; the caller says so.
        if (LoadBreakPending())
            return Bad();
        std::int64_t const w = r.right - r.left, hh = r.bottom - r.top;
        // An empty layer may still have channel data, which has to be skipped or the next layer
        // would be read from the wrong place. onLayer isn't called for it, so it may be called
        // fewer times than the count given to onStart.
        if (w <= 0 || hh <= 0) {
            for (auto const& c : r.channels)
                if (!f.Skip(c.length))
                    return Bad();
            continue;
        }
        cPsdLayer layer;
        layer.name = r.name;
        layer.left = int(r.left);
        layer.top = int(r.top);
        layer.width = int(std::min<std::int64_t>(w, INT32_MAX));
        layer.height = int(std::min<std::int64_t>(hh, INT32_MAX));
        layer.opacity = int(r.opacity);
        layer.hidden = (r.flags & 2) != 0;
        // The block is made only if the longest channel could fill the rectangle. Lengths are cut
        // to the file's, so an exaggerated one does not help.
        std::uint64_t longest = 0;
        for (auto const& c : r.channels)
            longest = std::max<std::uint64_t>(longest, std::min<std::uint64_t>(c.length, f.Length()));
        bool const held = Plausible(w, hh, h.bits, longest);
        // held comes first: it bounds w and hh, which makes the casts to int exact.
        bool const fits = held && BlockSizeAllowed(int(w), int(hh));
        layer.block = fits ? AllocBlock(int(w), int(hh)) : nullptr;
        // With a refusal set here the channels are not read, yet onLayer is still called, with no
        // block, before the loop ends.
        if (!held)
            result = RefuseBeyondFile();
        else if (!layer.block)
            result = MemoryRefusal(BlockBytes(int(w), int(hh)), w, hh);
        std::int64_t const mw = r.maskRight - r.maskLeft, mh = r.maskBottom - r.maskTop;
        cChannelInfo const* red = nullptr;
        cChannelInfo const* green = nullptr;
        cChannelInfo const* blue = nullptr;
        cChannelInfo const* alpha = nullptr;
        cChannelInfo const* mask = nullptr;
        cChannelInfo const* cmyk[4] = {};
        for (auto& c : r.channels) {
            if (result)
                break;
            // Taken before anything of the channel is read, as the place where the next channel
            // begins.
            std::uint64_t const end = f.Tell() + c.length;
            if (end > f.Length()) {
                result = Bad();
                break;
            }
            bool ok = true;
            // A plane of the channel's size, through the block budget: refused, the
            // document is not read, as for the layer's block.
            auto plane = [&c, &result](std::int64_t pw, std::int64_t ph) {
                std::size_t const bytes = std::size_t(pw) * std::size_t(ph);
                c.data = cBlockBuffer(bytes);
                if (c.data.Empty())
                    result = MemoryRefusal(bytes, pw, ph);
                return !c.data.Empty();
            };
            // A mask has a rectangle of its own. One that is empty or implausible is passed over
            // without a refusal, as is a second one; the layer is then shown unmasked or with the
            // first.
            if (c.id == -2) {
                if (!mask && Plausible(mw, mh, h.bits, c.length)) {
                    if (!plane(mw, mh))
                        break;
                    ok = ReadChannel(f, h.bits, mw, mh, c.data.Data());
                    mask = &c;
                }
            } else if (!Plausible(w, hh, h.bits, c.length)) {
                ok = false;
            } else {
                if (!plane(w, hh))
                    break;
                ok = ReadChannel(f, h.bits, w, hh, c.data.Data());
                if (c.id == 0)
                    red = &c;
                else if (c.id == 1)
                    green = &c;
                else if (c.id == 2)
                    blue = &c;
                else if (c.id == -1)
                    alpha = &c;
                else if (c.id >= 3 && c.id <= 6)
                    cmyk[c.id - 3] = &c;
            }
            // The plane is emptied, so that its size no longer matches and the code below treats
            // the channel as absent.
            if (!ok) {
                result = Bad();
                c.data = cBlockBuffer();
            }
            // Reached for decoded, ignored and failed channels alike, so the position does not
            // depend on how much a decoder consumed.
            if (!f.Seek(end)) {
                result = Bad();
                break;
            }
        }
        if (layer.block) {
            std::size_t const n = std::size_t(w) * std::size_t(hh);
            // -1 stands for a channel that is missing or was not read in full; the callers raise
            // it to 0, so a missing colour counts as 0.
            auto at = [n](cChannelInfo const* c, std::size_t i) -> int {
                return c && c->data.Size() == n ? c->data.Data()[i] : -1;
            };
            bool const rgb = red || green || blue;
            for (std::size_t i = 0; i < n; ++i) {
                unsigned r8, g8, b8;
                if (rgb || !(cmyk[0] || cmyk[1] || cmyk[2] || cmyk[3])) {
                    r8 = unsigned(std::max(0, at(red, i)));
                    g8 = unsigned(std::max(0, at(green, i)));
                    b8 = unsigned(std::max(0, at(blue, i)));
                } else {
                    unsigned const k = unsigned(std::max(0, at(cmyk[3], i)));
                    r8 = StoredInkToColour(unsigned(std::max(0, at(cmyk[0], i))), k);
                    g8 = StoredInkToColour(unsigned(std::max(0, at(cmyk[1], i))), k);
                    b8 = StoredInkToColour(unsigned(std::max(0, at(cmyk[2], i))), k);
                }
                // Without an alpha channel the layer is opaque. One that is present but was
                // emptied gives -1, thus fully transparent.
                int const a = alpha ? at(alpha, i) : 255;
                unsigned const al = unsigned(std::max(0, a));
                // File colours are straight, pixels are multiplied: red 200 at alpha 128 is stored
                // as 200 * 128 / 255 = 100.
                if (alpha)
                    layer.block->pixels[i] = nPixel::Make(al, r8 * al / 255, g8 * al / 255, b8 * al / 255);
                else
                    layer.block->pixels[i] = nPixel::Make(255, r8, g8, b8);
            }
            // Bit 2 of the mask flags switches the mask off. The size test excludes a plane
            // emptied after a failed read.
            if (mask && mask->data.Size() == std::size_t(mw) * std::size_t(mh) && !(r.maskFlags & 2)) {
                for (std::int64_t y = 0; y < hh; ++y) {
                    // Layer and mask each have their place on the canvas, so rows are matched
                    // through it: layer top 10, y 5 and mask top 12 give mask row 3.
                    std::int64_t const my = r.top + y - r.maskTop;
                    if (my < 0 || my >= mh)
                        continue;
                    for (std::int64_t x = 0; x < w; ++x) {
                        std::int64_t const mx = r.left + x - r.maskLeft;
                        if (mx < 0 || mx >= mw)
                            continue;
                        unsigned m = mask->data.Data()[std::size_t(my) * std::size_t(mw) + std::size_t(mx)];
                        // Bit 4 of the flags inverts the mask: 255 hides and 0 shows.
                        if (r.maskFlags & 4)
                            m = 255 - m;
                        Pixel& p = layer.block->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                        // Alpha and colours are scaled alike, since the colours are already
                        // multiplied by alpha: an opaque pixel under a mask of 128 gets alpha 128.
                        if (m == 0)
                            p = 0;
                        else if (m < 255)
                            p = nPixel::Make((p & 255u) * m / 255, nPixel::Red(p) * m / 255,
                                             nPixel::Green(p) * m / 255, nPixel::Blue(p) * m / 255);
                    }
                }
            }
        }
        bool const goOn = onLayer ? onLayer(layer) : true;
        rgbablock_free(layer.block);
        // A fault found in this layer ends the loop only after the layer was handed on, so onLayer
        // may see a damaged one; the refusal returned tells.
        if (!goOn || result)
            break;
    }
    return result;
}

namespace {

// The header, the two image resources of every document we write.
bool WriteHead(cSafeSave& out, int width, int height)
{
    // The 88 bytes are the header (26), an empty colour mode section (4), the resource length (4)
    // and two resources of 28 and 26 bytes, which make the 54 written at 30. The zeros of the
    // initialiser serve as reserved bytes and empty names.
    std::uint8_t b[88] = {'8', 'B', 'P', 'S', 0, 1};
    // Three channels, red, green and blue: the merged image carries no alpha, even when the layers
    // do.
    PutBE16(b + 12, 3);
    PutBE32(b + 14, std::uint32_t(height));
    PutBE32(b + 18, std::uint32_t(width));
    PutBE16(b + 22, 8);
    PutBE16(b + 24, 3);
    PutBE32(b + 26, 0);
    PutBE32(b + 30, 54);
    std::memcpy(b + 34, "8BIM", 4);
    PutBE16(b + 38, 1005);
    PutBE32(b + 42, 16);
    // The resolution as 16.16 fixed point: 72.0 is 72 << 16 = 4718592.
    PutBE32(b + 46, 72u << 16);
    PutBE16(b + 50, 1);
    PutBE16(b + 52, 1);
    PutBE32(b + 54, 72u << 16);
    PutBE16(b + 58, 1);
    PutBE16(b + 60, 1);
    std::memcpy(b + 62, "8BIM", 4);
    PutBE16(b + 66, 1007);
    PutBE32(b + 70, 14);
    PutBE16(b + 76, 65535);
    PutBE16(b + 84, 100);
    return out.Write(b, sizeof b);
}

// The merged image: compression 1, the row table and the packed red, green and
// blue rows as stored.
bool WriteMerged(cSafeSave& out, RGBABlock const* block, std::vector<std::uint8_t>& row,
                 std::vector<std::uint8_t>& packed, std::function<void(int)> const& channelDone)
{
    // row must hold a full row and packed whatever BytePack makes of it; both callers give them
    // width and 2 * width + 16 bytes.
    int const w = block->width, h = block->height;
    std::uint8_t const c1[2] = {0, 1};
    if (!out.Write(c1, 2))
        return false;
    std::uint64_t const table = out.Tell();
    // Two bytes for each row of three channels, so 600 for a height of 100. Packed lengths are
    // known only after packing, so zeros hold the place until the patch at the end.
    std::vector<std::uint8_t> counts(6 * std::size_t(h), 0);
    if (!out.Write(counts.data(), counts.size()))
        return false;
    for (int c = 0; c < 3; ++c) {
        int const shift = 8 * (c + 1);
        for (int y = 0; y < h; ++y) {
            Pixel const* src = block->pixels + std::size_t(y) * std::size_t(w);
            // Colours are written as they stand in the pixel, multiplied by alpha, with the alpha
            // dropped; a fully transparent pixel of value 0 comes out black.
            for (int x = 0; x < w; ++x)
                row[std::size_t(x)] = std::uint8_t(src[x] >> shift);
            int const n = BytePack(row.data(), packed.data(), w);
            // Entries run channel by channel: at height 100, row 5 of green is entry 105, at byte
            // 210. Even a full packed buffer, 60016 bytes at the greatest width, fits the 16 bits.
            PutBE16(counts.data() + 2 * (std::size_t(c) * std::size_t(h) + std::size_t(y)), unsigned(n));
            if (!out.Write(packed.data(), std::size_t(n)))
                return false;
        }
        if (channelDone)
            channelDone(c);
    }
    return out.Patch(table, counts.data(), counts.size());
}

// 30000 is the format's limit for a side in version 1, the version written here; the reader is
// more lenient.
bool SizeOk(int w, int h)
{
    return w >= 1 && h >= 1 && std::uint32_t(w) <= 30000 && std::uint32_t(h) <= 30000;
}

} // namespace

int SauveBlockPhotoshop(char const* path, RGBABlock const* block)
{
    if (!path || !block || !block->pixels)
        return -1;
    // Checked before the file is created, so a refused size leaves the path alone.
    if (!SizeOk(block->width, block->height)) {
        HWarn(GetLocalString(2350));
        return -1;
    }
    cSafeSave out(262144, cSafeSave::kStopsOnBreak);
    if (!out.Create(path)) {
        return -1;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(block->width)), packed(2 * static_cast<std::size_t>(block->width) + 16);
    std::uint8_t const zero[4] = {};
    // The four zero bytes are the length of an empty layer section, which must stand between the
    // resources and the merged image.
    if (!WriteHead(out, block->width, block->height) || !out.Write(zero, 4)
        || !WriteMerged(out, block, row, packed, nullptr) || !out.Commit()) {
        // Told() keeps the user from getting a second message for a failure already reported.
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return -1;
    }
    return 0;
}

// layer is called twice for each index: first with a null block, for name, opacity and visibility,
// then with a cleared canvas to draw on. The split follows the format, where all records precede
// the channel data.
int SavePhotoshopLayers(char const* path, int width, int height, int count,
                        std::function<bool(int index, RGBABlock* work, cPsdLayerOut& out)> const& layer,
                        std::function<void(RGBABlock* work)> const& merged,
                        std::function<void(int step, int steps)> const& progress)
{
    // The count is stored as a signed 16-bit number, whose greatest value is 32767.
    if (!path || count < 0 || count > 32767)
        return -1;
    if (!SizeOk(width, height)) {
        HWarn(GetLocalString(2350));
        return -1;
    }
    // One canvas serves all layers in turn and then the merged image, so memory does not grow with
    // the number of layers.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> work(AllocBlock(width, height), rgbablock_free);
    if (!work) {
        HWarn(GetLocalString(1000));
        return -1;
    }
    cSafeSave out(262144, cSafeSave::kStopsOnBreak);
    if (!out.Create(path)) {
        return -1;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width)), packed(2 * static_cast<std::size_t>(width) + 16),
        counts(2 * static_cast<std::size_t>(height));
    // Four channels a layer and three of the merged image: two layers make 11 steps.
    int const steps = 4 * count + 3;
    auto fail = [&out] {
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return -1;
    };
    // The 8 zero bytes hold the place of the section length and the layer information length,
    // patched when the layers are written.
    std::uint8_t b[64] = {};
    if (!WriteHead(out, width, height) || !out.Write(b, 8))
        return fail();
    // The size of what WriteHead puts out; the two must change together, or the lengths are
    // patched into the wrong place.
    std::uint64_t const sectionStart = 88;
    // Written positive, which tells a reader that the merged image has no transparency.
    PutBE16(b, unsigned(count));
    if (!out.Write(b, 2))
        return fail();
    // Layer records; rectangles and channel lengths are patched later.
    std::vector<std::uint64_t> rects(static_cast<std::size_t>(count)), infos(static_cast<std::size_t>(count));
    std::vector<cPsdLayerOut> layers(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cPsdLayerOut& l = layers[std::size_t(i)];
        // The count is already in the file, so a layer that declines still needs a record and gets
        // the default properties.
        if (!layer(i, nullptr, l))
            l = cPsdLayerOut();
        // The length is stored in a single byte.
        if (l.name.size() > 255)
            l.name.resize(255);
        // The fixed part of a record, 106 bytes: rectangle, channel count, four entries of 6,
        // blend data, extra length, mask length (0), ranges length and 40 bytes of ranges. The
        // name follows at 106.
        std::vector<std::uint8_t> rec(16 + 2 + 24 + 12 + 4 + 4 + 4 + 40, 0);
        PutBE32(rec.data() + 8, std::uint32_t(height));
        PutBE32(rec.data() + 12, std::uint32_t(width));
        PutBE16(rec.data() + 16, 4);
        static int const ids[4] = {0, 1, 2, -1};
        for (int c = 0; c < 4; ++c)
            PutBE16(rec.data() + 18 + 6 * c, unsigned(std::uint16_t(ids[c])));
        std::memcpy(rec.data() + 42, "8BIMnorm", 8);
        rec[50] = std::uint8_t(std::clamp(l.opacity, 0, 255));
        rec[52] = l.hidden ? 2 : 0;
        // The length byte and the name, rounded up to a multiple of 4: a name of 3 takes 4 bytes,
        // one of 5 takes 8.
        std::size_t const padded = (1 + l.name.size() + 3) / 4 * 4;
        // The extra data after this field: mask length (4), ranges length (4), ranges (40) and the
        // padded name.
        PutBE32(rec.data() + 54, std::uint32_t(48 + padded));
        PutBE32(rec.data() + 62, 40);
        // Ten ranges, each from 0 to 255, so blending leaves out no tone.
        for (int k = 0; k < 10; ++k) {
            rec[std::size_t(66 + 4 * k + 2)] = 0xff;
            rec[std::size_t(66 + 4 * k + 3)] = 0xff;
        }
        rec.push_back(std::uint8_t(l.name.size()));
        rec.insert(rec.end(), l.name.begin(), l.name.end());
        rec.resize(106 + padded, 0);
        // Positions are noted before the write. The channel entries start 18 bytes in, after the
        // rectangle and the count.
        rects[std::size_t(i)] = out.Tell();
        infos[std::size_t(i)] = out.Tell() + 18;
        if (!out.Write(rec.data(), rec.size()))
            return fail();
    }
    // Channel data, straight colour over each layer's bounding box.
    for (int i = 0; i < count; ++i) {
        // Without this the pixels of the layer before would remain and widen this one's box.
        work->Clear();
        cPsdLayerOut ignored;
        // Only the drawing counts in this call; the properties were taken in the first round.
        layer(i, work.get(), ignored);
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y) {
            Pixel const* src = work->pixels + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x)
                if (src[x]) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
        }
        // A layer with no pixels gets a box of one transparent pixel at the corner, so its
        // rectangle and channels stay valid.
        if (x1 < 0)
            x0 = y0 = x1 = y1 = 0;
        int const bw = x1 - x0 + 1, bh = y1 - y0 + 1;
        for (int c = 0; c < 4; ++c) {
            std::uint64_t const start = out.Tell();
            std::uint8_t const c1[2] = {0, 1};
            // The table's content is of no account yet, only its size; the true counts are patched
            // over it after the rows.
            if (!out.Write(c1, 2) || !out.Write(counts.data(), 2 * std::size_t(bh)))
                return fail();
            for (int y = 0; y < bh; ++y) {
                Pixel const* src = work->pixels + std::size_t(y0 + y) * std::size_t(width) + x0;
                for (int x = 0; x < bw; ++x) {
                    Pixel const p = src[x];
                    unsigned const a = p & 255u;
                    unsigned v;
                    if (c == 3)
                        v = a;
                    else
                        v = a ? std::min(255u, ((p >> (8 * (c + 1))) & 255u) * 255u / a) : 0u;
                    row[std::size_t(x)] = std::uint8_t(v);
                }
                int const n = BytePack(row.data(), packed.data(), bw);
                PutBE16(counts.data() + 2 * std::size_t(y), unsigned(n));
                if (!out.Write(packed.data(), std::size_t(n)))
                    return fail();
            }
            std::uint8_t len[4];
            // Counted from the compression word, so the word and the row table are part of the
            // length, as the reader expects.
            PutBE32(len, std::uint32_t(out.Tell() - start));
            if (!out.Patch(start + 2, counts.data(), 2 * std::size_t(bh))
                || !out.Patch(infos[std::size_t(i)] + 6 * std::uint64_t(c) + 2, len, 4))
                return fail();
            if (progress)
                progress(4 * i + c + 1, steps);
        }
        // Stored as top, left, bottom, right, the last two one past the box: columns 3 to 7 give
        // left 3 and right 8.
        std::uint8_t rect[16];
        PutBE32(rect, std::uint32_t(y0));
        PutBE32(rect + 4, std::uint32_t(x0));
        PutBE32(rect + 8, std::uint32_t(y1 + 1));
        PutBE32(rect + 12, std::uint32_t(x1 + 1));
        if (!out.Patch(rects[std::size_t(i)], rect, 16))
            return fail();
    }
    // Pads the layer data to an even size, before the end is taken, so that the lengths below
    // include the pad byte.
    if ((out.Tell() & 1u) && !out.Byte(0))
        return fail();
    std::uint64_t const end = out.Tell();
    std::uint8_t lens[8];
    // Neither length counts itself. With the end at 188 the section length is 96, and the layer
    // information inside it, after its own four bytes, is 92.
    PutBE32(lens, std::uint32_t(end - sectionStart - 4));
    PutBE32(lens + 4, std::uint32_t(end - sectionStart - 8));
    if (!out.Patch(sectionStart, lens, 8))
        return fail();
    // The canvas still holds the last layer. Without a merged callback it stays cleared, and the
    // merged image is written from that.
    work->Clear();
    if (merged)
        merged(work.get());
    if (!WriteMerged(out, work.get(), row, packed,
                     [&](int c) {
                         // Goes on from the 4 * count steps of the layers; the blue channel
                         // reports the last step.
                         if (progress)
                             progress(4 * count + c + 1, steps);
                     })
        || !out.Commit())
        return fail();
    return 0;
}

#include "formats/loadimage.h"

#include "core/clocale.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/savebreak.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "formats/declaredpicture.h"
#include "formats/fileformat.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/getsize.h"
#include "formats/intern/formatturn.h"
#include "formats/intern/readwarnings.h"
#include "formats/loadworkblock.h"
#include "formats/pcx.h"
#include "raster/blockcopy.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"
#include "raster/zoombrush.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

using tReadFile = cLoadRefusal (*)(char const* path, RGBABlock* block);

using cOwnedBlock = RGBABlockPtr;

// A block of the target's size for a load to fill aside, the one kept from the
// last load where it fits, counted in the budget while held; null, with the
// refusal in *refusal, when memory refuses it.
cOwnedBlock TakeWorkBlock(int width, int height, cHeldMemory& held, cLoadRefusal* refusal)
{
    cOwnedBlock work(TakeLoadWorkBlock(width, height, refusal));
    if (work)
        held.Set(BlockBytes(width, height));
    return work;
}

// A work block made whole takes the target's place; either way it is kept for
// the next load.
void PutInPlace(RGBABlock* target, cOwnedBlock work, bool whole)
{
    if (whole && !SwapBlockPixels(target, work.get()))
        HCopyBlock(work.get(), 0, 0, target, 0, 0, target->width, target->height);
    KeepLoadWorkBlock(work.release());
}

// How many entries the palette block holds.
std::size_t Capacity(RGBABlock const* palette)
{
    if (!palette || !palette->pixels || palette->width < 1 || palette->height < 1)
        return 0;
    return std::size_t(palette->width) * std::size_t(palette->height);
}

// Copies up to the block's capacity; the count copied.
int Store(RGBABlock* palette, Pixel const* entries, int count)
{
    int const n = int(std::min<std::size_t>(std::size_t(std::max(count, 0)), Capacity(palette)));
    std::copy_n(entries, n, palette->pixels);
    return n;
}

int IlbmPalette(char const* path, Pixel* entries)
{
    cFileReader file(4096);
    if (!file.Open(path)) {
        WarnCannotRead(path, errno);
        return 0;
    }
    std::uint8_t head[12];
    if (!file.Read(head, sizeof head) || std::memcmp(head, "FORM", 4) != 0 || std::memcmp(head + 8, "ILBM", 4) != 0)
        return 0;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, sizeof chunk))
            return 0;
        std::uint32_t const size = GetBE32(chunk + 4);
        if (std::memcmp(chunk, "CMAP", 4) == 0) {
            int const n = int(std::min<std::uint32_t>(size / 3, 256));
            int read = 0;
            for (; read < n; ++read) {
                std::uint8_t rgb[3];
                if (!file.Read(rgb, sizeof rgb))
                    break;
                if (n <= 32)
                    for (std::uint8_t& c : rgb)
                        c = std::uint8_t((c & 0xF0) | (c >> 4));
                entries[read] = nPixel::Make(255, rgb[0], rgb[1], rgb[2]);
            }
            // Entries a short chunk lacks are not counted.
            return read;
        }
        if (std::memcmp(chunk, "BODY", 4) == 0)
            return 0;
        if (!file.Skip((std::uint64_t(size) + 1) / 2 * 2))
            return 0;
    }
}

// Numbers after the first '=': each read in turn, the rest 0 after one that cannot be read.
template <class T, class Parse> void ReadThree(char const* line, T* out, Parse parse)
{
    out[0] = out[1] = out[2] = T(0);
    char const* at = std::strchr(line, '=');
    if (!at)
        return;
    ++at;
    for (int i = 0; i < 3; ++i) {
        char const* end = nullptr;
        T const v = parse(at, &end);
        if (end == at)
            return;
        out[i] = v;
        at = end;
    }
}

int TextPalette(char const* path, RGBABlock* palette)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(FOpenRegularFile(path, "r"), std::fclose);
    if (!file)
        return 0;
    // Numbers are read in the C locale.
    nOS::cCLocale const cLocale;
    char line[1023];
    int number = 0;
    bool header = false;
    while (!header && number < 49 && std::fgets(line, sizeof line, file.get())) {
        ++number;
        char const* p = line + std::strspn(line, " \t");
        header = strncasecmp(p, "[Palette", 8) == 0;
    }
    if (!header)
        return 0;
    std::size_t const capacity = std::min<std::size_t>(Capacity(palette), nLimits::kPaletteColours);
    std::size_t count = 0;
    while (count < capacity && std::fgets(line, sizeof line, file.get())) {
        if (++number >= 2048)
            break;
        char const* p = line + std::strspn(line, " \t");
        if (*p == '[')
            break;
        if (!std::strchr(p, '='))
            continue;
        unsigned rgb[3];
        if (strncasecmp(p, "RGB8", 4) == 0 || strncasecmp(p, "RGB16", 5) == 0) {
            long long v[3];
            ReadThree(p, v, [](char const* s, char const** e) { return TextLong(s, e); });
            int const shift = strncasecmp(p, "RGB16", 5) == 0 ? 8 : 0;
            for (int i = 0; i < 3; ++i)
                rgb[i] = unsigned(v[i] >> shift) & 255u;
        } else if (strncasecmp(p, "RGB", 3) == 0) {
            double v[3];
            ReadThree(p, v, [](char const* s, char const** e) { return TextReal(s, e, -HUGE_VAL, HUGE_VAL); });
            for (int i = 0; i < 3; ++i) {
                double const t = std::trunc(v[i] * 255.0);
                rgb[i] = std::isfinite(t) && std::fabs(t) < 1e9 ? unsigned(long(t)) & 255u : 0u;
            }
        } else {
            continue;
        }
        palette->pixels[count++] = nPixel::Make(255, rgb[0], rgb[1], rgb[2]);
    }
    return int(count);
}

} // namespace

namespace {

// The reader of the kind: its row's (a movie of no row of its own by the movie
// system); null when none takes it.
tReadFile ReaderOf(int kind)
{
    if (cFileFormat const* f = FileFormatOf(kind))
        return f->read;
    return nFileKind::IsMovie(kind) ? FileFormatOf(nFileKind::kMovie)->read : nullptr;
}

bool HasReader(int kind)
{
    return ReaderOf(kind) != nullptr;
}

// The refusal of a file of the kind that no reader takes: a project file says so.
cLoadRefusal NoReader(int kind)
{
    return RefuseUnknownKind(kind == nFileKind::kProject ? eRefusalDetail::kProjectFile : eRefusalDetail::kNone);
}

// Reads the file of the kind into the block; why not.
cLoadRefusal ReadByKind(char const* path, RGBABlock* block, int kind)
{
    tReadFile const read = ReaderOf(kind);
    cFormatTurn const turn(FormatReadsAtOnce(kind));
    return read ? read(path, block) : NoReader(kind);
}

// Says a load's refusal once: not when a quit stopped the load. A refused name
// is named always, the other refusals where the load names its file.
cLoadRefusal Said(cLoadRefusal refusal, char const* path, bool named, cReadWarnings const* warnings = nullptr)
{
    if (LoadBreakPending())
        return refusal;
    if (refusal)
        WarnLoadRefusal(refusal, named || refusal.why == eLoadRefusal::kNotAFile ? path : nullptr);
    else if (warnings)
        warnings->Say(path);
    return refusal;
}

// The file's declared picture, refused (the refusal in d.refusal) when its kind
// has no reader.
cDeclaredPicture PictureToRead(char const* path, unsigned flags = 0)
{
    // A name that cannot be read as a file (missing, a folder, FIFO, device, not
    // allowed) or whose header declares what the file or the memory cannot carry
    // leaves the block as it was, with the refusal that says which.
    cDeclaredPicture d = DeclarePicture(path, flags);
    if (d && !HasReader(d.info.kind))
        d.refusal = NoReader(d.info.kind);
    return d;
}

// Reads the checked file into the block, through the descriptor the check opened.
cLoadRefusal ReadChecked(char const* path, RGBABlock* block, cDeclaredPicture const& d)
{
    cReadOpenedFile const once(path, d.file ? *d.file : -1);
    return ReadByKind(path, block, d.info.kind);
}

// A new block of the size of a file whose declared picture was checked, holding
// its image; null with the refusal in *refusal.
RGBABlock* LoadChecked(char const* path, cDeclaredPicture const& d, cLoadRefusal* refusal)
{
    if (!HasReader(d.info.kind)) {
        *refusal = NoReader(d.info.kind);
        return nullptr;
    }
    cOwnedBlock block(AllocOutsideBlock(d.info.width, d.info.height));
    if (!block) {
        *refusal = BlockRefusal(d.info.width, d.info.height);
        return nullptr;
    }
    // Read in place: a failure discards the block.
    *refusal = ReadChecked(path, block.get(), d);
    return *refusal ? nullptr : block.release();
}

} // namespace

cLoadRefusal ReadImageInto(char const* path, RGBABlock* block)
{
    if (!path || !block || !block->pixels || block->width < 1 || block->height < 1)
        return RefuseDamaged();
    cDeclaredPicture const d = PictureToRead(path);
    if (!d)
        return d.refusal;
    bool const larger = block->width > d.info.width || block->height > d.info.height;
    // The reader fills a block of the target's size, which takes the target's place
    // only once the file was read whole: a load that fails at any point leaves the
    // target as it was. The block is the one kept from the last load (the target's
    // former pixels), so a page loaded again costs no fresh memory.
    cHeldMemory held;
    cLoadRefusal refusal;
    cOwnedBlock work = TakeWorkBlock(block->width, block->height, held, &refusal);
    if (!work)
        return refusal;
    std::copy(std::begin(block->channels), std::end(block->channels), work->channels);
    // What the image does not cover is cleared; what it covers, every reader (of
    // stills, of a movie's first frame, the file-format module) writes whole or fails.
    if (larger)
        work->Clear();
    refusal = ReadChecked(path, work.get(), d);
    PutInPlace(block, std::move(work), !refusal);
    return refusal;
}

cLoadRefusal LoadImageInto(char const* path, RGBABlock* block)
{
    cReadWarnings const warnings;
    cLoadRefusal const refusal = ReadImageInto(path, block);
    return Said(refusal, path, false, &warnings);
}

int GereLoad2(char const* path, RGBABlock* block, int)
{
    return LoadImageInto(path, block) ? -1 : 0;
}

bool GereLoadBlock(char const* path, RGBABlock* block)
{
    return GereLoad2(path, block, -1) >= 0;
}

RGBABlock* LoadRGBABlock(char const* path)
{
    if (!path || !*path)
        return nullptr;
    // Project files and files of no known kind are refused without a warning.
    cDeclaredPicture const d = DeclarePicture(path);
    if (d.info.kind == -1 || d.info.kind == nFileKind::kProject)
        return nullptr;
    if (!d) {
        (void)Said(d.refusal, path, false);
        return nullptr;
    }
    cReadWarnings const warnings;
    cLoadRefusal refusal;
    RGBABlock* block = LoadChecked(path, d, &refusal);
    (void)Said(refusal, path, false, &warnings);
    return block;
}

RGBABlock* LoadOutsideBlock(char const* path, cLoadRefusal* said)
{
    cReadWarnings const warnings;
    cDeclaredPicture const d = DeclarePicture(path, 0);
    cLoadRefusal refusal = d.refusal;
    RGBABlock* block = d ? LoadChecked(path, d, &refusal) : nullptr;
    refusal = Said(refusal, path, true, &warnings);
    if (said)
        *said = refusal;
    return block;
}

int GereLoadAndStretch(char const* path, RGBABlock* target)
{
    if (!target || !target->pixels || target->width < 1 || target->height < 1)
        return -1;
    cOwnedBlock block(LoadOutsideBlock(path));
    if (!block)
        return -1;
    // Scaling a picture of 32767 rows takes seconds and a quit stops it: the
    // picture is scaled into a block of the target's size, which takes the
    // target's place only once made whole.
    cHeldMemory held;
    cLoadRefusal refusal;
    cOwnedBlock work = TakeWorkBlock(target->width, target->height, held, &refusal);
    if (!work) {
        (void)Said(refusal, path, true);
        return -1;
    }
    bool const whole = Zoombrush(block.get(), work.get(), LoadBreakPending);
    PutInPlace(target, std::move(work), whole);
    return whole ? 0 : -1;
}

int GetSize(char const* path, int* width, int* height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    cDeclaredPicture const d = DeclarePictureOrWarn(path, 0, true);
    if (!d)
        return -1;
    if (width)
        *width = d.info.width;
    if (height)
        *height = d.info.height;
    return d.info.kind;
}

int LoadPalette16(char const* path, RGBABlock* palette)
{
    if (!path || Capacity(palette) == 0)
        return 0;
    // What is no regular file is refused once, with what stands there.
    if (!ReadableFile(path)) {
        WarnLoadRefusal(RefuseNotAFile(errno), path);
        return 0;
    }
    Pixel entries[256];
    int n = IlbmPalette(path, entries);
    if (n <= 0)
        n = LoadPalettePCX(path, entries);
    if (n <= 0 && FormatsHooks().loadPaletteGIF)
        n = FormatsHooks().loadPaletteGIF(path, entries);
    if (n <= 0 && FormatsHooks().loadPaletteFLI)
        n = FormatsHooks().loadPaletteFLI(path, entries);
    if (n > 0)
        return Store(palette, entries, std::min(n, 256));
    n = TextPalette(path, palette);
    if (n > 0)
        return n;
    return MakePaletteFromImageFile(path, palette);
}

int MakePaletteFromImageFile(char const* path, RGBABlock* palette)
{
    // Without a quantizer no palette can be made: the image is not loaded.
    auto quantize = FormatsHooks().getQuantizePalette;
    if (!path || Capacity(palette) == 0 || !quantize)
        return 0;
    cOwnedBlock block(LoadOutsideBlock(path));
    if (!block)
        return 0;
    Pixel* colours = quantize(block.get(), 256);
    if (!colours) {
        // The quantizer stops on the break of saves: a quit is no shortage.
        if (!SaveBreakPending())
            WarnLoadRefusal(RefuseMemory(256 * sizeof(Pixel), OutsideMemoryRoom()));
        return 0;
    }
    Store(palette, colours, 256);
    std::free(colours);
    return 256;
}

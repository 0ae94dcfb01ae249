// Why a file, or a size it declares, is refused: the one small set of reasons
// every load of an outside file gives. A reader returns its refusal as a value
// and says nothing; the load that called it says it once (WarnLoadRefusal), in
// the words LoadRefusalText builds from the value.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

enum class eLoadRefusal : int {
    kNone = 0,
    kNotAFile,     // nothing at the name, or not a regular file (folder, FIFO, device,
                   // socket, a looping link), or not allowed to read
    kUnknownKind,  // no reader of the program takes it (an empty file among them)
    kDamaged,      // its data cannot be read as what it says it is
    kBeyondFile,   // it declares more (pixels, frames, layers) than its bytes hold
    kSideTooLarge, // a side past nLimits::kPageSide pixels
    kMemory,       // more than memory allows
};

// The reasons above, kNone excluded.
inline constexpr int kLoadRefusalKinds = 6;

// What precisely is refused, beside the reason: each detail belongs to one
// reason (RefusalDetailReason) and has words of its own. kNone: the reason's
// general words.
enum class eRefusalDetail : int {
    kNone = 0,
    // Not a file: what stands at the name (decided from the open's errno).
    kMissing,       // nothing there
    kFolder,
    kFifo,
    kDevice,
    kSocket,
    kSpecialFile,   // another kind of file that is no regular one
    kNotAllowed,    // not allowed to read
    kCannotRead,    // any other failure of the open (a looping link, a read error)
    // Of no kind a reader takes.
    kEmptyFile,
    kProjectFile,        // a project file where a picture is read
    kSampleBits,         // samples of `number` bits no reader takes
    kPixelBits,          // pixels of `number` bits
    kBmpRle4,            // BMP runs of 4-bit pixels
    kBmpHuffman,         // BMP Huffman codes
    kBmpCompression,     // BMP compression `number`
    kBmpJpeg,            // a JPEG picture inside a BMP file
    kBmpPng,             // a PNG picture inside a BMP file
    kBmpAlphaFields,     // BMP alpha bit fields (compression 6)
    kBmpRle24,           // OS/2 BMP runs of 24-bit pixels
    kBmpHeader,          // a BMP info header of `number` bytes (OS/2 2.x)
    kBmpPlanes,          // a BMP file of `number` planes
    kPcxUncompressed,    // a PCX file stored without runs (encoding 0)
    kPnmForm,            // a portable anymap of form P`number` (not P6)
    kIcon,               // an icon or cursor file (ICO, CUR)
    kPsdLab,             // Photoshop: Lab colour
    kPsdMultichannel,    // Photoshop: multichannel
    kPsdMode,            // Photoshop: colour mode `number`
    kPsb,                // a large Photoshop document
    kPsdCompression,     // Photoshop: compression `number`
    kPsdNoMerged,        // Photoshop: no merged picture, only layers
    kTiffTurned,         // a TIFF picture turned a quarter (orientation `number`)
    kTiffColour,         // a TIFF colour interpretation not read (photometric `number`)
    kTiffCmyk,           // TIFF CMYK (separated) colours
    kTiffYCbCr,          // TIFF YCbCr colours
    kTiffJpegYCbCr,      // TIFF JPEG-compressed YCbCr colours
    kTiffSampleBits,     // TIFF bits a sample not read
    kTiffSamples,        // TIFF samples a pixel not read
    kNoStack,            // a file of no filter stack
    kNoKnownFilter,      // a stack file of no filter this program has
    kNoKnownStoredFilter, // a stored stack of no filter this program has
    kSettingsTooLarge,   // a settings file larger than `number` MiB
    // Damaged.
    kTiffNoImage,        // a TIFF of no full-size image
    kTiffGreyPalette,    // a TIFF grey or palette image not read whole
    kStackDamaged,       // a stack file listing filters it does not hold
    kStoredStackDamaged, // a stored stack listing filters it does not hold
    kTooManyFilters,     // a stack file listing more filters than a stack holds (`number`)
    kPageNoPixel,        // a page of width x height without a pixel
    kTemplateFrames,     // a project template with a frame beyond ±`number`
    kLibraryWords,       // a library's own words (`words`), which name the file
    kMovieUnreadable,    // a movie of a kind (`kind`) that cannot be read, why in `words`
    // A side too large.
    kMoviePictures,      // a movie the library will not open for the size of its pictures
    // Memory.
    kPage,               // a page of width x height
    kPageBeside,         // a page that would fit alone, beside the open projects
    kCachePicture,       // a picture of width x height beyond what the image cache holds
    kCacheFrames,        // frames of width x height beyond what the image cache holds
};

// The details above, kNone included.
inline constexpr int kRefusalDetails = int(eRefusalDetail::kCacheFrames) + 1;

// The reason a detail belongs to (kNone for kNone).
eLoadRefusal RefusalDetailReason(eRefusalDetail detail);

struct [[nodiscard]] cLoadRefusal {
    eLoadRefusal why = eLoadRefusal::kNone;
    eRefusalDetail detail = eRefusalDetail::kNone;
    // kNotAFile: the errno of the open (core/openregular.h).
    int err = 0;
    // kSideTooLarge, kMemory, pages: the picture's size (0 x 0 when the block is no picture).
    long long width = 0;
    long long height = 0;
    // kMemory: the bytes asked, and the bytes free for them.
    std::uint64_t asked = 0;
    std::uint64_t room = 0;
    // kMemory of a sequence: the frames asked (0: no sequence), and the most that
    // memory allows at the size.
    long long frames = 0;
    long long mostFrames = 0;
    // The number the detail's words give.
    long long number = 0;
    // A reader that names itself before its words ("Tiff 6.0"; null: none).
    char const* speaker = nullptr;
    // kLibraryWords: the words; kMovieUnreadable: why.
    std::string words;
    // kMovieUnreadable: the kind of movie ("QuickTime").
    std::string kind;

    explicit operator bool() const { return why != eLoadRefusal::kNone; }
    // Whether two refusals say the same (every field).
    bool operator==(cLoadRefusal const&) const = default;
};

// Not a file, from the errno of the open that failed (and, for what is no
// regular file, the kind of file the open found).
cLoadRefusal RefuseNotAFile(int err);
// Of no kind a reader takes, or damaged: in the general words, or in a detail's
// of the same reason with its number.
cLoadRefusal RefuseUnknownKind(eRefusalDetail detail = eRefusalDetail::kNone, long long number = 0);
cLoadRefusal RefuseDamaged(eRefusalDetail detail = eRefusalDetail::kNone, long long number = 0);
// A refusal in a detail's words, of the detail's reason.
cLoadRefusal RefuseFor(eRefusalDetail detail, long long number = 0);
cLoadRefusal RefuseBeyondFile();
cLoadRefusal RefuseSide(long long width, long long height);
cLoadRefusal RefuseMemory(std::uint64_t asked, std::uint64_t room, long long width = 0, long long height = 0);
// A sequence of frames of width x height, more than the most memory allows.
cLoadRefusal RefuseFrames(long long frames, long long most, long long width, long long height, std::uint64_t asked,
                          std::uint64_t room);
// Frames of width x height (one: a picture) whose pixels, `asked` bytes, are
// beyond the `capacity` bytes the image cache can hold at all.
cLoadRefusal RefuseCacheRoom(long long frames, long long width, long long height, std::uint64_t asked,
                             std::uint64_t capacity);
// A page of width x height: without a pixel (damaged), or beyond memory alone or
// beside the open projects.
cLoadRefusal RefusePage(eRefusalDetail detail, long long width, long long height, std::uint64_t asked = 0,
                        std::uint64_t room = 0);
// Damaged, in a library's words.
cLoadRefusal RefuseInWords(std::string words);
// A movie of a kind (the words of its kind) that cannot be read, and why.
cLoadRefusal RefuseMovie(std::string kind, std::string why);

// The refusal in a reader's name (its words after "speaker: ").
cLoadRefusal SaidBy(char const* speaker, cLoadRefusal refusal);

// The words of the refusal; with a name, the name on a line of its own: after
// the words of a refused name (which end in a colon), before the others.
[[nodiscard]] std::string LoadRefusalText(cLoadRefusal const& refusal, char const* name = nullptr);

// Warns the refusal in its words, the value told to the warning hooks beside
// them (core/warn.h HWarnRefusal); nothing for kNone.
void WarnLoadRefusal(cLoadRefusal const& refusal, char const* name = nullptr);

// A short English name of the reason, for logs and tests.
[[nodiscard]] char const* LoadRefusalName(eLoadRefusal why);
// The refusal for logs and tests: the reason's name and, for one, its words.
std::ostream& operator<<(std::ostream& out, cLoadRefusal const& refusal);

// A byte count in the words of the memory refusal ("512 MB", "3.1 GB").
std::string MemoryAmountText(std::uint64_t bytes);

/*
 * Makes refusal values and turns them into the words a user reads. The Refuse functions only fill
 * in a cLoadRefusal; LoadRefusalText later picks the words, from the detail's row in kDetails when
 * that row belongs to the refusal's reason, otherwise from the reason's general sentence. That
 * table is the one link between a detail, its reason, its text number and the fields its text
 * needs, so a new detail needs a row there. WarnLoadRefusal and the stream operator both go
 * through LoadRefusalText.
 */
#include "core/loadrefusal.h"

#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/warn.h"
#include "core/warnfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <utility>

namespace {

// "This file is of no known or readable kind."
constexpr int kNoKnownKindText = 2355;
// "This file is damaged or of an unsupported kind."
constexpr int kDamagedText = 2350;
// "This file is damaged: it is too short for the image size it declares."
constexpr int kBeyondFileText = 70300;
// "%d × %d pixels: a side is beyond %d pixels, the largest the program allows."
constexpr int kSideText = 70200;
// "Not enough memory for %d × %d pixels: %s asked, %s free."
constexpr int kMemoryPictureText = 70410;
// "Not enough memory: %s asked, %s free."
constexpr int kMemoryText = 70411;
// "Not enough memory for %d frames of %d × %d pixels: %d at most (%s asked, %s free)."
constexpr int kMemoryFramesText = 70414;

// What a detail's text takes.
enum class eFill {
    // The text is used as it stands, with no field of the refusal put in.
    kNothing,
    kNumber,      // "%d": the number
    kSize,        // "%d × %d": width and height
    kSizeAmounts, // width and height, then the bytes asked and those free
    kFramesAmounts, // frames, width and height, then the bytes asked and those free
    kWords,       // the words as they are
    kKindWords,   // "%s" the kind, "%s" the words
};

// One row of kDetails. The fill has to agree with the placeholders of the text, in number, kind
// and order, because DetailText chooses by it which fields to pass. A text of 0 means there is no
// table text and the words come from the refusal itself.
struct cDetail {
    eRefusalDetail detail;
    eLoadRefusal why;
    int text;
    eFill fill;
};

// Every detail with its reason and its words.
constexpr cDetail kDetails[] = {
    {eRefusalDetail::kMissing, eLoadRefusal::kNotAFile, 2367, eFill::kNothing},
    {eRefusalDetail::kFolder, eLoadRefusal::kNotAFile, 2375, eFill::kNothing},
    {eRefusalDetail::kFifo, eLoadRefusal::kNotAFile, 2376, eFill::kNothing},
    {eRefusalDetail::kDevice, eLoadRefusal::kNotAFile, 2377, eFill::kNothing},
    {eRefusalDetail::kSocket, eLoadRefusal::kNotAFile, 2378, eFill::kNothing},
    {eRefusalDetail::kSpecialFile, eLoadRefusal::kNotAFile, 2379, eFill::kNothing},
    {eRefusalDetail::kNotAllowed, eLoadRefusal::kNotAFile, 2380, eFill::kNothing},
    {eRefusalDetail::kCannotRead, eLoadRefusal::kNotAFile, 2366, eFill::kNothing},
    {eRefusalDetail::kEmptyFile, eLoadRefusal::kUnknownKind, 70103, eFill::kNothing},
    {eRefusalDetail::kProjectFile, eLoadRefusal::kUnknownKind, 70413, eFill::kNothing},
    {eRefusalDetail::kSampleBits, eLoadRefusal::kUnknownKind, 70412, eFill::kNumber},
    {eRefusalDetail::kPixelBits, eLoadRefusal::kUnknownKind, 70433, eFill::kNumber},
    {eRefusalDetail::kBmpRle4, eLoadRefusal::kUnknownKind, 70430, eFill::kNothing},
    {eRefusalDetail::kBmpHuffman, eLoadRefusal::kUnknownKind, 70431, eFill::kNothing},
    {eRefusalDetail::kBmpCompression, eLoadRefusal::kUnknownKind, 70432, eFill::kNumber},
    {eRefusalDetail::kBmpJpeg, eLoadRefusal::kUnknownKind, 70440, eFill::kNothing},
    {eRefusalDetail::kBmpPng, eLoadRefusal::kUnknownKind, 70441, eFill::kNothing},
    {eRefusalDetail::kBmpAlphaFields, eLoadRefusal::kUnknownKind, 70442, eFill::kNothing},
    {eRefusalDetail::kBmpRle24, eLoadRefusal::kUnknownKind, 70443, eFill::kNothing},
    {eRefusalDetail::kBmpHeader, eLoadRefusal::kUnknownKind, 70444, eFill::kNumber},
    {eRefusalDetail::kBmpPlanes, eLoadRefusal::kUnknownKind, 70445, eFill::kNumber},
    {eRefusalDetail::kPcxUncompressed, eLoadRefusal::kUnknownKind, 70446, eFill::kNothing},
    {eRefusalDetail::kPnmForm, eLoadRefusal::kUnknownKind, 70447, eFill::kNumber},
    {eRefusalDetail::kIcon, eLoadRefusal::kUnknownKind, 70448, eFill::kNothing},
    {eRefusalDetail::kPsdLab, eLoadRefusal::kUnknownKind, 70434, eFill::kNothing},
    {eRefusalDetail::kPsdMultichannel, eLoadRefusal::kUnknownKind, 70435, eFill::kNothing},
    {eRefusalDetail::kPsdMode, eLoadRefusal::kUnknownKind, 70436, eFill::kNumber},
    {eRefusalDetail::kPsb, eLoadRefusal::kUnknownKind, 70437, eFill::kNothing},
    {eRefusalDetail::kPsdCompression, eLoadRefusal::kUnknownKind, 70438, eFill::kNumber},
    {eRefusalDetail::kPsdNoMerged, eLoadRefusal::kUnknownKind, 70449, eFill::kNothing},
    {eRefusalDetail::kTiffTurned, eLoadRefusal::kUnknownKind, 70439, eFill::kNumber},
    {eRefusalDetail::kTiffColour, eLoadRefusal::kUnknownKind, 70450, eFill::kNumber},
    {eRefusalDetail::kTiffCmyk, eLoadRefusal::kUnknownKind, 70451, eFill::kNothing},
    {eRefusalDetail::kTiffYCbCr, eLoadRefusal::kUnknownKind, 70452, eFill::kNothing},
    {eRefusalDetail::kTiffJpegYCbCr, eLoadRefusal::kUnknownKind, 70453, eFill::kNothing},
    {eRefusalDetail::kTiffSampleBits, eLoadRefusal::kUnknownKind, 7523, eFill::kNothing},
    {eRefusalDetail::kTiffSamples, eLoadRefusal::kUnknownKind, 7524, eFill::kNothing},
    {eRefusalDetail::kNoStack, eLoadRefusal::kUnknownKind, 70100, eFill::kNothing},
    {eRefusalDetail::kNoKnownFilter, eLoadRefusal::kUnknownKind, 70101, eFill::kNothing},
    {eRefusalDetail::kNoKnownStoredFilter, eLoadRefusal::kUnknownKind, 70102, eFill::kNothing},
    {eRefusalDetail::kSettingsTooLarge, eLoadRefusal::kUnknownKind, 70922, eFill::kNumber},
    {eRefusalDetail::kTiffNoImage, eLoadRefusal::kDamaged, 7520, eFill::kNothing},
    {eRefusalDetail::kTiffGreyPalette, eLoadRefusal::kDamaged, 7525, eFill::kNothing},
    {eRefusalDetail::kStackDamaged, eLoadRefusal::kDamaged, 70901, eFill::kNothing},
    {eRefusalDetail::kStoredStackDamaged, eLoadRefusal::kDamaged, 70902, eFill::kNothing},
    {eRefusalDetail::kTooManyFilters, eLoadRefusal::kDamaged, 70903, eFill::kNumber},
    {eRefusalDetail::kPageNoPixel, eLoadRefusal::kDamaged, 70202, eFill::kSize},
    {eRefusalDetail::kTemplateFrames, eLoadRefusal::kDamaged, 70511, eFill::kNumber},
    {eRefusalDetail::kLibraryWords, eLoadRefusal::kDamaged, 0, eFill::kWords},
    {eRefusalDetail::kMovieUnreadable, eLoadRefusal::kDamaged, 70107, eFill::kKindWords},
    {eRefusalDetail::kMoviePictures, eLoadRefusal::kSideTooLarge, 70104, eFill::kNothing},
    {eRefusalDetail::kPage, eLoadRefusal::kMemory, 70201, eFill::kSizeAmounts},
    {eRefusalDetail::kPageBeside, eLoadRefusal::kMemory, 70204, eFill::kSizeAmounts},
    {eRefusalDetail::kCachePicture, eLoadRefusal::kMemory, 70415, eFill::kSizeAmounts},
    {eRefusalDetail::kCacheFrames, eLoadRefusal::kMemory, 70416, eFill::kFramesAmounts},
};

// Searches the table from the top and gives null when no row matches, as for kNone. A caller may
// skip the null test only for a detail known to have a row.
cDetail const* DetailOf(eRefusalDetail detail)
{
    for (cDetail const& d : kDetails)
        if (d.detail == detail)
            return &d;
    return nullptr;
}

// What is no regular file, from the open's errno and the kind of file it found
// (core/openregular.h).
eRefusalDetail NotAFileDetail(int err)
{
    switch (err) {
    // ENOTDIR means that a part of the path before the last name is no folder, so nothing can
    // stand at the name and it counts as missing.
    case ENOENT:
    case ENOTDIR:
        return eRefusalDetail::kMissing;
    case EACCES:
    case EPERM:
        return eRefusalDetail::kNotAllowed;
    case EISDIR:
        return eRefusalDetail::kFolder;
    // The kind is not in err but asked of RefusedFileKind(), so it is settled here, while the
    // refusal is being made; the value afterwards carries only the resulting detail.
    case kNotARegularFile:
        switch (RefusedFileKind()) {
        case 0: return eRefusalDetail::kCannotRead; // the system's own error, nothing refused
        // These cases match bare S_IF type values. A mode with its permission bits still set would
        // match none of them and end as kSpecialFile.
        case S_IFIFO: return eRefusalDetail::kFifo;
        case S_IFCHR:
        case S_IFBLK: return eRefusalDetail::kDevice;
        case S_IFSOCK: return eRefusalDetail::kSocket;
        case S_IFDIR: return eRefusalDetail::kFolder;
        default: return eRefusalDetail::kSpecialFile;
        }
    default:
        return eRefusalDetail::kCannotRead;
    }
}

} // namespace

eLoadRefusal RefusalDetailReason(eRefusalDetail detail)
{
    cDetail const* d = DetailOf(detail);
    // A detail without a row gives kNone, which callers read as no refusal at all.
    return d ? d->why : eLoadRefusal::kNone;
}

int CannotReadText(int err)
{
    // The row is used without a null test because each detail NotAFileDetail returns has one. A
    // new return value there needs a row in kDetails first, and one with fill kNothing, since only
    // the text number leaves this function.
    return DetailOf(NotAFileDetail(err))->text;
}

cLoadRefusal RefuseNotAFile(int err)
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kNotAFile;
    r.detail = NotAFileDetail(err);
    // The errno is kept beside the detail because several values share one: ENOENT and ENOTDIR
    // both become kMissing.
    r.err = err;
    return r;
}

// The reason is looked up from the detail and not taken from the caller, so the two agree. For
// kNone the reason is kNone too, and the result tests false even when a number was given.
cLoadRefusal RefuseFor(eRefusalDetail detail, long long number)
{
    cLoadRefusal r;
    r.why = RefusalDetailReason(detail);
    r.detail = detail;
    r.number = number;
    return r;
}

namespace {

// A refusal of the reason, in a detail's words where it is one of the reason's.
cLoadRefusal Refuse(eLoadRefusal why, eRefusalDetail detail, long long number)
{
    // The detail is tried first and kept only if its own reason is the one wanted.
    // RefuseDamaged(kPsdLab) gets kUnknownKind back, which is not kDamaged, so the value is reset
    // and says the general damaged sentence. The default detail kNone takes the same path, which
    // is how a call without arguments gets general words.
    cLoadRefusal r = RefuseFor(detail, number);
    if (r.why != why) {
        // Starting from a fresh value drops the detail and its number together, so no number is
        // left without words that use it.
        r = cLoadRefusal();
        r.why = why;
    }
    return r;
}

} // namespace

cLoadRefusal RefuseUnknownKind(eRefusalDetail detail, long long number)
{
    return Refuse(eLoadRefusal::kUnknownKind, detail, number);
}

cLoadRefusal RefuseDamaged(eRefusalDetail detail, long long number)
{
    return Refuse(eLoadRefusal::kDamaged, detail, number);
}

cLoadRefusal RefuseBeyondFile()
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kBeyondFile;
    return r;
}

// Both sides must be zero or less for the movie wording. A size of 40000 x 0 keeps detail kNone
// and gets the general sentence with its numbers.
cLoadRefusal RefuseSide(long long width, long long height)
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kSideTooLarge;
    r.width = width;
    r.height = height;
    // A movie the library will not open for the size of its pictures gives none.
    if (width <= 0 && height <= 0)
        r.detail = eRefusalDetail::kMoviePictures;
    return r;
}

// Leaves the detail at kNone, so the words come from GeneralText, which chooses its sentence by
// the fields filled in here. Without a size both sides stay 0 and only the amounts are told.
cLoadRefusal RefuseMemory(std::uint64_t asked, std::uint64_t room, long long width, long long height)
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kMemory;
    r.asked = asked;
    r.room = room;
    r.width = width;
    r.height = height;
    return r;
}

cLoadRefusal RefuseFrames(long long frames, long long most, long long width, long long height, std::uint64_t asked,
                          std::uint64_t room)
{
    cLoadRefusal r = RefuseMemory(asked, room, width, height);
    // A frame count above 0 is what makes GeneralText choose the sentence for a sequence; with 0
    // the refusal would read as one of a single picture.
    r.frames = frames;
    r.mostFrames = most;
    return r;
}

cLoadRefusal RefuseCacheRoom(long long frames, long long width, long long height, std::uint64_t asked,
                             std::uint64_t capacity)
{
    // The count decides the detail: 2 frames or more give kCacheFrames, 1 or fewer kCachePicture,
    // whose fill passes no frame count.
    cLoadRefusal r = RefuseFor(frames > 1 ? eRefusalDetail::kCacheFrames : eRefusalDetail::kCachePicture);
    r.width = width;
    r.height = height;
    r.asked = asked;
    // Here room holds all that the cache can ever hold, not what is free at the moment.
    r.room = capacity;
    // A single picture is stored as 0 frames, the value that means no sequence.
    r.frames = frames > 1 ? frames : 0;
    return r;
}

cLoadRefusal RefusePage(eRefusalDetail detail, long long width, long long height, std::uint64_t asked,
                        std::uint64_t room)
{
    // The detail decides the reason as well: kPageNoPixel makes the page damaged, kPage and
    // kPageBeside make it a matter of memory. The amounts are stored in each case, but the fill of
    // kPageNoPixel uses the size alone.
    cLoadRefusal r = RefuseFor(detail);
    r.width = width;
    r.height = height;
    r.asked = asked;
    r.room = room;
    return r;
}

cLoadRefusal RefuseInWords(std::string words)
{
    // The row of kLibraryWords has text 0 and fill kWords, so these words are shown untranslated,
    // and LoadRefusalText adds neither speaker nor name to them.
    cLoadRefusal r = RefuseFor(eRefusalDetail::kLibraryWords);
    r.words = std::move(words);
    return r;
}

cLoadRefusal RefuseMovie(std::string kind, std::string why)
{
    cLoadRefusal r = RefuseFor(eRefusalDetail::kMovieUnreadable);
    r.kind = std::move(kind);
    // The parameter why is the explanation and goes into words; the member why already holds the
    // reason, kDamaged, set by RefuseFor.
    r.words = std::move(why);
    return r;
}

cLoadRefusal SaidBy(char const* speaker, cLoadRefusal refusal)
{
    // Only the pointer is kept, so the speaker's characters must outlive every copy of the
    // refusal, as a string literal does. The defaulted comparison of refusals compares this
    // pointer too, not the characters behind it.
    refusal.speaker = speaker;
    return refusal;
}

std::string MemoryAmountText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMB = 1ull << 20, kGB = 1ull << 30;
    char text[48];
    // From 1 GB on, one decimal is shown: 1610612736 bytes give "1.5 GB". Below that, whole
    // megabytes are rounded up, so 1 byte gives "1 MB", 0 gives "0 MB" and one byte less than 1 GB
    // gives "1024 MB". The addition for rounding cannot overflow, as that branch sees only values
    // below 1 GB.
    if (bytes >= kGB)
        std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / double(kGB));
    else
        std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>((bytes + kMB - 1) / kMB));
    return text;
}

namespace {

// The words of a detail.
std::string DetailText(cDetail const& d, cLoadRefusal const& r)
{
    // A text number of 0 is not looked up; the empty string stands in for it.
    char const* const text = d.text ? GetLocalString(d.text) : "";
    switch (d.fill) {
    case eFill::kNothing:
        return text;
    case eFill::kNumber:
        return FillText(text, {r.number});
    case eFill::kSize:
        return FillText(text, {r.width, r.height});
    case eFill::kSizeAmounts:
        // Numbers go in the first list and strings in the second, each in the order the text names
        // them: width before height, bytes asked before bytes free.
        return FillText(text, {r.width, r.height}, {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
    case eFill::kFramesAmounts:
        return FillText(text, {r.frames, r.width, r.height}, {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
    case eFill::kWords:
        return r.words;
    case eFill::kKindWords:
        return FillText(text, {}, {r.kind, r.words});
    }
    // Reached only by a value outside eFill. The switch has no default, so a compiler can warn
    // about a new fill that is not handled.
    return text;
}

// The words of a reason without a detail.
std::string GeneralText(cLoadRefusal const& r)
{
    switch (r.why) {
    case eLoadRefusal::kNone:
        return {};
    case eLoadRefusal::kNotAFile:
        // Borrows the row of kCannotRead, so the general words of this reason and that detail
        // share one text number.
        return GetLocalString(DetailOf(eRefusalDetail::kCannotRead)->text);
    case eLoadRefusal::kUnknownKind:
        return GetLocalString(kNoKnownKindText);
    case eLoadRefusal::kDamaged:
        return GetLocalString(kDamagedText);
    case eLoadRefusal::kBeyondFile:
        return GetLocalString(kBeyondFileText);
    case eLoadRefusal::kSideTooLarge:
        // The limit is filled in from nLimits::kPageSide, so the sentence follows a change of the
        // constant.
        return FillText(GetLocalString(kSideText), {r.width, r.height, nLimits::kPageSide});
    case eLoadRefusal::kMemory:
        // The frames have to be tested before the size: RefuseFrames sets width and height as
        // well, and would otherwise get the sentence for one picture and lose its frame counts.
        if (r.frames > 0)
            return FillText(GetLocalString(kMemoryFramesText), {r.frames, r.width, r.height, r.mostFrames},
                            {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
        if (r.width > 0 && r.height > 0)
            return FillText(GetLocalString(kMemoryPictureText), {r.width, r.height},
                            {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
        return FillText(GetLocalString(kMemoryText), {}, {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
    }
    return {};
}

} // namespace

std::string LoadRefusalText(cLoadRefusal const& r, char const* name)
{
    if (!r)
        return {};
    cDetail const* const d = DetailOf(r.detail);
    // The fields of a refusal are public, so a detail may be paired with a reason it does not
    // belong to. The reason then wins and the general words are used, as they are for kNone, which
    // has no row.
    std::string text = d && d->why == r.why ? DetailText(*d, r) : GeneralText(r);
    // A library's words name the file themselves.
    if (r.detail == eRefusalDetail::kLibraryWords)
        return text;
    // The speaker is joined before the name, so it stays on the line of the words: "a.tif", then
    // "Tiff 6.0: ..." below it. The brackets make the inner sum a std::string first; two plain
    // char pointers cannot be added.
    if (r.speaker)
        text = r.speaker + (": " + text);
    // An empty name counts as none and adds no line. In the second branch the brackets matter:
    // name + '\n' on its own would move the pointer by ten characters instead of joining text.
    if (name && *name) {
        // The texts of a refused name end in a colon, the name after them; the
        // others follow the name.
        if (r.why == eLoadRefusal::kNotAFile)
            text = text + '\n' + name;
        else
            text = name + ('\n' + text);
    }
    return text;
}

void WarnLoadRefusal(cLoadRefusal const& r, char const* name)
{
    if (!r)
        return;
    // The string behind c_str() lives only until this call returns, so whoever receives the words
    // must copy what it wants to keep.
    HWarnRefusal(r, LoadRefusalText(r, name).c_str());
}

// The names are literals, not table texts: they do not change with the language, need no loaded
// table and never have to be freed.
char const* LoadRefusalName(eLoadRefusal why)
{
    switch (why) {
    case eLoadRefusal::kNone: return "none";
    case eLoadRefusal::kNotAFile: return "not a regular file";
    case eLoadRefusal::kUnknownKind: return "unknown kind";
    case eLoadRefusal::kDamaged: return "damaged";
    case eLoadRefusal::kBeyondFile: return "declares more than the file holds";
    case eLoadRefusal::kSideTooLarge: return "a side past the largest";
    case eLoadRefusal::kMemory: return "more than memory allows";
    }
    return "none";
}

std::ostream& operator<<(std::ostream& out, cLoadRefusal const& refusal)
{
    out << LoadRefusalName(refusal.why);
    // The words are asked for without a name. They come from the text table and change with the
    // language, while the reason's name before them does not.
    if (refusal)
        out << " (" << LoadRefusalText(refusal) << ")";
    return out;
}

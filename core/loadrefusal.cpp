#include "core/loadrefusal.h"

#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/warnfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// "This file is of no known or readable kind."
constexpr int kNoKnownKindText = 2355;
// "This file is damaged or of an unsupported kind."
constexpr int kDamagedText = 2350;
// "This file is damaged: it is too short for the image size it declares."
constexpr int kBeyondFileText = 70300;
// "%d × %d pixels: a side is beyond %d pixels, the largest the program allows."
constexpr int kSideText = 70200;
// "The pictures of this movie are larger than this program can open."
constexpr int kMovieTooLargeText = 70104;
// "Not enough memory for %d × %d pixels: %s asked, %s free."
constexpr int kMemoryPictureText = 70410;
// "Not enough memory: %s asked, %s free."
constexpr int kMemoryText = 70411;
// "Not enough memory for %d frames of %d × %d pixels: %d at most (%s asked, %s free)."
constexpr int kMemoryFramesText = 70414;
// "Not enough memory for a page of %d × %d pixels: %s asked, %s free."
constexpr int kPageMemoryText = 70201;
// "%d × %d pixels: a page needs at least one pixel each way."
constexpr int kPageEmptyText = 70202;
// "Not enough memory for a page of %d × %d pixels beside what the open projects
// hold (%s asked, %s free): close one to make room."
constexpr int kPageBesideText = 70204;

// Every text the set is said in, with its reason: the general texts above, the
// precise ones the readers give, those of a refused name (core/warnfile.h) and of
// a refused page.
struct cTextReason {
    int text;
    eLoadRefusal why;
};
// The PNG library's errors, which the PNG reader shows in its own words: the
// library's text and the file after this line.
constexpr char const* kPngErrorLine = "PNG ERROR :";
// The TIFF reader's messages: one of these texts after its name.
constexpr char const* kTiffPrefix = "Tiff 6.0: ";
constexpr cTextReason kTexts[] = {
    {2366, eLoadRefusal::kNotAFile},       {2367, eLoadRefusal::kNotAFile},
    {2375, eLoadRefusal::kNotAFile},       {2376, eLoadRefusal::kNotAFile},
    {2377, eLoadRefusal::kNotAFile},       {2378, eLoadRefusal::kNotAFile},
    {2379, eLoadRefusal::kNotAFile},       {2380, eLoadRefusal::kNotAFile},
    {kNoKnownKindText, eLoadRefusal::kUnknownKind},
    {7522, eLoadRefusal::kUnknownKind},    // TIFF: a colour interpretation not read
    {7523, eLoadRefusal::kUnknownKind},    // TIFF: bits a sample not read
    {7524, eLoadRefusal::kUnknownKind},    // TIFF: samples a pixel not read
    {70103, eLoadRefusal::kUnknownKind},   // the file is empty
    {70412, eLoadRefusal::kUnknownKind},   // a depth of samples no reader takes
    {70413, eLoadRefusal::kUnknownKind},   // a project file where a picture is read
    {70430, eLoadRefusal::kUnknownKind},   // BMP: runs of 4-bit pixels
    {70431, eLoadRefusal::kUnknownKind},   // BMP: Huffman codes
    {70432, eLoadRefusal::kUnknownKind},   // BMP: another compression
    {70433, eLoadRefusal::kUnknownKind},   // bits a pixel not read
    {70434, eLoadRefusal::kUnknownKind},   // Photoshop: Lab colour
    {70435, eLoadRefusal::kUnknownKind},   // Photoshop: multichannel
    {70436, eLoadRefusal::kUnknownKind},   // Photoshop: another colour mode
    {70437, eLoadRefusal::kUnknownKind},   // Photoshop: a large document (PSB)
    {70438, eLoadRefusal::kUnknownKind},   // Photoshop: a compression of zip streams
    {70439, eLoadRefusal::kUnknownKind},   // TIFF: a picture turned a quarter
    {70100, eLoadRefusal::kUnknownKind},   // a file of no filter stack
    {70101, eLoadRefusal::kUnknownKind},   // a stack file of no filter this program has
    {70102, eLoadRefusal::kUnknownKind},   // a stored stack of no filter this program has
    {kDamagedText, eLoadRefusal::kDamaged},
    {kPageEmptyText, eLoadRefusal::kDamaged},
    {7520, eLoadRefusal::kDamaged},        // TIFF: no full-size image
    {7525, eLoadRefusal::kDamaged},        // TIFF: a grey or palette image not read
    {70901, eLoadRefusal::kDamaged},       // a stack file listing filters it does not hold
    {70902, eLoadRefusal::kDamaged},       // a stored stack listing filters it does not hold
    {70903, eLoadRefusal::kDamaged},       // a stack file listing more filters than a stack holds
    {kBeyondFileText, eLoadRefusal::kBeyondFile},
    {kSideText, eLoadRefusal::kSideTooLarge},
    {kMovieTooLargeText, eLoadRefusal::kSideTooLarge},
    {kMemoryPictureText, eLoadRefusal::kMemory},
    {kMemoryText, eLoadRefusal::kMemory},
    {kMemoryFramesText, eLoadRefusal::kMemory},
    {kPageMemoryText, eLoadRefusal::kMemory},
    {kPageBesideText, eLoadRefusal::kMemory},
};

} // namespace

namespace {

// Whether the whole of [s, end) reads as the template: "%d" a whole number, "%s"
// any text, "%%" a '%'. The backtracking is over the "%s" of a template (two at
// most) and a message's line.
bool Matches(char const* t, char const* s, char const* end)
{
    while (*t) {
        if (t[0] == '%' && t[1] == 's') {
            for (char const* at = s;; ++at) {
                if (Matches(t + 2, at, end))
                    return true;
                if (at == end)
                    return false;
            }
        }
        if (t[0] == '%' && t[1] == 'd') {
            if (s < end && *s == '-')
                ++s;
            char const* const digits = s;
            while (s < end && std::isdigit(static_cast<unsigned char>(*s)))
                ++s;
            if (s == digits)
                return false;
            t += 2;
            continue;
        }
        char const want = (t[0] == '%' && t[1] == '%') ? (++t, '%') : *t;
        if (s == end || *s != want)
            return false;
        ++s;
        ++t;
    }
    return s == end;
}

eLoadRefusal ReasonOfLine(char const* s, char const* end)
{
    if (Matches(kPngErrorLine, s, end))
        return eLoadRefusal::kDamaged;
    std::size_t const prefix = std::strlen(kTiffPrefix);
    if (std::size_t(end - s) > prefix && std::memcmp(s, kTiffPrefix, prefix) == 0)
        s += prefix;
    // A refused name's text ends in a colon, the name on the next line.
    for (cTextReason const& entry : kTexts) {
        char const* const text = GetLocalString(entry.text);
        if (*text && Matches(text, s, end))
            return entry.why;
    }
    return eLoadRefusal::kNone;
}

} // namespace

cLoadRefusal RefuseNotAFile(int err)
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kNotAFile;
    r.err = err;
    return r;
}

namespace {

cLoadRefusal WithText(eLoadRefusal why, int text, long long detail)
{
    cLoadRefusal r;
    r.why = why;
    r.text = text;
    r.detail = detail;
    return r;
}

} // namespace

cLoadRefusal RefuseUnknownKind(int text, long long detail)
{
    return WithText(eLoadRefusal::kUnknownKind, text, detail);
}

cLoadRefusal RefuseDamaged(int text, long long detail)
{
    return WithText(eLoadRefusal::kDamaged, text, detail);
}

cLoadRefusal RefuseBeyondFile()
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kBeyondFile;
    return r;
}

cLoadRefusal RefuseSide(long long width, long long height)
{
    cLoadRefusal r;
    r.why = eLoadRefusal::kSideTooLarge;
    r.width = width;
    r.height = height;
    return r;
}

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
    r.frames = frames;
    r.mostFrames = most;
    return r;
}

std::string MemoryAmountText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMB = 1ull << 20, kGB = 1ull << 30;
    char text[48];
    if (bytes >= kGB)
        std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / double(kGB));
    else
        std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>((bytes + kMB - 1) / kMB));
    return text;
}

std::string LoadRefusalText(cLoadRefusal const& r, char const* name)
{
    std::string text;
    switch (r.why) {
    case eLoadRefusal::kNone:
        return {};
    case eLoadRefusal::kNotAFile:
        text = GetLocalString(CannotReadText(r.err));
        break;
    case eLoadRefusal::kUnknownKind:
        text = FillText(GetLocalString(r.text ? r.text : kNoKnownKindText), {r.detail});
        break;
    case eLoadRefusal::kDamaged:
        text = r.page ? FillText(GetLocalString(kPageEmptyText), {r.width, r.height})
                      : FillText(GetLocalString(r.text ? r.text : kDamagedText), {r.detail});
        break;
    case eLoadRefusal::kBeyondFile:
        text = GetLocalString(kBeyondFileText);
        break;
    case eLoadRefusal::kSideTooLarge:
        // A movie the library will not open for the size of its pictures gives none.
        text = r.width > 0 || r.height > 0
                   ? FillText(GetLocalString(kSideText), {r.width, r.height, nLimits::kPageSide})
                   : std::string(GetLocalString(kMovieTooLargeText));
        break;
    case eLoadRefusal::kMemory:
        if (r.frames > 0)
            text = FillText(GetLocalString(kMemoryFramesText), {r.frames, r.width, r.height, r.mostFrames},
                            {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
        else if (r.page)
            text = FillText(GetLocalString(r.beside ? kPageBesideText : kPageMemoryText), {r.width, r.height},
                            {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
        else if (r.width > 0 && r.height > 0)
            text = FillText(GetLocalString(kMemoryPictureText), {r.width, r.height},
                            {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
        else
            text = FillText(GetLocalString(kMemoryText), {}, {MemoryAmountText(r.asked), MemoryAmountText(r.room)});
        break;
    }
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
    std::string const text = LoadRefusalText(r, name);
    HWarn(text.c_str());
}

eLoadRefusal LoadRefusalOfMessage(char const* message)
{
    if (!message)
        return eLoadRefusal::kNone;
    char const* const end = message + std::strlen(message);
    if (eLoadRefusal const whole = ReasonOfLine(message, end); whole != eLoadRefusal::kNone)
        return whole;
    for (char const* line = message; line < end;) {
        char const* const stop = std::find(line, end, '\n');
        if (eLoadRefusal const why = ReasonOfLine(line, stop); why != eLoadRefusal::kNone)
            return why;
        line = stop + 1;
    }
    return eLoadRefusal::kNone;
}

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

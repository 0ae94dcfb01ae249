/*
 * Supplies page-size presets and the bounds for page values. ReadPageSizes walks the [PageSize]
 * section of data/pagesize.conf and hands each parsed entry to a visitor. GetConfigPageSize
 * collects them once into a list kept for the whole run, while GetPageConf builds a new block at
 * each call, with the desktop and clipboard sizes ahead of the file's entries. Entries are not
 * bounded here; callers apply the Bound functions.
 */
#include "layerpanel/pagesizes.h"

#include "core/limits.h"
#include "project/framerate.h"

#include "core/localstring.h"
#include "core/openregular.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "platform/clipboard.h"
#include "platform/platformhooks.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/blocklimits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The cast matters: isspace is undefined for negative values, which accented characters can have
// where char is signed.
bool Blank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char const* SkipBlanks(char const* s)
{
    while (*s && Blank(*s))
        ++s;
    return s;
}

bool StartsNoCase(char const* s, char const* word, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (!s[i] || std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

// One line as fgets reads it with a buffer of size bytes; false at the end.
bool ReadLine(std::FILE* file, std::string& line, int size)
{
    line.clear();
    int c;
    // A line longer than size - 1 characters is returned in pieces, the rest arriving as the next
    // line.
    while (int(line.size()) < size - 1 && (c = std::fgetc(file)) != EOF) {
        line.push_back(char(c));
        if (c == '\n')
            break;
    }
    return !line.empty();
}

// The entry arrives filled with defaults, and reading stops at the first number that fails. For
// Config1="A" 320 200 the rate is missing, so aspect and field order keep their defaults.
void ParseEntry(char const* s, PageConfEntry& e)
{
    s = std::strchr(s, '=');
    if (!s)
        return;
    s = SkipBlanks(s + 1);
    std::string name;
    if (*s == '"') {
        ++s;
        while (*s && *s != '"')
            name.push_back(*s++);
        if (*s == '"')
            ++s;
    } else {
        while (*s && !Blank(*s))
            name.push_back(*s++);
    }
    // A name left open takes the rest of its line, not the line end.
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    // A long name is cut to leave room for the terminating zero.
    std::size_t const n = std::min(name.size(), sizeof e.name - 1);
    std::memcpy(e.name, name.data(), n);
    e.name[n] = 0;
    if (!TextNumber(s, e.width) || !TextNumber(s, e.height) || !TextNumber(s, e.frameRate) ||
        !TextNumber(s, e.aspect))
        return;
    TextNumber(s, e.fieldOrder);
}

std::FILE* OpenPresets()
{
    std::string path = nPlatformHooks::ResourceDir();
    if (path.empty())
        return nullptr;
    path += "/data/pagesize.conf";
    return FOpenRegularFile(path.c_str(), "r");
}

void Name(PageConfEntry& e, int text)
{
    std::snprintf(e.name, sizeof e.name, "%s", GetLocalString(text));
}

} // namespace

// Skips lines until the section header, then visits entries until the next line starting with a
// bracket, the end of the file or a visitor returning false. The visited entry is a local, so
// visitors must copy it. The caller closes the file.
void ReadPageSizes(std::FILE* file, PageConfEntry const& defaults, int headerLine,
                   bool (*visit)(PageConfEntry const& entry, void* data), void* data)
{
    std::string line;
    bool inSection = false;
    while (ReadLine(file, line, inSection ? 1023 : headerLine + 1)) {
        char const* s = SkipBlanks(line.c_str());
        if (!inSection) {
            inSection = StartsNoCase(s, "[PageSize]", 8);
            continue;
        }
        if (*s == '[')
            return;
        if (!StartsNoCase(s, "Config", 6) || !std::strchr(s, '='))
            continue;
        PageConfEntry e = defaults;
        ParseEntry(s, e);
        if (!visit(e, data))
            return;
    }
}

std::vector<cPageSize> const& GetConfigPageSize()
{
    static std::vector<cPageSize>* list = nullptr;
    if (list)
        return *list;
    static std::vector<cPageSize> store;
    // Set before the file is opened, so a failed open is remembered too and later calls return the
    // same empty list.
    list = &store;
    std::FILE* file = OpenPresets();
    if (!file)
        return store;
    PageConfEntry defaults{};
    defaults.width = 720;
    defaults.height = 576;
    defaults.frameRate = 25.0;
    defaults.aspect = 1.0;
    ReadPageSizes(file, defaults, 1999, [](PageConfEntry const& e, void* data) {
        cPageSize p;
        p.name = cWString(e.name, cWString::eDefault);
        p.width = e.width;
        p.height = e.height;
        p.frameRate = e.frameRate;
        p.ratio = e.aspect;
        p.fieldOrder = e.fieldOrder;
        static_cast<std::vector<cPageSize>*>(data)->push_back(p);
        return true;
    }, &store);
    std::fclose(file);
    return store;
}

// The caller owns the returned block and releases it with free; null means the allocation failed
// and the user has been warned.
PageConfEntry* GetPageConf(bool buttonLabel)
{
    (void)buttonLabel; // labels the custom brush's entry, which needs a custom brush
    // Zeroed memory supplies the end mark, an entry of width 0, after the last one added.
    auto* block = static_cast<PageConfEntry*>(std::calloc(kPageConfCount, sizeof(PageConfEntry)));
    if (!block) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    struct cFill {
        PageConfEntry* block;
        int count;
    } fill{block, 0};
    auto add = [&fill](PageConfEntry const& e) { fill.block[fill.count++] = e; };
    PageConfEntry e{};
    e.frameRate = 30.0;
    e.aspect = 1.0;
    Name(e, 1070);
    e.width = HImage.screen ? HImage.screen->desktopWidth : 0;
    e.height = HImage.screen ? HImage.screen->desktopHeight : 0;
    add(e);
    int w = 0, h = 0;
    // A result of 0 means a size was obtained; otherwise the clipboard entry is left out.
    if (GetClipboardSize(&w, &h) == 0) {
        Name(e, 1071);
        e.width = w;
        e.height = h;
        add(e);
    }
    if (std::FILE* file = OpenPresets()) {
        cMultiProject* project = cMultiProject::Current();
        PageConfEntry defaults{};
        defaults.width = HImage.width;
        defaults.height = HImage.height;
        defaults.frameRate = project ? project->mFrameRate : 30.0;
        defaults.aspect = 1.0;
        ReadPageSizes(file, defaults, 1022, [](PageConfEntry const& entry, void* data) {
            auto* f = static_cast<cFill*>(data);
            // The last slot stays zeroed as the end mark, so filling stops at kPageConfCount - 1
            // entries.
            if (f->count >= kPageConfCount - 1)
                return false;
            f->block[f->count++] = entry;
            return f->count < kPageConfCount - 1;
        }, &fill);
        std::fclose(file);
    }
    return block;
}

int BoundPageSide(double side)
{
    // Written as a negated test so that NaN also gives 1. Both limits are checked before the
    // conversion, since an out-of-range double cannot be converted to int; 640.9 becomes 640.
    if (!(side >= 1.0))
        return 1;
    return side > nLimits::kPageSide ? nLimits::kPageSide : int(side);
}

double BoundPageRatio(double ratio)
{
    // NaN would pass through clamp unchanged, so it is caught first.
    if (std::isnan(ratio))
        return 1.0;
    return std::clamp(ratio, 0.25, 4.0);
}

// A refused rate is replaced by the default, not moved to the nearest allowed one.
double BoundPageRate(double rate)
{
    return nFrameRate::Allowed(rate) ? rate : nFrameRate::kDefault;
}

// An unknown order becomes 0 and is not clamped: 3 gives 0, not 2.
int BoundFieldOrder(int field)
{
    return field >= 0 && field <= 2 ? field : 0;
}

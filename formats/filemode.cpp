#include "formats/filemode.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/savesettings.h"
#include "formats/tga.h"

namespace {

int sgFileMode = 1001;

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr int kModeLines = 29;

cModeLine sgModePop[kModeLines + 1] = {
    {" DEEP ", kBlack, 1001, 0},   {" FLC ", kBlack, 1002, 0}, {" GIF", kBlack, 1003, 0},
    {" QUICKTIME ", kBlack, 1009, 0}, {"", kBlack, -2, 0},       {" BMP", kBlack, 8, 0},
    {" ILBM", kBlack, 2, 0},       {" JPEG ", kBlack, 5, 0},    {" PCX", kBlack, 9, 0},
    {" SUN RASTER ", kBlack, 7, 0}, {" SOFTIMAGE ", kBlack, 10, 0}, {" PNG ", kBlack, 11, 0},
    {" PSD ", kBlack, 12, 0},      {" TGA 32", kBlack, 3, 0},
};
bool sgPlugInsDone = false;

struct cModeExt {
    int mode;
    char const* first;
    char const* second;
};
cModeExt const kExtensions[] = {
    {2, ".iff", nullptr},  {3, ".tga", ".vst"},     {5, ".jpg", nullptr},    {7, ".ras", nullptr},
    {8, ".bmp", nullptr},  {9, ".pcx", nullptr},    {11, ".png", nullptr},   {12, ".psd", nullptr},
    {1001, ".dip", nullptr}, {1002, ".flc", ".fli"}, {1003, ".gif", nullptr}, {1005, ".avi", nullptr},
    {1009, ".mov", ".qt"},
};

struct cKeyword {
    char const* word;
    int mode;
};
cKeyword const kKeywords[] = {
    {"velmora", 1001}, {"dip", 1001},      {"deep", 1001}, {"ilbm12", 2}, {"ilbm8", 2},    {"ilbm", 2},
    {"lbm", 2},        {"iff", 2},         {"tga", 3},     {"vst", 3},    {"targa", 3},    {"fli", 1002},
    {"flc", 1002},     {"rendition", 4},   {"6rn", 4},     {"psd", 12},   {"photoshop", 12}, {"png", 11},
    {"jpeg", 5},       {"jpg", 5},         {"jif", 5},     {"avi", 1005}, {"mov", 1009},   {"qt", 1009},
    {"bmp", 8},        {"pcx", 9},         {"windows", 8}, {"gif", 1003}, {"Sun", 7},      {"Ras", 7},
};

int CountLines()
{
    int n = 0;
    while (n < kModeLines && sgModePop[n].text)
        ++n;
    return n;
}

// Appends to reply without passing its size.
void Append(char* reply, std::size_t size, char const* text)
{
    std::size_t const used = std::strlen(reply);
    if (used + 1 < size)
        std::snprintf(reply + used, size - used, "%s", text);
}

void AppendInt(char* reply, std::size_t size, char const* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    Append(reply, size, buffer);
}

char const* SkipBlanks(char const* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// The first word of text (at most 255 characters) into word.
void FirstWord(char const* text, char (&word)[256])
{
    text = SkipBlanks(text);
    std::size_t n = 0;
    while (text[n] && text[n] != ' ' && text[n] != '\t' && n < sizeof word - 1) {
        word[n] = text[n];
        ++n;
    }
    word[n] = 0;
}

// The text after the first word.
char const* AfterFirstWord(char const* text)
{
    text = SkipBlanks(text);
    while (*text && *text != ' ' && *text != '\t')
        ++text;
    return text;
}

void Describe(char* reply, std::size_t size)
{
    switch (sgFileMode) {
    case 2:
        Append(reply, size, "ilbm ");
        MakeString256Mode(reply, size, IlbmPalMode, IlbmDitherMode, IlbmNumColor);
        break;
    case 3: AppendInt(reply, size, "tga %d ", GetTGACompression() ? 1 : 0); break;
    case 5: AppendInt(reply, size, "jpeg %d ", gJPegPower); break;
    case 7: Append(reply, size, "sun"); break;
    case 8:
        Append(reply, size, "bmp ");
        MakeString256Mode(reply, size, BMPPalMode, BMPDitherMode, BMPNumColor);
        break;
    case 9:
        Append(reply, size, "pcx ");
        MakeString256Mode(reply, size, PCXPalMode, PCXDitherMode, PCXNumColor);
        break;
    case 11:
        Append(reply, size, "png ");
        MakeString256Mode(reply, size, PNGPalMode, PNGDitherMode, PNGNumColor);
        break;
    case 12: Append(reply, size, "psd"); break;
    case 1001: Append(reply, size, "deep"); break;
    case 1002:
        Append(reply, size, "flc ");
        MakeString256Mode(reply, size, FliPalMode, FliDitherMode, FliNumColor);
        break;
    case 1003:
        Append(reply, size, "gif ");
        MakeString256Mode(reply, size, GifPalMode, GifDitherMode, GifNumColor);
        break;
    case 1005: Append(reply, size, "avi "); break;
    case 1007: Append(reply, size, "rtv "); break;
    case 1008: Append(reply, size, "dps "); break;
    case 1009: Append(reply, size, "qt "); break;
    default: AppendInt(reply, size, "Mode=%d ", sgFileMode); break;
    }
}

void CheckModuleName(char const* command)
{
    if (auto check = FormatsHooks().pifileCheckPIName) {
        int mode = 0;
        check(command, &mode);
        if (mode > 0)
            sgFileMode = mode;
    }
}

} // namespace

int GetFileMode()
{
    return sgFileMode;
}

void SetFileMode(int mode)
{
    sgFileMode = mode;
}

char const* GetFileModeName()
{
    for (int i = 0; i < kModeLines && sgModePop[i].text; ++i)
        if (sgModePop[i].id == sgFileMode)
            return sgModePop[i].text;
    return "";
}

cModeLine const* GetModePop()
{
    return sgModePop;
}

int cmpModePop(void const* a, void const* b)
{
    auto const* x = static_cast<cModeLine const*>(a);
    auto const* y = static_cast<cModeLine const*>(b);
    if (!x->text || !*x->text || !y->text || !*y->text)
        return (x->text && *x->text ? 1 : 0) - (y->text && *y->text ? 1 : 0);
    return strcasecmp(x->text, y->text);
}

void Disk_InitializePlugIns()
{
    if (sgPlugInsDone)
        return;
    sgPlugInsDone = true;
    int count = CountLines();
    if (auto init = FormatsHooks().pifileInitialize)
        init(sgModePop, &count, kModeLines);
    sgModePop[count] = cModeLine{nullptr, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (sgModePop[i].id == -2) {
            std::qsort(sgModePop + i, std::size_t(count - i), sizeof(cModeLine), cmpModePop);
            break;
        }
    }
    bool const qt = FormatsHooks().qtAvailable && FormatsHooks().qtAvailable();
    if (!qt)
        for (int i = 0; i < count; ++i)
            if (sgModePop[i].id == 1009)
                sgModePop[i].flags = 2;
}

int FaitModeExtension(char* name, std::size_t size)
{
    if (!name)
        return 0;
    char const* first = nullptr;
    char const* second = nullptr;
    for (cModeExt const& e : kExtensions)
        if (e.mode == sgFileMode) {
            first = e.first;
            second = e.second;
        }
    if (!first && FormatsHooks().pifileGetExt)
        first = FormatsHooks().pifileGetExt(sgFileMode);
    if (!first || !*first)
        return 0;
    if (test_ext(name, first) == 0 || (second && test_ext(name, second) == 0))
        return 1;
    return FaitExtension(name, size, first) ? 1 : 0;
}

bool FileModeHasOptions()
{
    cFormatsHooks const& hooks = FormatsHooks();
    switch (sgFileMode) {
    case 3:
        return hooks.configTGA != nullptr;
    case 1009:
        return hooks.qtConfigureMovie != nullptr;
    case 2: case 4: case 5: case 7: case 8: case 9: case 11: case 12: case 1001: case 1002: case 1003:
        return false;
    default: // a file-format module
        return hooks.pifileSelect != nullptr;
    }
}

void ConfigFileMode()
{
    if (!FileModeHasOptions())
        return;
    cFormatsHooks const& hooks = FormatsHooks();
    if (sgFileMode == 3)
        hooks.configTGA();
    else if (sgFileMode == 1009)
        hooks.qtConfigureMovie();
    else
        hooks.pifileSelect(sgFileMode);
}

int Scan256Mode(char const* text, int* paletteMode, int* ditherMode, int* count)
{
    struct cWord {
        char const* word;
        int palette;
        int dither;
    };
    static cWord const kWords[] = {
        {"b24", 4, -1},  {"b32", 5, -1},      {"quant", 2, -1}, {"loca", 3, -1}, {"glob", 2, -1}, {"fix", 0, -1},
        {"user", 1, -1}, {"dither", -1, 1},   {"nodither", -1, 0}, {"mat", -1, 2}, {"tram", -1, 2},
    };
    int found = 0;
    if (!text)
        return 0;
    for (char const* p = SkipBlanks(text); *p; p = SkipBlanks(p)) {
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            long const n = std::strtol(p, nullptr, 10);
            *count = n < 16 ? 16 : n > 256 ? 256 : int(n);
            found = 1;
        } else {
            for (cWord const& w : kWords) {
                if (strncasecmp(p, w.word, std::strlen(w.word)) == 0) {
                    if (w.palette >= 0)
                        *paletteMode = w.palette;
                    if (w.dither >= 0)
                        *ditherMode = w.dither;
                    found = 1;
                    break;
                }
            }
        }
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    return found;
}

void MakeString256Mode(char* reply, std::size_t size, int paletteMode, int ditherMode, int count)
{
    static char const* const kPalette[] = {"fix ", "user ", "global ", "local ", "b24 ", "b32 "};
    static char const* const kDither[] = {"nodither ", "dither ", "mat "};
    if (paletteMode >= 0 && paletteMode <= 5)
        Append(reply, size, kPalette[paletteMode]);
    if (ditherMode >= 0 && ditherMode <= 2)
        Append(reply, size, kDither[ditherMode]);
    AppendInt(reply, size, "%d", count);
}

int GoScanWMode(char const* command, char* reply, std::size_t replySize)
{
    if (reply && replySize > 0) {
        reply[0] = 0;
        Describe(reply, replySize);
    }
    if (!command)
        return 0;
    char const* p = SkipBlanks(command);
    if (strncasecmp(p, "mode=", 5) == 0) {
        sgFileMode = std::atoi(p + 5);
    } else {
        cKeyword const* hit = nullptr;
        for (cKeyword const& k : kKeywords)
            if (strncasecmp(p, k.word, std::strlen(k.word)) == 0) {
                hit = &k;
                break;
            }
        if (!hit) {
            CheckModuleName(p);
            return 0;
        }
        sgFileMode = hit->mode;
        CheckModuleName(p);
    }
    char const* options = AfterFirstWord(p);
    char second[256];
    FirstWord(options, second);
    switch (sgFileMode) {
    case 2:
        IlbmPalMode = 4;
        Scan256Mode(options, &IlbmPalMode, &IlbmDitherMode, &IlbmNumColor);
        break;
    case 8:
        BMPPalMode = 4;
        Scan256Mode(options, &BMPPalMode, &BMPDitherMode, &BMPNumColor);
        break;
    case 11:
        PNGPalMode = 5;
        Scan256Mode(options, &PNGPalMode, &PNGDitherMode, &PNGNumColor);
        break;
    case 9: Scan256Mode(options, &PCXPalMode, &PCXDitherMode, &PCXNumColor); break;
    case 1002: Scan256Mode(options, &FliPalMode, &FliDitherMode, &FliNumColor); break;
    case 1003: Scan256Mode(options, &GifPalMode, &GifDitherMode, &GifNumColor); break;
    case 5: {
        int const q = std::atoi(second);
        if (q != 0)
            gJPegPower = q > 100 ? 100 : q;
        break;
    }
    case 3: SetTGACompression(std::atoi(second) != 0 ? 1 : 0); break;
    case 7: DModeSun = std::atoi(second) == 32 ? 32 : 24; break;
    default: break;
    }
    return 0;
}

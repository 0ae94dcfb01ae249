/*
 * Keeps the number of the current save mode in one static variable and answers from it: the
 * popup's text, the extension, the options panel and the script text. What a mode does is looked
 * up by that number in the format table on each call, and a number without a row is left to the
 * file-format module's hooks. The popup is one static array, built from the table on first use and
 * completed in place by Disk_InitializePlugIns. Script commands go through GoScanWMode, which
 * reports the old mode, picks the new one, then hands the remaining words to the new row's
 * scanOptions.
 */
#include "formats/filemode.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/textnumber.h"
#include "formats/fileformat.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/intern/modeoptions.h"

namespace {

int sgFileMode = nFileKind::kDeep;

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
// The most lines the popup holds, separator included; the array has one more for the ending line
// of null text.
constexpr int kModeLines = 29;
constexpr int kSeparator = -2;

// The popup of the rows' lines: the movie formats in the rows' order, the
// separator, then the still formats in the popup's order (cmpModePop), among
// which Disk_InitializePlugIns sorts the modules' lines.
cModeLine* ModePop()
{
    // Zero-filled, so every line not yet used has null text and ends the list. Callers get this
    // same array, so later changes to it show through pointers they already hold.
    static cModeLine lines[kModeLines + 1] = {};
    // The initialiser of a static runs once, so later calls neither rebuild the lines nor lose
    // what Disk_InitializePlugIns added.
    static bool const made = [] {
        int n = 0;
        int separator = 0;
        for (bool movies : {true, false}) {
            if (!movies) {
                separator = n;
                lines[n++] = cModeLine{"", kBlack, kSeparator, 0};
            }
            for (cFileFormat const& f : FileFormats())
                if (f.modeName && nFileKind::IsMovie(f.kind) == movies && n < kModeLines)
                    lines[n++] = cModeLine{f.modeName, kBlack, f.kind, 0};
        }
        // Sorts from the separator on, leaving the movies above it in row order. The separator's
        // empty text compares lowest, so it stays first of its part.
        std::qsort(lines + separator, std::size_t(n - separator), sizeof(cModeLine), cmpModePop);
        return true;
    }();
    (void)made;
    return lines;
}
bool sgPlugInsDone = false;

int CountLines()
{
    // Stops at null text, not at empty text, so the separator is counted and the still formats
    // after it are reached.
    int n = 0;
    cModeLine const* const lines = ModePop();
    while (n < kModeLines && lines[n].text)
        ++n;
    return n;
}

char const* SkipBlanks(char const* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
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
    cFileFormat const* const f = FileFormatOf(sgFileMode);
    // The fallback has the form "Mode=N ", which GoScanWMode reads back as a command.
    if (!f || !f->modeText) {
        AppendModeText(reply, size, ("Mode=" + std::to_string(sgFileMode) + " ").c_str());
        return;
    }
    AppendModeText(reply, size, f->modeText);
    if (f->reply)
        f->reply(reply, size);
}

void CheckModuleName(char const* command)
{
    if (auto check = FormatsHooks().pifileCheckPIName) {
        // The mode stays 0 unless the hook sets it, and only a positive one replaces the current
        // mode.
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
    for (cModeLine const* l = ModePop(); l->text; ++l)
        if (l->id == sgFileMode)
            return l->text;
    return "";
}

cModeLine const* GetModePop()
{
    return ModePop();
}

int cmpModePop(void const* a, void const* b)
{
    auto const* x = static_cast<cModeLine const*>(a);
    auto const* y = static_cast<cModeLine const*>(b);
    // A null or empty text sorts before any other: "" against "TGA" gives 0 - 1 = -1, and two
    // empty ones give 0. This also keeps strcasecmp from being called on null.
    if (!x->text || !*x->text || !y->text || !*y->text)
        return (x->text && *x->text ? 1 : 0) - (y->text && *y->text ? 1 : 0);
    return strcasecmp(x->text, y->text);
}

void Disk_InitializePlugIns()
{
    if (sgPlugInsDone)
        return;
    // Set before the hook is called, so a second call returns at once and the modules' lines are
    // not added twice.
    sgPlugInsDone = true;
    cModeLine* const lines = ModePop();
    int count = CountLines();
    if (auto init = FormatsHooks().pifileInitialize)
        init(lines, &count, kModeLines);
    // Ends the list again at the count the hook may have changed; the spare element leaves room
    // for this even at kModeLines lines.
    lines[count] = cModeLine{nullptr, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (lines[i].id == kSeparator) {
            std::qsort(lines + i, std::size_t(count - i), sizeof(cModeLine), cmpModePop);
            break;
        }
    }
    bool const qt = FormatsHooks().qtAvailable && FormatsHooks().qtAvailable();
    // Without the movie system its line stays in the popup, only marked unavailable.
    if (!qt)
        for (int i = 0; i < count; ++i)
            if (lines[i].id == nFileKind::kMovie)
                lines[i].flags = 2;
}

int FaitModeExtension(char* name, std::size_t size)
{
    if (!name)
        return 0;
    // The row's first extension when its mode is written and gives it; else the
    // module's of the mode.
    cFileFormat const* f = FileFormatOf(sgFileMode);
    // From here on a null f means that the module's extension is used, even if the mode has a row.
    if (f && (f->writer == eWriter::kNobody || !f->savesExtension || !f->extensions[0]))
        f = nullptr;
    char const* first = f ? f->extensions[0] : nullptr;
    if (!first && FormatsHooks().pifileGetExt)
        first = FormatsHooks().pifileGetExt(sgFileMode);
    if (!first || !*first)
        return 0;
    // With a row, any of its extensions already on the name is kept, not just the first; otherwise
    // only the module's one extension is compared, where 0 from test_ext counts as a match.
    if (f ? HasFormatExtension(*f, name) : test_ext(name, first) == 0)
        return 1;
    return FaitExtension(name, size, first) ? 1 : 0;
}

bool FileModeHasOptions()
{
    cFormatsHooks const& hooks = FormatsHooks();
    cFileFormat const* const f = FileFormatOf(sgFileMode);
    // A mode without a row is taken for a module's, so its options depend on the pifileSelect
    // hook.
    switch (f ? f->options : eModeOptions::kModule) {
    case eModeOptions::kNone:
        return false;
    case eModeOptions::kTga:
        return hooks.configTGA != nullptr;
    case eModeOptions::kQuickTime:
        return hooks.qtConfigureMovie != nullptr;
    case eModeOptions::kModule:
        return hooks.pifileSelect != nullptr;
    }
    return false;
}

void ConfigFileMode()
{
    // This test also guarantees that the hook called below is not null, so both switches must
    // choose the same hook for each kind of options.
    if (!FileModeHasOptions())
        return;
    cFormatsHooks const& hooks = FormatsHooks();
    cFileFormat const* const f = FileFormatOf(sgFileMode);
    switch (f ? f->options : eModeOptions::kModule) {
    case eModeOptions::kNone:
        break;
    case eModeOptions::kTga:
        hooks.configTGA();
        break;
    case eModeOptions::kQuickTime:
        hooks.qtConfigureMovie();
        break;
    case eModeOptions::kModule:
        hooks.pifileSelect(sgFileMode);
        break;
    }
}

// Goes through the blank-separated words and writes only the settings they name, so the caller's
// values stand for the rest. Later words override earlier ones, and unknown words are skipped.
int Scan256Mode(char const* text, int* paletteMode, int* ditherMode, int* count, bool trueColour)
{
    struct cWord {
        char const* word;
        int palette;
        int dither;
    };
    // Words are matched by their beginning, so "glob" also takes "global" and "loca" takes
    // "local". A -1 leaves that setting alone. The numbers are the indexes of the tables in
    // MakeString256Mode.
    static cWord const kWords[] = {
        {"b24", 4, -1},  {"b32", 5, -1},      {"quant", 2, -1}, {"loca", 3, -1}, {"glob", 2, -1}, {"fix", 0, -1},
        {"user", 1, -1}, {"dither", -1, 1},   {"nodither", -1, 0}, {"mat", -1, 2}, {"tram", -1, 2},
    };
    int found = 0;
    if (!text)
        return 0;
    for (char const* p = SkipBlanks(text); *p; p = SkipBlanks(p)) {
        // A word that starts with a digit is the colour count, held to 16..256: 8 becomes 16 and
        // 300 becomes 256.
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            *count = std::clamp(TextInt(p), 16, 256);
            found = 1;
        } else {
            for (cWord const& w : kWords) {
                if (strncasecmp(p, w.word, std::strlen(w.word)) == 0) {
                    // Leaves before found is set, so a text with only "b24" returns 0 here and
                    // changes nothing.
                    if (w.palette >= 4 && !trueColour)
                        break;
                    if (w.palette >= 0)
                        *paletteMode = w.palette;
                    if (w.dither >= 0)
                        *ditherMode = w.dither;
                    found = 1;
                    break;
                }
            }
        }
        // Skips the rest of the word, as the match may have covered only its beginning.
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    return found;
}

// Writes words that Scan256Mode reads back: palette 2, dither 1 and count 256 give "global dither
// 256". A palette or dither number outside its table adds no word.
void MakeString256Mode(char* reply, std::size_t size, int paletteMode, int ditherMode, int count)
{
    static char const* const kPalette[] = {"fix ", "user ", "global ", "local ", "b24 ", "b32 "};
    static char const* const kDither[] = {"nodither ", "dither ", "mat "};
    if (paletteMode >= 0 && paletteMode <= 5)
        AppendModeText(reply, size, kPalette[paletteMode]);
    if (ditherMode >= 0 && ditherMode <= 2)
        AppendModeText(reply, size, kDither[ditherMode]);
    AppendModeText(reply, size, std::to_string(count).c_str());
}

int GoScanWMode(char const* command, char* reply, std::size_t replySize)
{
    if (reply && replySize > 0) {
        // The text must be emptied first because Describe only appends. It runs before the command
        // is applied, so a script can keep the reply and send it later to restore the mode.
        reply[0] = 0;
        Describe(reply, replySize);
    }
    if (!command)
        return 0;
    char const* p = SkipBlanks(command);
    if (strncasecmp(p, "mode=", 5) == 0) {
        // The number is taken as it stands, with no check that a row has it.
        sgFileMode = TextInt(p + 5);
    } else {
        cFileFormat const* const hit = FileFormatOfWord(p);
        if (!hit) {
            // No row knows the word, so the module may claim it; the option words are not scanned
            // here in that case.
            CheckModuleName(p);
            return 0;
        }
        sgFileMode = hit->kind;
        // The module is asked even after a row matched, and a mode it gives replaces the row's.
        CheckModuleName(p);
    }
    // The row is looked up again because the module may have changed the mode since.
    if (cFileFormat const* const f = FileFormatOf(sgFileMode); f && f->scanOptions)
        f->scanOptions(AfterFirstWord(p));
    return 0;
}

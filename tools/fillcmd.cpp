// The fill tool's script commands.
#include "tools/brushes/opacitymapping.h"
#include "core/textnumber.h"
#include "tools/commandwords.h"
#include "tools/drawmodes.h"
#include "tools/filltool.h"
#include "tools/fillpanel.h"
#include "tools/scriptreply.h"
#include "raster/pointdevice.h"
#include "requester/aibuttoncalls.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kWordSize = kCommandWordSize;

// The reply, with whole and fixed-point numbers.
struct cReply : cScriptReply {
    using cScriptReply::cScriptReply;
    using cScriptReply::Add;
    // to_chars writes no terminator, so one byte is kept back for it. The longest 32-bit value,
    // -2147483648, takes 11 characters and fits.
    void AddInt(int v)
    {
        char b[16];
        const auto r = std::to_chars(b, b + sizeof b - 1, v);
        *r.ptr = 0;
        Add(b);
    }
    // Six decimals: 12.5 becomes 12.500000. A number that needs more than 63 characters, such as
    // 1e60 with its 61 digits and the decimals, adds an empty text.
    void AddReal(double v)
    {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b - 1, v, std::chars_format::fixed, 6);
        *(r.ec == std::errc() ? r.ptr : b) = 0;
        Add(b);
    }
};

bool Whole(char const* word, char const* key)
{
    return strcasecmp(word, key) == 0;
}

// Compares just the first n letters, ignoring case: with n 6 both aalias and aaliasing match,
// while aalia is too short.
bool Starts(char const* word, char const* key, std::size_t n)
{
    return std::strlen(word) >= n && strncasecmp(word, key, n) == 0;
}

// Only the beginning counts, so 0.5 and offset also read as off.
bool IsOff(char const* v)
{
    return v[0] == '0' || strncasecmp(v, "off", 3) == 0;
}

bool IsOn(char const* v)
{
    return v[0] == '1' || strncasecmp(v, "on", 2) == 0;
}

// These numbers must agree with the ones FillToolCMD stores for stretch, tile and wrap.
char const* BrushModeName(int mode)
{
    switch (mode) {
    case 0: return "stretch";
    case 1: return "tile";
    case 2: return "wrap";
    default: return "off";
    }
}

char const* GeometryName(int g)
{
    // The order matches the four-letter names tested under map_gradient; the two tables must
    // change together.
    static char const* const names[] = {"linear", "circle", "center", "radial", "square"};
    return g >= 0 && g <= 4 ? names[g] : "off";
}

char const* OpacityModeName(int mode)
{
    // Same numbers as OpacityAxis sets: 1 max, 2 part, 3 vect, 4 center.
    static char const* const names[] = {"off", "max", "part", "vect", "center"};
    return mode >= 0 && mode <= 4 ? names[mode] : "off";
}

// Skips white space; null at the end of the text.
char const* Next(char const* p)
{
    // A null position is accepted and stays null, so callers need no test of their own.
    while (p && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    return p && *p ? p : nullptr;
}

// Reads one word; null when there is none.
char const* Word(char const* p, char* word)
{
    p = Next(p);
    return p ? ParseToolCMD(p, word, kWordSize) : nullptr;
}

void Check(HReq* panel, int id, int on)
{
    if (panel)
        AIChangeCheckBox(panel, id, on);
}

void Reset(fill16Tool* t)
{
    t->Expand = 0;
    t->Gap = 0;
    t->Smooth = 0.0;
    t->Opacity = 100.0;
    t->AntiAlias = 1;
    t->UseGradient = 0;
    t->MatchMode = 0;
    t->FloodSource = kFloodSrcImage;
    t->AutoPickColor = 0;
    t->MapOpacity = 0;
    CurrentRange = 0;
    BWR_active = 0;
    CurrentBWHeight = 0;
    CurrentBWWidth = 0;
    SetOpacityMappingV(1);
    SetOpacityMappingH(1);
    // Runs after Opacity and both axis modes are set, so a rebuild that reads them sees the reset
    // values.
    FillRebuildOpacityTable(t);
    HReq* p = t->Panel;
    if (!p)
        return;
    // These widgets are refreshed only for a tool whose FloodKind is not 0; the command handlers
    // below use the same test.
    if (t->FloodKind != 0) {
        FillPanelSetInt(p, 110, t->Expand);
        FillPanelSetInt(p, 100, t->Gap);
        FillPanelSetInt(p, 120, t->Range);
        RetraceFillPopup(p, t->MatchMode);
        RetraceFloodSrcPopup(p, t->FloodSource);
        Check(p, 125, t->AutoPickColor);
    }
    FillPanelSetReal(p, 80, t->Smooth);
    FillPanelSetReal(p, 90, t->Opacity);
    Check(p, 71, t->AntiAlias);
    Check(p, 10, t->UseGradient);
    Check(p, 50, t->MapOpacity);
    AIChangeButtonImage(p, 16, nullptr, 4);
    CheckRange(p, CurrentRange);
    Check(p, 30, BWR_active);
    DrawBWPopup02(p, CurrentBWHeight);
    DrawBWPopup01(p, CurrentBWWidth);
    // The old list is freed only once a new one exists, so a failed creation leaves the tool with
    // the list it had.
    if (OpacityLIST* fresh = CreateOpacityLIST(t->Name)) {
        FreeOpacityLIST(t->OpacityMapping);
        t->OpacityMapping = fresh;
        InstallOpacityLIST(fresh);
    }
}

// The opacity mapping mode of one axis by its value word.
void OpacityAxis(fill16Tool* t, char const* v, bool horizontal)
{
    void (*set)(int) = horizontal ? SetOpacityMappingH : SetOpacityMappingV;
    if (IsOff(v)) {
        set(0);
        if (GetOpacityMappingH() == 0 && GetOpacityMappingV() == 0)
            Check(t->Panel, 50, t->MapOpacity);
    } else if (IsOn(v)) {
        // The word on flips just the main switch and keeps the axis's mode; the mode words below
        // set the mode and leave the switch alone.
        t->MapOpacity = 1;
        Check(t->Panel, 50, 1);
    } else if (Whole(v, "max")) {
        set(1);
    } else if (Starts(v, "part", 4)) {
        set(2);
    } else if (Starts(v, "center", 4)) {
        set(4);
    } else if (Starts(v, "vect", 4)) {
        set(3);
    }
}

} // namespace

// Carries out the command as pairs of keyword and value, in order. A setting's old value goes into
// the reply before it changes: gap 5 expand 2 on a tool with Gap 3 and Expand 0 replies gap 3
// expand 0. An unknown keyword is skipped together with its value. The value after reset is used
// up unread, so reset 1 gap 5 sets the gap, while in reset gap 5 the word gap is the value and 5
// is left without one. Returns 0 without a fill tool, a command or word buffers, otherwise 1.
int FillToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    cReply reply(replyText, replySize);
    fill16Tool* t = AsFillTool(tool);
    if (!t || !command)
        return 0;
    // The same two buffers serve each round, so a word that must last longer has to be copied, as
    // the vector branch does.
    cCommandWords const words = ThreadCommandWords();
    char* const key = words.first;
    char* const value = words.second;
    if (!key || !value)
        return 0;
    char const* p = command;
    for (;;) {
        p = Word(p, key);
        if (!p)
            break;
        // A keyword without a value ends the command.
        char const* after = Word(p, value);
        if (!after)
            break;
        p = after;
        HReq* panel = t->Panel;
        const bool flood = t->FloodKind != 0;
        if (Whole(key, "reset")) {
            Reset(t);
        } else if (Whole(key, "mode")) {
            reply.Add("mode \"");
            reply.Add(ToolGetDrawModeNameI18N(t));
            reply.Add("\" ");
            ToolCMDDrawMode(t, value);
            MakeModePop(t);
        } else if (Whole(key, "vector")) {
            reply.Add("vector ");
            for (double v : {PDevL0.X, PDevL0.Y, PDevL1.X, PDevL1.Y}) {
                reply.AddReal(v);
                reply.Add(" ");
            }
            // Three more numbers; with fewer the command ends here.
            char more[3][32];
            // q runs ahead of p, and key is reused for reading so that value keeps the first
            // number until all four are there.
            char const* q = p;
            bool complete = true;
            for (auto& m : more) {
                char const* r = Word(q, key);
                if (!r) {
                    complete = false;
                    break;
                }
                const std::size_t n = std::min(std::strlen(key), sizeof m - 1);
                std::memcpy(m, key, n);
                m[n] = 0;
                q = r;
            }
            // PDevL0 and PDevL1 are still untouched here, so a short vector moves neither end,
            // though its reply has been added.
            if (!complete)
                break;
            p = q;
            // The command vector 0 0 100 50 gives PDevL0 (0,0) and PDevL1 (100,50).
            PDevL0.X = TextReal(value);
            PDevL0.Y = TextReal(more[0]);
            PDevL1.X = TextReal(more[1]);
            PDevL1.Y = TextReal(more[2]);
        } else if (Starts(key, "aaliasing", 6)) {
            reply.Add("aaliasing ");
            reply.AddInt(t->AntiAlias);
            reply.Add(" ");
            t->AntiAlias = TextInt(value) != 0;
            Check(panel, 71, t->AntiAlias);
        } else if (Whole(key, "map_fill")) {
            // The reply names the keyword that brings the old mapping back: map_xbrush on and
            // map_gradient on both keep the stored mode or geometry.
            if (BWR_active)
                reply.Add("map_xbrush on ");
            else if (t->UseGradient)
                reply.Add("map_gradient on ");
            // Any value but off turns the gradient on, unless a gradient or brush mapping is
            // already active, which then stays.
            if (IsOff(value))
                t->UseGradient = 0, BWR_active = 0;
            else if (!t->UseGradient && !BWR_active)
                t->UseGradient = 1;
            Check(panel, 30, BWR_active);
            Check(panel, 10, t->UseGradient);
            MakeModePop(t);
        } else if (Starts(key, "map_xbrush", 10) || Starts(key, "map_ybrush", 10)) {
            // Index 4 is the letter after map_; setting bit 0x20 makes it lower case, so X (0x58)
            // reads as x (0x78).
            const bool x = (key[4] | 0x20) == 'x';
            int& mode = x ? CurrentBWWidth : CurrentBWHeight;
            reply.Add(x ? "map_xbrush " : "map_ybrush ");
            reply.Add(BWR_active ? BrushModeName(mode) : "off");
            reply.Add(" ");
            if (IsOff(value)) {
                BWR_active = 0;
                Check(panel, 30, 0);
            } else {
                // A word that names no mode, such as on, still activates the brush and leaves the
                // axis's mode as it was.
                BWR_active = 1;
                if (x) {
                    if (Whole(value, "wrap"))
                        mode = 2;
                    else if (Whole(value, "stretch"))
                        mode = 0;
                    else if (Whole(value, "tile"))
                        mode = 1;
                } else {
                    if (Starts(value, "wrap", 4))
                        mode = 2;
                    else if (Starts(value, "stretch", 4))
                        mode = 0;
                    else if (Starts(value, "tile", 4))
                        mode = 1;
                }
                // Brush and gradient mapping exclude each other; map_gradient clears BWR_active in
                // the same way.
                t->UseGradient = 0;
                if (panel) {
                    if (x)
                        DrawBWPopup01(panel, mode);
                    else
                        DrawBWPopup02(panel, mode);
                }
                Check(panel, 30, 1);
                Check(panel, 10, 0);
            }
            MakeModePop(t);
        } else if (Starts(key, "map_gradient", 10)) {
            reply.Add("map_gradient ");
            // CurrentRange is the gradient's geometry index, not the number held in t->Range.
            reply.Add(t->UseGradient ? GeometryName(CurrentRange) : "off");
            reply.Add(" ");
            if (IsOff(value)) {
                t->UseGradient = 0;
                Check(panel, 10, 0);
            } else {
                BWR_active = 0;
                t->UseGradient = 1;
                if (!IsOn(value)) {
                    static char const* const names[] = {"line", "circ", "cent", "radi", "squa"};
                    // The table position is the geometry number: circle matches circ and gives 1.
                    // A word that matches none keeps the old geometry.
                    for (int g = 0; g < 5; ++g)
                        if (Starts(value, names[g], 4))
                            CurrentRange = g;
                    if (panel)
                        CheckRange(panel, CurrentRange);
                }
                Check(panel, 10, 1);
                Check(panel, 30, 0);
            }
            MakeModePop(t);
        } else if (Starts(key, "map_opacity", 10)) {
            reply.Add("map_opacity ");
            reply.AddInt(t->MapOpacity);
            reply.Add(" ");
            const int on = TextInt(value) != 0;
            if (on != t->MapOpacity) {
                t->MapOpacity = on;
                Check(panel, 50, on);
            }
        } else if (Starts(key, "map_xopacity", 10) || Starts(key, "map_yopacity", 10)) {
            const bool x = (key[4] | 0x20) == 'x';
            reply.Add(x ? "map_xopacity " : "map_yopacity ");
            // With the main switch off the reply is off, whatever mode the axis holds.
            reply.Add(t->MapOpacity ? OpacityModeName(x ? GetOpacityMappingH() : GetOpacityMappingV()) : "off");
            reply.Add(" ");
            OpacityAxis(t, value, x);
        } else if (Starts(key, "opacity", 7)) {
            reply.Add("opacity ");
            reply.AddReal(t->Opacity);
            reply.Add(" ");
            // 0 becomes 1 and 250 becomes 100. The clamped value is stored before the table is
            // rebuilt from the tool.
            t->Opacity = std::clamp(TextReal(value), 1.0, 100.0);
            FillRebuildOpacityTable(t);
            FillPanelSetReal(panel, 90, t->Opacity);
        } else if (Starts(key, "gap", 3)) {
            reply.Add("gap ");
            reply.AddInt(t->Gap);
            reply.Add(" ");
            t->Gap = std::clamp(TextInt(value), 1, kFillGapMax);
            // The number is stored for any fill tool, but its widget is refreshed only for flood
            // kinds.
            if (flood)
                FillPanelSetInt(panel, 100, t->Gap);
        } else if (Starts(key, "expand", 6)) {
            reply.Add("expand ");
            reply.AddInt(t->Expand);
            reply.Add(" ");
            // The limits are symmetric, so negative values are accepted down to -kFillExpandMax.
            t->Expand = std::clamp(TextInt(value), -kFillExpandMax, kFillExpandMax);
            if (flood)
                FillPanelSetInt(panel, 110, t->Expand);
        } else if (Starts(key, "range", 5)) {
            reply.Add("range ");
            reply.AddInt(t->Range);
            reply.Add(" ");
            t->Range = std::clamp(TextInt(value), 1, kFillRangeMax);
            if (flood)
                FillPanelSetInt(panel, 120, t->Range);
        } else if (Starts(key, "src", 3)) {
            reply.Add("src ");
            reply.AddInt(t->FloodSource);
            reply.Add(" ");
            t->FloodSource = static_cast<eFloodSrc>(TextInt(value));
            if (flood && panel)
                RetraceFloodSrcPopup(panel, t->FloodSource);
        } else if (Starts(key, "autopickcolor", 13)) {
            reply.Add("autopickcolor ");
            reply.AddInt(t->AutoPickColor);
            reply.Add(" ");
            t->AutoPickColor = TextInt(value) != 0;
            if (flood)
                Check(panel, 125, t->AutoPickColor);
        } else if (Starts(key, "smooth", 6)) {
            reply.Add("smooth ");
            reply.AddReal(t->Smooth);
            reply.Add(" ");
            // Unlike opacity, the lower limit is 0, so a negative value ends up as 0.
            t->Smooth = std::clamp(TextReal(value), 0.0, kFillSmoothMax);
            FillPanelSetReal(panel, 80, t->Smooth);
        }
    }
    // Also reached when words were skipped or the command broke off early, so 1 does not mean that
    // a setting changed.
    return 1;
}

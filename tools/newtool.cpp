/*
 * Supplies the operations a tool starts with, most of them empty or returning zero or null, and
 * the text helpers for script commands. A factory calls FillDefaultTool on its allocated record
 * and then replaces slots, so callers can use the filled slots without testing them. RectTool and
 * ReachTool read the tool's current slots at call time and therefore follow those replacements.
 */
#include "tools/newtool.h"

#include "blend/toolcontext.h"
#include "raster/pointdevice.h"
#include "tools/trace.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

void FillDefaultTool(NewTool* tool)
{
    std::memset(static_cast<void*>(tool), 0, sizeof(NewTool));
    // The clearing above also wiped the identity, so it is constructed again in place.
    new (&tool->Id) cAuid(true, "tool");
    tool->DeleteTool = ::DeleteTool;
    tool->Edit = EditTool;
    tool->SaveParam = SaveTool;
    tool->ToolCMD = CmdTool;
    tool->Duplicate = DuplicateTool;
    tool->IncreaseTool = ::IncreaseTool;
    tool->DecreaseTool = ::DecreaseTool;
    tool->GetImage = GetImageTool;
    tool->GetMask = GetMaskTool;
    tool->InfoSizeText = InfoSizeTextTool;
    tool->GetAnim = GetAnimTool;
    tool->Blend = BlendTool;
    tool->Preview = PreviewTool;
    tool->Down = DownTool;
    tool->Move = MoveTool;
    tool->Up = UpTool;
    tool->Dry = DryTool;
    tool->Dot = DotTool;
    tool->Line = TraceLine16;
    tool->Spline = TraceSpline16;
    tool->Rect = RectTool;
    tool->Ellipse = TraceEllipse16;
    tool->PolyFill = PolyFillTool;
    tool->Reach = ReachTool;
    tool->Pass = PassTool;
}

// Releases only the record's own block and runs no destructor; a tool that owns strings or a panel
// supplies its own operation.
void DeleteTool(NewTool* tool, int)
{
    std::free(tool);
}

void EditTool(ToolContext*) {}

int SaveTool(NewTool*, cConfigPrefs*, char const*)
{
    return 1;
}

int CmdTool(NewTool*, char const*, char*, int)
{
    return 0;
}

NewTool* DuplicateTool(NewTool*)
{
    return nullptr;
}

void IncreaseTool(ToolContext*, int) {}
void DecreaseTool(ToolContext*, int) {}

RGBABlock* GetImageTool(NewTool*)
{
    return nullptr;
}

MaskBlock* GetMaskTool(NewTool*)
{
    return nullptr;
}

int InfoSizeTextTool(NewTool*, char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = 0;
    return 0;
}

void* GetAnimTool(NewTool*)
{
    return nullptr;
}

void BlendTool(ToolContext*, int, int, int, int) {}
void PreviewTool(ToolContext*, cPointDevice*, int) {}
void DownTool(ToolContext*, cPointDevice*, int) {}
void MoveTool(ToolContext*, cPointDevice*, int) {}
void UpTool(ToolContext*, cPointDevice*, int) {}

void DryTool(ToolContext* ctx, int)
{
    if (ctx && ctx->DryCB)
        ctx->DryCB(ctx);
}

void DotTool(ToolContext*, cPointDevice*, int) {}

void RectTool(ToolContext* ctx, cPointDevice* pa, cPointDevice* pb, int)
{
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!tool || !tool->Line)
        return;
    cPointDevice a = *pa;
    cPointDevice b = *pb;
    cPointDevice c;
    // The mix fills the other channels of c; its position and fade are overwritten for each
    // corner.
    MixPointDevice(&a, &b, &c, 0.5);
    auto fade = [](cPointDevice& d, double v) {
        d.Channels[cPointDevice::Fade].Present = 1;
        d.Channels[cPointDevice::Fade].Value = v;
    };
    c.X = b.X;
    c.Y = a.Y;
    fade(a, 1.0);
    fade(c, 0.75);
    // Only this side is marked as first; the other three pass 0 and continue it. For corners
    // (10,20) and (50,60) the path is (50,20), (50,60), (10,60), then back to (10,20).
    tool->Line(ctx, &a, &c, 1);
    fade(b, 0.5);
    tool->Line(ctx, &c, &b, 0);
    c.X = a.X;
    c.Y = b.Y;
    fade(c, 0.25);
    tool->Line(ctx, &b, &c, 0);
    fade(a, 0.0);
    tool->Line(ctx, &c, &a, 0);
}

void PolyFillTool(ToolContext*, FShape*, double, double, double, double, int) {}

double ReachTool(ToolContext* ctx, cPointDevice*, cPointDevice*)
{
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    // A missing tool counts as infinite reach, so no dot is left out on its account.
    return tool && tool->Dot == DotTool ? 0.0 : std::numeric_limits<double>::infinity();
}

double ReachNothing(ToolContext*, cPointDevice*, cPointDevice*)
{
    return 0.0;
}

void PassTool(ToolContext*, const TraceRun*, int, int, int) {}

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// With the text "big brush" 5, quotes included, word becomes big brush and the result points at
// the space before 5. Text of spaces alone gives an empty word and a pointer to the final 0, so
// the next call returns null.
char const* ParseToolCMD(char const* text, char* word, int wordSize)
{
    if (!text || !*text)
        return nullptr;
    int n = 0;
    // Surplus characters are dropped but still consumed: with wordSize 4, hello is stored as hel
    // and the result lies after the o.
    auto put = [&](char c) {
        if (word && n < wordSize - 1)
            word[n++] = c;
    };
    while (IsSpace(*text))
        ++text;
    if (*text == '"') {
        ++text;
        // An unclosed quote runs to the end of the text.
        while (*text && *text != '"')
            put(*text++);
        if (*text == '"')
            ++text;
    } else {
        while (*text && !IsSpace(*text))
            put(*text++);
    }
    if (word && wordSize > 0)
        word[n] = 0;
    return text;
}

char* ToolStrDup(char const* text)
{
    if (!text)
        return nullptr;
    const std::size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

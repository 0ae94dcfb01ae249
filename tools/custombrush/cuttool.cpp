/*
 * Holds the settings of the cut tool and lets a panel, a script command or stored preferences
 * change them. The factory puts the functions here into a NewTool header, and each gets its record
 * back through AsCutTool. Tables tie gadget ids, script words and preference keys to struct
 * fields, so one loop serves several settings. Three of the fields are copied to globals whenever
 * they are set, since the brush cutting reads those. The preview works apart from this: it tints
 * the flood region in the page image, reports it and puts the pixels back.
 */
#include "tools/custombrush/cuttool.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/brushmodes.h"
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/rowjob.h"
#include "tools/scriptreply.h"
#include "tools/toolhooks.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// One set of globals serves all cut tool records, so they hold whatever was set last. Code that
// changes Display, Keep or Optimize has to write the global too, or the next cut works with the
// old value.
int sgDisplayMode = 0;
int sgKeep = 0;
int sgOptimize = 0;

namespace {

constexpr int kCutHeight = 110, kFloodHeight = 190;
constexpr int kSmoothMax = 100, kGapMax = 10, kExpandMax = 50, kRangeMax = 255;

constexpr BrushModeLine kCutModes[] = {{0, 23746, "copy"}, {6, 23745, "cut"}};

void CutDelete(NewTool* tool, int);
int CutSave(NewTool* tool, cConfigPrefs* prefs, char const* section);
int CutLoad(NewTool* tool, cConfigPrefs* prefs, char const* section);
int CutCommand(NewTool* tool, char const* command, char* reply, int replySize);

void SetInt(HReq* req, int id, int value)
{
    if (!req)
        return;
    // to_chars writes no terminator, so one byte is held back for it. The longest int,
    // -2147483648, takes 11 characters and fits.
    char b[16];
    const auto r = std::to_chars(b, b + sizeof b - 1, value);
    *r.ptr = 0;
    AISetTextButton(req, id, cWString(b, cWString::eDefault));
}

ToolContext* Context(HReq* req)
{
    return req ? static_cast<ToolContext*>(req->userData) : nullptr;
}

// The tool is looked up through the context at each message, not remembered by the panel. The
// result is null once the context's tool is not a cut tool, and the message function then changes
// no setting.
Cutbrush16Tool* PanelTool(HReq* req)
{
    ToolContext* ctx = Context(req);
    return ctx ? AsCutTool(ctx->Tool) : nullptr;
}

// Takes two gadget ids: id for the text and id + 1 for its slider. The slider message subtracts 1
// to find the field again, so id + 1 must stay free of other gadgets.
void TextField(HReq* r, int id, int y, int label, int info)
{
    AIAddTextButton(r, id, 84, y, 68, "");
    AISetButtonName(r, id, 4, "%s", GetLocalString(label));
    if (info)
        AISetButtonInfo(r, id, GetLocalString(info));
    AIAddMiniSlider(r, id + 1, 155, y, "");
}

void CheckBox(HReq* r, int id, int y, int label, int info, int on)
{
    AIAddCheckBox(r, id, 84, y, GetLocalString(label), on);
    AISetButtonInfo(r, id, GetLocalString(info));
}

// The integer fields: gadget id, field, range.
struct IntField {
    int id;
    int Cutbrush16Tool::*field;
    int lo, hi;
};
// Typed numbers and slider steps are both clamped to these ranges. The ids must match those given
// to TextField when the panel is built.
constexpr IntField kFields[] = {
    {25, &Cutbrush16Tool::Smooth, 0, kSmoothMax},
    {100, &Cutbrush16Tool::Gap, 0, kGapMax},
    {110, &Cutbrush16Tool::Expand, -kExpandMax, kExpandMax},
    {120, &Cutbrush16Tool::Range, 0, kRangeMax},
};

IntField const* FieldOf(int id)
{
    for (IntField const& f : kFields)
        if (f.id == id)
            return &f;
    return nullptr;
}

// Check boxes: gadget id, field and its switch.
struct Switch {
    int id;
    int Cutbrush16Tool::*field;
    // Null for a field without a global, so it is tested before each write.
    int* mirror;
};
const Switch kSwitches[] = {
    {28, &Cutbrush16Tool::Aaliasing, nullptr},
    {29, &Cutbrush16Tool::Keep, &sgKeep},
    {30, &Cutbrush16Tool::Optimize, &sgOptimize},
    {32, &Cutbrush16Tool::Display, &sgDisplayMode},
};

// Script words: word, field, range and switch; "reset" is apart.
struct Word {
    char const* word;
    int Cutbrush16Tool::*field;
    int lo, hi;
    int* mirror;
    int gadget;
};
const Word kWords[] = {
    {"smooth", &Cutbrush16Tool::Smooth, 0, kSmoothMax, nullptr, 25},
    {"aaliasing", &Cutbrush16Tool::Aaliasing, 0, 1, nullptr, 28},
    {"keep", &Cutbrush16Tool::Keep, 0, 1, &sgKeep, 29},
    {"optimize", &Cutbrush16Tool::Optimize, 0, 1, &sgOptimize, 30},
    {"display", &Cutbrush16Tool::Display, 0, 1, &sgDisplayMode, 32},
};

void CutDelete(NewTool* header, int)
{
    Cutbrush16Tool* t = AsCutTool(header);
    if (!t)
        return;
    if (HReq* panel = t->Panel) {
        // Cleared before the close, so that a close message arriving meanwhile finds no matching
        // panel and the record never points to a closed one.
        t->Panel = nullptr;
        AICloseReq(panel);
    }
    // The name and path belong to the record. Header is the start of the same allocation, so
    // header is dead too once t is freed.
    std::free(header->Name);
    std::free(header->PresetPath);
    std::free(t);
}

// Ties a preference key to its field and, where there is one, its global. Save and load walk the
// same table, so a setting added there is both written and read back.
struct Key {
    wchar_t const* key;
    int Cutbrush16Tool::*field;
    int* mirror;
};
const Key kKeys[] = {
    {L"Smooth", &Cutbrush16Tool::Smooth, nullptr},       {L"Aaliasing", &Cutbrush16Tool::Aaliasing, nullptr},
    {L"Keep", &Cutbrush16Tool::Keep, &sgKeep},           {L"Optimize", &Cutbrush16Tool::Optimize, &sgOptimize},
    {L"Display", &Cutbrush16Tool::Display, &sgDisplayMode},
};

int CutSave(NewTool* header, cConfigPrefs* prefs, char const* section)
{
    Cutbrush16Tool* t = AsCutTool(header);
    if (!t)
        return 0;
    const cWString s(section ? section : "", cWString::eDefault);
    for (Key const& k : kKeys)
        nToolHooks::SaveConfigPrefsString(prefs, s, k.key, cPrintf(L"%d", t->*k.field));
    return 1;
}

int CutLoad(NewTool* header, cConfigPrefs* prefs, char const* section)
{
    Cutbrush16Tool* t = AsCutTool(header);
    if (!t)
        return 0;
    const cWString s(section ? section : "", cWString::eDefault);
    for (Key const& k : kKeys) {
        char value[512];
        nToolHooks::LoadConfigPrefsString(prefs, s, k.key, value, cPrintf(L"%d", t->*k.field), sizeof value);
        t->*k.field = TextInt(value);
        if (k.mirror)
            *k.mirror = t->*k.field;
    }
    return 1;
}

int CutCommand(NewTool* header, char const* command, char* replyText, int replySize)
{
    cScriptReply reply(replyText, replySize);
    Cutbrush16Tool* t = AsCutTool(header);
    if (!t || !command)
        return 0;
    char word[256], value[256];
    char const* p = command;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    // Words are taken in pairs of name and value. The reply gives the value from before the
    // change: with Smooth at 5, "smooth 150" answers "smooth 5 " and stores 100. An unknown word
    // adds nothing to the reply, and its value is passed over with it.
    while (p && *p) {
        p = ParseToolCMD(p, word, sizeof word);
        if (!p)
            break;
        // A word without a value reads the value as empty.
        value[0] = 0;
        char const* next = ParseToolCMD(p, value, sizeof value);
        if (strcasecmp(word, "reset") == 0) {
            t->Smooth = 0;
            SetInt(t->Panel, 25, 0);
        } else {
            for (Word const& w : kWords) {
                if (strcasecmp(word, w.word) != 0)
                    continue;
                char piece[64];
                const auto r = std::to_chars(piece, piece + sizeof piece - 1, t->*w.field);
                *r.ptr = 0;
                reply.Add(w.word);
                reply.Add(" ");
                reply.Add(piece);
                reply.Add(" ");
                t->*w.field = std::clamp(TextInt(value), w.lo, w.hi);
                if (w.mirror)
                    *w.mirror = t->*w.field;
                if (t->Panel) {
                    // Gadget 25 is the one text field among the script words; the others are check
                    // boxes and need the other call.
                    if (w.gadget == 25)
                        SetInt(t->Panel, 25, t->Smooth);
                    else
                        AIChangeCheckBox(t->Panel, w.gadget, t->*w.field);
                }
                break;
            }
        }
        if (!next)
            break;
        p = next;
    }
    return 1;
}

void SetFloodMode(HReq* req, Cutbrush16Tool* t)
{
    PopTool pop;
    for (int i = 0; i < 5; ++i)
        pop.AddLine(GetLocalString(22930 + i), i, 0, nullptr);
    const int choice = AIOpenPopup(pop.GetPop(), t->FloodMode);
    // Any result outside 0 to 4 leaves both the mode and the button text as they were.
    if (choice >= 0 && choice <= 4) {
        t->FloodMode = choice;
        CutToolRetraceFillPopup(req, choice);
    }
}

} // namespace

Cutbrush16Tool* AsCutTool(NewTool* tool)
{
    // The delete slot doubles as the type mark: with another function there, the record would no
    // longer count as a cut tool anywhere in this code. The cast relies on Header being the first
    // member of the struct.
    return tool && tool->DeleteTool == CutDelete ? reinterpret_cast<Cutbrush16Tool*>(tool) : nullptr;
}

NewTool* GetCutbrush16Tool()
{
    auto* t = static_cast<Cutbrush16Tool*>(std::calloc(1, sizeof(Cutbrush16Tool)));
    if (!t)
        return nullptr;
    NewTool& h = t->Header;
    // The defaults go in first, so that the slots set below replace them.
    FillDefaultTool(&h);
    // Static because the header keeps pointers into the lists after this function returns. All cut
    // tool records share them.
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kCutModes);
    h.ModePopup = lists.localised;
    h.ModeKeywords = lists.keywords;
    h.DrawMode = 0;
    h.Name = ToolStrDup(GetLocalString(23749));
    h.DeleteTool = CutDelete;
    h.Edit = EditCutBrushTool;
    h.SaveParam = CutSave;
    h.LoadParam = CutLoad;
    h.ToolCMD = CutCommand;
    h.Preview = CutToolPreview;
    t->Smooth = 0;
    t->Aaliasing = 1;
    t->Display = 0;
    t->Keep = 0;
    t->Optimize = 0;
    t->Panel = nullptr;
    t->GapCloser = false;
    t->Gap = 0;
    t->Expand = 0;
    t->Range = 25;
    t->FloodMode = 0;
    sgDisplayMode = sgKeep = sgOptimize = 0;
    return &h;
}

void ToolCutSetGapCloser(NewTool* tool, bool on)
{
    if (Cutbrush16Tool* t = AsCutTool(tool))
        t->GapCloser = on;
}

void CutToolRetraceFillPopup(HReq* req, int mode)
{
    if (req && mode >= 0 && mode <= 4)
        AIChangeButtonName(req, 131, GetLocalString(22930 + mode));
}

void EditCutBrushTool(ToolContext* ctx)
{
    Cutbrush16Tool* t = AsCutTool(ctx ? ctx->Tool : nullptr);
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    // The form is read once, when the panel opens. A later ToolCutSetGapCloser does not rebuild an
    // open panel.
    const bool flood = t->GapCloser;
    HReq* r = AIOpenToolFillReq(flood ? kFloodHeight : kCutHeight, CutToolMessage);
    if (!r)
        return;
    t->Panel = r;
    // PanelTool reaches the tool through this pointer; without it the gadgets would have no
    // effect.
    r->userData = ctx;
    AIRenameReq(r, cPrintf(L"%s : %s", GetLocalString(23200), t->Header.Name ? t->Header.Name : ""));
    TextField(r, 25, 5, 23740, 23790);
    SetInt(r, 25, t->Smooth);
    if (flood) {
        AIAddFlatButton(r, 130, 12, 25, 50, 0, "");
        AISetButtonName(r, 130, 2, "%s", GetLocalString(22920));
        AIAddPopupButton(r, 131, 62, 25, 113, 0, "");
        AISetButtonInfo(r, 131, GetLocalString(22951));
        CutToolRetraceFillPopup(r, t->FloodMode);
        TextField(r, 100, 45, 22945, 22995);
        TextField(r, 110, 65, 22926, 22956);
        TextField(r, 120, 85, 22921, 22952);
        SetInt(r, 100, t->Gap);
        SetInt(r, 110, t->Expand);
        SetInt(r, 120, t->Range);
    }
    // Four check boxes follow in steps of 20: at 25 to 85 in the cut form, and at 105 to 165 below
    // the flood rows, hence the two panel heights.
    const int y = flood ? 105 : 25;
    CheckBox(r, 28, y, 23259, 23459, t->Aaliasing);
    CheckBox(r, 29, y + 20, 23787, 23793, t->Keep);
    CheckBox(r, 30, y + 40, 23788, 23794, t->Optimize);
    CheckBox(r, 32, y + 60, 22946, 22996, t->Display);
}

int CutToolMessage(HReq* req, int message, void* data)
{
    Cutbrush16Tool* t = PanelTool(req);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        // Forgetting the panel lets the next EditCutBrushTool open a new one instead of raising a
        // closed one.
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && m->id == 25)
            AITextFilterReelPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        if (t && g && g->id == 131)
            SetFloodMode(req, t);
        return 1;
    case kAIMsgGadgetUp:
        if (!t || !g)
            return 1;
        for (Switch const& s : kSwitches)
            if (s.id == g->id) {
                t->*s.field = !(t->*s.field);
                if (s.mirror)
                    *s.mirror = t->*s.field;
                AIChangeCheckBox(req, s.id, t->*s.field);
                return 1;
            }
        if (IntField const* f = FieldOf(g->id)) {
            // The wide limits only bound the reading; the field's own range decides. Writing the
            // result back shows what was stored: 80 typed for Expand becomes 50.
            t->*f->field = std::clamp(AITextButtonInt(req, f->id, -1000000, 1000000), f->lo, f->hi);
            SetInt(req, f->id, t->*f->field);
        }
        return 1;
    case kAIMsgMiniSlider:
        if (!t || !g)
            return 1;
        if (IntField const* f = FieldOf(g->id - 1)) {
            // The sum is clamped before it is stored: Gap 8 with a step of 5 gives 13 and ends at
            // 10.
            const long v = long(t->*f->field) + g->step;
            t->*f->field = int(std::clamp<long>(v, f->lo, f->hi));
            SetInt(req, f->id, t->*f->field);
        }
        return 1;
    default:
        return 1;
    }
}

void CutToolPreview(ToolContext* ctx, cPointDevice* dev, int)
{
    Cutbrush16Tool* t = AsCutTool(ctx ? ctx->Tool : nullptr);
    // A null ctx gives a null t, so the test stops before ctx is read.
    if (!t || !dev || !ctx->Image || !ctx->Image->pixels || !ctx->StrokeMask || !ctx->StrokeMask->samples)
        return;
    // The negated comparisons also turn away NaN, which must not reach the int conversions below.
    if (!(dev->X >= 0) || !(dev->Y >= 0) || !(dev->X < ctx->Width) || !(dev->Y < ctx->Height))
        return;
    const int px = int(dev->X), py = int(dev->Y);
    int x, y, w, h;
    if (CutFloodRegion(ctx, t->Range, t->FloodMode, t->Gap, t->Expand, px, py, &x, &y, &w, &h) != 1)
        return;
    RGBABlock* img = ctx->Image;
    MaskBlock* mask = ctx->StrokeMask;
    // The last row is inclusive, hence h - 1. Each call touches only its own rows of image and
    // mask, so the ranges do not depend on one another.
    RunRows(0, h - 1, [=](int first, int last) {
        for (int r = first; r <= last; ++r) {
            Pixel* p = img->rows[y + r] + x;
            std::uint16_t* m = mask->rows[y + r] + x;
            // Rounding down to a multiple of 4 makes a checkerboard of 4 by 4 squares. With px +
            // py = 0, row 0 has bit 4 clear in columns 0 to 3 and set in 4 to 7; from row 4 on it
            // is the reverse.
            const int band = (px + py + r) & ~3;
            for (int c = 0; c < w; ++c) {
                if (!m[c])
                    continue;
                const Pixel v = p[c];
                // The shift halves all four bytes at once, and the mask drops the bit each would
                // receive from its neighbour. The first tint then adds 128 to every byte, the
                // second to the lowest only: 200 becomes 228 or, in the other bytes of the second
                // tint, 100.
                p[c] = ((band + c) & 4) ? Pixel(((v >> 1) & 0x7f7f7f7fu) | 0x80808080u)
                                        : Pixel(((v >> 1) & 0x7f7f7f7fu) | 0x80u);
            }
            // Empties the mask inside the rectangle, so the previewed region does not linger as a
            // selection.
            std::fill(m, m + w, std::uint16_t(0));
        }
    });
    // The callback must run while the tint is still in the image, because the rows are copied back
    // from UndoImage right after it. That copy needs an undo image reaching at least to x + w and
    // y + h.
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, x, y, w, h);
    const RGBABlock* u = ctx->UndoImage;
    if (u && u->pixels && u->width >= x + w && u->height >= y + h)
        for (int r = 0; r < h; ++r)
            std::memcpy(img->rows[y + r] + x, u->rows[y + r] + x, sizeof(Pixel) * std::size_t(w));
}

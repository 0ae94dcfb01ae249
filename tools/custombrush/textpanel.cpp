#include "tools/custombrush/textpanel.h"

#include "blend/toolcontext.h"
#include "core/clocale.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/pickcolor.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqgrab.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/compass.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textstroke.h"
#include "tools/custombrush/texttool.h"
#include "tools/penconnection.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace nTextPanel {
int Bigger_Width = 370;
int ReqX = 150, ReqY = 150;
int sgLetterWordOptionsY = 275;
HReq* FontReq = nullptr;
} // namespace nTextPanel

using namespace nTextPanel;

namespace {

constexpr int kPanelHeight = 376;
constexpr double kSampleSeconds = 1.5;
constexpr wchar_t kBiggerSection[] = L"BiggerText";

std::string Format(char const* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(char const* format, ...)
{
    char b[128];
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    std::vsnprintf(b, sizeof b, format, args);
    va_end(args);
    return b;
}

cWString W(std::string const& text)
{
    return cWString(text.c_str(), cWString::eDefault);
}

void SetField(HReq* req, int id, std::string const& text)
{
    if (req)
        AISetTextButton(req, id, W(text));
}

void Check(HReq* req, int id, int on)
{
    if (req)
        AIChangeCheckBox(req, id, on ? 1 : 0);
}

void Info(HReq* req, int id, int text)
{
    AISetButtonInfo(req, id, GetLocalString(text));
}

Textbrush16Tool* PanelTool(HReq* req)
{
    auto* ctx = req ? static_cast<ToolContext*>(req->userData) : nullptr;
    return ctx ? ReadyTextTool(ctx->Tool) : nullptr;
}

ToolContext* PanelContext(HReq* req)
{
    return static_cast<ToolContext*>(req->userData);
}

// A parameter row: its gadgets and the record's fields.
struct Row {
    int check, field, connection, slider;
    int* on;
    double* real; // one of real and whole is set
    int* whole;
    int* con;
    int lowest, highest; // limits of a whole value
};

Row RowOf(Textbrush16Tool* t, int id)
{
    const Row rows[] = {
        {0, 30, 33, 31, nullptr, &t->Size, nullptr, &t->ConSize, 0, 0},
        {41, 40, 43, 42, &t->XScaleOn, &t->XScale, nullptr, &t->ConXScale, 0, 0},
        {51, 50, 53, 52, &t->SpaceOn, &t->Space, nullptr, &t->ConSpace, 0, 0},
        {61, 60, 63, 62, &t->ItalicOn, &t->Italic, nullptr, &t->ConItalic, 0, 0},
        {71, 70, 73, 72, &t->RotateOn, &t->Rotate, nullptr, &t->ConRotate, 0, 0},
        {81, 80, 83, 82, &t->TrackOn, &t->Track, nullptr, &t->ConTrack, 0, 0},
        {91, 90, 93, 92, &t->OpacityOn, nullptr, &t->Opacity, &t->ConOpacity, 1, 100},
        {101, 100, 103, 102, &t->OutlineOn, nullptr, &t->Outline, &t->ConOutline, 1, 16},
        {111, 110, 113, 112, &t->SmoothOn, nullptr, &t->Smooth, &t->ConSmooth, 1, 32},
        {121, 120, 0, 122, &t->BorderOn, nullptr, &t->Border, &t->ConBorder, 1, 16},
        {131, 130, 0, 132, &t->GlowOn, nullptr, &t->Glow, &t->ConGlow, 1, 48},
    };
    for (Row const& r : rows)
        if (id == r.check || id == r.field || (r.connection && id == r.connection) || id == r.slider)
            return r;
    return Row{};
}

int LoopLabel(int loop)
{
    switch (loop) {
    case 0: return 23612;
    case 1: return 23614;
    case 2: return 23613;
    case 3: return 23615;
    default: return 0;
    }
}

void ShowLoop(HReq* req, int loop)
{
    const int label = LoopLabel(loop);
    AIChangeButtonName(req, 135, label ? GetLocalString(label) : "");
}

void ShowFontName(Textbrush16Tool* t)
{
    if (!t->Panel)
        return;
    char name[256] = "";
    if (t->FontEntry && t->FontEntry->Name)
        std::snprintf(name, sizeof name, "%s", t->FontEntry->Name);
    CutString(name, 110);
    AISetButtonName(t->Panel, 10, 1, "%s", name);
}

void ShowColours(Textbrush16Tool* t)
{
    AISetButtonColor(t->Panel, 124, t->BorderColor, 4);
    AISetButtonColor(t->Panel, 134, t->GlowColor, 4);
}

// A small arrow for the font stepping buttons, pointing up or down.
RGBABlock* Arrow(bool up)
{
    RGBABlock* b = AllocBlock(9, 5);
    if (!b)
        return nullptr;
    const Pixel ink = nPixel::Make(255, 0, 0, 0);
    for (int y = 0; y < 5; ++y) {
        const int row = up ? y : 4 - y;
        for (int x = 4 - row; x <= 4 + row; ++x)
            b->rows[y][x] = ink;
    }
    return b;
}

// The common tail of most actions: the text's width and the path of the effects.
void Tail(Textbrush16Tool* t)
{
    TextPanelShowWidth(t);
    MakeModePop(t);
}

void SetText(Textbrush16Tool* t, cWString const& text)
{
    TextToolSetText(t, text);
}

void FontStep(HReq* req, Textbrush16Tool* t, int step)
{
    const int n = FontListCount();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (FontListEntry(i) == t->FontEntry) {
            at = i;
            break;
        }
    if (at >= 0 && at + step >= 0 && at + step < n)
        SetCurrentFont(FontListEntry(at + step), t);
    TextPanelSample(t, PanelContext(req));
}

void FontPopup(HReq* req, Textbrush16Tool* t)
{
    PopTool pop;
    int initial = 0;
    for (int i = 0; i < FontListCount(); ++i) {
        cFontName* e = FontListEntry(i);
        const bool current = e == t->FontEntry;
        if (current)
            initial = i;
        char const* name = e && e->Name && e->Name[0] ? e->Name : GetLocalString(24261);
        pop.AddLine(name, i, (current ? kPopChecked : 0) | kPopNotPath, nullptr);
    }
    const int chosen = pop.Count() > 0 ? AIOpenPopup(pop.GetPop(), initial) : -1;
    if (chosen >= 0 && chosen < FontListCount())
        SetCurrentFont(FontListEntry(chosen), t);
    TextPanelSample(t, PanelContext(req));
}

void OrderPopup(HReq* req, Textbrush16Tool* t)
{
    static const int kOrder[4] = {0, 1, 2, 3};
    PopTool pop;
    int initial = 0;
    for (int i = 0; i < 4; ++i) {
        const bool current = t->Loop == kOrder[i];
        if (current)
            initial = i;
        pop.AddLine(GetLocalString(LoopLabel(kOrder[i])), kOrder[i], (current ? kPopChecked : 0) | kPopNotPath,
                    nullptr);
    }
    const int chosen = AIOpenPopup(pop.GetPop(), initial);
    if (chosen >= 0 && chosen <= 3)
        t->Loop = chosen;
    ShowLoop(req, t->Loop);
}

void PickColour(HReq* req, Textbrush16Tool* t, int id)
{
    Pixel& field = id == 124 ? t->BorderColor : t->GlowColor;
    TextPickRecord record{req, id, field};
    if (AIPickColor(FPickColor, &record))
        field = nPixel::Make(255, nPixel::Red(record.colour), nPixel::Green(record.colour),
                             nPixel::Blue(record.colour));
    AISetButtonColor(req, id, field, 4);
}

// Message 201 on a text field of a parameter row.
void RowField(HReq* req, Textbrush16Tool* t, Row const& r, bool returnKey)
{
    if (r.real) {
        *r.real = AITextButtonReal(req, r.field);
        SetField(req, r.field, Format("%.1f", *r.real));
    } else {
        *r.whole = std::clamp(AITextButtonInt(req, r.field, -1000000, 1000000), r.lowest, r.highest);
        SetField(req, r.field, Format("%d", *r.whole));
    }
    if (returnKey) {
        *r.on = 1;
        Check(req, r.check, 1);
        if (r.check == 101) {
            t->BorderOn = 0;
            Check(req, 121, 0);
        } else if (r.check == 121) {
            t->OutlineOn = 0;
            Check(req, 101, 0);
        }
    }
}

void GadgetUp(HReq* req, Textbrush16Tool* t, AIGadgetMsg* g)
{
    ToolContext* ctx = PanelContext(req);
    const int id = g->id;
    switch (id) {
    case 11: FontStep(req, t, 1); break;
    case 12: FontStep(req, t, -1); break;
    case 25:
    case 26:
        t->Letter = id == 26 ? 1 : 0;
        AIChangeStatButton(req, 26, t->Letter);
        AIChangeStatButton(req, 25, !t->Letter);
        OpenLetterWordMode(t);
        break;
    case 30:
        t->Size = std::clamp(AITextButtonReal(req, 30), 4.0, 3072.0);
        SetField(req, 30, Format("%.1f", t->Size));
        TextPanelSample(t, ctx);
        break;
    case 40:
    case 50:
    case 60:
    case 70:
    case 80:
    case 90:
    case 100:
    case 110:
    case 120:
    case 130:
        RowField(req, t, RowOf(t, id), g->buttons == 4);
        MakeModePop(t);
        TextPanelSample(t, ctx);
        break;
    case 41:
    case 51:
    case 61:
    case 71:
    case 81:
    case 91:
    case 111:
    case 131: {
        Row r = RowOf(t, id);
        *r.on = !*r.on;
        Check(req, id, *r.on);
        MakeModePop(t);
        TextPanelSample(t, ctx);
        break;
    }
    case 101:
    case 121: {
        int& mine = id == 101 ? t->OutlineOn : t->BorderOn;
        int& other = id == 101 ? t->BorderOn : t->OutlineOn;
        mine = !mine;
        other = 0;
        Check(req, id, mine);
        Check(req, id == 101 ? 121 : 101, 0);
        MakeModePop(t);
        TextPanelSample(t, ctx);
        break;
    }
    case 124:
    case 134:
        PickColour(req, t, id);
        TextPanelSample(t, ctx);
        break;
    case 72: CompassClose(); [[fallthrough]];
    case 31:
    case 42:
    case 52:
    case 62:
    case 82:
    case 92:
    case 102:
    case 112:
    case 122:
    case 132: TextPanelSample(t, ctx); break;
    case 140:
        t->StepVAL = std::max(AITextButtonReal(req, 140), 0.0);
        SetField(req, 140, Format("%.2f", t->StepVAL));
        if (g->buttons == 4) {
            t->StepON = 1;
            Check(req, 142, 1);
        }
        break;
    case 142:
        t->StepON = !t->StepON;
        Check(req, 142, t->StepON);
        break;
    case 145:
        SetText(t, AIGetTextButton(req, 145));
        AISetTextButton(req, 145, TextToolText(t));
        TextPanelShowWidth(t);
        TextPanelSample(t, ctx);
        TextHistoSet(TextToolText(t));
        break;
    case 146:
        if (t->BiggerReq) {
            AIReqToFront(t->BiggerReq, 1);
        } else {
            const cMBString title(cWString(GetLocalString(24277), cWString::eDefault));
            t->BiggerReq = AIOpenReq(Bigger_Width, kBiggerHeight, ReqX, ReqY, kOpenResizable, title.Chars(),
                                     BiggerTextFonc);
            if (t->BiggerReq) {
                t->BiggerReq->userData = t;
                OpenBiggerTextButton(t->BiggerReq, TextToolText(t));
            }
        }
        break;
    case 155:
        if (t->Header.ResetParam)
            t->Header.ResetParam(&t->Header);
        break;
    case 160: {
        std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(t);
        text_CreateBrush(t, ctx, *glyphs);
        break;
    }
    default: break;
    }
    Tail(t);
}

void MiniSlider(HReq* req, Textbrush16Tool* t, AIGadgetMsg* g)
{
    const int k = g->step;
    const int id = g->id;
    switch (id) {
    case 31:
        t->Size = std::clamp(std::trunc(t->Size) + k, 4.0, 3072.0);
        SetField(req, 30, Format("%.f", t->Size));
        break;
    case 42:
    case 52:
    case 62: {
        Row r = RowOf(t, id);
        *r.real = std::trunc(*r.real) + k;
        SetField(req, r.field, Format("%.f", *r.real));
        *r.on = 1;
        Check(req, r.check, 1);
        break;
    }
    case 72:
    case 82: {
        Row r = RowOf(t, id);
        *r.real = std::trunc(*r.real) + k;
        SetField(req, r.field, Format("%.1f", *r.real));
        *r.on = 1;
        Check(req, r.check, 1);
        if (id == 72)
            CompassUpdate(t->Rotate);
        break;
    }
    case 92:
    case 102:
    case 112:
    case 122:
    case 132: {
        Row r = RowOf(t, id);
        *r.whole = std::clamp(*r.whole + k, r.lowest, r.highest);
        SetField(req, r.field, Format("%d", *r.whole));
        *r.on = 1;
        Check(req, r.check, 1);
        if (id == 102 || id == 122) {
            (id == 102 ? t->BorderOn : t->OutlineOn) = 0;
            Check(req, id == 102 ? 121 : 101, 0);
        }
        break;
    }
    case 141:
        t->StepVAL = std::max(0.0, t->StepVAL + k * 0.5);
        SetField(req, 140, Format("%.2f", t->StepVAL));
        t->StepON = 1;
        Check(req, 142, 1);
        break;
    default: break;
    }
}

// One parameter row of the panel.
void AddRow(HReq* r, int y, int check, int checkLabel, int checkHelp, int connection, int connectionHelp, int con,
            int field, int fieldHelp, int unit, int slider)
{
    AIAddCheckBox(r, check, 62, y, GetLocalString(checkLabel), 0);
    Info(r, check, checkHelp);
    if (connection) {
        AIAddDragButton(r, connection, 84, y, 19, 0, "");
        SetTConnectionButton(r, connection, con);
        Info(r, connection, connectionHelp);
    }
    AIAddTextButton(r, field, 106, y, 46, "");
    if (unit)
        AISetTextButtonUnit(r, field, cWString(GetLocalString(unit), cWString::eDefault));
    Info(r, field, fieldHelp);
    AIAddMiniSlider(r, slider, 155, y, "");
}

void AddGadgets(HReq* r, Textbrush16Tool* t)
{
    AIAddPopupButton(r, 10, 9, 5, 127, 0, "");
    Info(r, 10, 24300);
    ShowFontName(t);
    AIAddDragButton(r, 12, 139, 5, 16, 0, "");
    AIChangeButtonImage(r, 12, Arrow(true), 0);
    Info(r, 12, 24301);
    AIAddDragButton(r, 11, 158, 5, 16, 0, "");
    AIChangeButtonImage(r, 11, Arrow(false), 0);
    Info(r, 11, 24302);
    AIAddStatButton(r, 26, 9, 25, 81, 0, GetLocalString(24279));
    Info(r, 26, 24343);
    AIAddStatButton(r, 25, 93, 25, 81, 0, GetLocalString(24280));
    Info(r, 25, 24344);
    AIChangeStatButton(r, 26, t->Letter == 1);
    AIChangeStatButton(r, 25, t->Letter == 0);
    AIAddHSeparator(r, 200, 0, 47, 184, "");

    AIAddInvertButton(r, 32, 62, 55, 19, 0, "");
    AISetButtonName(r, 32, 4, "%s", GetLocalString(23250));
    AIAddDragButton(r, 33, 84, 55, 19, 0, "");
    SetTConnectionButton(r, 33, t->ConSize);
    Info(r, 33, 24304);
    AIAddTextButton(r, 30, 106, 55, 46, "");
    Info(r, 30, 24305);
    AIAddMiniSlider(r, 31, 155, 55, "");

    AddRow(r, 75, 41, 24266, 24306, 43, 24307, t->ConXScale, 40, 24308, 1050, 42);
    AddRow(r, 95, 51, 24267, 24309, 53, 24310, t->ConSpace, 50, 24311, 1050, 52);
    AddRow(r, 115, 61, 24268, 24312, 63, 24313, t->ConItalic, 60, 24314, 1050, 62);
    AddRow(r, 135, 71, 24269, 24315, 73, 24316, t->ConRotate, 70, 24317, 1051, 72);
    AddRow(r, 155, 81, 24270, 24318, 83, 24319, t->ConTrack, 80, 24320, 1050, 82);
    AddRow(r, 175, 91, 23252, 24321, 93, 24322, t->ConOpacity, 90, 24323, 1050, 92);
    AddRow(r, 195, 101, 24271, 24324, 103, 24325, t->ConOutline, 100, 24326, 0, 102);
    AddRow(r, 215, 111, 24272, 24327, 113, 24328, t->ConSmooth, 110, 24329, 0, 112);
    AddRow(r, 235, 121, 24273, 24330, 0, 0, 0, 120, 24332, 0, 122);
    AIAddCheckBox(r, 124, 84, 235, "", 0);
    Info(r, 124, 24331);
    AddRow(r, 255, 131, 24274, 24333, 0, 0, 0, 130, 24335, 0, 132);
    AIAddCheckBox(r, 134, 84, 255, "", 0);
    Info(r, 134, 24334);

    AIAddActionButton(r, 155, 62, 295, 112, 0, GetLocalString(23258));
    AISetButtonInfoEx(r, 155, GetLocalString(23458), "ResetTool");
    AIAddHSeparator(r, 201, 0, 317, 184, "");
    AIAddPopupButton(r, 150, 132, 325, 19, 0, "");
    Info(r, 150, 24341);
    AIAddDialogButton(r, 146, 154, 325, 19, 0, GetLocalString(24275));
    Info(r, 146, 24337);
    AIAddHSeparator(r, 202, 0, 347, 184, "");
    AIAddInvertButton(r, 170, 9, 355, 72, 0, "");
    Info(r, 170, 24338);
    AIAddActionButton(r, 160, 84, 355, 90, 0, GetLocalString(24276));
    Info(r, 160, 24339);
    // The option row and the text field.
    OpenLetterWordMode(t);
}

} // namespace

void EditTextTool(ToolContext* ctx)
{
    Textbrush16Tool* t = ctx ? ReadyTextTool(ctx->Tool) : nullptr;
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    HReq* r = AIOpenToolReq(kPanelHeight, TextPanelMessage);
    if (!r)
        return;
    r->userData = ctx;
    t->Panel = r;
    if (FontReq != r) {
        FontReq = r;
        AISetGrabTicks(r, 1);
    }
    const std::string title = std::string(GetLocalString(23200)) + " : " + (t->Header.Name ? t->Header.Name : "");
    AIRenameReq(r, title.c_str());
    sgLetterWordOptionsY = 275;
    AddGadgets(r, t);
    TextPanelShowAll(t, false);
    MakeModePop(t);
}

int TextPanelMessage(HReq* req, int message, void* data)
{
    if (message == kAIMsgOpened) {
        FontReq = req;
        AISetGrabTicks(req, 1);
        return 1;
    }
    Textbrush16Tool* t = PanelTool(req);
    if (!t)
        return 1;
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        if (t->BiggerReq)
            AICloseReq(t->BiggerReq);
        t->BiggerReq = nullptr;
        if (t->Panel == req)
            t->Panel = nullptr;
        FontReq = nullptr;
        AISetGrabTicks(req, 0);
        return 1;
    case kAIMsgGrabTicks:
        if (t->PreviewTime != 0 && fCurrentTime() >= t->PreviewTime + kSampleSeconds) {
            t->PreviewTime = 0;
            ToolContext* ctx = PanelContext(req);
            if (ctx->ClearPreviewCB)
                ctx->ClearPreviewCB(ctx);
        }
        // The sample's preview goes when its time is over.
        AISetTickDue(req, t->PreviewTime != 0 ? t->PreviewTime + kSampleSeconds
                                              : std::numeric_limits<double>::infinity());
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (!m)
            return 1;
        switch (m->id) {
        case 30:
        case 110:
        case 130: AITextFilterReelPositif(m->text); break;
        case 40:
        case 50:
        case 60:
        case 70:
        case 80: AITextFilterReel(m->text); break;
        case 90:
        case 100:
        case 120: AITextFilterIntegerPositif(m->text); break;
        case 145: SetText(t, m->text); break;
        default: break;
        }
        return 1;
    }
    case kAIMsgGadgetDown:
        if (!g)
            return 1;
        switch (g->id) {
        case 10: FontPopup(req, t); return 1;
        case 33:
        case 43:
        case 53:
        case 63:
        case 73:
        case 83:
        case 93:
        case 103:
        case 113: {
            Row r = RowOf(t, g->id);
            *r.con = GetTConnectionMode(*r.con);
            SetTConnectionButton(req, g->id, *r.con);
            return 0;
        }
        case 72: CompassOpen(req, 72, t->Rotate); return 1;
        case 135: OrderPopup(req, t); return 1;
        case 150:
            if (PopTextHisto(t))
                TextPanelSample(t, PanelContext(req));
            return 1;
        default: return 1;
        }
    case kAIMsgGadgetUp:
        if (g)
            GadgetUp(req, t, g);
        return 1;
    case kAIMsgMiniSlider:
        if (g)
            MiniSlider(req, t, g);
        return 1;
    default: return 1;
    }
}

void OpenLetterWordMode(Textbrush16Tool* t)
{
    HReq* r = t ? t->Panel : nullptr;
    if (!r)
        return;
    const int y = sgLetterWordOptionsY;
    for (int id = 135; id <= 145; ++id)
        AIRemoveButton(r, id);
    if (t->Letter) {
        AIAddPopupButton(r, 135, 62, y, 112, 0, "");
        ShowLoop(r, t->Loop);
        Info(r, 135, 24342);
        AIAddFlatButton(r, 136, 10, y, 50, 0, "");
        AISetButtonName(r, 136, 2, "%s", GetLocalString(24278));
    } else {
        AIAddCheckBox(r, 142, 62, y, GetLocalString(23255), t->StepON);
        Info(r, 142, 23455);
        AIAddInvertButton(r, 143, 84, y, 19, 0, "");
        AIAddTextButton(r, 140, 106, y, 46, "");
        Info(r, 140, 23403);
        SetField(r, 140, Format("%.2f", t->StepVAL));
        AIAddMiniSlider(r, 141, 155, y, "");
    }
    AIAddTextButton(r, 145, 9, y + 50, 120, "");
    AISetTextButton(r, 145, TextToolText(t));
    Info(r, 145, 24336);
}

void OpenBiggerTextButton(HReq* window, cWString const& text)
{
    if (!window)
        return;
    AIAddTextButton(window, 145, 9, 5, Bigger_Width - 40, "");
    AISetTextButton(window, 145, text);
    Info(window, 145, 24340);
    AIAddPopupButton(window, 150, Bigger_Width - 28, 5, 19, 0, "");
    Info(window, 150, 24341);
}

int BiggerTextFonc(HReq* req, int message, void* data)
{
    auto* t = req ? static_cast<Textbrush16Tool*>(req->userData) : nullptr;
    if (!t)
        return 1;
    switch (message) {
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data); m && m->id == 145)
            SetText(t, m->text);
        return 1;
    case kAIMsgResizing:
        if (auto* m = static_cast<AIReqResizeMsg*>(data)) {
            AIGetReqPos(req, &ReqX, &ReqY);
            const int w = std::max(m->w, kBiggerMinWidth);
            if (m->x != ReqX)
                m->x = m->x + m->w - w;
            m->w = w;
            m->y = ReqY;
            m->h = kBiggerHeight;
        }
        return 1;
    case kAIMsgTakeRect:
        if (auto* m = static_cast<AIReqRectMsg*>(data)) {
            ReqX = m->x;
            ReqY = m->y;
            Bigger_Width = std::max(m->w, kBiggerMinWidth);
            AIRemoveButton(req, 145);
            AIRemoveButton(req, 150);
            AIResizeReq(req, ReqX, ReqY, Bigger_Width, kBiggerHeight);
            OpenBiggerTextButton(req, TextToolText(t));
        }
        return 1;
    case kAIMsgAskClose:
        AIGetReqPos(req, &ReqX, &ReqY);
        t->BiggerReq = nullptr;
        return 1;
    case kAIMsgGadgetDown:
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            return 1;
        if (g->id == 150 && message == kAIMsgGadgetDown) {
            if (PopTextHisto(t))
                AISetTextButton(req, 145, TextToolText(t));
        } else if (g->id == 145) {
            SetText(t, AIGetTextButton(req, 145));
            if (t->Panel)
                AISetTextButton(t->Panel, 145, TextToolText(t));
            AISetTextButton(req, 145, TextToolText(t));
            TextPanelShowWidth(t);
            TextHistoSet(TextToolText(t));
        }
        return 1;
    }
    default: return 1;
    }
}

bool PopTextHisto(Textbrush16Tool* t)
{
    if (!t)
        return false;
    const cWString current = TextToolText(t);
    TextHistoSet(current);
    PopTool pop;
    for (int i = 0; i < 20; ++i) {
        cWString* text = TextHistoEnum(i);
        if (!text)
            break;
        pop.AddLine(*text, i, kPopNotPath, nullptr);
    }
    const int chosen = AIOpenPopup(pop.GetPop(), 0);
    cWString* text = chosen >= 0 ? TextHistoEnum(chosen) : nullptr;
    if (!text || Compare(*text, current) == 0)
        return false;
    const cWString choice = *text;
    SetText(t, choice);
    if (t->Panel)
        AISetTextButton(t->Panel, 145, TextToolText(t));
    TextPanelShowWidth(t);
    TextHistoSet(TextToolText(t));
    return true;
}

void LoadBiggerTextPrefs()
{
    auto load = [](wchar_t const* key, int def) {
        char b[64];
        nPlatformHooks::LoadPrefString(kBiggerSection, key, b, W(Format("%d", def)), int(sizeof b));
        b[sizeof b - 1] = 0;
        return TextInt(b);
    };
    int width = load(L"SIZE", Bigger_Width), height = kBiggerHeight;
    int x = 0, y = 0;
    AIFitStoredPlace(&x, &y, &width, &height, kBiggerMinWidth, kBiggerHeight, kOpenResizable);
    Bigger_Width = width;
    HScreen* screen = HImage.screen;
    const int sw = screen ? screen->width : 1280, sh = screen ? screen->height : 800;
    ReqX = load(L"WIN_X", sw / 2 - Bigger_Width / 2);
    ReqY = load(L"WIN_Y", sh / 2 - kBiggerHeight / 2);
    AIFitStoredPos(&ReqX, &ReqY, Bigger_Width, kBiggerHeight, kOpenResizable);
}

void SaveBiggerTextPrefs()
{
    nPlatformHooks::SavePrefString(kBiggerSection, L"WIN_X", W(Format("%d", ReqX)));
    nPlatformHooks::SavePrefString(kBiggerSection, L"WIN_Y", W(Format("%d", ReqY)));
    nPlatformHooks::SavePrefString(kBiggerSection, L"SIZE", W(Format("%d", Bigger_Width)));
}

int nTextPanel::FPickColor(void* data, Pixel colour, int)
{
    auto* record = static_cast<TextPickRecord*>(data);
    if (!record)
        return 1;
    AISetButtonColor(record->req, record->id, colour, 4);
    record->colour = colour;
    return 1;
}

void TextPanelShowWidth(Textbrush16Tool* t)
{
    if (!t || !t->Panel)
        return;
    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(t);
    AIChangeButtonName(t->Panel, 170, Format("%.1f", cgTextLen(t, *glyphs)).c_str());
}

void TextPanelShowSize(Textbrush16Tool* t)
{
    if (!t || !t->Panel)
        return;
    SetField(t->Panel, 30, Format("%.f", t->Size));
    TextPanelShowWidth(t);
}

void TextPanelShowOpacity(Textbrush16Tool* t)
{
    if (t && t->Panel)
        SetField(t->Panel, 90, Format("%d", t->Opacity));
}

void TextPanelShowAll(Textbrush16Tool* t, bool sample)
{
    HReq* r = t ? t->Panel : nullptr;
    if (!r)
        return;
    AIChangeStatButton(r, 25, 1 - t->Letter);
    AIChangeStatButton(r, 26, t->Letter);
    SetField(r, 30, Format("%.1f", t->Size));
    SetTConnectionButton(r, 33, t->ConSize);
    const int rows[] = {40, 50, 60, 70, 80, 90, 100, 110, 120, 130};
    for (int field : rows) {
        Row row = RowOf(t, field);
        Check(r, row.check, *row.on);
        SetField(r, field, row.real ? Format("%.1f", *row.real) : Format("%d", *row.whole));
        if (row.connection)
            SetTConnectionButton(r, row.connection, *row.con);
    }
    ShowColours(t);
    ShowFontName(t);
    OpenLetterWordMode(t);
    TextPanelShowWidth(t);
    if (sample)
        TextPanelSample(t, static_cast<ToolContext*>(r->userData));
}

void TextPanelSample(Textbrush16Tool* t, ToolContext* ctx)
{
    if (!t || !ctx || ctx->Tool != &t->Header || !ctx->Image)
        return;
    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(t);
    FaitPreviewScreen(t, ctx, *glyphs);
}

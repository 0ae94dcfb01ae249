/*
 * Builds the custom brush tool's settings panel and turns its messages into changes of the tool
 * record. EditCustomBrushTool creates the gadgets under fixed numeric ids, and
 * CustombrushPanelMessage hands presses, releases and mini slider steps to handlers that switch on
 * those same ids, so an id must be changed in all these places together. The tool's fields hold
 * the real values; the handlers limit an entry where needed, store it and write it back to the
 * gadget. PanelReq links tool and panel: while it is null, the helpers that write to the panel do
 * nothing and the size keys still work.
 */
#include "tools/custombrush/brushpanel.h"

#include "blend/imageblend.h"
#include "blend/toolcontext.h"
#include "core/clocale.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/services.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqgrab.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/compass.h"
#include "tools/custombrush/brushchoice.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushhandles.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/drawmodes.h"
#include "tools/metafonction.h"
#include "tools/penconnection.h"
#include "tools/previewrefresh.h"
#include "tools/tooldry.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Width of the shared tool panel.
constexpr int kPanToolPanelWidth = 185;
// Seconds a change preview stays on the display.
constexpr double kPanChangePreviewTime = 1.5;

// The context is the one EditCustomBrushTool stored in userData; a panel without one falls back to
// the project's own context.
ToolContext* PanContext(HReq* panel)
{
    return panel && panel->userData ? static_cast<ToolContext*>(panel->userData) : &HImage.ToolCtx;
}

// A null panel is accepted so that callers such as PanStepSize can change a value while the panel
// is closed.
void PanSetReal(HReq* panel, int id, double value)
{
    if (!panel)
        return;
    char b[64];
    {
        // The C locale gives a decimal point whatever the user's language; the inner block limits
        // it to the formatting.
        nOS::cCLocale c;
        std::snprintf(b, sizeof b, "%.2f", value);
    }
    AISetTextButton(panel, id, cWString(b, cWString::eDefault));
}

// An infinite or not-a-number entry becomes 0, so it can't get past the limits the callers apply
// or into the tool.
double PanReal(HReq* panel, int id)
{
    const double v = AITextButtonReal(panel, id);
    return std::isfinite(v) ? v : 0.0;
}

void PanCheck(HReq* panel, int id, int on)
{
    if (panel)
        AIChangeCheckBox(panel, id, on ? 1 : 0);
}

void PanAnimName(Custombrush16Tool* t)
{
    if (t->PanelReq)
        AISetButtonName(t->PanelReq, 45, 1, "%s", GetAnimModeName(t->Anim));
}

void PanStatusLine(Custombrush16Tool* t)
{
    if (!t->PanelReq)
        return;
    const int n = std::max(CustomBrushImageCount(t), 1);
    char b[64];
    // CurrentImage counts from 0 and the display from 1: image 4 of 12 reads "5 / 12". A tool
    // without images still shows a total of 1.
    std::snprintf(b, sizeof b, "%d / %d", t->CurrentImage + 1, n);
    AISetButtonName(t->PanelReq, 100, 0, "%s", b);
}

void PanInfo(HReq* r, int id, int text)
{
    AISetButtonInfo(r, id, GetLocalString(text));
}

void PanLabel(HReq* r, int id, int x, int y, int w, int text)
{
    AIAddFlatButton(r, id, x, y, w, 0, "");
    AISetButtonName(r, id, 2, "%s", GetLocalString(text));
}

void PanConnection(HReq* r, int id, int y, int code, int help)
{
    AIAddDragButton(r, id, 62, y, 19, 0, "");
    SetTConnectionButton(r, id, code);
    PanInfo(r, id, help);
}

void PanField(HReq* r, int id, int y, int unit, int help, double value)
{
    AIAddTextButton(r, id, 84, y, 68, "");
    AISetTextButtonUnit(r, id, cWString(GetLocalString(unit), cWString::eDefault));
    PanInfo(r, id, help);
    PanSetReal(r, id, value);
}

// Lays out one setting as a row: label, pen connection button, number field with unit, and mini
// slider. The columns at 62, 84 and 155 are the same in each row, so only y and the label position
// vary.
void PanRow(HReq* r, int label, int labelX, int labelW, int conn, int text, int slider, int y, int labelText,
         int help, int textHelp, int code, double value)
{
    PanLabel(r, label, labelX, y, labelW, labelText);
    PanConnection(r, conn, y, code, help);
    PanField(r, text, y, 1050, textHelp, value);
    AIAddMiniSlider(r, slider, 155, y, "");
}

// Closes the running meta function only when it is one of this tool's three, so that closing the
// panel doesn't end one belonging to something else.
void PanCloseOwnMeta()
{
    int (*meta)() = GetMeta();
    if (meta && (meta == AddMetaHandle || meta == AddMetaRotation || meta == AddMetaSize))
        CloseMetaFonction();
}

// A popup of the texts in order, values 0 .. n - 1, the current one ticked; the choice or -1.
int PanChoose(std::initializer_list<int> texts, int current)
{
    PopTool pop;
    int i = 0;
    for (int text : texts) {
        pop.AddLine(GetLocalString(text), i, i == current ? kPopChecked : 0, nullptr);
        ++i;
    }
    const int choice = AIOpenPopup(pop.GetPop(), current);
    // Anything outside the list, such as a closed popup, becomes -1, which callers take as "leave
    // the value alone".
    return choice >= 0 && choice < i ? choice : -1;
}

// Handles gadgets that act on the press itself: the popups and the compass. Releases are dealt
// with in PanGadgetUp.
void PanGadgetDown(HReq* panel, Custombrush16Tool* t, int id)
{
    switch (id) {
    case 45: {
        // The position in the list is the value stored in Anim, not the text number: 23619 stands
        // third and so means 2. Reordering the texts would change the meaning of the stored
        // values.
        const int choice = PanChoose({23611, 23612, 23619, 23614, 23613, 23615, 23616, 23617, 23618}, t->Anim);
        if (choice >= 0)
            t->Anim = choice;
        PanAnimName(t);
        break;
    }
    case 50: {
        // A handle being placed by hand is ended first, so that it can't go on while the popup
        // picks another handle.
        if (GetMeta() == AddMetaHandle)
            CloseMetaFonction();
        // As with the animation list, the order defines the values of Handle. CalcHandle then runs
        // even after a cancelled popup, with the old value.
        const int choice = PanChoose({23605, 23601, 23602, 23603, 23604, 23606}, t->Handle);
        if (choice >= 0)
            t->Handle = choice;
        RedrawHandleName(panel, t->Handle);
        CalcHandle(t);
        break;
    }
    case 60: {
        const int choice = PanChoose({23625, 23626, 23627, 23628}, t->Stamp);
        if (choice != -1) {
            t->Stamp = choice;
            t->DrawModeName();
            ToolDry(0);
        }
        break;
    }
    // Id 85 is the angle's mini slider as well: the press opens the compass, PanMiniSlider updates
    // it while sliding, and a release or leaving the gadget closes it.
    case 85: CompassOpen(panel, 85, t->Angle); break;
    default: break;
    }
}

// Applies a gadget when it is released. Number fields are read, limited where a range exists and
// written back, so the panel shows the value really stored: 720 typed as Size comes back as
// 500.00.
void PanGadgetUp(HReq* panel, Custombrush16Tool* t, AIGadgetMsg const* g)
{
    switch (g->id) {
    case 35:
        t->Opacity = std::clamp(PanReal(panel, 35), 0.0, 100.0);
        PanSetReal(panel, 35, t->Opacity);
        break;
    case 40:
        // The toggle flips between 0 and 1, and multiplying by it sets Step to 0 at once when the
        // option goes off. Switching on leaves Step as it was for the update after the switch.
        t->StepOn = 1 - t->StepOn;
        t->Step *= t->StepOn;
        PanCheck(panel, 40, t->StepOn);
        break;
    case 41: {
        const double v = PanReal(panel, 41);
        // A negative step becomes 0.
        t->StepVal = v >= 0 ? v : 0.0;
        PanSetReal(panel, 41, t->StepVal);
        // StepVal is stored in any case; the check box is switched on along with it only when
        // buttons is 4.
        if (g->buttons == 4) {
            t->StepOn = 1;
            PanCheck(panel, 40, 1);
        }
        break;
    }
    case 63: OpenCustomBrushEdit(PanContext(panel)); break;
    case 65:
        t->Dry = 1 - t->Dry;
        PanCheck(panel, 65, t->Dry);
        ToolDry(0);
        break;
    case 66:
        t->SubPixel = t->SubPixel ? 0 : 1;
        PanCheck(panel, 66, t->SubPixel);
        ToolDry(0);
        break;
    case 67: CB_OptimizeSourceBrush(); break;
    case 70:
        // The reset goes through the tool header's slot, which may be empty.
        if (t->Header.ResetParam)
            t->Header.ResetParam(&t->Header);
        break;
    case 80:
        t->Size = std::clamp(PanReal(panel, 80), 0.0, 500.0);
        PanSetReal(panel, 80, t->Size);
        break;
    case 84:
        // The angle has no limits and isn't wrapped, so 370 stays 370.
        t->Angle = PanReal(panel, 84);
        PanSetReal(panel, 84, t->Angle);
        break;
    case 85: CompassClose(); break;
    case 90:
        t->Jitter = PanReal(panel, 90);
        PanSetReal(panel, 90, t->Jitter);
        break;
    default: break;
    }
    // Runs after every release, whichever gadget it came from, because Size and the step settings
    // can both have changed.
    CustombrushUpdateStep(t);
}

// Adds the slider's movement to the stored value and rewrites the number field beside it, whose id
// is one lower than the slider's: 81 changes field 80.
void PanMiniSlider(HReq* panel, Custombrush16Tool* t, AIGadgetMsg const* g)
{
    const int d = g->step;
    switch (g->id) {
    case 36:
        t->Opacity = std::clamp(t->Opacity + d, 0.0, 100.0);
        PanSetReal(panel, 35, t->Opacity);
        break;
    case 42:
        // The step moves at half speed: 3 slider steps add 1.5. Touching this slider also switches
        // the step option on, since the value would otherwise have no effect to show.
        t->StepVal = std::max(0.0, t->StepVal + 0.5 * d);
        PanSetReal(panel, 41, t->StepVal);
        t->StepOn = 1;
        PanCheck(panel, 40, 1);
        break;
    case 81:
        t->Size = std::clamp(t->Size + d, 0.0, 500.0);
        PanSetReal(panel, 80, t->Size);
        break;
    case 85:
        t->Angle += d;
        PanSetReal(panel, 84, t->Angle);
        CompassUpdate(t->Angle);
        break;
    case 91:
        t->Jitter = std::max(0.0, t->Jitter + d);
        PanSetReal(panel, 90, t->Jitter);
        break;
    default: break;
    }
    CustombrushUpdateStep(t);
}

// Shared by the two size keys, with sign 1 or -1. It works on the context's current tool and does
// nothing when that isn't the custom brush tool.
void PanStepSize(ToolContext* ctx, int angle, int sign)
{
    Custombrush16Tool* t = ctx ? AsCustombrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    if (angle) {
        t->Angle += 0.5 * sign;
        PanSetReal(t->PanelReq, 84, t->Angle);
    } else {
        t->Size = std::clamp(t->Size + 0.5 * sign, 0.0, 500.0);
        PanSetReal(t->PanelReq, 80, t->Size);
    }
}

} // namespace

// Opens one panel per tool: a second call only raises the existing one. Popups and the status line
// are created with empty texts and filled at the end from the tool's values.
void EditCustomBrushTool(ToolContext* ctx)
{
    Custombrush16Tool* t = ctx ? AsCustombrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    if (t->PanelReq) {
        AIReqToFront(t->PanelReq, 1);
        return;
    }
    HReq* r = AIOpenToolReq(kCustombrushPanelHeight, CustombrushPanelMessage);
    if (!r)
        return;
    // PanelReq must be set before the gadgets are filled, because PanAnimName and PanStatusLine
    // write nothing without it. CustombrushPanelMessage also ignores the tool until it matches.
    t->PanelReq = r;
    r->userData = ctx;
    std::string title = GetLocalString(23200);
    title += " : ";
    // A null name must not reach the string, so it becomes an empty one.
    title += t->Header.Name ? t->Header.Name : "";
    AIRenameReq(r, cWString(title.c_str(), cWString::eDefault));
    InstallOpacityLIST(t->OpacityCurves);

    AIAddInvertButton(r, 2, 13, 5, 68, 68, "");
    PanInfo(r, 2, 23400);
    AIAddDialogButton(r, 63, 84, 5, 90, 0, GetLocalString(23622));
    PanInfo(r, 63, 23662);
    AIAddPopupButton(r, 60, 84, 57, 90, 0, "");
    PanInfo(r, 60, 23685);
    PanRow(r, 82, 10, 50, 83, 80, 81, 77, 23631, 23681, 23681, t->C_SIZE, t->Size);
    PanRow(r, 92, 4, 56, 93, 90, 91, 97, 23633, 23683, 23683, t->C_JITTER, t->Jitter);
    PanRow(r, 37, 4, 56, 38, 35, 36, 117, 23252, 23402, 23452, t->C_OPACITY, t->Opacity);
    PanRow(r, 86, 10, 50, 87, 84, 85, 137, 23254, 23684, 23684, t->C_ANGLE, t->Angle);
    // PanRow gives every field unit 1050; the angle needs its own, so this call has to come after
    // the row.
    AISetTextButtonUnit(r, 84, cWString(GetLocalString(1051), cWString::eDefault));
    AIAddCheckBox(r, 40, 62, 157, GetLocalString(23255), t->StepOn);
    PanInfo(r, 40, 23455);
    PanField(r, 41, 157, 1050, 23403, t->StepVal);
    AIAddMiniSlider(r, 42, 155, 157, "");
    AIAddCheckBox(r, 66, 62, 177, GetLocalString(23632), t->SubPixel);
    PanInfo(r, 66, 23682);
    AIAddCheckBox(r, 65, 62, 197, GetLocalString(23256), t->Dry);
    PanInfo(r, 65, 23456);
    AIAddActionButton(r, 67, 62, 217, 112, 0, GetLocalString(23623));
    AISetButtonInfoEx(r, 67, GetLocalString(23655), "OptimizeSourceBrush");
    AIAddPopupButton(r, 50, 62, 237, 112, 0, "");
    AISetButtonInfoEx(r, 50, GetLocalString(23651), "ChangeBrushHandle");
    PanLabel(r, 51, 10, 237, 50, 23600);
    AIAddPopupButton(r, 45, 62, 257, 112, 0, "");
    PanInfo(r, 45, 23652);
    PanLabel(r, 47, 10, 257, 50, 23610);
    const int n = CustomBrushImageCount(t);
    // The slider has at least one position, so a tool without images still gets a valid range,
    // starting at 0.
    AIAddSlider(r, 48, 62, 277, 112, 0, std::max(n, 1), 1, n > 0 ? t->CurrentImage : 0, 0, 0, 0, 1);
    PanInfo(r, 48, 23653);
    AIAddActionButton(r, 70, 62, 297, 112, 0, GetLocalString(23258));
    AISetButtonInfoEx(r, 70, GetLocalString(23458), "ResetTool");
    AIAddInvertButton(r, 100, 1, kCustombrushPanelHeight - 18, kPanToolPanelWidth - 3, 0, "");
    PanInfo(r, 100, 23654);

    RedrawHandleName(r, t->Handle);
    PanAnimName(t);
    t->DrawModeName();
    PanStatusLine(t);
    t->ChangeImage(-1);
}

// Brings the gadgets back in line after the tool was changed from outside the panel, as
// OptimizeSource does. With the panel closed it returns at once.
void CustombrushRedrawInterface(Custombrush16Tool* t)
{
    if (!t || !t->PanelReq)
        return;
    HReq* p = t->PanelReq;
    RedrawHandleName(p, t->Handle);
    PanAnimName(t);
    t->DrawModeName();
    PanCheck(p, 40, t->StepOn);
    PanCheck(p, 66, t->SubPixel);
    PanCheck(p, 65, t->Dry);
    PanSetReal(p, 35, t->Opacity);
    PanSetReal(p, 80, t->Size);
    PanSetReal(p, 84, t->Angle);
    PanSetReal(p, 90, t->Jitter);
    PanSetReal(p, 41, t->StepVal);
    SetTConnectionButton(p, 38, t->C_OPACITY);
    SetTConnectionButton(p, 83, t->C_SIZE);
    SetTConnectionButton(p, 93, t->C_JITTER);
    SetTConnectionButton(p, 87, t->C_ANGLE);
    PanStatusLine(t);
}

int CustombrushPanelMessage(HReq* panel, int message, void* data)
{
    ToolContext* ctx = PanContext(panel);
    Custombrush16Tool* t = AsCustombrush(ctx->Tool);
    // A message from a panel that isn't this tool's own must not change the tool, so t becomes
    // null and the cases below check for it.
    if (t && t->PanelReq != panel)
        t = nullptr;
    switch (message) {
    case kAIMsgOpened:
        // The ticks drive the timeout of the change preview below; they are switched off again on
        // closing.
        AISetGrabTicks(panel, 1);
        return 1;
    case kAIMsgAskClose:
        // The edit panel and the tool's own meta functions are closed along with this panel.
        CloseCustomBrushEdit();
        PanCloseOwnMeta();
        // From here on the writing helpers see a null panel and skip it, instead of using one that
        // is closing.
        if (t)
            t->PanelReq = nullptr;
        AISetGrabTicks(panel, 0);
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        // Filters the step, jitter and opacity fields as they are typed. The angle field, 84, is
        // left out.
        if (m && (m->id == 41 || m->id == 90 || m->id == 35))
            AITextFilterReelPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g || !t)
            return 1;
        // Maps a connection button to the tool field it edits, so one piece of code serves all
        // four: id 87 leads to C_ANGLE. Any other id gives null and goes on to PanGadgetDown.
        int* code = g->id == 38 ? &t->C_OPACITY
                    : g->id == 83 ? &t->C_SIZE
                    : g->id == 87 ? &t->C_ANGLE
                    : g->id == 93 ? &t->C_JITTER
                                  : nullptr;
        if (code) {
            *code = GetTConnectionMode(*code);
            // The button is redrawn with the new mode, and the 0 returned here sets this case
            // apart from the 1 of all others.
            SetTConnectionButton(panel, g->id, *code);
            return 0;
        }
        PanGadgetDown(panel, t, g->id);
        return 1;
    }
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (g && t)
            PanGadgetUp(panel, t, g);
        return 1;
    }
    case kAIMsgGadgetAway: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        // Leaving the angle gadget closes the compass too, just as a release on it does.
        if (g && g->id == 85)
            CompassClose();
        return 1;
    }
    case kAIMsgGrabTicks:
        // A PreviewTime of 0 means that no preview is waiting to be cleared. One begun at 10.0
        // goes at the first tick from 11.5 on, and the reset to 0 keeps later ticks from clearing
        // it again.
        if (t && t->PreviewTime != 0 && fCurrentTime() - t->PreviewTime >= kPanChangePreviewTime) {
            t->PreviewTime = 0;
            if (ctx->ClearPreviewCB)
                ctx->ClearPreviewCB(ctx);
        }
        return 1;
    case kAIMsgMiniSlider: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (g && t)
            PanMiniSlider(panel, t, g);
        return 1;
    }
    case kAIMsgSliderMove: {
        auto* s = static_cast<AISliderMsg*>(data);
        if (s && t && s->id == 48) {
            // While the slider moves, each new image is previewed at once and the status line
            // follows.
            t->ChangeImage(s->posX);
            if (t->Header.Preview)
                t->Header.Preview(ctx, nullptr, 0);
            PanStatusLine(t);
        }
        return 1;
    }
    case kAIMsgSliderRelease: {
        auto* s = static_cast<AISliderMsg*>(data);
        if (s && t && s->id == 48) {
            // On release the preview is cleared and the whole picture area refreshed before the
            // final position is taken over.
            if (ctx->ClearPreviewCB)
                ctx->ClearPreviewCB(ctx);
            PreviewRefresh(0, 0, ctx->Width, ctx->Height);
            t->ChangeImage(s->posX);
            PanStatusLine(t);
        }
        return 1;
    }
    default: return 1;
    }
}

void CustombrushIncreaseTool(ToolContext* ctx, int angle)
{
    PanStepSize(ctx, angle, 1);
}

void CustombrushDecreaseTool(ToolContext* ctx, int angle)
{
    PanStepSize(ctx, angle, -1);
}

// Switches the stamp mode and the lists that depend on it. Mode 1 has no draw-mode popup or
// keywords and takes its blend function from the current draw mode; the others get the default
// lists back.
void ChangeStampMode(Custombrush16Tool* t, int mode)
{
    if (!t)
        return;
    ToolDry(10);
    // The stamp image belongs to the old mode; clearing the pointer keeps it from being freed
    // twice.
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    if (mode == 1) {
        t->Stamp = 1;
        t->Header.ModePopup = nullptr;
        t->Header.ModeKeywords = nullptr;
        t->BlendII = GetFoncBlendII(t->Header.DrawMode);
    } else {
        // Modes 2 and 3 pass, anything else becomes 0, so 7 gives 0.
        t->Stamp = mode == 2 || mode == 3 ? mode : 0;
        t->Header.ModePopup = GetDefaultRGBAModePopup();
        t->Header.ModeKeywords = GetDefaultRGBAModePopupI18N();
    }
    ToolDry(10);
    t->DrawModeName();
}

void CustomBrush_SetStampMode(NewTool* tool, int mode)
{
    if (Custombrush16Tool* t = AsCustombrush(tool))
        ChangeStampMode(t, mode);
}

// Returns the tool to its unchanged source brush: the edited copy is freed, the stamp index is
// reset to -1, and the source's image cache is flushed so that images are read afresh.
void ResetCustomBrushEdit(NewTool* tool)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return;
    if (t->ChangedBrush) {
        cb_FreeAnim(t->ChangedBrush);
        t->ChangedBrush = nullptr;
    }
    t->StampImageIndex = -1;
    if (t->Brush)
        cb_FlushImage(t->Brush);
    // A custom handle keeps the position the user gave it; the preset ones are placed again from
    // Width and Height.
    if (t->Handle != kCBHandleCustom)
        HandlePosition(t->Handle, t->Width, t->Height, &t->CenterX, &t->CenterY);
}

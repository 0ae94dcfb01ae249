/*
 * Runs the panel that edits the custom brush's size, angle, border, flips and opacity mapping.
 * Messages arrive in AICustomMsg: slider steps go to MiniSlider and released gadgets to
 * GadgetActs. Both change the shared gBrushEdit, write the corrected value back into its field and
 * leave the drawing to PreviewBrushEditState, until kApply hands the state to ApplyBrushEditState.
 * CustomReq is the open panel or null, and functions called from elsewhere test it first. The
 * panel's position outlives it in ReqX and ReqY, which the preference functions load and save.
 */
#include "tools/custombrush/brushedit.h"

#include "blend/toolcontext.h"
#include "core/clocale.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/pickcolor.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/compass.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushtransform.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/edithandles.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

// Set when the kAIMsgOpened message arrives, not from the result of AIOpenReq, and null again once
// the panel closes.
HReq* CustomReq = nullptr;

namespace {

// Where the next panel opens. Filled from the preferences, then updated from the panel each time
// it is asked to close.
int ReqX = 100;
int ReqY = 100;

constexpr int kW = 185;
constexpr int kH = 354;
constexpr wchar_t kSection[] = L"CustomBrushEdit";

// Gadget ids used within this panel's own code. They share one number space with the kEdit ids and
// with the separators, which take 65 to 68, so a new id must avoid all of these.
enum : int {
    kWidthSlider = 6,
    kWidthCaption = 8,
    kHeightSlider = 11,
    kHeightCaption = 13,
    kAngleSlider = 16,
    kAngleCaption = 18,
    kBorderSlider = 21,
    kBorderCaption = 23,
    kConstrain = 24,
    kAntiAlias = 25,
    kReset = 70,
    kApply = 75,
    kDouble = 80,
    kDoubleX = 81,
    kDoubleY = 82,
    kHalve = 83,
    kHalveX = 84,
    kHalveY = 85,
    kRotMinus = 86,
    kRotPlus = 87,
    kOpacityMap = 90,
    kOpacityPicture = 91,
};

ToolContext* PageContext()
{
    return &HImage.ToolCtx;
}

void Preview()
{
    PreviewBrushEditState(PageContext());
}

void ShowAngle(HReq* req, double angle)
{
    char b[64];
    {
        // Forces a point as the decimal sign whatever the user's locale is. The inner scope ends
        // that before the field is set.
        nOS::cCLocale c;
        std::snprintf(b, sizeof b, "%.2f", angle);
    }
    AISetTextButton(req, kEditAngleField, cWString(b, cWString::eDefault));
}

// A field's number as a double, 0 for text that is not one.
double FieldValue(HReq* req, int id)
{
    const double v = AIGetTextButton(req, id).ToDouble();
    // The comparison is false for NaN alone, which therefore becomes 0 and never reaches the
    // state.
    return v == v ? v : 0.0;
}

long long FieldInt(HReq* req, int id)
{
    // Clamped before the cast, since converting a double that long long cannot hold is undefined.
    // 1e300 becomes 1e15, which the caller then limits further; 12.9 becomes 12.
    return (long long)std::clamp(FieldValue(req, id), -1e15, 1e15);
}

void ShowAll(HReq* req)
{
    const cBrushEditState& e = gBrushEdit;
    AISetTextButtonEx(req, kEditWidthField, "%d", e.Width);
    AISetTextButtonEx(req, kEditHeightField, "%d", e.Height);
    ShowAngle(req, e.Angle);
    AISetTextButtonEx(req, kEditBorderField, "%d", e.Border);
    AISetButtonColor(req, kEditBorderColour, e.BorderColor, 4);
    AIChangeStatButton(req, kEditFlipX, e.FlipX);
    AIChangeStatButton(req, kEditFlipY, e.FlipY);
    AIChangeStatButton(req, kEditOptimize, e.Optimize);
    AIChangeStatButton(req, kEditOpaque, e.Opaque);
    AIChangeCheckBox(req, kConstrain, e.Constrain);
    AIChangeCheckBox(req, kAntiAlias, e.AAliasing);
    AIChangeCheckBox(req, kOpacityMap, e.OpacityMap);
}

void DrawCurvePicture(HReq* req)
{
    // Takes the panel as a parameter because AddGadgets also calls it for a panel under
    // construction. Without a picture the button keeps its old one.
    if (RGBABlock* picture = DrawOpacityPreview(64))
        AIChangeButtonImage(req, kOpacityPicture, picture, 0);
}

// With Constrain the other side follows the one just set.
void FollowWidth(HReq* req)
{
    cBrushEditState& e = gBrushEdit;
    if (!e.Constrain)
        return;
    // The ratio comes from the bck_ sides, not from the current height, so rounding does not build
    // up over many small steps.
    e.Height = BrushSideFollow(e.Width, e.bck_Width, e.bck_Height);
    AISetTextButtonEx(req, kEditHeightField, "%d", e.Height);
}

void FollowHeight(HReq* req)
{
    cBrushEditState& e = gBrushEdit;
    if (!e.Constrain)
        return;
    e.Width = BrushSideFollow(e.Height, e.bck_Height, e.bck_Width);
    AISetTextButtonEx(req, kEditWidthField, "%d", e.Width);
}

// The colour picker runs the event loop: the panel may be gone when it returns.
void PickBorderColour()
{
    // EditPickColor changes the border colour while the picker is open, so giving up has to
    // restore the kept one. The button is refreshed through ShowBrushEditValue, which copes with a
    // closed panel.
    const Pixel kept = gBrushEdit.BorderColor;
    if (!AIPickColor(EditPickColor, nullptr)) {
        gBrushEdit.BorderColor = kept;
        ShowBrushEditValue(kEditBorderColour);
    }
    Preview();
}

void Reset(HReq* req)
{
    cBrushEditState& e = gBrushEdit;
    // The bck_ sides are the ones to return to, limited to the range the panel accepts. Constrain
    // is left as the user set it.
    e.Width = BrushSideClamp(e.bck_Width);
    e.Height = BrushSideClamp(e.bck_Height);
    e.Border = 0;
    e.BorderColor = PageContext()->PenA();
    e.Angle = 0.0;
    e.Opaque = e.FlipX = e.FlipY = e.Optimize = e.OpacityMap = 0;
    ShowAll(req);
    CloseOpacityMappingWindow();
    SetOpacityMappingV(1);
    SetOpacityMappingH(1);
    ResetCBOpacityMapping(PageContext());
    // Tests the global instead of using req, so nothing is drawn or previewed here once the panel
    // has gone.
    if (CustomReq) {
        DrawCurvePicture(CustomReq);
        Preview();
    }
    e.AAliasing = 1;
    AIChangeCheckBox(req, kAntiAlias, 1);
    // There may be no custom brush to reset; the panel's own values are restored either way.
    if (Custombrush16Tool* t = ContextCustombrush(PageContext()))
        ResetCustomBrushEdit(&t->Header);
    // The earlier preview ran before anti-aliasing was switched back on, so this one is needed to
    // show the final state.
    Preview();
}

// Handles a gadget on release. Typed values are corrected first, stored, then written back, so the
// field shows what is really used, not what was typed.
void GadgetActs(HReq* req, AIGadgetMsg const* g)
{
    cBrushEditState& e = gBrushEdit;
    switch (g->id) {
    case kEditWidthField:
    case kEditHeightField: {
        if (g->buttons == 11) // the edit was given up
            return;
        const int side = BrushSideClamp(FieldInt(req, g->id));
        if (g->id == kEditWidthField) {
            e.Width = side;
            AISetTextButtonEx(req, g->id, "%d", side);
            // The other side follows after the typed one has been limited, so it is worked out
            // from the accepted value. With Constrain off this does nothing.
            FollowWidth(req);
        } else {
            e.Height = side;
            AISetTextButtonEx(req, g->id, "%d", side);
            FollowHeight(req);
        }
        Preview();
        break;
    }
    case kEditAngleField:
        e.Angle = BrushAngleTyped(FieldValue(req, kEditAngleField));
        ShowAngle(req, e.Angle);
        Preview();
        break;
    case kEditBorderField:
        e.Border = int(std::clamp<long long>(FieldInt(req, kEditBorderField), 0, kBrushBorderMax));
        AISetTextButtonEx(req, kEditBorderField, "%d", e.Border);
        Preview();
        break;
    case kWidthSlider:
    case kHeightSlider:
    case kBorderSlider:
        // MiniSlider has already changed the value during the drag, so the release just has to
        // draw the result.
        Preview();
        break;
    case kAngleSlider:
        // Closes the compass that pressing this slider opened.
        CompassClose();
        Preview();
        break;
    case kEditFlipX:
    case kEditFlipY:
    case kEditOptimize:
    case kEditOpaque: {
        // A reference to the matching field lets the four toggles share one piece of code. An id
        // added to these case labels also needs a branch here, or it would flip Opaque.
        int& v = g->id == kEditFlipX ? e.FlipX : g->id == kEditFlipY ? e.FlipY : g->id == kEditOptimize ? e.Optimize
                                                                                                          : e.Opaque;
        v = v ? 0 : 1;
        AIChangeStatButton(req, g->id, v);
        Preview();
        break;
    }
    case kConstrain:
        // No preview is asked for, since the sizes stay as they are until the next width or height
        // edit.
        e.Constrain = e.Constrain ? 0 : 1;
        AIChangeCheckBox(req, kConstrain, e.Constrain);
        break;
    case kAntiAlias:
        e.AAliasing = e.AAliasing ? 0 : 1;
        AIChangeCheckBox(req, kAntiAlias, e.AAliasing);
        // This switch is passed on by its own call, where the other toggles ask for a preview.
        CBrushToggleAALiasing(PageContext(), e.AAliasing);
        break;
    case kEditBorderColour:
        PickBorderColour();
        break;
    case kDouble:
    case kDoubleX:
    case kDoubleY:
        // Each test excludes the button for the opposite side, so kDouble passes both. Width 40
        // and height 30 are both doubled by it, while kDoubleX leaves the height alone. Constrain
        // plays no part in doubling or halving.
        if (g->id != kDoubleY)
            e.Width = BrushSideDouble(e.Width);
        if (g->id != kDoubleX)
            e.Height = BrushSideDouble(e.Height);
        AISetTextButtonEx(req, kEditWidthField, "%d", e.Width);
        AISetTextButtonEx(req, kEditHeightField, "%d", e.Height);
        Preview();
        break;
    case kHalve:
    case kHalveX:
    case kHalveY:
        if (g->id != kHalveY)
            e.Width = BrushSideHalve(e.Width);
        if (g->id != kHalveX)
            e.Height = BrushSideHalve(e.Height);
        AISetTextButtonEx(req, kEditWidthField, "%d", e.Width);
        AISetTextButtonEx(req, kEditHeightField, "%d", e.Height);
        Preview();
        break;
    case kRotMinus:
    case kRotPlus:
        // The sum may leave the usual range for an angle, so it goes through BrushAngleStep before
        // being stored and shown.
        e.Angle = BrushAngleStep(e.Angle + (g->id == kRotPlus ? 90 : -90));
        ShowAngle(req, e.Angle);
        Preview();
        break;
    case kOpacityMap:
        e.OpacityMap = e.OpacityMap ? 0 : 1;
        AIChangeCheckBox(req, kOpacityMap, e.OpacityMap);
        Preview();
        break;
    case kOpacityPicture:
        // Opening the curve editor from the picture also switches the mapping on, so that the
        // curve being edited has an effect in the preview.
        if (!e.OpacityMap) {
            e.OpacityMap = 1;
            AIChangeCheckBox(req, kOpacityMap, 1);
            Preview();
        }
        OpenEditOpacityMapping();
        break;
    case kEditWidthHandle:
    case kEditHeightHandle:
        // Width and height share one running handle: pressing either button while it is active
        // ends it, whichever one started it.
        if (EditSizeHandleRunning())
            EndEditHandles();
        else
            StartEditSizeHandle(g->id == kEditWidthHandle ? 1 : 0);
        break;
    case kEditAngleHandle:
        if (EditRotationHandleRunning())
            EndEditHandles();
        else
            StartEditRotationHandle();
        break;
    case kReset:
        Reset(req);
        break;
    case kApply:
        ApplyBrushEditState(PageContext());
        break;
    default:
        break;
    }
}

// Follows a slider while it moves. It updates values and fields but asks for no preview, which
// waits for the release in GadgetActs.
void MiniSlider(HReq* req, AIGadgetMsg const* g)
{
    cBrushEditState& e = gBrushEdit;
    switch (g->id) {
    case kWidthSlider:
        // Widened before adding, so a large step cannot overflow int ahead of the clamp.
        e.Width = BrushSideClamp((long long)e.Width + g->step);
        AISetTextButtonEx(req, kEditWidthField, "%d", e.Width);
        FollowWidth(req);
        break;
    case kHeightSlider:
        e.Height = BrushSideClamp((long long)e.Height + g->step);
        AISetTextButtonEx(req, kEditHeightField, "%d", e.Height);
        FollowHeight(req);
        break;
    case kAngleSlider:
        e.Angle = BrushAngleStep(e.Angle + g->step);
        ShowAngle(req, e.Angle);
        // Keeps the compass opened by kAIMsgGadgetDown in step with the angle.
        CompassUpdate(e.Angle);
        break;
    case kBorderSlider:
        // A border of 2 with a step of -5 gives -3, which is stored as 0.
        e.Border = int(std::clamp<long long>((long long)e.Border + g->step, 0, kBrushBorderMax));
        AISetTextButtonEx(req, kEditBorderField, "%d", e.Border);
        break;
    default:
        break;
    }
}

// With an action name the button's help is tied to that action; without one, it gets plain help
// text.
void Info(HReq* r, int id, int text, char const* action = nullptr)
{
    if (action)
        AISetButtonInfoEx(r, id, GetLocalString(text), action);
    else
        AISetButtonInfo(r, id, GetLocalString(text));
}

void IconButton(HReq* r, int id, int x, int y, MenuImage* icon, int help, char const* action, bool toggle)
{
    // Toggle buttons are created without a state of their own; ShowAll sets it from gBrushEdit
    // afterwards.
    if (toggle)
        AIAddStatButton(r, id, x, y, 24, 24, "");
    else
        AIAddActionButton(r, id, x, y, 24, 24, "");
    AIChangeButtonImage(r, id, GetBlockFromMenuImage(icon), 0);
    Info(r, id, help, action);
}

// One row: caption, handle toggle (or colour button), field, mini slider.
void Row(HReq* r, int y, int caption, int captionText, int handle, int field, int fieldHelp, int slider)
{
    AIAddFlatButton(r, caption, 19, y, 50, 0, GetLocalString(captionText));
    // The border has no drag handle, so its row carries the colour button in that place. The other
    // rows get a toggle that starts and ends a handle.
    if (handle == kEditBorderColour) {
        AIAddActionButton(r, handle, 71, y, 19, 0, "");
        Info(r, handle, 23751);
    } else {
        AIAddStatButton(r, handle, 71, y, 19, 0, GetLocalString(23720));
        Info(r, handle, 23750, handle == kEditAngleHandle ? "RotateBrush" : "SelectResizeBrush");
    }
    AIAddTextButton(r, field, 93, y, 60, "");
    Info(r, field, fieldHelp, field == kEditBorderField ? "OutlineBrush" : nullptr);
    AIAddMiniSlider(r, slider, 156, y, "");
}

void AddGadgets(HReq* r)
{
    IconButton(r, kDouble, 11, 5, &ImageDouble, 23768, "DoubleBrush", false);
    IconButton(r, kDoubleX, 39, 5, &ImageDoubleH, 23770, "DoubleBrushX", false);
    IconButton(r, kDoubleY, 67, 5, &ImageDoubleV, 23771, "DoubleBrushY", false);
    IconButton(r, kRotMinus, 95, 5, &ImageRot90, 23772, "RotBrush90", false);
    IconButton(r, kEditFlipX, 123, 5, &ImageFlipH, 23766, "FlipBrushX", true);
    IconButton(r, kEditOptimize, 151, 5, &ImageOptimize, 23765, "OptimizeBrush", true);
    IconButton(r, kHalve, 11, 34, &ImageHalve, 23769, "HalfBrush", false);
    IconButton(r, kHalveX, 39, 34, &ImageHalveH, 23773, "BrushHalveWidth", false);
    IconButton(r, kHalveY, 67, 34, &ImageHalveV, 23774, "BrushHalveHeight", false);
    IconButton(r, kRotPlus, 95, 34, &ImageRot270, 23775, "RotBrush270", false);
    IconButton(r, kEditFlipY, 123, 34, &ImageFlipV, 23767, "FlipBrushY", true);
    IconButton(r, kEditOpaque, 151, 34, &ImageNoTrans, 23764, "BrushRemoveTrans", true);
    AIAddHSeparator(r, 65, 0, 63, 184, nullptr);
    AIAddCheckBox(r, kConstrain, 156, 71, GetLocalString(23718), 0);
    Info(r, kConstrain, 23776);
    Row(r, 91, kWidthCaption, 23710, kEditWidthHandle, kEditWidthField, 23760, kWidthSlider);
    Row(r, 111, kHeightCaption, 23711, kEditHeightHandle, kEditHeightField, 23761, kHeightSlider);
    Row(r, 131, kAngleCaption, 23713, kEditAngleHandle, kEditAngleField, 23762, kAngleSlider);
    AISetTextButtonUnit(r, kEditAngleField, cWString(GetLocalString(1051), cWString::eDefault));
    Row(r, 151, kBorderCaption, 23712, kEditBorderColour, kEditBorderField, 23763, kBorderSlider);
    AIAddCheckBox(r, kAntiAlias, 156, 171, GetLocalString(23259), 0);
    Info(r, kAntiAlias, 23459);
    AIAddHSeparator(r, 66, 0, 193, 184, nullptr);
    AIAddCheckBox(r, kOpacityMap, 156, 201, GetLocalString(24014), 0);
    Info(r, kOpacityMap, 24065);
    AIAddInvertButton(r, kOpacityPicture, 107, 221, 68, 68, nullptr);
    Info(r, kOpacityPicture, 24070);
    // Has to follow the creation of the picture button, and uses r directly so as not to depend on
    // CustomReq.
    DrawCurvePicture(r);
    AIAddHSeparator(r, 67, 0, 295, 184, nullptr);
    AIAddActionButton(r, kReset, 71, 303, 104, 0, GetLocalString(23258));
    Info(r, kReset, 23752, "ResetTool");
    AIAddHSeparator(r, 68, 0, 325, 184, nullptr);
    AIAddActionButton(r, kApply, 9, 333, 166, 0, GetLocalString(23730));
    Info(r, kApply, 23780);
    // The gadgets start blank or at 0, so the state is shown once they all exist.
    ShowAll(r);
    // Handles can already be running when the panel opens, so their buttons take the real state
    // instead of starting off.
    AIChangeStatButton(r, kEditWidthHandle, EditSizeHandleRunning() ? 1 : 0);
    AIChangeStatButton(r, kEditHeightHandle, EditSizeHandleRunning() ? 1 : 0);
    AIChangeStatButton(r, kEditAngleHandle, EditRotationHandleRunning() ? 1 : 0);
}

int LoadPosition(wchar_t const* key, int def)
{
    char value[256];
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "%d", def);
    nPlatformHooks::LoadPrefString(kSection, key, value, cWString(fallback, cWString::eDefault), int(sizeof value));
    char const* end = nullptr;
    const int v = TextInt(value, &end);
    // end still at the start of the text means no number could be read, and the default is used.
    // This keeps a stored 0 apart from unreadable text.
    return end == value ? def : v;
}

void SavePosition(wchar_t const* key, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    nPlatformHooks::SavePrefString(kSection, key, cWString(text, cWString::eDefault));
}

} // namespace

void OpenCustomBrushEdit(ToolContext* ctx)
{
    // Just one panel exists at a time: an open one comes to the front with its edits intact,
    // because the state is loaded only further down.
    if (CustomReq && IsValidReq(CustomReq)) {
        AIReqToFront(CustomReq, 1);
        return;
    }
    CustomReq = nullptr;
    // Without a custom brush the panel shows the state as it was.
    (void)LoadBrushEditState(ctx ? ctx : PageContext());
    HReq* r = AIOpenReq(kW, kH, ReqX, ReqY, 0, GetLocalString(23700), AICustomMsg);
    if (!r)
        return;
    // The state must be loaded by now, since building the gadgets ends by showing gBrushEdit.
    AddGadgets(r);
}

void CloseCustomBrushEdit()
{
    if (CustomReq && IsValidReq(CustomReq))
        AICloseReq(CustomReq);
    // Cleared here too, so a pointer to a panel that is no longer valid is dropped without being
    // closed.
    CustomReq = nullptr;
}

void RestartCustomBrushEdit()
{
    if (!CustomReq)
        return;
    (void)LoadBrushEditState(PageContext()); // without a custom brush, the state as it was
    // Reloads the whole state but refreshes just the two size fields; the other gadgets keep what
    // they show.
    AISetTextButtonEx(CustomReq, kEditWidthField, "%d", gBrushEdit.Width);
    AISetTextButtonEx(CustomReq, kEditHeightField, "%d", gBrushEdit.Height);
}

void UpdateCBOpacityPreview(int rebuild)
{
    if (!CustomReq)
        return;
    DrawCurvePicture(CustomReq);
    // The curve picture is redrawn in any case; the brush preview is renewed only when rebuild is
    // nonzero.
    if (rebuild)
        Preview();
}

// Lets code outside the panel change gBrushEdit and then refresh one gadget. Unlisted ids and a
// closed panel are ignored.
void ShowBrushEditValue(int id)
{
    HReq* r = CustomReq;
    if (!r)
        return;
    const cBrushEditState& e = gBrushEdit;
    switch (id) {
    case kEditWidthField: AISetTextButtonEx(r, id, "%d", e.Width); break;
    case kEditHeightField: AISetTextButtonEx(r, id, "%d", e.Height); break;
    case kEditAngleField: ShowAngle(r, e.Angle); break;
    case kEditBorderField: AISetTextButtonEx(r, id, "%d", e.Border); break;
    case kEditBorderColour: AISetButtonColor(r, id, e.BorderColor, 4); break;
    case kEditFlipX: AIChangeStatButton(r, id, e.FlipX); break;
    case kEditFlipY: AIChangeStatButton(r, id, e.FlipY); break;
    case kEditOptimize: AIChangeStatButton(r, id, e.Optimize); break;
    case kEditOpaque: AIChangeStatButton(r, id, e.Opaque); break;
    default: break;
    }
}

// Called by the colour picker with a chosen colour. It stores and shows the colour but leaves the
// preview to PickBorderColour, after the picker returns.
int EditPickColor(void*, Pixel colour, int)
{
    gBrushEdit.BorderColor = colour;
    ShowBrushEditValue(kEditBorderColour);
    return 1;
}

int AICustomMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        CustomReq = req;
        break;
    case kAIMsgAskClose:
        // The position is read while the panel still exists. The handles and the mapping window
        // depend on the panel, so they end with it.
        AIGetReqPos(req, &ReqX, &ReqY);
        EndEditHandles();
        CloseOpacityMappingWindow();
        CustomReq = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* t = static_cast<AITextMsg*>(data)) {
            // Sizes and border cannot be negative, so they get the positive filter; an angle such
            // as -45 needs the signed one.
            if (t->id == kEditWidthField || t->id == kEditHeightField || t->id == kEditBorderField)
                AITextFilterReelPositif(t->text);
            else if (t->id == kEditAngleField)
                AITextFilterReel(t->text);
        }
        break;
    case kAIMsgGadgetDown:
        // Only the angle slider needs anything on press: the compass opens at the current angle.
        // Null data is skipped.
        if (auto* g = static_cast<AIGadgetMsg*>(data); g && g->id == kAngleSlider)
            CompassOpen(req, kAngleSlider, gBrushEdit.Angle);
        break;
    case kAIMsgMiniSlider:
        if (auto* g = static_cast<AIGadgetMsg*>(data))
            MiniSlider(req, g);
        break;
    case kAIMsgGadgetUp:
        if (auto* g = static_cast<AIGadgetMsg*>(data))
            GadgetActs(req, g);
        break;
    default:
        break;
    }
    return 1;
}

void LoadCustomBrushEditPrefs()
{
    // The default place comes first, as it serves as fallback for each stored coordinate. Fitting
    // comes last, so that it also covers a stored position that no longer suits the screen.
    AIReqDefaultPos(&ReqX, &ReqY, kW, kH);
    ReqX = LoadPosition(L"WIN_X", ReqX);
    ReqY = LoadPosition(L"WIN_Y", ReqY);
    AIFitStoredPos(&ReqX, &ReqY, kW, kH, 0);
}

void SaveCustomBrushEditPrefs()
{
    // ReqX and ReqY are refreshed as the panel closes, so closing has to come before the two
    // saves.
    CloseCustomBrushEdit();
    SavePosition(L"WIN_X", ReqX);
    SavePosition(L"WIN_Y", ReqY);
}

/*
 * Adds a drop shadow to images, either drawn into the current layer or alone on a new layer
 * beneath it. The shadow's values exist twice: in the shared settings, which the fields and the
 * preview use, and in a key list, which lets them vary over the images. Panel edits change the
 * settings and then the keys, while refresh carries values back from the keys to the settings and
 * fields. A run starts in ApplySeqShadow, which packs the values into a cShadowRun, and ExecApply
 * draws each image from it.
 */
#include "filterstack/filters/classic/shadowpanel.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/truncint.h"
#include "filterstack/filters/classic/classicpanel.h"
#include "filterstack/filters/classic/classicshadow.h"
#include "keyframes/filterreq.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layerdisplay.h"
#include "project/layeredit.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/paintundo.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/pickcolor.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textfilters.h"
#include "tools/compass.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <numbers>

namespace nShadowPanel {

// Each value has a field for typing and a step gadget for dragging. GadgetUp and MiniSlider tell
// them apart by these ids.
enum : int {
    kModePopup = 100,
    kModeLabel = 110,
    kAngleField = 120,
    kAngleStep = 130,
    kDistanceField = 140,
    kDistanceStep = 150,
    kPowerField = 160,
    kPowerStep = 170,
    kSoftnessField = 180,
    kSoftnessStep = 190,
    kColourBox = 200,
};

// Null while the panel is closed; refresh and the preview can still be called then.
HReq* FilterReq = nullptr;
// The close message does not touch this list, so ApplySeqShadow uses its keys whenever it exists,
// even with no panel open.
KeyList* FilterKeys = nullptr;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// A colour as the key list keeps it: opaque.
Pixel Opaque(Pixel colour)
{
    return nPixel::Make(255, nPixel::Red(colour), nPixel::Green(colour), nPixel::Blue(colour));
}

// The list takes a colour as four numbers in the order red, green, blue, alpha. Alpha is fixed at
// 255, in line with Opaque.
void SetColour(Pixel colour)
{
    kl_setval(FilterKeys, kShadowColour, double(nPixel::Red(colour)), double(nPixel::Green(colour)),
              double(nPixel::Blue(colour)), 255.0);
}

// The list starts from the current settings, so making it does not change the shadow. Null when
// the list cannot be created.
KeyList* MakeKeys()
{
    cShadowSettings const& s = ShadowSettings();
    KeyList* list = NewKeyList(GetLocalString(27530), "Shadow");
    if (!list)
        return nullptr;
    // Through this hook a change in the list reaches the settings, the fields and the preview.
    list->refresh = refresh;
    kl_addparams(list, kShadowAngle, GetLocalString(25746), kKeyScalar, s.angle);
    kl_addparams(list, kShadowDistance, GetLocalString(27532), kKeyInt, s.distance);
    kl_addparams(list, kShadowPower, GetLocalString(27533), kKeyInt, s.power);
    kl_addparams(list, kShadowSoftness, GetLocalString(27534), kKeyInt, s.softness);
    kl_addparams(list, kShadowColour, GetLocalString(25747), kKeyColour, double(nPixel::Red(s.colour)),
                 double(nPixel::Green(s.colour)), double(nPixel::Blue(s.colour)), 255.0);
    return list;
}

void PreviewEffect(RGBABlock* icon, void*)
{
    cShadowSettings const& s = ShadowSettings();
    // Distance and softness are in page pixels and shrink with the icon; angle and power do not
    // depend on size. For a page 1000 wide and an icon 200 wide the scale is 0.2, so a distance of
    // 15 becomes 3 and a softness of 2 becomes 0. Without a usable page width the scale is 1.
    const double scale = HImage.page && HImage.page->width > 0 ? double(icon->width) / HImage.page->width : 1.0;
    FaitShadowBlock(icon, Radians(s.angle), TruncInt(s.distance * scale), TruncInt(s.softness * scale), s.power,
                    s.colour);
}

void TracePreview()
{
    nClassicPanel::TracePreview(FilterReq, ShadowSettings().preview, PreviewEffect, nullptr);
}

// Copies values from the key list into the settings and shows them in the panel. An id of 0 means
// every value, another id just that one. The settings are updated even when no panel is open, and
// the preview is drawn once at the end rather than once per value.
int refresh(KeyList* list, int id)
{
    cShadowSettings& s = ShadowSettings();
    if (id == 0 || id == kShadowAngle) {
        kl_getval(list, kShadowAngle, &s.angle);
        if (FilterReq)
            AISetTextButtonEx(FilterReq, kAngleField, "%.2f", s.angle);
    }
    if (id == 0 || id == kShadowDistance) {
        kl_getval(list, kShadowDistance, &s.distance);
        nClassicPanel::ShowInt(FilterReq, kDistanceField, s.distance);
    }
    if (id == 0 || id == kShadowPower) {
        kl_getval(list, kShadowPower, &s.power);
        nClassicPanel::ShowInt(FilterReq, kPowerField, s.power);
    }
    if (id == 0 || id == kShadowSoftness) {
        kl_getval(list, kShadowSoftness, &s.softness);
        nClassicPanel::ShowInt(FilterReq, kSoftnessField, s.softness);
    }
    if (id == 0 || id == kShadowColour) {
        Pixel colour = 0;
        kl_getval(list, kShadowColour, &colour);
        // Made opaque again, as the alpha read from the list is not to be relied on.
        s.colour = Opaque(colour);
        if (FilterReq)
            AISetButtonColor(FilterReq, kColourBox, s.colour, 4);
    }
    TracePreview();
    return 1;
}

int ExecApply(FilterFonc* op, int, int)
{
    // The callback receives only the FilterFonc, so the cast relies on op sitting at the very
    // start of cShadowRun. Every run passed to ApplyFilter16 with this callback must therefore be
    // the op of a cShadowRun.
    auto* run = reinterpret_cast<cShadowRun*>(op);
    ToolContext* ctx = op->context;
    if (!ctx)
        return 1;
    // With a key list, the values at this image's position replace those the run was started with.
    // They are written into the run itself, so each image overwrites the values of the one before.
    if (run->keys) {
        kl_getvalpos(run->keys, kShadowAngle, op->position, &run->angle);
        kl_getvalpos(run->keys, kShadowDistance, op->position, &run->distance);
        kl_getvalpos(run->keys, kShadowSoftness, op->position, &run->softness);
        kl_getvalpos(run->keys, kShadowPower, op->position, &run->power);
        kl_getvalpos(run->keys, kShadowColour, op->position, &run->colour);
        run->colour = Opaque(run->colour);
    }
    const double angle = Radians(run->angle);
    if (run->mode == 0) {
        // Mode 0 takes the shape from the undo image, that is, the picture as it was before this
        // run.
        FaitShadowContext(ctx, ctx->UndoImage, angle, run->distance, run->softness, run->power, run->colour, 0);
    } else if (run->mode == 1 && run->layer && ctx->Image) {
        // The shape is the source layer's image; the new layer keeps the shadow alone.
        PUCopyProjectLayerImage(cMultiProject::Current(), run->layer, int(op->position), ctx->Image);
        FaitShadowContext(ctx, ctx->Image, angle, run->distance, run->softness, run->power, run->colour, 1);
    }
    if (ctx->SetChangeCB)
        ctx->SetChangeCB(ctx, 0, 0, ctx->Width, ctx->Height);
    return 1;
}

// Both ways of applying call this after the run, so that no mask from it stays behind for later
// drawing. A context without a mask is left alone.
void ClearStrokeMask()
{
    if (MaskBlock* mask = HImage.ToolCtx.StrokeMask)
        maskblock_clear(mask, 0);
}

// The shadow alone on a new layer under the current one, spanning the image
// selection (else the current image).
void ApplyOnNewLayer(cShadowRun& run)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* source = project ? project->mCurrentLayer : nullptr;
    // Leaves before the undo stack is opened. From ULOpenStack on, every path must reach
    // ULCloseStack, also when the new layer cannot be made.
    if (!source)
        return;
    // Pending drawing and undo work is finished first, so that it stays out of the "Shadow" undo
    // step opened below.
    ToolDry(0);
    MultiUndo_DoUndoAndCompressImage(project);
    ULOpenStack();
    const int image = project->CurrentFrame();
    int first = image, last = image;
    // The selection may have been made backwards: 12 to 5 becomes 5 to 12. With no selection both
    // ends stay at the current image.
    if (nProjectHooks::LPGetImageSelection(2, &first, &last) && first > last)
        std::swap(first, last);
    if (cLayer* layer = PUNewLayer(project, source)) {
        // The selection lies within the current layer's frames.
        (void)layer->SetRange(first, last);
        MakeUndoNewLayer(layer);
        // The filter works on the current layer, so the new layer has to be current during the
        // run.
        PUChangeCurrentLayer(layer, image);
        PUSetLayerName(layer, GetLocalString(10350));
        // A single image needs no animation layer.
        if (last > first)
            PULayerMakeAnim(layer);
        // Must be set before the run: in mode 1 ExecApply copies its shape from this layer and
        // draws nothing without it.
        run.layer = source;
        ApplyFilter16(&run.op);
        ClearStrokeMask();
        // The user gets the original layer back as the current one, at the image where the run
        // began.
        PUChangeCurrentLayer(source, image);
    }
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    ULCloseStack("Shadow");
}

void ChooseMode(HReq* req)
{
    int& mode = ShadowSettings().mode;
    PopTool pop;
    pop.AddLine(GetLocalString(27511), 0, mode == 0 ? kPopChecked : 0, nullptr);
    pop.AddLine(GetLocalString(27510), 1, mode == 1 ? kPopChecked : 0, nullptr);
    const int chosen = AIOpenPopup(pop.GetPop(), mode == 1 ? 1 : 0);
    // Any other result, such as from a popup closed without a choice, keeps the mode.
    if (chosen == 0 || chosen == 1) {
        mode = chosen;
        AISetButtonName(req, kModePopup, 1, "%s", GetLocalString(mode == 1 ? 27510 : 27511));
    }
}

void PickColour(HReq* req)
{
    cShadowSettings& s = ShadowSettings();
    // The picker works on a copy of the colour, so the setting changes only once the choice is
    // accepted.
    cPickSwatch pick{req, kColourBox, 4, s.colour};
    if (AIPickColor(FPickSwatch, &pick)) {
        s.colour = Opaque(pick.colour);
        SetColour(s.colour);
    } else {
        // Paints the box in the kept colour again, in case the picker had shown another one there.
        AISetButtonColor(req, kColourBox, s.colour, 4);
    }
}

// Removes the keys and puts the starting values back into both the settings and the list. The mode
// and the preview switch stay as they are, and the colour comes from the current pen rather than
// from a fixed value.
void Reset()
{
    cShadowSettings& s = ShadowSettings();
    // The refresh is locked while the list is being emptied, so the panel does not follow the
    // half-cleared state.
    kl_lockrefresh(FilterKeys);
    kl_clearparams(FilterKeys, 0);
    kl_unlockrefresh(FilterKeys);
    // Set after the unlock, so that a refresh reading the cleared list cannot overwrite these
    // values.
    s.angle = -45.0;
    s.distance = 15;
    s.power = 70;
    s.softness = 2;
    s.colour = Opaque(APen);
    kl_setval(FilterKeys, kShadowPower, s.power);
    kl_setval(FilterKeys, kShadowAngle, s.angle);
    kl_setval(FilterKeys, kShadowDistance, s.distance);
    kl_setval(FilterKeys, kShadowSoftness, s.softness);
    SetColour(s.colour);
}

// Stores a finished edit in the key list. A field first reads its typed number into the settings
// and falls through to the step gadget's case; for the step gadgets MiniSlider has already changed
// the setting, so only the key is left to write.
void GadgetUp(HReq* req, int id)
{
    cShadowSettings& s = ShadowSettings();
    switch (id) {
    case kAngleField:
        s.angle = AITextButtonReal(req, kAngleField);
        kl_setval(FilterKeys, kShadowAngle, s.angle);
        break;
    case kAngleStep:
        // The compass was opened when this gadget was pressed and is closed on release.
        CompassClose();
        kl_setval(FilterKeys, kShadowAngle, s.angle);
        break;
    case kDistanceField:
        s.distance = AITextButtonInt(req, kDistanceField, 0, 999);
        [[fallthrough]];
    case kDistanceStep: kl_setval(FilterKeys, kShadowDistance, s.distance); break;
    case kPowerField:
        s.power = AITextButtonInt(req, kPowerField, 0, 100);
        [[fallthrough]];
    case kPowerStep: kl_setval(FilterKeys, kShadowPower, s.power); break;
    case kSoftnessField:
        s.softness = AITextButtonInt(req, kSoftnessField, 0, 40);
        [[fallthrough]];
    case kSoftnessStep: kl_setval(FilterKeys, kShadowSoftness, s.softness); break;
    case kColourBox: PickColour(req); break;
    case nClassicPanel::kApply: ApplySeqShadow(s.mode, s.distance, s.power, s.softness, s.angle, s.colour); break;
    // Returns at once, as TogglePreview is given TracePreview to call.
    case nClassicPanel::kPreviewBox: nClassicPanel::TogglePreview(req, s.preview, TracePreview); return;
    default: break;
    }
    TracePreview();
}

// Follows a drag by changing the settings and the field only. The key is written once, on release,
// by GadgetUp.
void MiniSlider(HReq* req, int id, int step)
{
    cShadowSettings& s = ShadowSettings();
    switch (id) {
    case kAngleStep:
        // The angle is not wrapped or limited: 350 plus a step of 20 gives 370. The other values
        // keep the same limits as their typed fields.
        s.angle += step;
        AISetTextButtonEx(req, kAngleField, "%.2f", s.angle);
        CompassUpdate(s.angle);
        TracePreview();
        break;
    case kDistanceStep: nClassicPanel::StepInt(req, kDistanceField, s.distance, step, 0, 999); break;
    case kPowerStep: nClassicPanel::StepInt(req, kPowerField, s.power, step, 0, 100); break;
    case kSoftnessStep: nClassicPanel::StepInt(req, kSoftnessField, s.softness, step, 0, 40); break;
    default: break;
    }
}

int AIFShadFonc(HReq* req, int message, void* data)
{
    // The gadget of messages 200, 201 and 212.
    auto const* gadget = static_cast<AIGadgetMsg const*>(data);
    // Other messages bring data of another type, or none, so the id is read for these three alone
    // and is 0 otherwise.
    const int id = gadget && (message == kAIMsgGadgetDown || message == kAIMsgGadgetUp || message == kAIMsgMiniSlider)
                       ? gadget->id
                       : 0;
    switch (message) {
    case kAIMsgOpened: FilterReq = req; break;
    case kAIMsgAskClose: FilterReq = nullptr; break;
    case kAIMsgValidateText:
        // Filters the text while it is typed: the angle may be a real number, the other three only
        // positive integers.
        if (auto* m = static_cast<AITextMsg*>(data); m && m->id == kAngleField)
            AITextFilterReel(m->text);
        else if (m && (m->id == kDistanceField || m->id == kPowerField || m->id == kSoftnessField))
            AITextFilterIntegerPositif(m->text);
        break;
    case kAIMsgGadgetDown:
        if (id == kModePopup)
            ChooseMode(req);
        else if (id == kAngleStep)
            CompassOpen(req, kAngleStep, ShadowSettings().angle);
        TracePreview();
        break;
    case kAIMsgMiniSlider:
        if (gadget)
            MiniSlider(req, id, gadget->step);
        break;
    case kAIMsgGadgetUp: GadgetUp(req, id); break;
    case kFilterMsgReset: Reset(); break;
    default: break;
    }
    return 1;
}

} // namespace nShadowPanel

cShadowSettings& ShadowSettings()
{
    static cShadowSettings settings;
    return settings;
}

HReq* ShadowPanel()
{
    return nShadowPanel::FilterReq;
}

KeyList* ShadowKeys()
{
    return nShadowPanel::FilterKeys;
}

void OpenFilter_Shadow()
{
    using namespace nShadowPanel;
    HReq* req = nClassicPanel::OpenKeyedPanel(FilterReq, FilterKeys, MakeKeys, 337, AIFShadFonc, 27500);
    if (!req)
        return;
    // Set before the refresh at the end, which fills the angle field and the colour box only when
    // a panel is known.
    FilterReq = req;
    cShadowSettings const& s = ShadowSettings();
    nClassicPanel::AddModeGadgets(req, kModeLabel, kModePopup, 27520, 27550);
    AISetButtonName(req, kModePopup, 1, "%s", GetLocalString(s.mode == 1 ? 27510 : 27511));
    AIAddCheckBox(req, kColourBox, 90, 25, "", 0);
    AISetButtonName(req, kColourBox, 4, "%s", GetLocalString(27521));
    AISetButtonInfo(req, kColourBox, GetLocalString(27551));
    AIAddTextButton(req, kAngleField, 112, 25, 41, "");
    AISetTextButtonUnit(req, kAngleField, cWString(GetLocalString(1051), cWString::eDefault));
    AISetButtonInfo(req, kAngleField, GetLocalString(27552));
    AIAddMiniSlider(req, kAngleStep, 156, 25, "");
    nClassicPanel::AddStepField(req, kDistanceField, kDistanceStep, 90, 45, 27522, 0, 27553);
    nClassicPanel::AddStepField(req, kPowerField, kPowerStep, 90, 65, 27523, 1050, 27554);
    nClassicPanel::AddStepField(req, kSoftnessField, kSoftnessStep, 90, 85, 27524, 0, 27555);
    nClassicPanel::AddPreviewGadgets(req, 105, s.preview);
    // The fields were added empty; this fills them all from the keys and draws the first preview.
    refresh(FilterKeys, 0);
}

// The values passed in apply to every image only when there is no key list; otherwise ExecApply
// replaces all of them but the mode with the keyed ones.
void ApplySeqShadow(int mode, int distance, int power, int softness, double angle, Pixel colour)
{
    using namespace nShadowPanel;
    cShadowRun run;
    run.op.name = GetLocalString(27500);
    run.op.title = GetLocalString(27501);
    run.op.apply = ExecApply;
    run.mode = mode;
    run.angle = angle;
    run.distance = distance;
    run.softness = softness;
    run.power = power;
    run.colour = colour;
    run.keys = FilterKeys;
    // Mode 1 needs a layer and an undo step of its own around the run; the other way goes straight
    // to the filter.
    if (mode == 1) {
        ApplyOnNewLayer(run);
        return;
    }
    ApplyFilter16(&run.op);
    ClearStrokeMask();
}

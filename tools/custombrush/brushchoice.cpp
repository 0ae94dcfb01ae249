/*
 * Chooses which image of the custom brush is in use and prepares it for painting and for the
 * panel. Stepping by animation mode, by stroke start or by hand ends in ChangeImage, which records
 * the index, applies the stamp colours and redraws the panel's preview. The coloured image is
 * cached in the tool under its index, so changes of mode must drop it. PreloadSource supplies an
 * unchanged copy of the source brush when no changed brush has been made.
 */
#include "tools/custombrush/brushchoice.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "formats/layericonratio.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"
#include "tools/brushes/apen.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/stampcolour.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The changed brush has precedence, and the source brush stands in until there is one; null when
// the tool has neither.
cb_ImageAnim* BrushOf(Custombrush16Tool* t)
{
    return t->ChangedBrush ? t->ChangedBrush : t->Brush;
}

} // namespace

// An index of -1 keeps the current image. The index is stored as given, without a range check, so
// callers pass one inside the brush. The result belongs to the tool or its brush, not to the
// caller.
RGBABlock* Custombrush16Tool::ChangeImage(int index)
{
    const int chosen = index == -1 ? CurrentImage : index;
    cb_ImageAnim* brush = BrushOf(this);
    if (!brush)
        return nullptr;
    CurrentImage = chosen;
    // The cache is matched by index alone, not by stamp mode or pen colours. In the modes without
    // colouring StampImage is null, so the image is fetched from the brush.
    if (StampImage && StampImageIndex == chosen) {
        if (PanelReq)
            DrawCurrentBrush(this, StampImage, HImage.ToolCtx.Aspect);
        return StampImage;
    }
    StampImageIndex = chosen;
    RGBABlock* image = StampColor(cb_GetImage(brush, chosen));
    if (PanelReq && image)
        DrawCurrentBrush(this, image, HImage.ToolCtx.Aspect);
    return image;
}

// Modes 2 and 3 draw into StampImage and leave the brush's own image alone; other modes free
// StampImage and hand the image back.
RGBABlock* Custombrush16Tool::StampColor(RGBABlock* image)
{
    if (Stamp != 2 && Stamp != 3) {
        rgbablock_free(StampImage);
        StampImage = nullptr;
        return image;
    }
    if (!image || !image->rows)
        return image;
    // The stamp block is kept while the size stays the same. If a new one cannot be had, the
    // uncoloured image is returned so that painting can go on.
    if (!StampImage || StampImage->width != image->width || StampImage->height != image->height) {
        rgbablock_free(StampImage);
        StampImage = AllocBlockFast(image->width, image->height);
        if (!StampImage)
            return image;
    }
    if (Stamp == 2)
        StampTwoColours(image, StampImage, HGetAPen(), HGetBPen());
    else
        StampHue(image, StampImage, HGetAPen());
    return StampImage;
}

void Custombrush16Tool::DrawModeName()
{
    // The four mode names have consecutive text numbers: mode 2 shows text 23642. Other values
    // leave the button alone.
    if (PanelReq && Stamp >= 0 && Stamp <= 3)
        AISetButtonName(PanelReq, 60, 0, "%s", GetLocalString(23640 + Stamp));
}

// Moves the index by one step of the mode without fetching an image; AnimBrushNextImage does that
// afterwards.
void CustombrushAnimStep(Custombrush16Tool* t, int count)
{
    if (count < 2)
        return;
    int& cur = t->CurrentImage;
    switch (t->Anim) {
    case kCBAnimOnce:
    case kCBAnimStartOnce:
        // Stops at the last image and stays there.
        cur = std::min(cur + 1, count - 1);
        break;
    case kCBAnimLoop:
        cur = cur + 1 >= count ? 0 : cur + 1;
        break;
    case kCBAnimPingPong:
        if (!t->PingPongBack) {
            // The end images are not repeated: four images run 0 1 2 3 2 1 0 1. With two images,
            // count - 2 is 0 and the turn at the start gives 1, so both bounds hold.
            if (++cur >= count) {
                cur = count - 2;
                t->PingPongBack = 1;
            }
        } else if (--cur < 0) {
            cur = 1;
            t->PingPongBack = 0;
        }
        break;
    case kCBAnimRandom:
        cur = std::rand() % count;
        break;
    default:
        break;
    }
    // A stored index beyond the brush comes back inside it.
    if (cur < 0 || cur >= count)
        cur = 0;
}

// Without a custom brush in the context, the tool record is used instead. Modes numbered above
// kCBAnimRandom are not advanced here, so this test depends on the order of the mode values.
void AnimBrushNextImage(ToolContext* ctx)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        t = GetCustombrushRecord();
    cb_ImageAnim* brush = t ? BrushOf(t) : nullptr;
    if (!brush || t->Anim > kCBAnimRandom)
        return;
    const int count = cb_GetSizeAnim(brush);
    if (count < 2)
        return;
    CustombrushAnimStep(t, count);
    t->ChangeImage(t->CurrentImage);
}

// In random mode a stroke begins with a freshly drawn image; the other modes go on from where they
// are.
void AnimBrushStrokeStart(ToolContext* ctx)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    cb_ImageAnim* brush = t ? BrushOf(t) : nullptr;
    if (!brush || t->Anim != kCBAnimRandom)
        return;
    const int count = cb_GetSizeAnim(brush);
    if (count >= 2)
        t->ChangeImage(std::rand() % count);
}

// Steps one image forward or back and stops at both ends without wrapping; other step values do
// nothing.
void CB_ChangeAnimBrush(int step)
{
    Custombrush16Tool* t = CurrentCustombrush();
    cb_ImageAnim* brush = t ? BrushOf(t) : nullptr;
    if (!brush)
        return;
    const int count = cb_GetSizeAnim(brush);
    if (step == 1 && t->CurrentImage + 1 < count)
        t->ChangeImage(t->CurrentImage + 1);
    else if (step == -1 && t->CurrentImage >= 1)
        t->ChangeImage(t->CurrentImage - 1);
}

void CB_ToggleStampBrush()
{
    Custombrush16Tool* t = CurrentCustombrush();
    if (!t || !BrushOf(t))
        return;
    t->Stamp = (t->Stamp + 1) % 4;
    // The remainder keeps the sign in C++, so a stored -3 becomes -2 and is brought to 0 here.
    if (t->Stamp < 0)
        t->Stamp = 0;
    // The cached image was coloured for the previous mode and would still match by index.
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    t->StampImageIndex = -1;
    if (t->PanelReq) {
        t->DrawModeName();
        CustombrushRedrawInterface(t);
    }
}

char const* GetAnimModeName(int mode)
{
    // Indexed by mode, and the text numbers are not in sequence: mode 2 is 23619. The range test
    // must follow the length of this table.
    static constexpr int kNames[] = {23611, 23612, 23619, 23614, 23613, 23615, 23616, 23617, 23618};
    if (mode < 0 || mode > 8)
        return "";
    return GetLocalString(kNames[mode]);
}

void DrawCurrentBrush(Custombrush16Tool* t, RGBABlock* image, double aspect)
{
    // Nothing is redrawn while the button is down.
    if (!t || t->ButtonDown || !t->PanelReq || !image)
        return;
    cb_ImageAnim* brush = CustombrushInUse(t);
    const int n = cb_GetSizeAnim(brush);
    AIChangeSlider(t->PanelReq, 48, n, 1, t->CurrentImage, 0, 0, 0);
    // The index counts from 0 and the text from 1: index 0 of 5 images shows as 1 / 5.
    AISetButtonName(t->PanelReq, 100, 0, "%d / %d", t->CurrentImage + 1, n);
    RGBABlock* thumb = FaitLayerIconSizeRatio(image, 64, aspect, false);
    if (!thumb)
        return;
    const int count = thumb->width * thumb->height;
    // Mode 1 previews the alpha alone as a grey: alpha 128 puts 128 in all four channels.
    if (t->Stamp == 1)
        for (int i = 0; i < count; ++i) {
            const unsigned a = nPixel::Alpha(thumb->pixels[i]);
            thumb->pixels[i] = nPixel::Make(a, a, a, a);
        }
    // Mixes the thumbnail over a checkerboard of two greys, in place, so transparent parts can be
    // seen.
    Alpha2DamierColor(thumb->pixels, thumb->pixels, thumb->width, thumb->height, 0, 0, 0, 0,
                      nPixel::Make(255, 146, 146, 146), nPixel::Make(255, 110, 110, 110));
    AIChangeButtonImage(t->PanelReq, 2, thumb, 4);
}

// Fills ChangedBrush just when it is empty. The copy is built aside and handed over at the end, so
// a failure or a stop frees it and leaves the tool unchanged.
void PreloadSource(Custombrush16Tool* t)
{
    cBusyPointer busy;
    if (!t || !t->Brush || t->ChangedBrush)
        return;
    cb_ImageAnim* from = t->Brush;
    const int n = cb_GetSizeAnim(from);
    cb_ImageAnim* copy = cb_NewAnim(from->Width, from->Height, from->Aspect, n > 1);
    if (!copy) {
        HWarn(GetLocalString(1000));
        return;
    }
    if (n > 1)
        WorkOn(nullptr);
    for (int i = 0; i < n; ++i) {
        RGBABlock* src = cb_GetImage(from, i);
        // cb_PutImage stores from this working image, so it is made whenever the copy has none.
        if (!copy->Image)
            copy->Image = AllocBlock(copy->Width, copy->Height);
        if (src && copy->Image)
            HCopyBlock(src, 0, 0, copy->Image, 0, 0, copy->Width, copy->Height);
        // A partial copy is never kept: one missing image or failed store gives up the whole, with
        // a warning.
        if (!src || !copy->Image || !cb_PutImage(copy)) {
            if (n > 1)
                WorkOff();
            cb_FreeAnim(copy);
            HWarn(GetLocalString(1000));
            return;
        }
        // A stop by the user drops the copy as well, but without a warning.
        if (n > 1 && TraceWork(i, n)) {
            cb_FreeAnim(copy);
            WorkOff();
            return;
        }
    }
    if (n > 1)
        WorkOff();
    if (!copy->IsSequence())
        copy->ImageIndex = -1;
    t->ChangedBrush = copy;
}

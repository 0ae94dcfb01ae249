#include "app/custombrushscripthooks.h"

#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "projectfile/filecommands.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <utility>

namespace {

Custombrush16Tool* Tool()
{
    if (Custombrush16Tool* t = ContextCustombrush(&HImage.ToolCtx))
        return t;
    return GetCustombrushRecord();
}

void DropDerived(Custombrush16Tool* t)
{
    cb_FreeAnim(t->ChangedBrush);
    t->ChangedBrush = nullptr;
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    t->StampImageIndex = -1;
    rgbablock_free(t->IconImage);
    t->IconImage = nullptr;
}

// Stand-in: until the edit panel's transforms exist the stamp mode is set
// directly and the stamp image made again on the next stamp.
void SetStampMode(int mode)
{
    Custombrush16Tool* t = ContextCustombrush(&HImage.ToolCtx);
    if (!t)
        return;
    ToolDry(0);
    t->Stamp = std::clamp(mode, 0, 3);
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    t->StampImageIndex = -1;
    CustombrushRedrawInterface(t);
}

void SetHandle(int x, int y)
{
    SetCustombrush16Handle(&HImage.ToolCtx, x, y);
}

// Stand-in: until the edit panel's transforms exist a flip turns the source
// brush's images themselves over; the changed brush is dropped.
void Flip(bool horizontal)
{
    Custombrush16Tool* t = Tool();
    cb_ImageAnim* b = t ? t->Brush : nullptr;
    if (!b)
        return;
    ToolDry(0);
    const int n = cb_GetSizeAnim(b);
    cb_ImageAnim* out = cb_NewAnim(b->Width, b->Height, b->Aspect, b->IsSequence() ? 1 : 0);
    if (out && !out->Image)
        out->Image = AllocBlock(b->Width, b->Height);
    if (!out || !out->Image) {
        cb_FreeAnim(out);
        return;
    }
    RGBABlock* dest = out->Image;
    const int w = dest->width, h = dest->height;
    for (int i = 0; i < n; ++i) {
        RGBABlock const* src = cb_GetImage(b, i);
        if (!src || src->width != w || src->height != h) {
            cb_FreeAnim(out);
            return;
        }
        for (int y = 0; y < h; ++y) {
            Pixel const* s = src->rows[horizontal ? y : h - 1 - y];
            Pixel* d = dest->rows[y];
            if (horizontal)
                std::reverse_copy(s, s + w, d);
            else
                std::copy(s, s + w, d);
        }
        if (out->IsSequence() && !cb_PutImage(out)) {
            cb_FreeAnim(out);
            return;
        }
    }
    cb_FreeAnim(b);
    t->Brush = out;
    DropDerived(t);
    if (t->Handle == kCBHandleCustom) {
        if (horizontal)
            t->CenterX = w - 1 - t->CenterX;
        else
            t->CenterY = h - 1 - t->CenterY;
    } else {
        CalcHandle(t);
    }
    CustombrushRedrawInterface(t);
}

// Stand-in: until the edit panel's transforms exist the outline is only noted
// (width up to 10, the given colour); the brush is not rebuilt with it.
void AddOutline(Pixel colour)
{
    Custombrush16Tool* t = Tool();
    if (!t || !t->Brush)
        return;
    t->Border = std::min(t->Border + 1, 10);
    t->BorderColor = colour;
    CustombrushRedrawInterface(t);
}

int BrushInfo(int* w, int* h, int* hx, int* hy)
{
    return GetCustomBrushSize(w, h, hx, hy);
}

int ImageCount()
{
    cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
    return anim ? cb_GetSizeAnim(anim) : 0;
}

int LoadBrush(char const* path)
{
    return GereLoadBrush(path && *path ? path : nullptr) == 1 ? 0 : -1;
}

int SaveBrush(char const* path, int flag)
{
    // Without a brush nothing is written: a failure, not a success.
    if (!GetToolCustombrush16Anim(&HImage.ToolCtx))
        return -1;
    return GereRexxSaveBrush(path, flag);
}

int SaveBrushAnim(char const* path)
{
    return GereSaveSequenceBrush(path && *path ? path : nullptr) == 1 ? 0 : -1;
}

} // namespace

void InstallCustomBrushScriptHooks()
{
    cScriptToolHooks hooks = ScriptToolHooks();
    hooks.setStampMode = SetStampMode;
    hooks.setHandle = SetHandle;
    hooks.flipX = [] { Flip(true); };
    hooks.flipY = [] { Flip(false); };
    hooks.addOutline = AddOutline;
    hooks.brushInfo = BrushInfo;
    hooks.brushImageCount = ImageCount;
    hooks.loadBrush = LoadBrush;
    hooks.saveBrush = SaveBrush;
    hooks.saveBrushAnim = SaveBrushAnim;
    SetScriptToolHooks(hooks);
}

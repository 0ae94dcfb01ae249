/*
 * Fills the custom brush slots of the script hook table, partly with small adapters. These supply
 * the current drawing context from HImage and turn the brush code's results into the ones the
 * hooks return.
 */
#include "app/custombrushscripthooks.h"

#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "projectfile/filecommands.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushtransform.h"

namespace {

// The stamp mode of the current page's tool when it is the custom brush.
void SetStampMode(int mode)
{
    CustomBrush_SetStampMode(HImage.ToolCtx.Tool, mode);
}

void SetHandle(int x, int y)
{
    SetCustombrush16Handle(&HImage.ToolCtx, x, y);
}

// The outline takes the A pen colour, which is what the host passes.
void AddOutline(Pixel)
{
    CB_AddOutLineQuorvel();
}

int BrushInfo(int* w, int* h, int* hx, int* hy)
{
    return GetCustomBrushSize(w, h, hx, hy);
}

int ImageCount()
{
    // Having no animation counts as 0 images, not as an error.
    cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
    return anim ? cb_GetSizeAnim(anim) : 0;
}

int LoadBrush(char const* path)
{
    // A null and an empty path both arrive as null. A result of 1 becomes 0, anything else -1.
    return GereLoadBrush(path && *path ? path : nullptr) == 1 ? 0 : -1;
}

int SaveBrush(char const* path, int flag)
{
    return GereRexxSaveBrush(path, flag);
}

int SaveBrushAnim(char const* path)
{
    return GereSaveSequenceBrush(path && *path ? path : nullptr) == 1 ? 0 : -1;
}

} // namespace

void InstallCustomBrushScriptHooks()
{
    // Works on a copy of the present table, because SetScriptToolHooks is given a whole table and
    // not single slots.
    cScriptToolHooks hooks = ScriptToolHooks();
    hooks.setStampMode = SetStampMode;
    hooks.setHandle = SetHandle;
    hooks.flipX = CB_FlipBrushX;
    hooks.flipY = CB_FlipBrushY;
    hooks.addOutline = AddOutline;
    hooks.brushInfo = BrushInfo;
    hooks.brushImageCount = ImageCount;
    hooks.loadBrush = LoadBrush;
    hooks.saveBrush = SaveBrush;
    hooks.saveBrushAnim = SaveBrushAnim;
    SetScriptToolHooks(hooks);
}

// Stand-in: until the custom brush parameters, presets, script command and
// panel exist, the tool keeps the framework's slots for them, its duplicate
// copies the stroke settings and shares the brushes, the panel is never
// redrawn, a deleted preset's brush image file is left in place and the
// on-canvas size and rotation edits do not start.
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/custombrushtool.h"

#include <cstdlib>

void CustombrushFillSlots(NewTool*) {}

NewTool* CustombrushDuplicate(NewTool* tool)
{
    Custombrush16Tool* from = AsCustombrush(tool);
    if (!from)
        return nullptr;
    Custombrush16Tool* t = AsCustombrush(GetCustombrush16Tool());
    if (!t)
        return nullptr;
    t->Header.DrawMode = from->Header.DrawMode;
    t->Header.UseGradient = from->Header.UseGradient;
    t->Opacity = from->Opacity;
    t->Width = from->Width;
    t->Height = from->Height;
    t->Angle = from->Angle;
    t->Stamp = from->Stamp;
    t->Dry = from->Dry;
    t->Anim = from->Anim;
    t->Size = from->Size;
    t->SubPixel = from->SubPixel;
    t->Handle = from->Handle;
    t->C_OPACITY = from->C_OPACITY;
    t->C_SIZE = from->C_SIZE;
    t->C_ANGLE = from->C_ANGLE;
    t->C_ANIM = from->C_ANIM;
    t->C_JITTER = from->C_JITTER;
    t->CenterX = from->CenterX;
    t->CenterY = from->CenterY;
    t->Jitter = from->Jitter;
    t->StepOn = from->StepOn;
    t->StepVal = from->StepVal;
    t->Step = from->Step;
    t->AntiAlias = from->AntiAlias;
    t->BlendII = from->BlendII;
    t->CurrentImage = from->CurrentImage;
    cb_FreeAnim(t->Brush);
    t->Brush = cb_DuplicateAnim(from->Brush);
    t->ChangedBrush = cb_DuplicateAnim(from->ChangedBrush);
    t->Header.Duplicate = CustombrushDuplicate;
    return &t->Header;
}

void CustombrushRedrawInterface(Custombrush16Tool*) {}

void CustombrushDeletePresetImage(Custombrush16Tool*) {}

// The on-canvas size and rotation edits belong with their step functions.
void CB_MetaBrushSize() {}
void CB_MetaBrushRot() {}

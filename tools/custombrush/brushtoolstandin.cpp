// Stand-in: until the custom brush tool record exists, an installed brush is
// released at once, there is no brush to read and nothing to animate.
#include "tools/custombrush/brushimage.h"

int CustomBrush16SetAnim(ToolContext*, cb_ImageAnim* brush, int)
{
    cb_FreeAnim(brush);
    return 1;
}

void SetCustombrush16Handle(ToolContext*, int, int) {}

cb_ImageAnim* GetCustombrush16Anim(ToolContext*)
{
    return nullptr;
}

cb_ImageAnim* GetToolCustombrush16Anim(ToolContext*)
{
    return nullptr;
}

int GetCustomBrushSizeIfPresent(int*, int*)
{
    return 0;
}

int GetCustomBrushSize(int*, int*, int*, int*)
{
    return 0;
}

void GetCustomBrushValue(ToolContext*, int*, int*, double*, int*, Pixel*, int*, int*, int*, int*, int*, int*, int*,
                         int*)
{
}

void AnimBrushNextImage(ToolContext*) {}

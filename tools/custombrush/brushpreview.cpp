#include "tools/custombrush/brushpreview.h"

#include "blend/toolcontext.h"
#include "tools/custombrush/custombrushtool.h"

// Stand-in: until the brush previews exist the pointer shows no brush under it.
void CustombrushPreview(ToolContext*, cPointDevice*, int) {}

// Stand-in: until the change preview exists the settings are stored and nothing is drawn.
void FaitPreviewCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias)
{
    Custombrush16Tool* t = ctx ? AsCustombrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    t->Width = width;
    t->Height = height;
    t->Rotation = rotation;
    t->Opaque = opaque;
    t->Border = border;
    t->BorderColor = borderColor;
    t->FlipX = flipX;
    t->FlipY = flipY;
    t->Optimize = optimize;
    t->OpacityMap_On = opacityMapOn;
    t->AntiAlias = antiAlias;
}

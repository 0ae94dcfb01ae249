// Stand-in: the position and wrap brushes (tools/brushes/transformstandin.h).
#include "tools/brushes/transformstandin.h"

#include "raster/pointdevice.h"
#include "tools/brushes/positionrender.h"
#include "tools/brushes/wraprender.h"
#include "tools/newtool.h"
#include "tools/positionmodes.h"
#include "tools/standintool.h"
#include "tools/transformparams.h"
#include "tools/wrapmodes.h"

namespace {

// One record per kind for the whole program, not per tool: every tool of a kind renders with the
// same values.
PositionParams sgPosition;
WrapParams sgWrap;

// Both outputs are written whatever the result. With image and mask both 1, code 4 gives 0 and 1
// and returns true; code 6 gives 0 and 0 and returns false, so nothing is rendered.
bool Parts(int code, unsigned char image, unsigned char mask, int* outImage, int* outMask)
{
    *outImage = (code & 4) ? 0 : image;
    *outMask = (code & 2) ? 0 : mask;
    return *outImage || *outMask;
}

void PositionDot(ToolContext* ctx, cPointDevice*, int code)
{
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    int image, mask;
    // Parts is called last in the test, so image and mask are filled whenever the code below is
    // reached.
    if (!tool || (tool->DrawMode != 26 && tool->DrawMode != 27) ||
        !Parts(code, sgPosition.image, sgPosition.mask, &image, &mask))
        return;
    // The angle is stored in degrees and the scale in percent: 180 is passed as pi and 100 as 1.
    RenderPosition(ctx, sgPosition.x, sgPosition.y, sgPosition.angle * 3.14159265358979323846 / 180,
                   sgPosition.scale / 100, image, mask, tool->DrawMode == 27);
}

void WrapDot(ToolContext* ctx, cPointDevice*, int code)
{
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    int image, mask;
    if (!tool || (tool->DrawMode != 26 && tool->DrawMode != 27) ||
        !Parts(code, sgWrap.image, sgWrap.mask, &image, &mask))
        return;
    const WrapParams& w = sgWrap;
    RenderWrap(ctx, w.x1, w.y1, w.x2, w.y2, w.x3, w.y3, w.x4, w.y4, tool->DrawMode == 27, image, mask);
}

NewTool* Make(int name, void (*dot)(ToolContext*, cPointDevice*, int))
{
    NewTool* tool = MakeStandInTool(name);
    if (tool) {
        tool->DrawMode = 26;
        tool->Dot = dot;
    }
    return tool;
}

} // namespace

NewTool* MakeStandInPositionTool() { return Make(23920, PositionDot); }
NewTool* MakeStandInWrapTool() { return Make(23360, WrapDot); }

// These four copy the whole record and ignore the context; params must not be null. Setting does
// not push to the shape mode.
void PosBrushGetParam(ToolContext*, PositionParams* params) { *params = sgPosition; }
void PosBrushSetParam(ToolContext*, PositionParams* params) { sgPosition = *params; }
void WrapBrushGetParam(ToolContext*, WrapParams* params) { *params = sgWrap; }
void WrapBrushSetParam(ToolContext*, WrapParams const* params) { sgWrap = *params; }

void StopPositionPreview(ToolContext*)
{
    // The flag is cleared first so that the record pushed already has the preview off.
    sgPosition.preview = 0;
    PosShapeSetParam(&sgPosition);
}

void StopWrapperPreview(ToolContext*)
{
    sgWrap.preview = 0;
    WrapShapeSetParam(&sgWrap);
}

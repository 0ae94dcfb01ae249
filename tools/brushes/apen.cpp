#include "tools/brushes/apen.h"

#include "blend/toolcontext.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "requester/hgetpixel.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

namespace {

constexpr int kPickPointer = 4;

Pixel Opaque(Pixel c)
{
    return (c & ~Pixel(0xFF)) | 0xFF;
}

void SetPen(Pixel& pen, Pixel colour, int code)
{
    ToolDry(65536 + code);
    pen = Opaque(colour);
    ToolDry(code);
}

Pixel PickUnderPointer()
{
    return Opaque(HGetPixelAlpha(ReelX, ReelY));
}

// A pick loop ends when the program quits, and headless once the queued input
// has run: nobody is there to press or release a button.
bool InputGone()
{
    return Final > 0 || (PlatformHeadless() && !HeadlessInputPending());
}

class cPickPointer {
public:
    cPickPointer() : mChange(cPushMouse::sgLockChange <= 0), mOld(mChange ? MouseChange(kPickPointer) : 0) {}
    ~cPickPointer()
    {
        if (mChange)
            MouseChange(mOld);
    }
    cPickPointer(cPickPointer const&) = delete;
    cPickPointer& operator=(cPickPointer const&) = delete;

private:
    bool mChange;
    int mOld;
};

} // namespace

void HSetAPen(Pixel colour)
{
    SetPen(APen, colour, 1);
}

void HSetBPen(Pixel colour)
{
    SetPen(BPen, colour, 2);
}

Pixel HGetAPen()
{
    return APen;
}

Pixel HGetBPen()
{
    return BPen;
}

int GerePICGround()
{
    cPickPointer pointer;
    ToolContext& ctx = HImage.ToolCtx;
    if (ctx.ClearPreviewCB)
        ctx.ClearPreviewCB(&ctx);
    bool picking = false;
    for (;;) {
        const bool gone = InputGone();
        const int event = gone ? 0 : waitmv(1);
        if (event == 1)
            picking = true;
        const bool last = gone || event == 2 || event == 3 || event == 4;
        const Pixel colour = PickUnderPointer();
        if (picking)
            HSetBPen(colour);
        if (last)
            break;
    }
    return 0;
}

int FastPicColor(Pixel* out)
{
    const Pixel before = APen;
    cPickPointer pointer;
    int state = 0;
    Pixel last = 0;
    for (;;) {
        last = PickUnderPointer();
        if (state != 0)
            HSetAPen(last);
        if (InputGone())
            break;
        const int event = waitmv(1);
        if (event == 1)
            state = 1;
        else if (event == 3)
            state = 2;
        else if (event == 2 || event == 4)
            break;
    }
    HSetAPen(before);
    if (out)
        *out = last;
    return state - 1;
}

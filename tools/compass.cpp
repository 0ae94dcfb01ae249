/*
 * Shows an angle as a needle on a dial that is the image of one flat button in a small requester.
 * CompassOpen places the requester, attaches the image and calls CompassUpdate, which fetches that
 * image back from the button and has DrawCompass repaint it whole. The shapes are drawn by Wire16,
 * which hands its coverage spans to CB_CompassDraw for blending. CompassReq holds the one open
 * requester and is checked with IsValidReq before use.
 */
#include "tools/compass.h"

#include "blend/pixelmix.h"
#include "core/pixel.h"
#include "raster/rgbablock.h"
#include "raster/wire.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <cmath>

HReq* CompassReq = nullptr;

namespace {

constexpr int kSize = 32;
constexpr int kButton = 1;

// A wire whose two ends coincide is a filled disc.
void Disc(RGBABlock* block, double x, double y, double r, Pixel colour)
{
    CompassSpan span{block, colour};
    Wire16(block, x, y, r, x, y, r, CB_CompassDraw, nullptr, &span);
}

} // namespace

void CB_CompassDraw(int x, int y, int length, unsigned char* coverage, void* data)
{
    auto* span = static_cast<CompassSpan*>(data);
    RGBABlock* block = span ? span->block : nullptr;
    if (!block || !block->pixels || !coverage || y < 0 || y >= block->height || length <= 0)
        return;
    // The span is cut to the block on both sides.
    int first = 0, end = length;
    // At x = -3 with length 10, first becomes 3 and seven pixels are drawn from column 0. At x =
    // 30 in a block 32 wide, end becomes 2.
    if (x < 0)
        first = -x;
    if (x + end > block->width)
        end = block->width - x;
    if (end <= first)
        return;
    Pixel* dst = block->pixels + std::size_t(y) * block->width + (x + first);
    AeroPenP(dst, span->colour, coverage + first, end - first, 255, 1, 0, 0);
}

void DrawCompass(RGBABlock* block, double angle)
{
    if (!block || !block->pixels)
        return;
    const int w = block->width, h = block->height;
    const double R = 0.5 * std::min(w, h) - 2.0;
    const double cx = 0.5 + (w / 2), cy = 0.5 + (h / 2);
    const double theta = angle * 0.017453292519943295;
    block->Clear();
    // The dark and light discs are shifted one pixel each way, so the grey disc laid over them
    // leaves a dark rim at the upper left and a light one at the lower right.
    Disc(block, cx - 1, cy - 1, R, nPixel::Make(255, 51, 51, 51));
    Disc(block, cx + 1, cy + 1, R, nPixel::Make(255, 238, 238, 238));
    Disc(block, cx, cy, R, nPixel::Make(255, 192, 192, 192));
    CompassSpan black{block, nPixel::Make(255, 0, 0, 0)};
    Wire16(block, cx + 0.5 * R, cy, 0, cx + R - 1, cy, 0, CB_CompassDraw, nullptr, &black);
    // Block rows run downwards, so the sine is subtracted at the tip: 90 degrees points up. The
    // tail has radius 3 and tapers to 0 at the tip.
    const double L = R - 2, dx = std::cos(theta) * L, dy = std::sin(theta) * L;
    // An angle that is not finite leaves the dial without a needle.
    if (std::isfinite(dx) && std::isfinite(dy)) {
        CompassSpan red{block, nPixel::Make(255, 200, 0, 0)};
        Wire16(block, cx - dx, cy + dy, 3.0, cx + dx, cy - dy, 0, CB_CompassDraw, nullptr, &red);
    }
}

int CompassOpen(HReq* req, int gadget, double angle)
{
    CompassClose();
    if (!req || !IsValidReq(req))
        return 0;
    int x = 0, y = 0, gx = 0, gy = 0;
    AIGetReqPosEx(req, &x, &y, 1);
    AIGetButtonPos(req, gadget, &gx, &gy, nullptr, nullptr, 1);
    HReq* r = AIOpenReqEx(kSize + 2, kSize + 2, x + gx + 1, y + gy + 1, 2062, "", AICompassFonc, 0, -2);
    if (!r)
        return 0;
    CompassReq = r;
    AIAddFlatButton(r, kButton, 0, 0, kSize, kSize, "");
    if (RGBABlock* image = AllocBlock(kSize, kSize))
        AIChangeButtonImage(r, kButton, image, 0);
    CompassUpdate(angle);
    return 1;
}

int CompassUpdate(double angle)
{
    if (!CompassReq || !IsValidReq(CompassReq))
        return 0;
    RGBABlock* image = AIGetButtonImage(CompassReq, kButton, 0);
    if (!image)
        return 0;
    DrawCompass(image, angle);
    AIRefreshButton(CompassReq, kButton);
    return 1;
}

void CompassClose()
{
    if (CompassReq && IsValidReq(CompassReq))
        AICloseReq(CompassReq);
    CompassReq = nullptr;
}

int AICompassFonc(HReq*, int, void*)
{
    return 1;
}

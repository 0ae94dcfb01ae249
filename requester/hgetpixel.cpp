/*
 * Finds the colour a user sees at a point. HGetPixelAlpha reads a requester's image or the screen,
 * lets the requester replace the result, then makes it straight; HGetPixel forces that opaque.
 * HGetPixelLayers takes page coordinates instead and asks the current project.
 */
#include "requester/hgetpixel.h"

#include "platform/screen.h"
#include "platform/screendraw.h"
#include "project/displaylut.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/contact.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqplace.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kVideoGadget = 18;

// What message 217 carries; the requester may replace the colour.
struct PickRecord {
    std::int32_t id;
    Pixel colour;
    std::int32_t x, y;
};

} // namespace

Pixel UnpremultiplyPixel(Pixel p)
{
    const unsigned a = nPixel::Alpha(p);
    // Alpha 0 must leave before the division below. There, channel 64 at alpha 128 gives 127, and
    // 200 at alpha 100 would give 510 and is held at 255.
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    auto c = [a](unsigned v) { return std::min(v * 255u / a, 255u); };
    return nPixel::Make(a, c(nPixel::Red(p)), c(nPixel::Green(p)), c(nPixel::Blue(p)));
}

Pixel HGetPixelAlpha(int x, int y)
{
    Pixel colour = 0;
    HReq* req = TestContactWindowFull(x, y);
    if (!req) {
        colour = HGetPixelScreen(HMainScreen(), x, y);
    } else {
        int rx = 0, ry = 0;
        if (req->coordinatesFunction)
            req->coordinatesFunction(req, x, y, &rx, &ry);
        else
            ReqCoordinates(req, x, y, &rx, &ry);
        HMenu* gadget = TrouveMenuReq(rx, ry, req);
        // This gadget type is read from the screen, not from the requester's image. A point
        // outside the image keeps colour 0.
        if (gadget && gadget->type == kVideoGadget)
            colour = HGetPixelScreen(HMainScreen(), x, y);
        else if (req->image && rx >= 0 && ry >= 0 && rx < req->image->width && ry < req->image->height)
            colour = req->image->rows[ry][rx];
        if (gadget && (gadget->kind & kMenuDisplayLut))
            if (cMultiProject* p = cMultiProject::Current())
                colour = InvertDisplayLut(p->mDisplayLut, colour);
        // With no gadget the id is 0 and the position is the requester's own. The colour sent back
        // must be premultiplied, since the return divides it by its alpha.
        PickRecord pick{gadget ? gadget->id : 0, colour, gadget ? rx - gadget->left : rx,
                        gadget ? ry - gadget->top : ry};
        AISendMessage(req, kAIMsgColourAt, &pick);
        colour = pick.colour;
    }
    return UnpremultiplyPixel(colour);
}

Pixel HGetPixel(int x, int y)
{
    // Alpha is the low byte. A fully transparent result, 0, becomes opaque black.
    return (HGetPixelAlpha(x, y) & ~Pixel(0xFF)) | 0xFF;
}

Pixel HGetPixelLayers(int x, int y)
{
    cMultiProject* p = cMultiProject::Current();
    if (p && x >= 0 && y >= 0 && x < p->mWidth && y < p->mHeight)
        return nProjectHooks::HGetPixelDisplay(x, y);
    return AIGUIColor()->mReqBackground;
}

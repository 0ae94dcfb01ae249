#include "requester/screenblit.h"

#include "project/himage.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "raster/rgbablock.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/toolkithooks.h"

#include <algorithm>

namespace {

struct cCopyStep {
    RGBABlock* block;
    int offsetX, offsetY; // block point = screen point + offset
};

void CopyPiece(int x0, int y0, int x1, int y1, void* data)
{
    auto* c = static_cast<cCopyStep*>(data);
    HClipBlockScreen(c->block, x0 + c->offsetX, y0 + c->offsetY, HImage.screen, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

struct cBlitStep {
    AIBlitStep step;
    int failed = 0;
};

void BlitPiece(int x0, int y0, int x1, int y1, void* data)
{
    auto* b = static_cast<cBlitStep*>(data);
    if (!nToolkit::BlitPiece(b->step, x0, y0, x1, y1))
        b->failed = 1;
}

} // namespace

int AI_ClipRGBABlock(HReq* req, int id, int dx, int dy, RGBABlock* block, int bx, int by, int w, int h)
{
    cReqLockGuard reqLock;
    cMenuLockGuard menuLock;
    if (!IsValidReq(req) || !block || !block->pixels)
        return 0;
    HMenu* g = ChercheBoutonReq(req, id);
    if (!g)
        return 0;
    if (!HImage.screen || HImage.displayLock || !req->shown)
        return 1;
    int x = req->left + g->left + dx + 1, y = req->top + g->top + dy + 1;
    // The area cut to the block; the screen keeps the same offset.
    if (bx < 0) {
        w += bx;
        x -= bx;
        bx = 0;
    }
    if (by < 0) {
        h += by;
        y -= by;
        by = 0;
    }
    w = std::min(w, block->width - bx);
    h = std::min(h, block->height - by);
    // And to the screen.
    int const screenW = HImage.screen->width, screenH = HImage.screen->height;
    if (x < 0) {
        w += x;
        bx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        by -= y;
        y = 0;
    }
    w = std::min(w, screenW - x);
    h = std::min(h, screenH - y);
    if (w < 1 || h < 1)
        return 1;
    cCopyStep copy{block, bx - x, by - y};
    nToolkit::ClipRectPieces(req->next, x, y, w, h, CopyPiece, &copy);
    return 1;
}

int AIBlit(HReq* req, int x, int y, int w, int h, cOSPixelBlock const& source, double sx, double sy, double sw,
           double sh)
{
    if (!req || !IsValidReq(req) || !req->shown || !HImage.screen || HImage.displayLock || w < 1 || h < 1)
        return 1;
    cBlitStep blit;
    blit.step = AIBlitStep{&source, sx, sy, sw, sh, req->left + x, req->top + y, w, h};
    nToolkit::ClipRectPieces(req->next, req->left + x, req->top + y, w, h, BlitPiece, &blit);
    return blit.failed ? 0 : 1;
}

/*
 * Runs a nested loop that moves a requester with the pointer until the button is released, the
 * requester goes away or the program quits. Each pass reads the keys, computes the new position,
 * moves, and then waits for input, so validity is tested again after each wait.
 */
#include "requester/geredrag.h"

#include "core/wstring.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/magnetreq.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"

#include <algorithm>

namespace {

constexpr int kMsgBecomesBrush = 103;

void ClampedPointer(int* x, int* y)
{
    // Without a screen the size counts as 1 by 1, which pins the pointer to 0, 0.
    HScreen* s = HImage.screen;
    int w = s ? s->width : 1, h = s ? s->height : 1;
    *x = std::clamp(int(ReelX), 0, std::max(0, w - 1));
    *y = std::clamp(int(ReelY), 0, std::max(0, h - 1));
}

} // namespace

int GereDRAG(HReq* req, HMenu*)
{
    if (!req)
        return 0;
    if (ctrl)
        HWindowToFrontEx(req, 0);
    if (!BoutonG)
        return 0;
    int px, py;
    ClampedPointer(&px, &py);
    const int startX = px, startY = py;
    // Keeps the grabbed point under the pointer: grabbed at 120 with left at 100, the offset is
    // 20, and a pointer at 150 puts left at 130.
    const int offsetX = px - req->left, offsetY = py - req->top;
    int moves = 0;
    for (;;) {
        cWString typed = GetKeyboardString();
        if (typed.Search(0, typed.Length(), L'g') >= 0) {
            int id = req->id;
            AISendMessage(req, kMsgBecomesBrush, nullptr);
            if (IsValidReq(req, id) && req->image)
                if (RGBABlock* copy = req->image->Duplicate())
                    nToolkit::Custombrush16FromBlock(&HImage.ToolCtx, copy);
            return 0;
        }
        ClampedPointer(&px, &py);
        int x = px - offsetX, y = py - offsetY;
        if (!IsDockedReq(req)) {
            MagnetReq(req, &x, &y);
            // The move operation may adjust the position, replace the requester, or end the drag
            // by answering null.
            if (req->moveFunction) {
                req = req->moveFunction(req, &x, &y);
                if (!req)
                    return 0;
            }
            HMoveReq(req, x, y);
        }
        // Counts passes with the pointer away from its start, not distance; fewer than two still
        // count as a click.
        if (px != startX || py != startY)
            ++moves;
        if (waitmv(1) == 2) {
            if (moves < 2 && IsValidReq(req))
                HWindowToFrontEx(req, 0);
            return 0;
        }
        if (!IsValidReq(req) || Final)
            return 0;
    }
}

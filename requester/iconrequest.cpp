/*
 * Shows a set of pictures as a grid under the pointer and returns the index of the one picked.
 * HIconRequest sizes the grid, opens the requester, adds one button per picture and hands over to
 * RunValueReq. Messages then reach AIIconFonc, which frames the cell under the pointer and leaves
 * the answer in the shared sgIcon for HIconRequest to read back.
 */
#include "requester/iconrequest.h"

#include "project/himage.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqrefresh.h"
#include "requester/valuerequestparts.h"

#include <algorithm>
#include <cmath>

namespace {

// There is a single instance, reset for each request, so only one request can be active at a time.
// chosen and initial count from 0, while button ids count from 1.
struct cIconRequest {
    HReq* req = nullptr;
    int chosen = 0;
    int initial = 0;
    int framed = -1; // id of the framed cell
} sgIcon;

void Unframe(HReq* req)
{
    if (sgIcon.framed < 0)
        return;
    if (HMenu* g = ChercheBoutonReq(req, sgIcon.framed))
        TraceReqHMenuScreen(g, req);
    sgIcon.framed = -1;
}

// Passing null just removes the frame. Staying within the same cell returns at once, so pointer
// movement there causes no redrawing.
void Frame(HReq* req, HMenu* g)
{
    if (g && g->id == sgIcon.framed)
        return;
    Unframe(req);
    if (!g || !req->image)
        return;
    Pixel const white = nPixel::Make(255, 255, 255, 255), black = nPixel::Make(255, 0, 0, 0);
    int const l = g->left, t = g->top, r = g->right, b = g->bottom;
    // White outside and black inside, so the frame stands out on light and dark pictures alike.
    for (int k = 0; k < 2; ++k) {
        Pixel const c = k == 0 ? white : black;
        HRectBlock(req->image, l + k, t + k, r - k, t + k, c);
        HRectBlock(req->image, l + k, b - k, r - k, b - k, c);
        HRectBlock(req->image, l + k, t + k, l + k, b - k, c);
        HRectBlock(req->image, r - k, t + k, r - k, b - k, c);
    }
    AfficheMenu(req, g);
    sgIcon.framed = g->id;
}

} // namespace

void IconRequestGrid(int count, int* rows, int* columns)
{
    // Rows are the root rounded down, columns the quotient rounded up, so every icon has a place:
    // 10 icons give 3 rows of 4. Zero gives 1 by 1.
    int const r = std::max(1, int(std::sqrt(double(std::max(count, 0)))));
    *rows = r;
    *columns = std::max(1, (count + r - 1) / r);
}

int AIIconFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        sgIcon.req = req;
        break;
    case kAIMsgAskClose:
        sgIcon.req = nullptr;
        break;
    case kAIMsgModalEvent: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        HMenu* g = TrouveMenuReq(int(m->x), int(m->y), req);
        Frame(req, g && g->id > 0 ? g : nullptr);
        break;
    }
    case kAIMsgGadgetUp:
        sgIcon.chosen = static_cast<AIGadgetMsg*>(data)->id - 1;
        AICloseReq(req);
        break;
    // chosen still holds the starting index here, so a press outside changes nothing.
    case kAIMsgAskOutsidePress:
    case kAIMsgOutsidePress:
        AICloseReq(req);
        break;
    case kAIMsgKey: {
        auto* m = static_cast<AIKeyMsg*>(data);
        wchar_t const first = m->keys.IsEmpty() ? 0 : m->keys[0];
        if (first == 27)
            sgIcon.chosen = sgIcon.initial;
        if (first == 13 || first == 27)
            AICloseReq(req);
        break;
    }
    default:
        break;
    }
    return 1;
}

int HIconRequest(cArrayPtr<RGBABlock> const& icons, int, int* index)
{
    if (!index || !HImage.screen)
        return 1;
    int const count = icons.Count();
    int cellW = 0, cellH = 0;
    for (int i = 0; i < count; ++i)
        if (RGBABlock const* icon = icons[i]) {
            cellW = std::max(cellW, icon->width + 1);
            cellH = std::max(cellH, icon->height + 1);
        }
    cellW = std::max(cellW, 4);
    cellH = std::max(cellH, 4);
    int rows = 1, columns = 1;
    IconRequestGrid(count, &rows, &columns);
    // Reset before opening, because the callback given to AIOpenReqEx works on this state.
    sgIcon = cIconRequest{};
    sgIcon.chosen = sgIcon.initial = *index;
    HReq* req = AIOpenReqEx(columns * cellW + 3, rows * cellH + 3, 0, 0,
                            kOpenUnderPointer | kOpenNoClose | kOpenNoDepth | kOpenNoTitle, "", AIIconFonc, 0, 0);
    if (!req)
        return 1;
    for (int i = 0; i < count; ++i) {
        // Filled row by row. With 4 columns and 22-pixel cells, icon 5 goes to row 1, column 1, at
        // (23, 23).
        int const row = i / columns, column = i % columns;
        AIAddStatButton(req, i + 1, column * cellW + 1, row * cellH + 1, cellW, cellH, nullptr);
        // A null icon keeps its empty button, so id - 1 still equals the index.
        if (icons[i])
            AIChangeButtonImage(req, i + 1, icons[i]->Duplicate(), 0);
    }
    RunValueReq(req);
    *index = sgIcon.chosen;
    return 1;
}

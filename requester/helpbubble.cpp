/*
 * Builds a small requester with a gadget's help text and shortcut and shows it beside the pointer.
 * FaitBubble lets the requester answer a message, then picks the text, trims it for the current
 * mode, splits and measures it, draws, places and shows the result. It returns the new requester
 * without storing it in sgBubble, and CloseBubble frees only what sgBubble holds, so the caller
 * must store the pointer for CloseBubble to find it.
 */
#include "requester/helpbubble.h"

#include "project/himage.h"
#include "platform/pointerstate.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/screen.h"
#include "platform/textdrawing.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/gadgetref.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/toolkithooks.h"

#include <algorithm>
#include <vector>

HReq* sgBubble = nullptr;
int sgBubble_x = 0, sgBubble_y = 0;

namespace {

int sgBulleMode = 2;

constexpr int kLineHeight = 14;
// The active resize corner: no bubble.
constexpr std::uint32_t kActiveCorner = 0x208010;

// The help text of a system gadget that has none of its own.
int SystemHelp(int id)
{
    switch (id) {
    case kSysRestore:
    case kSysMaximize:
        return 1110;
    case kSysResize:
        return 1101;
    case kSysClose:
        return 1102;
    case kSysTitle:
        return 1103;
    case kSysDepth:
        return 1104;
    default:
        return 0;
    }
}

} // namespace

int GetBulleMode()
{
    return sgBulleMode;
}

int ChangeBulleMode(int mode)
{
    int old = sgBulleMode;
    if (mode >= 0 && mode <= 2)
        sgBulleMode = mode;
    return old;
}

// The global is cleared before the free, so code reached from FreeHReq finds no open bubble and
// cannot free it twice.
void CloseBubble()
{
    if (!sgBubble)
        return;
    HReq* bubble = sgBubble;
    sgBubble = nullptr;
    FreeHReq(bubble);
}

cWString BubbleLargeSeparator()
{
    return cWString(GetLocalString(40), cWString::eDefault);
}

HReq* FaitBubble(HReq* req, HMenu* g)
{
    if (!HImage.screen || !HImage.screen->bubbles || !req || !g || sgBulleMode == 0 ||
        (g->kind & kActiveCorner) == kActiveCorner)
        return nullptr;
    cGadgetRef ref(req, g);
    // The position is relative to the gadget: pointer x 500, requester left 300 and gadget left 40
    // give 160.
    AIBubbleMsg m{g->id, double(ReelX - req->left - g->left), double(ReelY - req->top - g->top)};
    AISendMessage(req, kAIMsgHelpBubble, &m);
    // The message handler may change the requester's gadgets, so g is taken again from the ref
    // before anything is read through it.
    if (!(g = ref.Get()))
        return nullptr;

    cWString text;
    if (g->info)
        text = cWString(g->info, cWString::eDefault);
    else if (g->id < 0 && SystemHelp(g->id))
        text = cWString(GetLocalString(SystemHelp(g->id)), cWString::eDefault);
    // A shortcut alone opens no bubble, since this test comes before the shortcut is looked up.
    if (text.IsEmpty())
        return nullptr;

    cWString const separators = BubbleLargeSeparator();
    wchar_t const s = separators.IsEmpty() ? 0 : separators[0];
    bool const shortMode = sgBulleMode == 1;
    // If the separator were '|', "Cut|Removes it" would give "Cut" in short mode and "CutRemoves
    // it" in long mode. A separator at the very start leaves no short text, so short mode shows
    // nothing.
    if (s) {
        int const at = text.Search(0, text.Length(), s);
        if (shortMode && at == 0)
            return nullptr;
        if (shortMode && at > 0) {
            text = cWString(text.Chars(), at);
        } else if (!shortMode) {
            cWString kept;
            for (int i = 0; i < text.Length(); ++i)
                if (text[i] != s)
                    kept += text[i];
            text = kept;
        }
    }

    std::vector<cWString> lines;
    for (int from = 0;;) {
        int const end = text.Search(from, text.Length(), L'\n');
        lines.emplace_back(text.Chars() + from, (end < 0 ? text.Length() : end) - from);
        if (end < 0)
            break;
        from = end + 1;
    }
    int width = 0;
    for (cWString const& line : lines)
        width = std::max(width, StringLength(line));
    int count = int(lines.size());

    cWString shortcut;
    char const* action = g->infoAction ? g->infoAction : g->shortcutAction;
    if (char const* key = nToolkit::ActionShortcut(action)) {
        cWString const name = nToolkit::LocalizeKeyName(cWString(key, cWString::eDefault));
        shortcut = cWString(GetLocalString(19920), cWString::eDefault) + L" " + name;
        // Long mode leaves a blank row above the shortcut: two text lines make count 4 and height
        // 64, and the shortcut lands on row 3 at y 48.
        count += shortMode ? 1 : 2;
        width = std::max(width, StringLength(shortcut));
    }
    if (width == 0)
        return nullptr;

    int const bw = width + 10, bh = count * kLineHeight + 8;
    HReq* bubble = AllocHReqPriority(bw, bh, kReqKeepTextField, -2);
    if (!bubble)
        return nullptr;
    RGBABlock* img = bubble->image;
    HRectBlock(img, 0, 0, bw - 1, bh - 1, nPixel::Make(255, 255, 255, 220));
    HRectBlock(img, 0, 0, bw - 1, 0, nPixel::Make(255, 255, 255, 255));
    HRectBlock(img, 0, 0, 0, bh - 1, nPixel::Make(255, 255, 255, 255));
    HRectBlock(img, 0, bh - 1, bw - 1, bh - 1, nPixel::Make(255, 0, 0, 0));
    HRectBlock(img, bw - 1, 0, bw - 1, bh - 1, nPixel::Make(255, 0, 0, 0));
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    int row = 0;
    for (cWString const& line : lines)
        HTextTrans(img, 5, 6 + kLineHeight * row++, line, black);
    if (!shortcut.IsEmpty()) {
        if (!shortMode)
            ++row;
        HTextTrans(img, 5, 6 + kLineHeight * row, shortcut, black);
    }

    int mx = 0, my = 0, mw = HImage.screen->width, mh = HImage.screen->height;
    FindBestScreenPos(ReelX, ReelY, &mx, &my, &mw, &mh);
    // Sideways the bubble is pushed back inside the area: x 950 with width 120 in an area from 0
    // to 1000 becomes 880. Past the bottom it flips over the pointer, ending 10 pixels above it.
    int x = ReelX, y = ReelY + 16;
    if (x < mx)
        x = mx;
    else if (x + bw > mx + mw)
        x = mx + mw - bw;
    if (y < my)
        y = my;
    else if (y + bh > my + mh)
        y = ReelY - bh - 10;
    // With free = 1 the computed place is used as it stands.
    HMoveReqEx(bubble, x, y, 1);
    HReqOnEx(bubble, 1);
    return bubble;
}

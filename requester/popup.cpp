/*
 * Shows a menu in a temporary requester and runs its own input loop until a line is chosen or the
 * menu closes. PopUpEx lays the lines out in columns, draws them once, places the requester and
 * then tracks the pointer, with cPopMenu holding the state and geometry of one open menu. A
 * sub-menu is a nested PopUpEx call, so a choice travels back up through the return values. The
 * requester can vanish while the loop waits, which is why its validity is tested again after each
 * wait and each sub-menu.
 */
#include "requester/popup.h"

#include "project/himage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "core/warn.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/mousechange.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "platform/waketime.h"
#include "raster/invert.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/keyboardstring.h"
#include "requester/popuplayout.h"
#include "requester/reqlist.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLine = 16;
constexpr double kDwell = 0.1;
constexpr double kScrollStep = 0.02;
constexpr wchar_t kEscape = 27;
// How far the pointer may move between the press that opens a menu and its
// release for the two to count as a click.
constexpr int kClickReach = 4;

Pixel Raised(Pixel c)
{
    auto up = [](unsigned v) { return std::min(v + 84, 255u); };
    return nPixel::Make(up(nPixel::Alpha(c)), up(nPixel::Red(c)), up(nPixel::Green(c)), up(nPixel::Blue(c)));
}

Pixel Lowered(Pixel c)
{
    // The test comes before the subtraction because the values are unsigned: 50 less 84 would wrap
    // to a huge number instead of giving 0.
    auto down = [](unsigned v) { return v < 84 ? 0u : v - 84; };
    return nPixel::Make(nPixel::Alpha(c), down(nPixel::Red(c)), down(nPixel::Green(c)), down(nPixel::Blue(c)));
}

cWString Text(char const* text)
{
    return cWString(text ? text : "", cWString::eDefault);
}

// Decides which lines Invert highlights. Separators drop out through their negative id.
bool Real(Pop const& line)
{
    return line.id >= 0 && !(line.flags & kPopDisabled);
}

void DrawIcon(RGBABlock* img, MenuImage const& icon, int x, int row)
{
    // Centres the icon in its row: one 10 pixels high lands at y = 3 + (16 - 10) / 2 = 6 in row 0.
    HCopyBlock8Trans(icon.x, icon.y, img, x, kLine * row + 3 + (kLine - icon.height) / 2, icon.width, icon.height);
}

void DrawLines(HReq* menu, Pop* pop, int count, cPopLayout const& lay)
{
    RGBABlock* img = menu->image;
    cAIGUIColor const& scheme = *AIGUIColor();
    Pixel const bg = menu->background;
    for (int i = 0; i < count; ++i) {
        Pop const& line = pop[i];
        int const c = i / lay.rows, r = i % lay.rows;
        int const L = c * lay.columnWidth, R = L + lay.columnWidth, t = 8 + kLine * r;
        if (line.id == kPopSeparatorId) {
            HRectBlock(img, L + 2, t + 3, R - 3, t + 3, scheme.mGadgetSeparatorDark);
            HRectBlock(img, L + 2, t + 4, R - 3, t + 4, scheme.mGadgetSeparatorLight);
            continue;
        }
        cWString const text = Text(line.text);
        if (line.flags & kPopDisabled) {
            // The light copy lies one pixel right and down, and the dark one is drawn over it; the
            // other order would spoil the engraved look.
            HTextTrans(img, L + 19, t + 1, text, Raised(bg));
            HTextTrans(img, L + 18, t, text, Lowered(bg));
        } else if (line.flags & kPopRed) {
            HTextTrans(img, L + 18, t, text, nPixel::Make(255, 255, 0, 0));
        } else {
            HTextTrans(img, L + 18, t, text, scheme.mGadgetTextOutside);
        }
        // The key and the sub-menu arrow share the right edge, so a line that has both shows the
        // key.
        if (line.shortcut) {
            cWString const key = Text(line.shortcut);
            HTextTrans(img, R - StringLength(key) - 6, t, key, Raised(bg));
        } else if (line.sub) {
            DrawIcon(img, ImagePopRight, R - ImagePopRight.width - 5, r);
        }
        if (line.flags & kPopChecked)
            DrawIcon(img, ImageCheck, L + 3, r);
    }
    for (int c = 1; c < lay.columns; ++c) {
        int const x = c * lay.columnWidth;
        HRectBlock(img, x - 1, 2, x - 1, lay.height - 2, nPixel::Make(255, 68, 68, 68));
        HRectBlock(img, x, 2, x, lay.height - 2, nPixel::Make(255, 204, 204, 204));
    }
}

// One open menu and its tracking state.
struct cPopMenu {
    Pop* pop;
    int count;
    // Place turns kPopRight into kPopLeft when the right side lacks room, and OpenSub then sends
    // deeper sub-menus left too.
    int mode;
    int px, py, pw, ph;        // the parent rectangle
    cPopLayout lay;
    HReq* req = nullptr;
    int reqId = 0;
    int mx = 0, my = 0, mw = 0, mh = 0; // the monitor
    int hovered = -1;
    double hoveredSince = 0;
    double lastScroll = 0;
    int openX = 0, openY = 0;

    // The line under the screen point, -1 for none or outside the inner area.
    int LineAt(int x, int y) const
    {
        if (!(x > req->left + 2 && x < req->right - 2 && y > req->top + 3 && y < req->bottom - 3))
            return -1;
        // Rows start 4 pixels below the top edge, so a pointer 40 below it is in row 36 / 16 = 2.
        // A spot under the last line of a short column fails the count test and gives -1.
        int const c = (x - req->left - 2) / lay.columnWidth, r = (y - req->top - 4) / kLine;
        int const line = c * lay.rows + r;
        return line >= 0 && line < count ? line : -1;
    }
    bool InInner(int x, int y) const
    {
        return x > req->left + 2 && x < req->right - 2 && y > req->top + 3 && y < req->bottom - 3;
    }
    // Wider than InInner: the border belongs to the menu but holds no line, so a release there
    // closes it without a choice.
    bool Inside(int x, int y) const { return x > req->left && x < req->right && y > req->top && y < req->bottom; }
    // Right and bottom edges are excluded, so the empty rectangle that PopUp passes contains no
    // point.
    bool InParent(int x, int y) const { return px <= x && x < px + pw && py <= y && y < py + ph; }

    // Inverting a line twice restores it. Hover relies on that to clear the old highlight, so the
    // calls must stay paired.
    void Invert(int line)
    {
        if (line < 0 || line >= count || !Real(pop[line]))
            return;
        int const c = line / lay.rows, r = line % lay.rows;
        int const L = c * lay.columnWidth, R = L + lay.columnWidth;
        HNotBlock(req->image, L + 2, kLine * r + 4, R - 3, kLine * r + 19);
        if (req->refreshFunction)
            req->refreshFunction(req, L, kLine * r + 4, lay.columnWidth - 2, kLine);
    }
    void Hover(int line)
    {
        // Staying on the same line must not restart the dwell time, or small movements would keep
        // its sub-menu from opening.
        if (line == hovered)
            return;
        Invert(hovered);
        Invert(line);
        hovered = line;
        hoveredSince = fCurrentTime();
    }
    // A sub-menu of the hovered line, opened beside it.
    Pop* OpenSub(int line)
    {
        int const c = line / lay.rows, r = line % lay.rows;
        return PopUpEx(pop[line].sub, 0, mode == kPopLeft ? kPopLeft : kPopRight, req->left + c * lay.columnWidth,
                       req->top + kLine * r, lay.columnWidth, 20);
    }
    // Moves a menu wider than the monitor toward the column under the pointer.
    void Scroll()
    {
        if (!(req->left < mx - 2 || req->right >= mx + mw + 2))
            return;
        double const now = fCurrentTime();
        // One step of 10 pixels at most every 0.02 seconds, so about 500 pixels a second however
        // often the pointer moves.
        bool const due = now - lastScroll >= kScrollStep;
        if (due)
            lastScroll = now;
        // The next step when it is due, while the pointer stays over it.
        WakeAt(lastScroll + kScrollStep);
        if (!due)
            return;
        int const c = std::max(0, (ReelX - req->left) / lay.columnWidth);
        int const start = req->left + c * lay.columnWidth, end = start + lay.columnWidth;
        // A column that reaches into the last 5 pixels of the monitor pulls the menu left; one
        // that starts before the first 5 pushes it right.
        if (end > mx + mw - 5)
            HMoveReqEx(req, req->left - 10, req->top, 1);
        else if (start < mx + 5)
            HMoveReqEx(req, req->left + 10, req->top, 1);
    }
    bool LeftTowardParent(int x, int y) const
    {
        // The pointer must have left on the parent's side and be beyond the parent as well; over
        // the parent the menu stays open. A menu at the pointer has no such side, so the answer
        // for it is false.
        bool const away = (mode == kPopBelow && y < req->top) || (mode == kPopAbove && y > req->bottom) ||
                          (mode == kPopRight && x < req->left) || (mode == kPopLeft && x > req->right);
        return away && (x < px || y < py || x > px + pw || y > py + ph);
    }
};

bool EscapeTyped()
{
    cWString const keys = GetKeyboardString();
    return keys.Search(0, keys.Length(), kEscape) >= 0;
}

// Works out the top left corner for the mode, then pushes it into the monitor. It may change the
// mode, so it has to run before the loop that reads it.
void Place(cPopMenu& m, int initial, int x, int y, int w)
{
    int const width = m.lay.width, height = m.lay.height;
    int left = 0, top = 0;
    switch (m.mode) {
    case kPopAtPointer:
        // Opens to the left only when the right side is too narrow and the pointer is past the
        // middle of the monitor.
        if (ReelX - 1 + width > m.mx + m.mw && ReelX > m.mx + m.mw / 2)
            left = std::max(0, ReelX - width);
        else
            left = ReelX - 1;
        top = ReelY - kLine * initial - 10;
        break;
    case kPopBelow:
        left = x;
        top = y + m.ph;
        break;
    case kPopRight:
        // The right side is also kept when the left has no room for the width. An overrun of up to
        // 6 pixels is accepted here and normally taken back by the limits below.
        if (x + w - 6 + width <= m.mx + m.mw || x <= width) {
            left = x + w;
        } else {
            m.mode = kPopLeft;
            left = x - width + 3;
        }
        top = y;
        break;
    case kPopAbove:
        left = x;
        top = y - height;
        break;
    case kPopLeft:
        left = x - width + 3;
        top = y;
        break;
    default:
        break;
    }
    // A menu as wide as the monitor or wider is not held sideways, since Scroll moves it.
    // Vertically the top edge wins: a menu that is too tall loses its lower end.
    if (width < m.mw) {
        left = std::max(left, m.mx);
        if (left + width > m.mx + m.mw)
            left = std::max(m.mx + m.mw - width, m.mx);
    }
    top = std::max(top, m.my);
    if (top + height > m.my + m.mh)
        top = std::max(m.my + m.mh - height, m.my);
    HMoveReqEx(m.req, left, top, 1);
}

} // namespace

int PopCount(Pop const* pop)
{
    int n = 0;
    if (pop)
        while (pop[n].text)
            ++n;
    return n;
}

Pop* PopUpEx(Pop* pop, int initial, int mode, int x, int y, int w, int h)
{
    if (!pop || !HImage.screen)
        return nullptr;
    cPopMenu m{pop, PopCount(pop), mode, x, y, w, h, {}};
    // The key is written into the caller's lines and must be there before DrawLines shows it.
    for (int i = 0; i < m.count; ++i)
        pop[i].shortcut = pop[i].action ? nToolkit::ActionShortcut(pop[i].action) : nullptr;

    m.mw = HImage.screen ? HImage.screen->width : 0;
    m.mh = HImage.screen ? HImage.screen->height : 0;
    FindBestScreenPos(ReelX, ReelY, &m.mx, &m.my, &m.mw, &m.mh);
    m.lay = PopUpLayout(pop, mode, y, h, m.my, m.mh);

    HReq* req = AllocHReqPriority(m.lay.width, m.lay.height, kReqNoTitle | kReqKeepTextField, -10);
    if (!req) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    m.req = req;
    // Read now, because the requester may already be gone when the id is needed to check it.
    m.reqId = req->id;
    if (mode == kPopAtPointer || mode == kPopBelow || mode == kPopAbove)
        GetKeyboardString();
    DrawLines(req, pop, m.count, m.lay);
    Place(m, std::clamp(initial, 0, m.count), x, y, w);

    bool const shapes = cPushMouse::sgLockChange <= 0;
    int const shape = shapes ? MouseChange(0) : 0;
    HReqOn(req);

    // The release of the button held at opening is the one that chooses; left counts when both or
    // neither are down.
    int const closing = (BoutonG || !BoutonD) ? kWaitLeftUp : kWaitRightUp;
    // Below a title, a menu opened by the pointer passing over its title (no
    // button held) is taken by the first click on that title: one click opens
    // a menu, every time. A further click on the title closes it.
    bool taken = BoutonG || BoutonD;
    m.openX = ReelX;
    m.openY = ReelY;
    double const openedAt = fCurrentTime();
    // Opened by a plain click: the menu stays open until a click chooses a
    // line or closes it.
    bool clicked = false;
    Pop* chosen = nullptr;
    bool headless = PlatformHeadless();

    // A sub-menu closes its parents through this key: openSub in the calling menu finds it typed
    // and gives up too. A menu at the pointer is never a sub-menu, so it posts none here.
    auto postEscape = [&] {
        if (m.mode != kPopAtPointer)
            SendKey(kEscape);
    };
    // The press that chose or closed is the menu's: its release reaches
    // nothing under the menu.
    auto swallowRelease = [] {
        while ((BoutonG || BoutonD) && !Final && !nToolkit::QuitConfirmed())
            WaitMove(1);
    };
    // Opens a line's sub-menu: true when this menu is done too (a line chosen,
    // the menu gone, Escape typed), false when the pointer came back to it.
    auto openSub = [&](int line) {
        if (Pop* r = m.OpenSub(line)) {
            chosen = r;
            return true;
        }
        if (!IsValidReq(req, m.reqId) || EscapeTyped())
            return true;
        // Without a fresh start the dwell time would already be over, and the sub-menu just left
        // would open again at once.
        m.hoveredSince = fCurrentTime();
        return false;
    };
    bool ticked = false;
    for (;;) {
        if (!IsValidReq(req, m.reqId) || Final || nToolkit::QuitConfirmed())
            break;
        int const x0 = ReelX, y0 = ReelY;
        if (m.InInner(x0, y0)) {
            m.Hover(m.LineAt(x0, y0));
            m.Scroll();
            bool const dwelt = m.hovered >= 0 && fCurrentTime() - m.hoveredSince > kDwell;
            // A held left button opens the sub-menu without the dwell.
            if (m.hovered >= 0 && pop[m.hovered].sub && (BoutonG || dwelt)) {
                if (openSub(m.hovered))
                    break;
                continue;
            }
            // A sub-menu opens once the pointer rested on its line.
            if (m.hovered >= 0 && pop[m.hovered].sub)
                WakeAt(m.hoveredSince + kDwell);
        } else {
            m.Hover(-1);
        }
        if (m.LeftTowardParent(x0, y0))
            break;

        // After input a brief wait, after a tick one until the next time due.
        int const ev = WaitMove(ticked ? 14 : 11);
        ticked = ev == kWaitTick;
        if (!IsValidReq(req, m.reqId))
            break;
        // Read again after the wait, because x0 and y0 may be out of date by the time of the
        // click.
        int const px = ReelX, py = ReelY;
        bool const press = ev == kWaitLeftDown || ev == kWaitRightDown;
        if (ev == closing && m.mode == kPopAtPointer && !clicked &&
            fCurrentTime() - openedAt <= VLDoubleClickTime() && std::abs(px - m.openX) <= kClickReach &&
            std::abs(py - m.openY) <= kClickReach) {
            clicked = true;
            continue;
        }
        // The closing release counts in every placement. At the pointer a left press counts too,
        // and after a plain opening click a press of either button.
        if (ev == closing || (m.mode == kPopAtPointer && (ev == kWaitLeftDown || (clicked && press)))) {
            if (m.Inside(px, py)) {
                int const line = m.LineAt(px, py);
                // A click on a sub-menu's line opens it rather than closing all.
                if (line >= 0 && pop[line].sub) {
                    // The button must be up before the sub-menu opens, or the sub-menu would take
                    // this release as its own choice.
                    if (press)
                        swallowRelease();
                    m.Hover(line);
                    if (openSub(line))
                        break;
                    continue;
                }
                SendKey(kEscape);
                chosen = line >= 0 ? &pop[line] : nullptr;
                if (press)
                    swallowRelease();
                break;
            }
            // A release at the opening spot or over the parent belongs to the click that opened
            // the menu, so it closes nothing.
            if (m.mode != kPopAtPointer &&
                ((std::abs(px - m.openX) <= 2 && std::abs(py - m.openY) <= 2) || m.InParent(px, py)))
                continue;
            // The hovered line dates from before the wait, so a pointer that has just slipped
            // outside still opens its sub-menu.
            if (m.hovered >= 0 && pop[m.hovered].sub) {
                if (openSub(m.hovered))
                    break;
                continue;
            }
            postEscape();
            if (press)
                swallowRelease();
            break;
        }
        // The negated code is the press of the same button that closes on release.
        if (m.mode == kPopBelow && ev == -closing && !taken && m.InParent(px, py)) {
            taken = true;
            continue;
        }
        if (m.mode == kPopBelow && ev == -closing && !m.Inside(px, py)) {
            SendKey(kEscape);
            while ((BoutonG || BoutonD) && !Final)
                WaitMove(1);
            break;
        }
        if (ev == kWaitTick && headless && !HeadlessInputPending()) {
            // Without a display nobody chooses once the queued input is used up.
            postEscape();
            break;
        }
        if (ev == kWaitKeyDown && EscapeTyped()) {
            // Posting the key again lets one Escape close the parent menus along with this
            // sub-menu.
            postEscape();
            break;
        }
    }

    // A requester that was freed during the loop must not be freed a second time.
    if (IsValidReq(req, m.reqId)) {
        HReqOff(req);
        FreeHReq(req);
    }
    if (m.mode == kPopAtPointer)
        GetKeyboardString();
    if (shapes)
        MouseChange(shape);
    // Points into the caller's menu or one of its sub-menus, so it is good only until that menu is
    // freed.
    return chosen;
}

Pop* PopUp(Pop* pop, int initial)
{
    Pop* line = PopUpEx(pop, initial, kPopAtPointer, 0, 0, 0, 0);
    return line && line->sub ? nullptr : line;
}

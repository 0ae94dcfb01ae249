#include "app/lastseenpanels.h"

#include "app/screenbuffer.h"
#include "core/limits.h"
#include "core/textnumber.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/menulookup.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct cRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(cRect const&) const = default;
};

// The numbers of a stored entry, parted by commas, into to; false unless all
// of them are there.
bool ReadInts(char const* text, std::initializer_list<int*> to)
{
    int v[8];
    int const n = int(to.size());
    if (n > 8 || TextInts(text, v, n, ',') != n)
        return false;
    int const* from = v;
    for (int* p : to)
        *p = *from++;
    return true;
}

bool Seen(HReq const* r)
{
    return r->shown && !r->maximized && !IsDockedReq(r) && !r->hostMenu && ChercheMenu(r->sysMenus, kSysTitle);
}

cRect OwnRect(HReq const* r)
{
    cRect o;
    AIGetReqOwnRect(r, &o.x, &o.y, &o.w, &o.h);
    return o;
}

cRect ShownRect(HReq const* r)
{
    return cRect{r->innerLeft + r->left, r->innerTop + r->top, r->innerWidth, r->innerHeight};
}

// A stored inner rectangle of the requester as it comes back on this screen.
cRect Fitted(HReq const* r, cRect e)
{
    AIFitStoredRect(r, &e.x, &e.y, &e.w, &e.h);
    return e;
}

cRect ScreenSize()
{
    HScreen const* s = HImage.screen;
    return cRect{0, 0, s ? s->width : 0, s ? s->height : 0};
}

} // namespace

std::set<int> OpenRequesterIds()
{
    std::set<int> ids;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq const* r = static_cast<HReq const*>(sgReqList[i]))
            ids.insert(r->id);
    return ids;
}

std::string LastSeenPanelsText()
{
    cRect const screen = ScreenSize();
    std::string text = std::to_string(screen.w) + "," + std::to_string(screen.h) + "|";
    int count = 0;
    for (HReq const* r = HImage.firstReq; r && count < nLimits::kPanelsLookedAt; r = r->next) {
        if (!IsValidReq(r) || !Seen(r))
            continue;
        // Where the last window fit put it is how this window shows it: the
        // next start places it by its own rules.
        cRect const o = OwnRect(r), s = ShownForTheWindow(r) ? cRect{} : ShownRect(r);
        char entry[128];
        std::snprintf(entry, sizeof entry, "%d,%d,%d,%d,%d,%d,%d,%d;", o.x, o.y, o.w, o.h, s.x, s.y, s.w, s.h);
        text += entry;
        ++count;
    }
    return text;
}

void RestoreLastSeenPanels(std::string const& text, std::set<int> const& before)
{
    cRect stored;
    std::size_t at = text.find('|');
    if (at == std::string::npos || !ReadInts(text.c_str(), {&stored.w, &stored.h}))
        return;
    ++at;
    cRect const screen = ScreenSize();
    bool const sameScreen = stored.w == screen.w && stored.h == screen.h;
    std::vector<std::pair<HReq*, int>> opened;
    std::set<int> matched;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && !before.count(r->id) && Seen(r))
            opened.emplace_back(r, r->id);
    for (int n = 0; n < nLimits::kPanelsLookedAt && at < text.size(); ++n) {
        std::size_t const end = text.find(';', at);
        std::string const entry = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        cRect o, s;
        if (!ReadInts(entry.c_str(), {&o.x, &o.y, &o.w, &o.h, &s.x, &s.y, &s.w, &s.h}))
            continue;
        // The panel of the entry: the one of that own place and size, as
        // stored or as the stored place comes back on this screen; else the
        // one of that own place and width whose height follows what it
        // holds, not the user (the tool panel, another tool's settings).
        auto const ownIs = [&](HReq const* r, bool anyHeight) {
            cRect const own = OwnRect(r);
            auto const is = [&](cRect const& e) {
                return anyHeight ? !(r->flags & kReqResizable) && own.x == e.x && own.y == e.y && own.w == e.w
                                 : own == e;
            };
            return is(o) || is(Fitted(r, o));
        };
        auto const free = [&](HReq* r, int id) { return IsValidReq(r, id) && Seen(r) && !matched.count(id); };
        auto found = std::find_if(opened.begin(), opened.end(), [&](auto const& e) {
            return free(e.first, e.second) && ownIs(e.first, false);
        });
        bool const sized = found != opened.end();
        if (!sized)
            found = std::find_if(opened.begin(), opened.end(), [&](auto const& e) {
                return free(e.first, e.second) && ownIs(e.first, true);
            });
        if (found != opened.end()) {
            HReq* const r = found->first;
            int const id = found->second;
            matched.insert(id);
            // Display windows keep the place their own rules give them. A
            // panel left partly off the screen comes back held to its edge
            // only as far as the one rule of stored places holds it.
            if (sameScreen && s.w > 0 && s.h > 0)
                s = Fitted(r, s);
            if (sameScreen && !(r->maximizeState & kMaxiMaximizable) && !(ShownRect(r) == s) && s.w > 0 &&
                s.h > 0) {
                // As the panel takes a rectangle (it lays itself out), then moved.
                cFitToScreen const fit;
                if (sized && (r->innerWidth != s.w || r->innerHeight != s.h)) {
                    AIReqRectMsg rect{s.x, s.y, s.w, s.h, 0, 0};
                    AISendMessage(r, kAIMsgTakeRect, &rect);
                }
                if (IsValidReq(r, id) && !(ShownRect(r) == s))
                    AIMoveReq(r, s.x, s.y, 1);
            }
            if (IsValidReq(r, id))
                AIReqToFront(r, 0);
        }
    }
}

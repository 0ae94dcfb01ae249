#include "requester/reqwheel.h"

#include "platform/intuimessage.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/bigslider.h"
#include "requester/gadgetmsg.h"
#include "requester/gadgetref.h"
#include "requester/gadgetsenders.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/textfieldclose.h"
#include "requester/textfieldinput.h"

namespace {

// What one requester made of the step.
enum class eWheel { kNone, kTaken, kPassed };

// A mini slider dragged by one unit, to the right for a step up, as a drag
// reports it: pressed (an answer of 0 refuses the drag), the step, released.
void WheelMiniSlider(HReq* req, HMenu* g, int step)
{
    int const reqId = req->id, uniqueId = g->uniqueId;
    auto again = [&] { return IsValidReq(req, reqId) ? ReqFindUniqueID(req, uniqueId) : nullptr; };
    auto message = [&](int msg) {
        AIGadgetMsg m = PointerMsg(req, g->left, g->top, 1);
        m.id = g->id;
        return AISendMessage(req, msg, &m);
    };
    if (!message(kAIMsgGadgetDown) || !(g = again()))
        return;
    FoncMiniSlider(req, g, -step);
    if ((g = again()))
        message(kAIMsgGadgetUp);
}

// A text field holding a number steps it as the wheel steps the open field;
// a closed one then hands its panel the new number as a field left does (not
// as Return, which a panel may take for its default button). False when it
// holds no number the wheel can step (or none may be typed).
bool WheelField(HReq* req, HMenu* g, int step, int qualifiers)
{
    if (!g->text || (g->text->options & kTextReadOnly))
        return false;
    bool const open = HImage.activeMenu == g && HImage.activeReq == req;
    cGadgetRef const ref(req, g);
    // A closed field's whole number steps.
    if (!open)
        g->text->cursor = -1;
    if (!CrementeMenuInt(req, g, (qualifiers & kQualShift) ? 1 : 0, step > 0 ? 1 : 0))
        return false;
    if (!open && (g = ref.Get()))
        CloseTMenu(g, req, 0);
    return true;
}

// The slider of the id (a mini or a big one) moved by the step: taken when it
// is there, none when there is no such slider.
eWheel Named(HReq* req, int id, int step)
{
    HMenu* slider = id ? ChercheBoutonReq(req, id) : nullptr;
    if (!slider)
        return eWheel::kNone;
    if (slider->kind & kMenuMiniSlider) {
        WheelMiniSlider(req, slider, step);
        return eWheel::kTaken;
    }
    int const reqId = req->id;
    return WheelBigSlider(req, slider, step) || !IsValidReq(req, reqId) ? eWheel::kTaken : eWheel::kNone;
}

// The step offered to one requester; g the gadget under the pointer (for a
// window that shows another requester in a gadget, the gadget showing it).
eWheel Offer(HReq* req, HMenu* g, int step, int qualifiers)
{
    int const reqId = req->id;
    int const uniqueId = g ? g->uniqueId : 0;
    if (req->messageFunction) {
        AIGadgetMsg m = g ? PointerMsg(req, g->left, g->top, 0) : PointerMsg(req, req->innerLeft, req->innerTop, 0);
        m.id = g ? g->id : 0;
        m.step = step;
        m.qualifiers = qualifiers;
        // The message may close the requester: its id tells a new one at the
        // same address apart.
        if (AISendMessage(req, kAIMsgWheel, &m) == kAIMsgTaken || !IsValidReq(req, reqId))
            return eWheel::kTaken;
        g = g ? ReqFindUniqueID(req, uniqueId) : nullptr;
    }
    if (g) {
        if (g->wheelPasses)
            return eWheel::kPassed;
        if (g->kind & kMenuMiniSlider) {
            WheelMiniSlider(req, g, step);
            return eWheel::kTaken;
        }
        if (WheelBigSlider(req, g, step) || !IsValidReq(req, reqId))
            return eWheel::kTaken;
        // A closed field with arrows steps as they do; without, by its last digit.
        bool const open = HImage.activeMenu == g && HImage.activeReq == req;
        if (!open && Named(req, g->wheelSlider, step) != eWheel::kNone)
            return eWheel::kTaken;
        if (!IsValidReq(req, reqId))
            return eWheel::kTaken;
        if ((g = ReqFindUniqueID(req, uniqueId)) && WheelField(req, g, step, qualifiers))
            return eWheel::kTaken;
        if (!IsValidReq(req, reqId) || (g && g->wheelSlider))
            return eWheel::kTaken;
    }
    return Named(req, req->wheelSlider, step);
}

HMenu* Under(HReq* req)
{
    int x = 0, y = 0;
    if (!PointerInReq(req, &x, &y))
        return nullptr;
    return req->findMenuFunction ? req->findMenuFunction(req, x, y) : TrouveMenuReq(x, y, req);
}

} // namespace

void AISetWheelSlider(HReq* req, int id, int slider)
{
    if (!req)
        return;
    if (id == 0)
        req->wheelSlider = slider;
    else if (HMenu* g = ChercheBoutonReq(req, id))
        g->wheelSlider = slider;
}

void AIPassWheel(HReq* req, int id)
{
    if (HMenu* g = req ? ChercheBoutonReq(req, id) : nullptr)
        g->wheelPasses = 1;
}

bool AIWheelOverReq(HReq* req, int step, int qualifiers)
{
    int x = 0, y = 0;
    if (!req || step == 0 || !PointerInReq(req, &x, &y))
        return false;
    // Into the requesters shown in gadgets under the pointer.
    for (int depth = 0; depth < 16; ++depth) {
        HMenu* g = Under(req);
        HReq* inner = g ? g->dockedReq : nullptr;
        if (!inner || !IsValidReq(inner) || !PointerInReq(inner, &x, &y))
            break;
        req = inner;
    }
    // Then out again, each taking what the one inside it left.
    for (int depth = 0; req && depth < 16; ++depth) {
        int const id = req->id;
        HReq* const host = req->hostReq;
        int const hostId = host ? host->id : 0;
        // (At a host, the gadget under the pointer is the one that shows the
        // requester inside it.)
        switch (Offer(req, Under(req), step, qualifiers)) {
        case eWheel::kTaken:
            return true;
        case eWheel::kPassed:
            return false;
        case eWheel::kNone:
            break;
        }
        if (!IsValidReq(req, id) || !host || !IsValidReq(host, hostId))
            return true;
        req = host;
    }
    return true;
}

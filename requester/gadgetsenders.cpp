/*
 * Packs a gadget's state and the pointer into message records and sends them to the panel through
 * AISendMessage. AISlideButton ties the mini-slider senders together: it passes two of them to the
 * drag loop as callbacks and reports the end of the drag itself.
 */
#include "requester/gadgetsenders.h"

#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/bigslider.h"
#include "requester/gadgetmsg.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menubargadget.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/tabsgadget.h"

namespace {

int DeviceButtons()
{
    // Only the low four button bits of the device are passed on.
    return int(HImage.device.Buttons & 15u);
}

int SendSlider(HReq* req, HMenu* g, int msg, int buttons)
{
    // A gadget without slider data reports both positions as 0.
    AISliderMsg m{g->id, g->slider ? g->slider->posX : 0, g->slider ? g->slider->posY : 0, buttons,
                  PointerQualifiers()};
    return AISendMessage(req, msg, &m);
}

} // namespace

int FoncMiniSlider(HReq* req, HMenu* g, int step)
{
    AIGadgetMsg m = PointerMsg(req, g->left, g->top, DeviceButtons());
    m.id = g->id;
    m.step = step;
    AISendMessage(req, kAIMsgMiniSlider, &m);
    return 0;
}

int FoncMiniSliderRefresh(HReq* req, HMenu* g)
{
    AIGadgetMsg m{};
    m.id = g->id;
    m.qualifiers = PointerQualifiers();
    // The answer is inverted: a panel answering 0 makes the drag loop poll again without waiting.
    return AISendMessage(req, kAIMsgMiniSliderPass, &m) == 0 ? 1 : 0;
}

int AIDownSlider(HReq* req, HMenu* g, void*)
{
    AIGadgetMsg m = PointerMsg(req, req->innerLeft, req->innerTop, PointerButtons());
    m.id = g->id;
    return AISendMessage(req, kAIMsgGadgetDown, &m);
}

int AIMoveSliderCB(HReq* req, HMenu* g, void*)
{
    return SendSlider(req, g, kAIMsgSliderMove, DeviceButtons());
}

int AIReleaseSliderCB(HReq* req, HMenu* g, void*)
{
    return SendSlider(req, g, kAIMsgSliderRelease, PointerButtons());
}

int TabsFonc(HReq* req, HMenu* g)
{
    AIIndexMsg m{g->id, g->tabs ? g->tabs->selected : 0};
    AISendMessage(req, kAIMsgTab, &m);
    return 1;
}

int MenuBarFonc(HReq* req, HMenu* g)
{
    // Without menu bar data the index is -1, whereas TabsFonc falls back to 0.
    AIIndexMsg m{g->id, g->menuBar ? g->menuBar->selected : -1};
    return AISendMessage(req, kAIMsgMenuBar, &m);
}

int AISlideButton(HReq* req, int id)
{
    HMenu* g = ChercheBoutonReq(req, id);
    if (!g)
        return 0;
    // The drag sends messages that may close the panel or rebuild its gadgets, so both ids are
    // taken before it.
    int const reqId = req->id, uniqueId = g->uniqueId;
    GereMiniSliderRefresh(req, g, FoncMiniSlider, FoncMiniSliderRefresh);
    // If the gadget is gone the final message is dropped, but the answer is still 1 because the
    // drag ran.
    if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)))
        return 1;
    AIGadgetMsg m = PointerMsg(req, g->left, g->top, DeviceButtons());
    m.id = g->id;
    AISendMessage(req, kAIMsgGadgetUp, &m);
    return 1;
}

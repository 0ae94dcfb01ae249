// Input queued as a person would make it, for tests that run the toolkit's
// loops on it. Positions are main-window pixels.
#pragma once

#include "platform/intuimessage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"

#include <cstdint>

namespace nQueued {

inline IntuiMessage* Message(std::uint32_t cls, std::uint32_t code, int x, int y, std::uint32_t qualifiers = 0)
{
    IntuiMessage* m = NewIntuiMessage();
    m->Class = cls;
    m->Code = code;
    m->Device.X = x;
    m->Device.Y = y;
    m->MouseX = std::int32_t(x * 65536);
    m->MouseY = std::int32_t(y * 65536);
    m->Qualifier = qualifiers;
    return m;
}

inline void Move(int x, int y)
{
    Message(kMsgPointerMoved, 0, x, y);
}

inline void Press(int x, int y, int button = 1)
{
    Move(x, y);
    Message(kMsgButton, button == 1 ? kLeftPressed : kRightPressed, x, y);
}

inline void Release(int x, int y, int button = 1)
{
    Move(x, y);
    Message(kMsgButton, button == 1 ? kLeftReleased : kRightReleased, x, y);
}

inline void Click(int x, int y, int button = 1)
{
    Press(x, y, button);
    Release(x, y, button);
}

// A key typing the character c (0 for none), pressed and released.
inline void Key(std::uint32_t code, wchar_t c, std::uint32_t qualifiers = 0)
{
    Message(kMsgKey, code, 0, 0, qualifiers)->Character = std::uint32_t(c);
    Message(kMsgKey, code | kKeyReleased, 0, 0, qualifiers);
}

inline void Wheel(int dy, std::uint32_t qualifiers = 0)
{
    Message(kMsgWheel, 0, 0, 0, qualifiers)->WheelY = dy;
}

// The panel's gadget of the id, else the system gadget (ids -1 to -9).
inline HMenu* Gadget(HReq* req, int id)
{
    HMenu* g = ChercheBoutonReq(req, id);
    return g || id >= 0 ? g : ChercheMenu(req->sysMenus, id);
}

// The screen point (dx, dy) from the gadget's top-left corner.
inline void At(HReq* req, int id, int dx, int dy, int* x, int* y)
{
    HMenu* g = Gadget(req, id);
    *x = req->left + (g ? g->left : 0) + dx;
    *y = req->top + (g ? g->top : 0) + dy;
}

// The screen point at the gadget's centre.
inline void Centre(HReq* req, int id, int* x, int* y)
{
    HMenu* g = Gadget(req, id);
    At(req, id, g ? (g->right - g->left + 1) / 2 : 0, g ? (g->bottom - g->top + 1) / 2 : 0, x, y);
}

} // namespace nQueued

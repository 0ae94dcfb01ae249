#include "requester/bigslider.h"

#include "requester/aiguicolor.h"
#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/hreq.h"
#include "requester/reqrefresh.h"

#include <new>

namespace {

// An axis scrolls when there is more than is visible.
void ClampAxis(std::int32_t total, std::int32_t visible, std::int32_t* pos)
{
    bool active = total > visible && total >= 1 && visible >= 1;
    if (!active || *pos < 0)
        *pos = 0;
    else if (*pos > total - visible)
        *pos = total - visible;
}

void Recompute(HReq* req, HMenu* g)
{
    HSlider* s = g->slider;
    s->trackX = g->left + 1;
    s->trackY = g->top + 1;
    s->trackWidth = g->right - g->left - 2;
    s->trackHeight = g->bottom - g->top - 2;
    ClampAxis(s->totalX, s->visibleX, &s->posX);
    ClampAxis(s->totalY, s->visibleY, &s->posY);
    TraceSliderButton(req, g);
    AfficheMenu(req, g);
}

} // namespace

HMenu* AllocSliderButton(HReq* req, int id, int x, int y, int w, int h, int totalX, int visX, int posX, int totalY,
                         int visY, int posY, tSliderCallback press, tSliderCallback change, tSliderCallback end,
                         unsigned long)
{
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return nullptr;
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->right = std::int16_t(x + w);
    g->bottom = std::int16_t(y + h);
    g->kind = kMenuOwnColour;
    g->colour = AIGUIColor()->mGadgetDefaultInvert;
    HSlider* s = new (std::nothrow) HSlider();
    if (!s)
        return nullptr;
    s->totalX = totalX;
    s->visibleX = visX;
    s->posX = posX;
    s->totalY = totalY;
    s->visibleY = visY;
    s->posY = posY;
    s->press = press;
    s->change = change;
    s->end = end;
    s->knob.mouseShape = -1;
    g->slider = s;
    Recompute(req, g);
    return g;
}

int ChangeSliderButton(HReq* req, HMenu* g, int totalX, int visX, int posX, int totalY, int visY, int posY)
{
    if (!g || !g->slider)
        return 0;
    HSlider* s = g->slider;
    s->totalX = totalX;
    s->visibleX = visX;
    s->posX = posX;
    s->totalY = totalY;
    s->visibleY = visY;
    s->posY = posY;
    Recompute(req, g);
    return 1;
}

// Until its own look exists, drawn as a plain gadget.
int TraceSliderButton(HReq* req, HMenu* menu)
{
    if (!menu || !menu->slider)
        return 0;
    return DrawHMenu(req, menu);
}

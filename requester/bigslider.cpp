#include "requester/bigslider.h"

#include "requester/drawhmenu.h"

// Stand-in: until its own look exists, drawn as a plain gadget.
int TraceSliderButton(HReq* req, HMenu* menu)
{
    return DrawHMenu(req, menu);
}

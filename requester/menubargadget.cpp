#include "requester/menubargadget.h"

#include "requester/drawhmenu.h"

// Stand-in: until its own look exists, drawn as a plain gadget.
int TraceMenuBarButton(HReq* req, HMenu* menu)
{
    return DrawHMenu(req, menu);
}

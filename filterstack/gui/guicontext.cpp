#include "filterstack/gui/guicontext.h"

namespace nHierarchicalGUI {

cGUIContext::cGUIContext(HReq* req, int firstId, int y) : mID(firstId)
{
    mFrames.push_back(cFrame{req, 0, y});
}

cGUIContext::~cGUIContext() = default;

void cGUIContext::Push(HReq* req)
{
    mFrames.push_back(cFrame{req, 0, 0});
}

void cGUIContext::Pop()
{
    // The walk never pops its first frame.
    if (mFrames.size() > 1)
        mFrames.pop_back();
}

} // namespace nHierarchicalGUI

// The layout context of one walk over the stack panel's tree of lines: a stack
// of frames (requester, nesting level, next y), the tab stops and the counter
// that numbers every gadget the walk creates. Made for one walk, then dropped.
#pragma once

#include "core/array.h"

#include <vector>

struct HReq;

namespace nHierarchicalGUI {

class cGUIContext {
public:
    // The first frame (requester, level 0, y); the counter starts at firstId.
    cGUIContext(HReq* req, int firstId, int y);
    virtual ~cGUIContext();
    cGUIContext(cGUIContext const&) = delete;
    cGUIContext& operator=(cGUIContext const&) = delete;

    // A new frame for req at level 0 and y 0; Pop drops it, carrying nothing over.
    void Push(HReq* req);
    void Pop();

    HReq* Req() const { return mFrames.back().req; }
    int Y() const { return mFrames.back().y; }
    void AddToY(int dy) { mFrames.back().y += dy; }
    int Level() const { return mFrames.back().level; }
    void NextLevel() { ++mFrames.back().level; }
    void PrevLevel() { --mFrames.back().level; }

    int ID() const { return mID; }
    void NextID(int n) { mID += n; }

    cArray<int> const& Tabs() const { return mTabs; }
    void Tabs(cArray<int> const& tabs) { mTabs = tabs; }
    // Tab stop i, 0 when not set.
    int Tab(int i) const { return i >= 0 && i < mTabs.Count() ? mTabs[i] : 0; }

private:
    struct cFrame {
        HReq* req;
        int level;
        int y;
    };
    std::vector<cFrame> mFrames;
    cArray<int> mTabs;
    int mID;
};

} // namespace nHierarchicalGUI

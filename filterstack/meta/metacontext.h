// The canvas handle context of a filter: what the stack panel installs while
// its preview runs, and forwards the canvas events to.
//
// Stand-in: until the handle contexts exist only the interface is declared; no
// filter makes one.
#pragma once

struct cPointDevice;

namespace nFilterStack {

class cFilter;

class cMetaContext {
public:
    explicit cMetaContext(cFilter* filter) : mFilter(filter) {}
    virtual ~cMetaContext() = 0;
    cMetaContext(cMetaContext const&) = delete;
    cMetaContext& operator=(cMetaContext const&) = delete;

    virtual void MetaMoveEvent(cPointDevice const* device) = 0;
    virtual void MetaClearPreview() = 0;
    virtual void MetaRefreshPreview(int x, int y, int w, int h) = 0;
    virtual void MetaShutDown() = 0;
    virtual void MetaAbort() = 0;
    virtual void MetaTicks() = 0;
    virtual void MetaEnter() = 0;
    virtual void MetaActivate() = 0;
    virtual void MetaInactivate() = 0;
    virtual void MetaRefreshHud() = 0;
    virtual void MetaStart() = 0;
    virtual void MetaStop() = 0;

    cFilter* Filter() const { return mFilter; }
    // The pointer shape the panel shows while the context is installed.
    int Cursor() const { return mCursor; }
    void Cursor(int shape) { mCursor = shape; }

private:
    cFilter* mFilter;
    int mCursor = 0;
};

inline cMetaContext::~cMetaContext()
{
    mFilter = nullptr;
}

} // namespace nFilterStack

// The canvas context that places a sequence source's handle by hand: the
// source's first image is drawn centred on the project with a red cross on
// its handle; a press, drag and release move the handle under the pointer and
// report each step (0 press, 1 drag, 2 release; 3 when stopped or aborted,
// with the source as it was).
#pragma once

#include "core/functor.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/sequencesource.h"

namespace nFilterStack {

class cParameterSequenceSourceDefaultGUI;

class cSetHandleMetaContext : public cMetaHudContext {
public:
    using tCallback = cFunctor2<cSequenceSource, int>;

    // Saves the panel's preview state given, restored when deleted.
    cSetHandleMetaContext(cFilter* filter, cParameterSequenceSourceDefaultGUI* widget, cSequenceSource const& source,
                          tCallback const& callback, bool preview);
    ~cSetHandleMetaContext() override;

    void MetaMoveEvent(cPointDevice const* device) override;
    void MetaClearPreview() override {}
    void MetaRefreshPreview(int x, int y, int w, int h) override { cMetaHudContext::MetaRefreshPreview(x, y, w, h); }
    void MetaShutDown() override { Stopped(); }
    void MetaAbort() override { Stopped(); }
    void MetaTicks() override {}
    void MetaEnter() override {}
    void MetaActivate() override {}
    void MetaInactivate() override {}
    void MetaRefreshHud() override;
    void MetaStart() override {}
    void MetaStop() override { Stopped(); }

    cSequenceSource const& Source() const { return mSource; }
    cParameterSequenceSourceDefaultGUI* Widget() const { return mWidget; }

private:
    void Stopped();
    // The working source's handle under a pointer position; false without a project or an image.
    bool PlaceHandle(double x, double y);

    cParameterSequenceSourceDefaultGUI* mWidget;
    cSequenceSource mSource;
    cSequenceSource mOriginal;
    tCallback mCallback;
    bool mDown = false;
    bool mPreview;
};

} // namespace nFilterStack

// The replay of a recorded pen stroke with the current tool: the stroke's state
// is read from its filter at the times needed, turned into pointer samples and
// laid through the page's drawing context with the calls a user's stroke makes
// (down, lines, dot, up, refresh, dry). One renderer serves one render pass.
#pragma once

#include "core/functor.h"
#include "core/random.h"
#include "filterstack/filters/autopaint/autopaint.h"
#include "raster/pointdevice.h"

struct KeyList;
struct ToolContext;

namespace nFilterStack {

class cRenderContext;

// The generator every auto paint render draws its jitter from.
extern RNG::MLCG sgMlcg;

class cRenderAutoPaint {
public:
    using tParams = cFSFAutoPaint::cAutoParams;
    using tParamSource = cFunctor1r<tParams, double>;

    cRenderAutoPaint(cRenderContext const& context, ToolContext* tool, tParamSource const& params, KeyList* keys,
                     int penKeyID, int positionKeyID, cFSFAutoPaint::eRenderMode mode, int seed);
    virtual ~cRenderAutoPaint() = default;
    cRenderAutoPaint(cRenderAutoPaint const&) = delete;
    cRenderAutoPaint& operator=(cRenderAutoPaint const&) = delete;

    // The state at t with this sample's jitter on the drawing position.
    tParams GetParams(double t);
    // The stroke from t1 to t2 as straight tool lines, split until each span
    // is at most half a frame and flat to about half a pixel.
    void DrawSpline(double t1, double t2, tParams const& p1, tParams const& p2, bool first);
    // The same cut at whole frames, stopping when the render is aborted.
    void Spline(double t1, double t2, tParams const& p1, tParams const& p2, bool first);
    // Replays the stroke for time T (trail: frames kept by the trail mode).
    void Render(double T, double trail);

    // The pointer sample of a state.
    static cPointDevice Sample(tParams const& p);

private:
    bool Aborted() const;
    void DrawSpan(double t1, double t2, tParams const& p1, tParams const& p2, bool first, int depth);
    void Down(tParams const& p);
    void Up(tParams const& p);
    void Refresh();
    void Dab(double T);
    void Walk(double T, double trail);

    cRenderContext const& mContext;
    ToolContext* mTool;
    tParamSource mParams;
    KeyList* mKeys;
    int mPenKeyID;
    int mPositionKeyID;
    cFSFAutoPaint::eRenderMode mMode;
    RNG::Uniform mJitter;
    int mSeed;
};

} // namespace nFilterStack

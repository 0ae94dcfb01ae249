// Auto paint: a pen stroke recorded on the canvas (position, pen down,
// pressure, tilt, tilt direction and wheel as keys of the filter's parameters)
// painted again into every frame with the current tool: growing with time, as
// a trail, whole, or as one dab. On the canvas: the stroke's position path.
#pragma once

#include "filterstack/filterclass.h"
#include "keyframes/motionpaths.h"
#include "tools/strokeshape.h"

struct NewFoncDraw;

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;
class cParameterGroup;
class cParameterGroupEnum;
class cParameterPoint2;
class cParameterStroke;

class cFSFAutoPaint : public cFilter, public cStrokeResult, public cPathCopyKey {
    VELMORA_FILTER_CLASS(cFSFAutoPaint)
public:
    // The stroke's state at one time.
    struct cAutoParams {
        bool pressureOn = false;
        double pressure = 0.0;
        bool tiltOn = false;
        double tilt = 0.0;
        bool tiltDirectionOn = false;
        double tiltDirection = 0.0;
        bool wheelOn = false;
        double wheel = 0.0;
        bool penDown = false;
        double jitter = 0.0; // pixels, 0 for none
        double x = 0.0, y = 0.0;         // the keyed position
        double drawX = 0.0, drawY = 0.0; // the position painted at (jitter added)
    };

    // How the stroke is replayed at a time T.
    enum eRenderMode : int {
        kGrow = 0,        // from the first position key up to T
        kTrail = 1,       // only the last trail frames up to T
        kWhole = 2,       // the whole stroke on every frame
        kDab = 3,         // one dab at the position for T
        kGrowBackward = 4 // as kGrow, every segment laid from its later end
    };

    explicit cFSFAutoPaint(cStack* stack);
    // A running recording is dropped: its late result stores nothing.
    ~cFSFAutoPaint() override;

    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    void BeginRenderRange(int first, int last) override;
    cMetaContext* InstallMeta() override;
    void MetaDraw(cMetaContext*) override {}
    void StartStroke() override;

    void StrokeResult(KeyFrame* path, int count) override;
    void CopyToKeyframe(cParameter const* parameter, KeyFrame* path) override;

    // Stores a recording of count samples in the filter's keys (retimed to the
    // layer panel's frame selection) and deletes the path.
    void OkStrokeRecButton(KeyFrame* path, int count);
    // The stroke's state at t; the drawing position is the keyed one.
    cAutoParams GetParamsCB(double t);
    // The replay mode of the current choice and tool.
    eRenderMode Mode() const;
    bool Recording() const { return mRecording != nullptr; }
    int Seed() const { return mSeed; }

    cParameterStroke* stroke = nullptr;
    cParameterPoint2* position = nullptr;
    cParameterGroup* channels = nullptr;
    cParameterBool* pressureOn = nullptr;
    cParameterBoundedDouble* pressure = nullptr;
    cParameterBool* tiltOn = nullptr;
    cParameterBoundedDouble* tilt = nullptr;
    cParameterBool* tiltDirectionOn = nullptr;
    cParameterBoundedDouble* tiltDirection = nullptr;
    cParameterBool* wheelOn = nullptr;
    cParameterBoundedDouble* wheel = nullptr;
    cParameterBoundedDouble* jitter = nullptr;
    cParameterBool* penDown = nullptr;
    cParameterGroupEnum* replay = nullptr;
    cParameterGroup* growChoice = nullptr;
    cParameterGroup* trailChoice = nullptr;
    cParameterBoundedDouble* trail = nullptr;
    cParameterGroup* wholeChoice = nullptr;
    cParameterGroup* dabChoice = nullptr;

private:
    NewFoncDraw* mRecording = nullptr;
    int mSeed;
};

} // namespace nFilterStack

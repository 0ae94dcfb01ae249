// The kaleidoscope engine: the turn around a destination centre cut into 2·n
// equal wedges, each showing the same wedge of the source around a source
// centre, every second one mirrored so that neighbours meet edge to edge.
// Construction renders every destination row of the field at once, rows
// spread over the processors; source and destination must differ.
#pragma once

#include "core/limits.h"
#include "core/parallelprocess.h"
#include "core/point2d.h"
#include "filterstack/filters/stylize/kaleidoscopespan.h"
#include "raster/field.h"

#include <vector>

struct RGBABlock;

namespace nFilterStack {

class cRenderKaleidoscop : public nOS::cParallelProcess {
public:
    // Angles in radians: the slice of the source is (sliceAngle, sliceAngle +
    // π / segments] around sourceCentre; the pattern is turned by turnAngle
    // around destinationCentre. verticalScale makes rows square (the pixel
    // aspect). Settings that cannot be rendered (fewer than 1 or more than
    // nLimits::kKaleidoscopeSegments segments, a scale that is not above 0, values that are not
    // finite) copy the source into the field's rows instead.
    cRenderKaleidoscop(RGBABlock const* source, RGBABlock* destination, nField::eFieldPosition field,
                       double sliceAngle, double turnAngle, int segments, cPoint2D destinationCentre,
                       cPoint2D sourceCentre, double verticalScale, bool tile);
    ~cRenderKaleidoscop() override = default;

    // Whether the settings render a pattern (otherwise the source is copied).
    static bool Renderable(double sliceAngle, double turnAngle, int segments, cPoint2D destinationCentre,
                           cPoint2D sourceCentre, double verticalScale);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    // The source point of wedge k for the offset (dx, dy) from the centre,
    // dy already scaled: wedge k maps by one matrix, a turn or a mirror.
    struct cWedge {
        double xx, xy, yx, yy;
    };
    bool InField(int y) const;
    // The wedge (0 .. 2·n − 1) of the direction (dx, dy).
    int WedgeOf(double dx, double dy) const;
    // A run of one row's pixels that one wedge maps.
    struct cSpan {
        int row, begin, end;
        nKaleidoscope::cSpanMap map;
    };
    // Appends row y's spans, left to right.
    void RowSpans(int y, std::vector<double>& crossings, std::vector<cSpan>& spans) const;
    void DrawSpan(cSpan const& span, int begin, int end) const;
    void CopyRow(int y) const;

    RGBABlock const* mSource;
    RGBABlock* mDestination;
    nField::eFieldPosition mField;
    int mWidth;
    int mHeight;
    int mSegments;
    cPoint2D mDestinationCentre;
    cPoint2D mSourceCentre;
    double mWedgeAngle;
    double mScale;
    double mTurn; // the turn in [0, 2π)
    bool mTile;
    bool mRenderable;
    std::vector<cWedge> mWedges;
    // Unit directions of the 2·n wedge borders, the first at the turn.
    std::vector<cPoint2D> mBorders;
};

} // namespace nFilterStack

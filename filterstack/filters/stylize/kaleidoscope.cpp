/*
 * Connects the kaleidoscope's controls to its engine and to the canvas. The constructor creates
 * six parameters with their defaults, and the reset methods put values back, taking the centres
 * from the current project each time. Render reads the parameters, replaces centre and angle
 * values that are not finite, converts the angles and builds a cRenderKaleidoscop, whose
 * constructor does all the drawing. InstallMeta ties the two centres and two angles to draggable
 * objects.
 */
#include "filterstack/filters/stylize/kaleidoscope.h"

#include "filterstack/filters/blur/fieldpasses.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/filters/stylize/kaleidoscopeengine.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"

#include <numbers>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFKaleidoscop, "Kaleidoscop")

namespace {

constexpr int kSegments = 6;

// Each coordinate falls back on its own, so a broken x does not discard a valid y. Without this
// the engine would refuse the settings and copy the source.
cPoint2D Point(cParameterPoint2 const* p, cPathPoint2D const& reset)
{
    cPathPoint2D const v = p->Value();
    return cPoint2D(FiniteOr(v.x, reset.x), FiniteOr(v.y, reset.y));
}

// Degrees to the engine's radians, turned the other way.
double EngineAngle(cParameterAngle const* p)
{
    // A parameter of 90 degrees becomes −π/2. Whatever is not finite counts as 0.
    return -FiniteOr(p->Value(), 0.0) * std::numbers::pi / 180.0;
}

} // namespace

cFSFKaleidoscop::cFSFKaleidoscop(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Kaleidoscop"), true)
{
    cPathPoint2D const centre = CurrentProjectCentre();
    destinationCentre = new cParameterPoint2(this, FilterText(44210), centre, false, 0, cParameter::eDisplayDefault,
                                             FilterText(44250));
    AddParameter(destinationCentre);
    sourceCentre = new cParameterPoint2(this, FilterText(44211), centre, false, 0, cParameter::eDisplayDefault,
                                        FilterText(44251));
    AddParameter(sourceCentre);
    // The allowed range of 1 to 100 starts at the smallest count the engine accepts; it divides π
    // by this number.
    segments = new cParameterBoundedInteger(this, FilterText(44214), kSegments, 1, 100, false, 0,
                                            cParameter::eDisplayDefault, FilterText(44254), cWString());
    AddParameter(segments);
    slice = new cParameterAngle(this, FilterText(44212), 0.0, false, 0, cParameter::eDisplayDefault, FilterText(44252));
    AddParameter(slice);
    turn = new cParameterAngle(this, FilterText(44213), 0.0, false, 0, cParameter::eDisplayDefault, FilterText(44253));
    AddParameter(turn);
    tile = new cParameterBool(this, FilterText(44215), false, true, 0, cParameter::eDisplayDefault, FilterText(44255));
    AddParameter(tile);
}

void cFSFKaleidoscop::ResetAllValues()
{
    cFilter::ResetAllValues();
    destinationCentre->Value(CurrentProjectCentre());
    sourceCentre->Value(CurrentProjectCentre());
    segments->Value(kSegments);
    slice->Value(0.0);
    turn->Value(0.0);
    tile->Value(false);
}

// Handles the two centres alone, because their default depends on the current project; for other
// parameters it does nothing.
void cFSFKaleidoscop::ResetParameter(cParameter* parameter)
{
    if (parameter == destinationCentre)
        destinationCentre->Value(CurrentProjectCentre());
    else if (parameter == sourceCentre)
        sourceCentre->Value(CurrentProjectCentre());
}

void cFSFKaleidoscop::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    ForEachFieldFrom(this, src, dst, context, [&](RGBABlock const* from, nField::eFieldPosition field) {
        cPathPoint2D const centre = CurrentProjectCentre();
        // The temporary has finished rendering when its constructor returns, so nothing is kept.
        // Both angles are plain doubles, slice before turn; swapping them would still compile.
        cRenderKaleidoscop(from, dst, field, EngineAngle(slice), EngineAngle(turn), segments->Value(),
                           Point(destinationCentre, centre), Point(sourceCentre, centre), context.pixelAspect,
                           tile->Value());
    });
}

cMetaContext* cFSFKaleidoscop::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddHandle(destinationCentre, 1, FilterText(44210), 5);
    // Each arrow pivots on the centre its angle belongs to: the turn on the destination, the slice
    // on the source. The context is newly allocated and handed to the caller.
    auto* turnArrow = new cMetaAngle(destinationCentre, turn, cMetaAngle::kArrow);
    context->AddObject(turnArrow);
    turnArrow->GlobalDrag(true);
    context->AddHandle(sourceCentre, 0, FilterText(44211), 10);
    auto* sliceArrow = new cMetaAngle(sourceCentre, slice, cMetaAngle::kArrow);
    context->AddObject(sliceArrow);
    sliceArrow->GlobalDrag(true);
    return context;
}

} // namespace nFilterStack

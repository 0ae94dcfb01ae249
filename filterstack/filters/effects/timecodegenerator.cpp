/*
 * Writes a frame number or time code into the image, taken from the project's current frame, from
 * a counter that follows the elapsed frames, or from a keyed value. The source parameter selects
 * among the three, and the counter and keyed groups hold their own display and rate. Render turns
 * the choice into a string through Text and passes it, with colours premultiplied, to
 * cRenderSimpleText, which draws the box and the text. The constructor and ResetAllValues use the
 * same defaults, so a change to one belongs in the other too.
 */
#include "filterstack/filters/effects/timecodegenerator.h"

#include "core/mbstring.h"
#include "filterstack/filters/effects/simpletext.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metasizeheight.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterfont.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametertimecode.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/timecodetext.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFTimeCodeGenerator, "TimeCodeGenerator")

namespace {

char const* const kDefaultFont = "Arial Black";
constexpr double kTextSize = 50;
Pixel const kWhite = nPixel::Make(255, 255, 255, 255);
Pixel const kOpaqueBlack = nPixel::Make(255, 0, 0, 0);

// The id is looked up at each call, so it follows the current font list. If the font is not in
// that list, the name is still stored and cRenderSimpleText looks for a replacement when it draws.
cFontInfo DefaultFont()
{
    cFontInfo f;
    f.name = cWString(kDefaultFont, cWString::eDefault);
    f.id = FindFontIDFromFontName(kDefaultFont);
    return f;
}

// Half the width and three quarters of the height: (960, 810) in a project of 1920 × 1080.
cPathPoint2D LowerMiddle()
{
    cProjectDefaults const d = CurrentProjectDefaults();
    return cPathPoint2D{d.width * 0.5, double(d.height * 3) * 0.25, 0};
}

// Values and names pair up by position, so both lists must keep the same order and length. The
// counter and the keyed time each get a parameter of their own from here.
cParameterEnum<cFSFTimeCodeGenerator::eTCMode>* NewDisplay(cFilter* filter)
{
    cArray<int> values;
    values.Append(0);
    values.Append(1);
    cArray<cWString> names;
    names.Append(FilterText(41910));
    names.Append(FilterText(41912));
    return new cParameterEnum<cFSFTimeCodeGenerator::eTCMode>(filter, FilterText(41920),
                                                              cFSFTimeCodeGenerator::kAsFrameNumber, values, names,
                                                              cParameter::eDisplayDefault, FilterText(41955));
}

// The colour parameters hold straight colours, whereas cRenderSimpleText expects premultiplied
// ones. The product is rounded: 255 at alpha 128 becomes 128. Alpha 0 gives 0 and alpha 255
// returns the colour as it is.
Pixel Premultiplied(Pixel c)
{
    unsigned const a = nPixel::Alpha(c);
    if (a == 0)
        return 0;
    if (a == 255)
        return c;
    auto mul = [a](unsigned v) {
        unsigned const p = v * a + 128;
        return (p + (p >> 8)) >> 8;
    };
    return nPixel::Make(a, mul(nPixel::Red(c)), mul(nPixel::Green(c)), mul(nPixel::Blue(c)));
}

// start plus or minus the frames elapsed, kept within int.
int CounterFrame(int start, int current, int first, bool down)
{
    // Worked out in 64 bits, because the difference or the sum of two ints can overflow an int.
    // With start 100, current 30 and first 10, 20 frames have elapsed, which gives 120 counting up
    // and 80 counting down.
    std::int64_t const elapsed = std::int64_t(current) - first;
    std::int64_t const frame = down ? std::int64_t(start) - elapsed : std::int64_t(start) + elapsed;
    return int(std::clamp<std::int64_t>(frame, INT_MIN, INT_MAX));
}

} // namespace

cFSFTimeCodeGenerator::cFSFTimeCodeGenerator(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("TimeCodeGenerator"), true)
{
    cProjectDefaults const project = CurrentProjectDefaults();
    source = new cParameterGroupEnum(this, FilterText(41915), kProjectFrame, cParameter::eDisplayDefault,
                                     FilterText(41950));
    AddParameter(source);
    // This group stays empty: the project's frame has no settings of its own.
    projectGroup = new cParameterGroup(this, FilterText(41916), cParameter::eDisplayGroupNoHeader, cWString());
    source->AddParameter(projectGroup);
    counterGroup = new cParameterGroup(this, FilterText(41917), cParameter::eDisplayGroupNoHeader, cWString());
    source->AddParameter(counterGroup);
    counterDisplay = NewDisplay(this);
    counterGroup->AddParameter(counterDisplay);
    counterStart = new cParameterTimeCode(this, FilterText(41921), project.firstFrame, true, 0,
                                          cParameter::eDisplayDefault, FilterText(41956));
    counterGroup->AddParameter(counterStart);
    // The default is the project's rate at the time the filter is built; a later change of the
    // project's rate reaches this value only through a reset.
    counterRate = new cParameterBoundedDouble(this, FilterText(41922), project.frameRate, 0, 1000, true, 0,
                                              cParameter::eDisplayDefault, FilterText(41957), cWString(), 1);
    counterGroup->AddParameter(counterRate);
    countsDown = new cParameterBool(this, FilterText(41923), false, true, 0, cParameter::eDisplayDefault,
                                    FilterText(41958));
    counterGroup->AddParameter(countsDown);
    keyedGroup = new cParameterGroup(this, FilterText(41918), cParameter::eDisplayGroupNoHeader, cWString());
    source->AddParameter(keyedGroup);
    keyedDisplay = NewDisplay(this);
    keyedGroup->AddParameter(keyedDisplay);
    keyedTime = new cParameterTimeCode(this, FilterText(41924), project.firstFrame, false, 0,
                                       cParameter::eDisplayDefault, FilterText(41959));
    keyedGroup->AddParameter(keyedTime);
    keyedRate = new cParameterBoundedDouble(this, FilterText(41922), project.frameRate, 0, 1000, true, 0,
                                            cParameter::eDisplayDefault, FilterText(41957), cWString(), 1);
    keyedGroup->AddParameter(keyedRate);
    separator = new cParameterSeparator(this, cParameter::eDisplayDefault);
    AddParameter(separator);
    font = new cParameterFont(this, FilterText(41930), DefaultFont(), cParameter::eDisplayDefault, FilterText(41965));
    AddParameter(font);
    size = new cParameterBoundedDouble(this, FilterText(41932), kTextSize, 0, 10000, false, 0,
                                       cParameter::eDisplayDefault, FilterText(41967), cWString(), 1);
    AddParameter(size);
    position = new cParameterPoint2(this, FilterText(41931), LowerMiddle(), false, 0, cParameter::eDisplayDefault,
                                    FilterText(41966));
    AddParameter(position);
    textColour = new cParameterColorAlpha(this, FilterText(41933), kWhite, false, 0, cParameter::eDisplayDefault,
                                          FilterText(41968));
    AddParameter(textColour);
    backColour = new cParameterColorAlpha(this, FilterText(41934), kOpaqueBlack, false, 0,
                                          cParameter::eDisplayDefault, FilterText(41968));
    AddParameter(backColour);
    // Each time code is tied to the rate of its own group. This waits until here because the rates
    // are created after the time codes that refer to them.
    counterStart->FrameRateParameter(counterRate);
    keyedTime->FrameRateParameter(keyedRate);
}

void cFSFTimeCodeGenerator::ResetAllValues()
{
    cFilter::ResetAllValues();
    // Read again, so the frame and rate defaults fit the project as it is now and not as it was at
    // construction.
    cProjectDefaults const project = CurrentProjectDefaults();
    source->Value(kProjectFrame);
    counterDisplay->Value(kAsFrameNumber);
    counterStart->Value(project.firstFrame);
    counterRate->Value(project.frameRate);
    countsDown->Value(false);
    keyedDisplay->Value(kAsFrameNumber);
    keyedTime->Value(project.firstFrame);
    keyedRate->Value(project.frameRate);
    font->Value(DefaultFont());
    size->Value(kTextSize);
    position->Value(LowerMiddle());
    textColour->Value(kWhite);
    backColour->Value(kOpaqueBlack);
}

void cFSFTimeCodeGenerator::ResetParameter(cParameter* parameter)
{
    if (parameter == position)
        position->Value(CurrentProjectCentre());
}

cWString cFSFTimeCodeGenerator::Text(cRenderContext const& context) const
{
    // Zeroed so that a source value outside the three cases yields an empty string.
    char text[256] = {};
    switch (source->Value()) {
    case kProjectFrame: {
        cMultiProject const* project = cMultiProject::Current();
        cProjectDefaults const d = CurrentProjectDefaults();
        // The current frame is offset by the project's first frame, so the number shown follows
        // the project's own numbering. With no project open, frame 0 is shown.
        int const frame = project ? project->CurrentFrame() + project->FirstFrame() : 0;
        PrintTime(text, sizeof text, d.frameRate, frame);
        break;
    }
    case kCounter:
        // A rate that is not finite is replaced by 25. The frame advances with the render
        // context's position relative to its first frame, not with the project's current frame.
        // The last argument is false for a plain frame number and true for the other display.
        PrintTime(text, sizeof text, FiniteOr(counterRate->Value(), 25.0),
                  CounterFrame(counterStart->Value(), context.current, context.first, countsDown->Value()),
                  counterDisplay->Value() != kAsFrameNumber);
        break;
    case kKeyed:
        // The keyed value is printed as it stands, with no elapsed frames added, so the text moves
        // only as the parameter does.
        PrintTime(text, sizeof text, FiniteOr(keyedRate->Value(), 25.0), keyedTime->Value(),
                  keyedDisplay->Value() != kAsFrameNumber);
        break;
    default:
        break;
    }
    return cWString(text, cWString::eDefault);
}

void cFSFTimeCodeGenerator::Render(RGBABlock* dst, cRenderContext const& context)
{
    if (!dst)
        return;
    // The coordinates are checked one by one below, so a bad x does not discard a good y.
    cPathPoint2D const at = position->Value();
    // A temporary is enough, since its constructor does the drawing and the measured size is not
    // needed here. The first true asks for fixed cells, which keeps the digits from shifting as
    // the time runs; the second asks for drawing and not just measuring.
    cRenderSimpleText(dst, Text(context), font->Value(), FiniteOr(size->Value(), kTextSize),
                      cPoint2D(FiniteOr(at.x, 0), FiniteOr(at.y, 0)), Premultiplied(textColour->Value()),
                      Premultiplied(backColour->Value()), SafeAspect(context.pixelAspect), true, true);
}

cMetaContext* cFSFTimeCodeGenerator::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddPath(position, FilterText(41931), 5)->GlobalDrag(true);
    // Built on both position and size, so the size handle stays with the text when the position
    // moves.
    context->AddObject(new cMetaSizeHeight(position, size));
    return context;
}

} // namespace nFilterStack

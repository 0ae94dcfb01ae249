/*
 * Builds the parameter tree of a particle filter and draws its particles over a copy of the source
 * frame. BeginRenderRange makes an engine from the parameters, Render moves that engine to the
 * frame's time and draws it, and EndRenderRange frees it; a Render that finds no engine builds one
 * for that call. An engine goes on from its last time, so frames rendered in rising order inside a
 * range cost just the steps between them. Reset and load first drop what hangs on the emitters:
 * their handles and the overlay's simulation.
 */
#include "filterstack/filters/particles/particlesfilter.h"

#include "filterstack/filters/particles/obstaclesteps.h"
#include "filterstack/filters/particles/overlaysimulation.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlesbrowser.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/imagesource.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parametersource.h"
#include "raster/blockcopy.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFParticles, "Particles")

namespace nParticlesFilter {

constexpr int kDefaultSeed = 123456;
// "These particles ask for more than a render can hold: ..."
constexpr int kTooManyParticles = 42890;
constexpr double kDefaultGravity = 9.81;

} // namespace nParticlesFilter
using namespace nParticlesFilter;

cFSFParticles::cFSFParticles(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Particles"), true)
{
    BuildParameters(nullptr);
}

// A new filter passes null and gets the defaults; the copy constructor passes the filter it
// copies. Values come across here, key lines afterwards: CopyLines pairs the two trees child by
// child by index, so parameters must be added in the same order with and without a source.
void cFSFParticles::BuildParameters(cFSFParticles const* source)
{
    auto const plain = cParameter::eDisplayDefault;
    auto const noHeader = cParameter::eDisplayGroupNoHeader;
    settings = new cParameterGroupEnum(this, FilterText(42710), 0, cParameter::eDisplayTabsGroupEnum,
                                       FilterText(42800));
    AddParameter(settings);

    worldPage = new cParameterGroup(this, FilterText(42711), noHeader, cWString());
    overlay = new cParameterBool(this, FilterText(42715), source ? source->overlay->Value() : true, true, 0, plain,
                                 FilterText(42802));
    worldPage->AddParameter(overlay);
    seed = new cParameterInteger(this, FilterText(42716), source ? source->seed->Value() : kDefaultSeed, true, 0, plain,
                                 FilterText(42803), cWString());
    worldPage->AddParameter(seed);
    gravity = new cParameterDouble(this, FilterText(42717), source ? source->gravity->Value() : kDefaultGravity, false,
                                   0, plain, FilterText(42804), cWString(), 1.0);
    worldPage->AddParameter(gravity);
    windDirection = new cParameterAngle(this, FilterText(42718), source ? source->windDirection->Value() : 0.0, false,
                                        0, plain, FilterText(42805));
    worldPage->AddParameter(windDirection);
    windStrength = new cParameterDouble(this, FilterText(42719), source ? source->windStrength->Value() : 0.0, false,
                                        0, plain, FilterText(42806), cWString(), 1.0);
    worldPage->AddParameter(windStrength);
    obstacleOn = new cParameterGroupBool(this, FilterText(42725), source ? source->obstacleOn->Value() : false, plain,
                                         FilterText(42807));
    obstacle = new cParameterImageSource(this, FilterText(42726), source ? source->obstacle->Value() : cImageSource(0),
                                         false, 0, plain, FilterText(42808));
    obstacleOn->AddParameter(obstacle);
    worldPage->AddParameter(obstacleOn);
    settings->AddParameter(worldPage);

    emittersPage = new cParameterGroup(this, FilterText(42712), noHeader, cWString());
    mEmitters = new nFSFEmittersLOCAL::cEM_Array(this, FilterText(42712), plain, FilterText(42801));
    emittersPage->AddParameter(mEmitters);
    // The copy needs its emitters before the copy constructor pairs the trees, because CopyLines
    // goes no deeper where the child counts differ.
    if (source)
        mEmitters->CopyFrom(source->mEmitters);
    settings->AddParameter(emittersPage);

    preview = new cParameterPreviewPanel(this, plain);
    AddParameter(preview);

    // Takes the preview panel, so the panel is made first. RedrawPreview does nothing while this
    // pointer is null, which covers calls that come in during the build.
    mPanelBrowser = new cParticlesBrowser(this, false, preview);
}

cFSFParticles::~cFSFParticles()
{
    delete mEngine;
    delete mBrowserWindow;
    delete mPanelBrowser;
    DeleteMeta(MetaContext());
}

// The handles are bound to centre parameters of the emitters in place before the load, and the
// overlay keeps a simulation of them, so both go before the base class reads the file. Handles are
// not put back here, unlike in ResetAllValues.
bool cFSFParticles::Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section)
{
    mOverlay.reset();
    mEmitters->Counter(1);
    DeleteMeta(MetaContext());
    return cFilter::Load(config, folder, section);
}

// Handles are removed before the emitters whose centres they are bound to are deleted, and placed
// again at the end. The explicit values come after the base class's reset and so have the last
// word.
void cFSFParticles::ResetAllValues()
{
    cMetaContext* context = MetaContext();
    DeleteMeta(context);
    mOverlay.reset();
    mEmitters->DeleteAllParameters();
    cFilter::ResetAllValues();
    settings->Value(0);
    overlay->Value(true);
    seed->Value(kDefaultSeed);
    gravity->Value(kDefaultGravity);
    windDirection->Value(0.0);
    windStrength->Value(0.0);
    obstacleOn->Value(false);
    obstacle->Value(cImageSource(0));
    BuildAllMeta(context);
}

void cFSFParticles::BeginRenderRange(int first, int last)
{
    ++mRangeDepth;
    // A range begun inside another replaces its engine.
    delete mEngine;
    mEngine = BuildRenderer();
    cFilter::BeginRenderRange(first, last);
}

// After an inner range ends, Render calls in the outer one find no engine and build their own. The
// depth stops at 0, so an end without a begin cannot turn it negative and silence RedrawPreview,
// which tests for exactly 0.
void cFSFParticles::EndRenderRange(int first, int last)
{
    delete mEngine;
    mEngine = nullptr;
    cFilter::EndRenderRange(first, last);
    mRangeDepth = std::max(mRangeDepth - 1, 0);
}

void cFSFParticles::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    // Outside a range the call gets an engine of its own.
    std::unique_ptr<cRenderParticle> own;
    cRenderParticle* engine = mEngine;
    if (!engine) {
        own.reset(BuildRenderer());
        engine = own.get();
    }
    // Counted in frames, and may hold a half; the engine takes seconds, hence the divisions by the
    // frame rate below.
    double T = context.current;
    engine->frameRate = context.frameRate;
    engine->abort = &context.abort;
    bool const twoPasses = context.fieldOrder != nField::kNoFieldOrder && !context.preview;
    auto field = nField::kFrame;
    if (twoPasses)
        field = context.fieldOrder == nField::kLowerFirst   ? nField::kOddField
                : context.fieldOrder == nField::kUpperFirst ? nField::kEvenField
                                                            : nField::kFrame;
    HCopyClipBlock(src, 0, 0, dst, 0, 0, std::min(src->width, dst->width), std::min(src->height, dst->height));
    cImageSource source = obstacle->Value();
    source.Set(context);
    // Each step collides with the obstacle of the frame (and field) it leads
    // to, made in the context's scratch block when the source's image changes.
    std::optional<cObstacleSteps> obstacles;
    engine->obstacle = nullptr;
    if (obstacleOn->Value()) {
        // Without a scratch block the frame is still drawn, but its particles pass through the
        // obstacle.
        RGBABlock* scratch = context.RenderBlock();
        if (scratch && scratch->pixels) {
            engine->obstacleVerticalAspect = context.pixelAspect;
            engine->obstacleHorizontalScale = 1.0;
            cObstacleSteps::cFrame frame;
            frame.width = src->width;
            frame.height = src->height;
            frame.rate = engine->frameRate;
            frame.twoPasses = twoPasses;
            frame.fields[0] = field;
            frame.fields[1] = context.fieldOrder == nField::kLowerFirst   ? nField::kEvenField
                              : context.fieldOrder == nField::kUpperFirst ? nField::kOddField
                                                                          : nField::kFrame;
            frame.keepFields = context.fieldOrder == nField::kNoFieldOrder;
            frame.current = context.current;
            obstacles.emplace(source, src, frame, scratch);
            engine->obstacleAt = &cObstacleSteps::Read;
            engine->obstacleData = &*obstacles;
        }
    }

    // At 25 frames a second frame 10 is drawn at 0.4 s and, with two passes, again at 0.42 s for
    // the other field. The engine's step is half a frame, so one step lies between them. The
    // second turn of the loop asks for the time already reached and takes no step.
    for (int pass = 0; pass < (twoPasses ? 2 : 1); ++pass) {
        engine->NextTime(T / engine->frameRate);
        engine->Render(dst, context.preview, field);
        if (twoPasses && pass == 0) {
            T = T + 0.5;
            field = context.fieldOrder == nField::kLowerFirst   ? nField::kEvenField
                    : context.fieldOrder == nField::kUpperFirst ? nField::kOddField
                                                                : nField::kFrame;
            engine->NextTime(T / engine->frameRate);
        }
    }
    // These pointers lead to the context and to the local obstacles, which end with this call,
    // while a range's engine lives on.
    engine->obstacle = nullptr;
    engine->obstacleAt = nullptr;
    engine->obstacleData = nullptr;
    engine->abort = nullptr;
    // The engine sets limited when it refuses a birth for lack of room. The flag kept in the
    // filter makes a long render warn once, not at each frame.
    if (engine->limited && !mWarnedLimits) {
        mWarnedLimits = true;
        HWarn(GetLocalString(kTooManyParticles));
    }
}

void cFSFParticles::BrowseObjects()
{
    if (!mBrowserWindow)
        mBrowserWindow = new cParticlesBrowser(this, true, nullptr);
    mBrowserWindow->Open();
}

cFunctor0 cFSFParticles::CBBrowseObjects()
{
    return cFunctor0(this, &cFSFParticles::BrowseObjects);
}

void cFSFParticles::RedrawPreview()
{
    if (preview && mPanelBrowser && mRangeDepth == 0)
        mPanelBrowser->Reload();
}

} // namespace nFilterStack

/*
 * Records a pen stroke into the filter's keys and paints it again into each rendered frame with
 * the shared drawing context HImage.ToolCtx. StartStroke installs the recording mode, whose result
 * comes back through StrokeResult and is retimed and stored by OkStrokeRecButton. Render borrows
 * the context's images and tool under its lock, lets cRenderAutoPaint draw from the keys, and puts
 * everything back. mRecording tells whether a result is still wanted: while it is null, an
 * arriving path is only deleted.
 */
#include "filterstack/filters/autopaint/autopaint.h"

#include "blend/toolcontext.h"
#include "filterstack/filters/autopaint/autopaintrender.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterstroke.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "project/himage.h"
#include "project/projecthooks.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/texttool.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFAutoPaint, "AutoPaint")

namespace {

struct cBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using tOwnedBlock = std::unique_ptr<RGBABlock, cBlockFree>;

// Covers a null block, a block without memory and an empty size. ByteSize and the memcpy calls
// below rely on this having been checked.
bool HasPixels(RGBABlock const* b)
{
    return b && b->pixels && b->width > 0 && b->height > 0;
}

// The sizes are widened before they are multiplied, so a large block does not overflow int.
// Copying this many bytes presumes rows packed without padding.
std::size_t ByteSize(RGBABlock const* b)
{
    return sizeof(Pixel) * std::size_t(b->width) * std::size_t(b->height);
}

// Restores the drawing context's images, field pair and tool, and releases its
// lock, however the render leaves.
class cBorrowedContext {
public:
    // The two copies are not owned: they must be made before this object and outlive it, as the
    // destructor reads them.
    cBorrowedContext(ToolContext* tc, RGBABlock const* undoCopy, RGBABlock const* imageCopy)
        : mTc(tc), mUndoCopy(undoCopy), mImageCopy(imageCopy), mProtect(tc->LineProtect),
          mProtectOther(tc->LineProtectOther), mTool(tc->Tool)
    {
        if (!mTc->Tool)
            mTc->Tool = HImage.CurrentTool;
    }
    ~cBorrowedContext()
    {
        // The byte counts come from the copies, so the context's images must keep their size while
        // they are borrowed.
        std::memcpy(mTc->UndoImage->pixels, mUndoCopy->pixels, ByteSize(mUndoCopy));
        std::memcpy(mTc->Image->pixels, mImageCopy->pixels, ByteSize(mImageCopy));
        mTc->LineProtect = mProtect;
        mTc->LineProtectOther = mProtectOther;
        mTc->Tool = mTool;
    }
    cBorrowedContext(cBorrowedContext const&) = delete;
    cBorrowedContext& operator=(cBorrowedContext const&) = delete;

private:
    ToolContext* mTc;
    RGBABlock const* mUndoCopy;
    RGBABlock const* mImageCopy;
    int mProtect;
    int mProtectOther;
    NewTool* mTool;
};

// Holds the context's lock for a scope. Either callback may be null, and is then skipped.
class cContextLock {
public:
    explicit cContextLock(ToolContext* tc) : mTc(tc)
    {
        if (mTc->LockCB)
            mTc->LockCB(mTc);
    }
    ~cContextLock()
    {
        if (mTc->UnlockCB)
            mTc->UnlockCB(mTc);
    }
    cContextLock(cContextLock const&) = delete;
    cContextLock& operator=(cContextLock const&) = delete;

private:
    ToolContext* mTc;
};

} // namespace

// The seed is drawn once per filter object and handed to every renderer, so all frames and fields
// of this filter start from the same number.
cFSFAutoPaint::cFSFAutoPaint(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("AutoPaint"), false), mSeed(std::rand())
{
    cParameter::eDisplay const plain = cParameter::eDisplayDefault;
    cParameter::eDisplay const percent = cParameter::eDisplayPercent;
    cWString const none;
    cWString const percentUnit = FilterText(1050);

    stroke = new cParameterStroke(this, plain);
    // A point numbers its channels: its first is the stroke's position track.
    position = new cParameterPoint2(this, FilterText(29240), CurrentProjectCentre(), false, 0, plain,
                                    FilterText(29400));
    channels = new cParameterGroup(this, FilterText(29211), plain, FilterText(29405));
    pressureOn = new cParameterBool(this, FilterText(29275), false, true, 0, plain, FilterText(29490));
    pressure = new cParameterBoundedDouble(this, FilterText(29264), 0, 0, 1, false, kPathPressure, percent,
                                           FilterText(29424), percentUnit, 1.0);
    tiltOn = new cParameterBool(this, FilterText(29276), false, true, 0, plain, FilterText(29491));
    tilt = new cParameterBoundedDouble(this, FilterText(29265), 0, 0, 1, false, kPathAltitude, percent,
                                       FilterText(29425), percentUnit, 1.0);
    tiltDirectionOn = new cParameterBool(this, FilterText(29277), false, true, 0, plain, FilterText(29492));
    tiltDirection = new cParameterBoundedDouble(this, FilterText(29266), 0, 0, 1, false, kPathAzimuth, percent,
                                                FilterText(29426), percentUnit, 1.0);
    wheelOn = new cParameterBool(this, FilterText(29278), false, true, 0, plain, FilterText(29493));
    wheel = new cParameterBoundedDouble(this, FilterText(29267), 0, 0, 1, false, kPathFingerWheel, percent,
                                        FilterText(29427), percentUnit, 1.0);
    jitter = new cParameterBoundedDouble(this, FilterText(29270), 0, 0, 100, false, kPathNoise, plain,
                                         FilterText(29430), none, 1.0);
    penDown = new cParameterBool(this, FilterText(29269), true, false, kPathPen, plain, FilterText(29429));
    replay = new cParameterGroupEnum(this, FilterText(29212), 0, plain, FilterText(29406));
    cParameter::eDisplay const choice = cParameter::eDisplayGroupNoHeader;
    growChoice = new cParameterGroup(this, FilterText(29310), choice, none);
    trailChoice = new cParameterGroup(this, FilterText(29311), choice, none);
    trail = new cParameterBoundedDouble(this, FilterText(29311), 5, 0, 10000, true, 0, plain, FilterText(29453),
                                        none, 1.0);
    wholeChoice = new cParameterGroup(this, FilterText(29312), choice, none);
    dabChoice = new cParameterGroup(this, FilterText(29309), choice, none);

    AddParameter(stroke);
    AddParameter(position);
    AddParameter(penDown);
    AddParameter(channels);
    channels->AddParameter(pressureOn);
    channels->AddParameter(pressure);
    channels->AddParameter(tiltOn);
    channels->AddParameter(tilt);
    channels->AddParameter(tiltDirectionOn);
    channels->AddParameter(tiltDirection);
    channels->AddParameter(wheelOn);
    channels->AddParameter(wheel);
    AddParameter(replay);
    // The four choices are added in the order of eRenderMode (grow 0, trail 1, whole 2, dab 3),
    // because Mode casts the group's value straight to that enum.
    replay->AddParameter(growChoice);
    replay->AddParameter(trailChoice);
    trailChoice->AddParameter(trail);
    replay->AddParameter(wholeChoice);
    replay->AddParameter(dabChoice);
    AddParameter(jitter);
}

cFSFAutoPaint::~cFSFAutoPaint()
{
    // mRecording is cleared before the mode is ended, so a result delivered during that call is
    // deleted by StrokeResult and not written into a filter being destroyed.
    if (NewFoncDraw* recording = mRecording) {
        mRecording = nullptr;
        FaitMetaFonction(nullptr, nullptr);
        // A mode laid over nothing is not ended that way: it must not outlive
        // the filter it reports to.
        if (HImage.CurrentShape == recording) {
            HImage.CurrentShape = nullptr;
            if (recording->FoncShutDown)
                recording->FoncShutDown(recording);
        }
    }
}

void cFSFAutoPaint::ResetAllValues()
{
    cFilter::ResetAllValues();
    // The centre is asked for again at every reset, so it follows the project of the moment and
    // not the one in which the filter was made.
    position->Value(CurrentProjectCentre());
    pressure->Value(0.0);
    tilt->Value(0.0);
    tiltDirection->Value(0.0);
    wheel->Value(0.0);
    jitter->Value(0.0);
    penDown->Value(true);
    trail->Value(5.0);
    pressureOn->Value(false);
    tiltOn->Value(false);
    tiltDirectionOn->Value(false);
    wheelOn->Value(false);
}

void cFSFAutoPaint::ResetParameter(cParameter* parameter)
{
    // Position has no fixed reset value, so the project's centre is set here as in ResetAllValues;
    // the other parameters go to the base class.
    if (parameter == position)
        position->Value(CurrentProjectCentre());
    else
        cFilter::ResetParameter(parameter);
}

void cFSFAutoPaint::BeginRenderRange(int first, int last)
{
    SetDefaultCurrentTools();
    cFilter::BeginRenderRange(first, last);
}

cMetaContext* cFSFAutoPaint::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddPath(position)->GlobalDrag(true);
    return context;
}

// Samples the keyed channels at t, while the four channel switches are read without a time and so
// hold for the whole stroke. Pen down is keyed, so a stroke can lift and land again.
cFSFAutoPaint::cAutoParams cFSFAutoPaint::GetParamsCB(double t)
{
    cAutoParams p;
    p.pressureOn = pressureOn->Value();
    p.pressure = pressure->ValueTime(t);
    p.tiltOn = tiltOn->Value();
    p.tilt = tilt->ValueTime(t);
    p.tiltDirectionOn = tiltDirectionOn->Value();
    p.tiltDirection = tiltDirection->ValueTime(t);
    p.wheelOn = wheelOn->Value();
    p.wheel = wheel->ValueTime(t);
    p.penDown = penDown->ValueTime(t);
    p.jitter = jitter->ValueTime(t);
    cPathPoint2D const at = position->ValueTime(t);
    p.x = p.drawX = at.x;
    p.y = p.drawY = at.y;
    return p;
}

// A value outside 0 to 3 falls back to growing. The upper limit is kDab, so a stored 4 gives kGrow
// too: kGrowBackward is reached only by choice 0 with the text tool. The tool is looked up as
// cBorrowedContext does it, the context's own first and then the current one.
cFSFAutoPaint::eRenderMode cFSFAutoPaint::Mode() const
{
    int const choice = replay->Value();
    if (choice < kGrow || choice > kDab)
        return kGrow;
    NewTool const* tool = HImage.ToolCtx.Tool ? HImage.ToolCtx.Tool : HImage.CurrentTool;
    if (choice == kGrow && ToolTypeNumber(tool) == kTextToolType)
        return kGrowBackward;
    return eRenderMode(choice);
}

// Acts as a toggle: called during a recording, it ends the running mode. Unlike in the destructor,
// mRecording stays set, so a result that arrives through StrokeResult is stored.
void cFSFAutoPaint::StartStroke()
{
    stroke->Value(true);
    if (mRecording) {
        FaitMetaFonction(nullptr, nullptr);
        return;
    }
    // Without a path no mode is installed and no result would follow, so the stroke parameter is
    // switched off again here.
    KeyFrame* path = kfAllocKeyFrame("");
    if (!path) {
        stroke->Value(false);
        return;
    }
    mRecording = InitNewStrokeShape(path, this, stroke->PreserveTime());
    InstallMetaFoncDraw(mRecording);
}

// Takes over the path in either case. mRecording is cleared before the keys are stored, so the
// filter no longer counts as recording when they change.
void cFSFAutoPaint::StrokeResult(KeyFrame* path, int count)
{
    stroke->Value(false);
    if (!mRecording) {
        // Dropped: the path was handed over all the same.
        delete path;
        return;
    }
    mRecording = nullptr;
    OkStrokeRecButton(path, count);
}

// Owns the path and deletes it on each way out; a null path is ignored. An empty recording leaves
// the existing keys as they were.
void cFSFAutoPaint::OkStrokeRecButton(KeyFrame* path, int count)
{
    if (!path)
        return;
    KeyList* recorded = path->list;
    if (count <= 0 || !recorded) {
        delete path;
        return;
    }
    int a = 0, b = 0;
    // Retiming needs at least two samples and a selection of more than one frame; otherwise the
    // recorded times stay. The ends may come in either order.
    if (count > 1 && nProjectHooks::LPGetImageSelection(2, &a, &b) && a != b) {
        int const first = std::min(a, b), last = std::max(a, b);
        int const keys = kl_getnumkeys(recorded, kPathPosition);
        double const t0 = kl_getkeypos(recorded, kPathPosition, 0);
        // With no position keys the index stays at 0 instead of becoming -1.
        double const tL = kl_getkeypos(recorded, kPathPosition, std::max(keys - 1, 0));
        // Keys that share one time cannot be stretched: they are only moved.
        double const factor = double(last - first) / (tL - t0);
        if (std::isfinite(factor) && factor > 0.0)
            kl_stretchparam(recorded, 0, t0, factor);
        if (std::isfinite(t0))
            kl_moveparams(recorded, 0, first - t0);
    }
    // A recording uses the fixed kPath tracks, while each parameter has a key track of its own, so
    // every line is copied across by identifier. Jitter is not among them: it is not recorded, and
    // its keys survive a new stroke.
    KeyList* keys = Keys();
    kl_copyline(recorded, keys, kPathPosition, position->MainKeyID());
    kl_copyline(recorded, keys, kPathPressure, pressure->MainKeyID());
    kl_copyline(recorded, keys, kPathAltitude, tilt->MainKeyID());
    kl_copyline(recorded, keys, kPathAzimuth, tiltDirection->MainKeyID());
    kl_copyline(recorded, keys, kPathFingerWheel, wheel->MainKeyID());
    kl_copyline(recorded, keys, kPathPen, penDown->MainKeyID());
    KeysChangedCB(0);
    delete path;
}

// The reverse of the copying in OkStrokeRecButton, for the position path only. Position itself is
// not copied here, and jitter goes along as kPathNoise. A channel added to one of the two
// functions usually belongs in the other.
void cFSFAutoPaint::CopyToKeyframe(cParameter const* parameter, KeyFrame* path)
{
    if (parameter != position || !path || !path->list)
        return;
    KeyList* keys = Keys();
    kl_copyline(keys, path->list, pressure->MainKeyID(), kPathPressure);
    kl_copyline(keys, path->list, tilt->MainKeyID(), kPathAltitude);
    kl_copyline(keys, path->list, tiltDirection->MainKeyID(), kPathAzimuth);
    kl_copyline(keys, path->list, wheel->MainKeyID(), kPathFingerWheel);
    kl_copyline(keys, path->list, jitter->MainKeyID(), kPathNoise);
    kl_copyline(keys, path->list, penDown->MainKeyID(), kPathPen);
}

void cFSFAutoPaint::Render(RGBABlock* dst, cRenderContext const& context)
{
    ToolContext* tc = &HImage.ToolCtx;
    if (!HasPixels(dst))
        return;
    eRenderMode const mode = Mode();
    // The order of the passes is the order in time: the first is painted at the frame's time, the
    // second half a frame later. Lower first therefore starts with the odd field.
    nField::eFieldPosition passes[2] = {nField::kFrame, nField::kFrame};
    int count = 2;
    if (context.fieldOrder == nField::kNoFieldOrder)
        count = 1;
    else if (context.fieldOrder == nField::kLowerFirst)
        passes[0] = nField::kOddField, passes[1] = nField::kEvenField;
    else if (context.fieldOrder == nField::kUpperFirst)
        passes[0] = nField::kEvenField, passes[1] = nField::kOddField;

    // Declared before the copies and the borrowed context, so it is destroyed last: the images are
    // restored while the lock is still held.
    cContextLock const lock(tc);
    if (!HasPixels(tc->UndoImage) || !HasPixels(tc->Image))
        return;
    // A copy refused ends the render (the stack gives back the source).
    auto copy = [&context](RGBABlock const* block) {
        RGBABlock* made = block->Duplicate();
        if (!made)
            context.Refuse(BlockBytes(block->width, block->height), block->width, block->height);
        return tOwnedBlock(made);
    };
    tOwnedBlock const undoCopy(copy(tc->UndoImage));
    // If the first copy was refused the second is not tried, so the refusal is reported once.
    tOwnedBlock const imageCopy(undoCopy ? copy(tc->Image) : nullptr);
    if (!HasPixels(undoCopy.get()) || !HasPixels(imageCopy.get()))
        return;
    // The finished fields are collected here. The block must match dst exactly, since whole frames
    // are copied between the two by byte count.
    RGBABlock* scratch = context.RenderBlock();
    if (!HasPixels(scratch) || scratch->width != dst->width || scratch->height != dst->height)
        return;
    tOwnedBlock const source(copy(dst));
    if (!HasPixels(source.get()))
        return;
    // Rows the page does not cover keep the source.
    std::memcpy(scratch->pixels, dst->pixels, ByteSize(dst));

    {
        // The inner scope ends the borrowing before dst is written, while both copies are still
        // alive.
        cBorrowedContext const borrowed(tc, undoCopy.get(), imageCopy.get());
        double time = context.current;
        // A trail length that is not finite is replaced by 5, the parameter's reset value.
        double const trailLength = FiniteOr(trail->Value(), 5.0);
        cFunctor1r<cAutoParams, double> const params(this, &cFSFAutoPaint::GetParamsCB);
        for (int pass = 0; pass < count; ++pass) {
            nField::eFieldPosition const f = passes[pass];
            tc->LineProtect = 0;
            tc->LineProtectOther = 0;
            // Both images are loaded afresh from the untouched source in each pass, or the second
            // field would be painted over the first one's stroke. One field's rows go into a full
            // frame for painting, and the result returns only to that field's rows of scratch.
            nField::Copy(source.get(), f, tc->UndoImage, nField::kFrame);
            nField::Copy(source.get(), f, tc->Image, nField::kFrame);
            {
                // A new renderer for each pass starts again from the same seed, and it is gone
                // before RenderTime moves the filter.
                cRenderAutoPaint renderer(context, tc, params, Keys(), penDown->MainKeyID(), position->MainKeyID(),
                                          mode, mSeed);
                renderer.Render(time, trailLength);
            }
            nField::Copy(tc->Image, f, scratch, f);
            // For frame 12 the fields are painted at 12.0 and 12.5. RenderTime moves the filter
            // along with the local time; after the last pass there is nothing left to move for.
            if (count == 2 && pass == 0) {
                time += 0.5;
                RenderTime(time);
            }
        }
    }
    // dst is first written here, so each early return above leaves the caller's frame unchanged.
    std::memcpy(dst->pixels, scratch->pixels, ByteSize(dst));
}

} // namespace nFilterStack

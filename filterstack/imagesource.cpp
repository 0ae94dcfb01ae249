/*
 * Turns a chosen source (the input, a page, a mask, the brush, a layer or another project) into a
 * freshly allocated image for a given time. Type() or Load() sets what is wanted, Set() gives the
 * render's aspect, field order and rate, and Resolve() finds the live layer or project.
 * SrcPosition() maps the time to a source frame; LockImageSourceBlock() draws that frame,
 * resamples and flips it, and the caller returns the block through UnlockImageSourceBlock().
 * Stored layer and project pointers are only caches, checked against the current lists before use.
 */
#include "filterstack/imagesource.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/pixel.h"
#include "core/runparallel.h"
#include "core/warn.h"
#include "display/flipblock.h"
#include "display/generatedisplay.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/rendercontext.h"
#include "platform/textdrawing.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/poptool.h"
#include "tools/custombrush/brushimage.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwctype>

namespace {

// Width and height reported when nothing resolves, so that an error block still has a size to be
// drawn at.
constexpr int kUnresolvedSize = 75;

cWString Text(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

cWString FromUTF8(char const* text)
{
    return cWString(text ? text : "", cWString::eUTF8);
}

bool FileExists(cWString const& path)
{
    if (path.IsEmpty())
        return false;
    struct stat st;
    // Only a regular file counts: a directory of that name gives false, as does a path that stat()
    // cannot reach.
    return stat(cMBString(path, cWString::eUTF8).Chars(), &st) == 0 && S_ISREG(st.st_mode);
}

// The text after the last slash or backslash.
cWString LastComponent(cWString const& path)
{
    // The cut stays 0 when there is no separator, so a bare name comes back whole; "dir/clip" cuts
    // at 4 and gives "clip", and a trailing separator gives an empty text.
    int cut = 0;
    for (int i = 0; i < path.Length(); ++i)
        if (path[i] == L'/' || path[i] == L'\\')
            cut = i + 1;
    return cWString(path.Chars() + cut);
}

bool SameIgnoringCase(cWString const& a, cWString const& b)
{
    if (a.Length() != b.Length())
        return false;
    for (int i = 0; i < a.Length(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

// Compares addresses only and never reads through the given pointer, so it can be asked about a
// project that has been closed since the pointer was stored. LayerListed() does the same for a
// layer of one project.
bool IsOpen(cMultiProject* project)
{
    if (!project)
        return false;
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
        if (p == project)
            return true;
    return false;
}

bool LayerListed(cMultiProject* project, cLayer* layer)
{
    for (cLayer* l = PUGetFirstLayer(project); l; l = PUGetNextLayer(project, l))
        if (l == layer)
            return true;
    return false;
}

// Gives each new source its own random sequence. The atomic step lets several threads create
// sources at once without drawing the same counter value, and as the step is odd the 32-bit
// counter passes through all its values before one repeats.
unsigned SeedOfNewValue()
{
    static std::atomic<unsigned> counter{0x9e3779b9u};
    return counter.fetch_add(0x6d2b79f5u) ^ static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&counter));
}

// Floor modulo into 0 .. n - 1.
long long Wrap(long long v, long long n)
{
    // The remainder keeps the sign of v, so a negative one is lifted by n: Wrap(-1, 6) has
    // remainder -1 and returns 5. n must be positive.
    long long const m = v % n;
    return m < 0 ? m + n : m;
}

// Turns the field numbers used below, 1 for odd and 2 for even, into the raster's constants;
// another number, such as the 0 of a project without fields, means the whole frame.
nField::eFieldPosition Field(int f)
{
    return f == 1 ? nField::kOddField : f == 2 ? nField::kEvenField : nField::kFrame;
}

} // namespace

cImageSource::cImageSource() : mRandom(SeedOfNewValue())
{
    DoName();
}

cImageSource::cImageSource(int type) : mRandom(SeedOfNewValue())
{
    Type(type);
}

// The generator is seeded before the assignment, which doesn't touch it, so a copy draws different
// random frames from its model.
cImageSource::cImageSource(cImageSource const& other) : mRandom(SeedOfNewValue())
{
    *this = other;
}

// Copies the choice and its cached pointers but neither the random generator nor the record of a
// refused block. The name is worked out again instead of copied, so it follows a layer or project
// renamed in the meantime.
cImageSource& cImageSource::operator=(cImageSource const& other)
{
    if (this == &other)
        return *this;
    mType = other.mType;
    mLayerID = other.mLayerID;
    mOffset = other.mOffset;
    mPreBehavior = other.mPreBehavior;
    mBehavior = other.mBehavior;
    mPostBehavior = other.mPostBehavior;
    mFlipX = other.mFlipX;
    mFlipY = other.mFlipY;
    mPath = other.mPath;
    mRenderAspect = other.mRenderAspect;
    mRenderFieldOrder = other.mRenderFieldOrder;
    mRenderRate = other.mRenderRate;
    mTime = other.mTime;
    mProject = other.mProject;
    mLayer = other.mLayer;
    mFrameList = other.mFrameList;
    DoName();
    return *this;
}

// Height(), BlitImage() and ProjectFrame() read these values, so they must be set before a block
// is rendered. An aspect that isn't positive counts as 1.0 in Height(), and such a rate as 30 in
// ProjectFrame().
void cImageSource::Set(nFilterStack::cRenderContext const& context)
{
    mRenderAspect = context.pixelAspect;
    mRenderFieldOrder = context.fieldOrder;
    mRenderRate = context.frameRate;
}

// Returns 1 once the source has taken the new type. A return of 0 leaves mType as it was: the user
// declined, the project isn't open, or a project file was loaded, which opens a project without
// changing this source.
int cImageSource::Type(int type)
{
    if (type == kProjectFile) {
        if (FileExists(mPath)) {
            // Loading can change which project is current, so the earlier one is remembered and
            // brought back to the front. IsOpen() comes first because the load may also have
            // closed it.
            cMultiProject* before = cMultiProject::Current();
            nFilterStackHooks::ProjectLoad(cMBString(mPath, cWString::eUTF8).Chars());
            if (before && IsOpen(before)) {
                MultiProject_Change(PUGetProjectID(before));
                MultiProject_MultiDisplayFront(before);
            }
            return 0;
        }
        cWString const found = nFilterStackHooks::LocateFile(LastComponent(mPath));
        if (!found.IsEmpty() && FileExists(found)) {
            // The paths are joined as text: neither is ever read as a format.
            cWString question = mPath;
            question += Text(27660);
            question += found;
            if (HDemande(cMBString(question, cWString::eUTF8).Chars(), GetLocalString(27661),
                         GetLocalString(1006))) {
                // The found path has just been seen to exist, so the second pass takes the loading
                // branch above and doesn't ask again.
                mPath = found;
                return Type(kProjectFile);
            }
            return 0;
        }
        mProject = nullptr;
        mType = kProjectFile;
        DoName();
        return 1;
    }
    if (type >= kProjectAt && type <= 3000) {
        // The type carries a position in the list of open projects: kProjectAt + 2 means the
        // third. It is used at once and replaced by kProject with a path, as positions shift when
        // projects open or close.
        cMultiProject* p = PUEnumProjects(type - kProjectAt);
        if (!p)
            return 0;
        cWString const file = FromUTF8(p->mName);
        // A project without a file on disk can be used only while it stays open, so the user
        // confirms before it becomes the source.
        if (!FileExists(file)) {
            cWString question = file;
            question += L"\n";
            question += Text(27662);
            if (!HDemande(cMBString(question, cWString::eUTF8).Chars(), GetLocalString(1001), GetLocalString(1002)))
                return 0;
        }
        return UseProject(type - kProjectAt);
    }
    mProject = nullptr;
    mType = type;
    if (type >= kLayerAt && type <= 1999) {
        // A position is exchanged for the layer's id, name and pointer, so the source keeps to the
        // same layer when the layers are reordered. If there is no layer at that position the type
        // stays as given, and GetLayer() tries it again later.
        if (cLayer* layer = PUFindLayerFromPos(cMultiProject::Current(), type - kLayerAt)) {
            mLayerID = layer->mID;
            mPath = FromUTF8(layer->mName);
            mLayer = layer;
            mType = kLayer;
        }
    }
    DoName();
    return 1;
}

int cImageSource::UseProject(int index)
{
    cMultiProject* p = PUEnumProjects(index);
    if (!p)
        return 0;
    mType = kProject;
    mPath = FromUTF8(p->mName);
    mProject = p;
    DoName();
    return 1;
}

cMultiProject* cImageSource::GetProject() const
{
    // The cached pointer is trusted only while the project is in the open list. After that the
    // stored path is searched in two passes, so an exact match further down the list wins over an
    // earlier project that merely shares the file name.
    if (IsOpen(mProject))
        return mProject;
    mProject = nullptr;
    if (mPath.IsEmpty())
        return nullptr;
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
        if (FromUTF8(p->mName) == mPath)
            return mProject = p;
    cWString const last = LastComponent(mPath);
    // Finds a project whose folder has changed: a stored "/a/Shot" matches an open "/b/shot".
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
        if (SameIgnoringCase(LastComponent(FromUTF8(p->mName)), last))
            return mProject = p;
    return nullptr;
}

// Looks for the layer in the current project by cached pointer, then by position, by id and last
// by name. Though const, it can rewrite the type, id and path, so a caller that tests mType after
// this call sees the updated values.
cLayer* cImageSource::GetLayer() const
{
    cMultiProject* current = cMultiProject::Current();
    if (!current)
        return mLayer = nullptr;
    if (mLayer && LayerListed(current, mLayer))
        return mLayer;
    mLayer = nullptr;
    if (mType >= kLayerAt && mType <= 1999) {
        if (cLayer* layer = PUFindLayerFromPos(current, mType - kLayerAt)) {
            auto* self = const_cast<cImageSource*>(this);
            self->mType = kLayer;
            self->mLayerID = layer->mID;
            self->mPath = FromUTF8(layer->mName);
            return mLayer = layer;
        }
        return nullptr;
    }
    // Id 0 would name the current layer: only a stored id is looked up.
    if (mLayerID != 0)
        if (cLayer* layer = PUFindLayerFromID(current, mLayerID))
            return mLayer = layer;
    // A layer name may hold slashes: the whole stored name is tried before its last component.
    cWString const last = LastComponent(mPath);
    // The first layer that matches wins, so among layers of one name the earliest in the list is
    // taken. Its id is stored, and later searches find it without the name.
    for (cLayer* l = PUGetFirstLayer(current); l; l = PUGetNextLayer(current, l))
        if (SameIgnoringCase(FromUTF8(l->mName), mPath) || SameIgnoringCase(FromUTF8(l->mName), last)) {
            const_cast<cImageSource*>(this)->mLayerID = l->mID;
            return mLayer = l;
        }
    return nullptr;
}

// The one place where a type becomes a live project or layer; size, length, naming and drawing all
// rely on it. When nothing is found the result keeps its default kind, which callers treat as
// unresolved. For the three project-backed kinds r.project is set, so they can read it without a
// test.
cImageSource::cResolved cImageSource::Resolve() const
{
    cResolved r;
    cMultiProject* current = cMultiProject::Current();
    switch (mType) {
    case kInput:
    case kCurrentImage:
    case kComposite:
    case kSpare:
    case kPaper:
    case kStencil:
        if (current) {
            r.kind = cResolved::kCurrent;
            r.project = current;
        }
        return r;
    case kBrush:
        r.kind = cResolved::kBrushAnim;
        return r;
    case kProject:
        if (cMultiProject* p = GetProject()) {
            r.kind = cResolved::kOtherProject;
            r.project = p;
        }
        return r;
    case kLayer:
        if (cLayer* l = GetLayer()) {
            r.kind = cResolved::kOneLayer;
            r.project = current;
            r.layer = l;
        }
        return r;
    default:
        break;
    }
    if (mType >= kLayerAt && mType <= 1999) {
        if (cLayer* l = GetLayer()) {
            r.kind = cResolved::kOneLayer;
            r.project = current;
            r.layer = l;
        }
    } else if (mType >= kProjectAt && mType <= 3000) {
        if (cMultiProject* p = PUEnumProjects(mType - kProjectAt)) {
            r.kind = cResolved::kOtherProject;
            r.project = p;
        }
    } else if (mType >= kByID) {
        // One number space serves layers and projects: the layers of the current project are
        // searched first, so a layer hides a project with the same id. Id 0 skips the layer
        // search.
        int const id = mType - kByID;
        if (current && id != 0)
            if (cLayer* l = PUFindLayerFromID(current, id)) {
                r.kind = cResolved::kOneLayer;
                r.project = current;
                r.layer = l;
                return r;
            }
        for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
            if (p->mID == id) {
                r.kind = cResolved::kOtherProject;
                r.project = p;
                break;
            }
    }
    return r;
}

int cImageSource::RawWidth() const
{
    cResolved const r = Resolve();
    switch (r.kind) {
    case cResolved::kCurrent:
    case cResolved::kOneLayer:
    case cResolved::kOtherProject:
        return r.project->mWidth;
    case cResolved::kBrushAnim: {
        cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
        RGBABlock const* image = anim ? cb_GetImage(anim, 0) : nullptr;
        // Without a brush image the width is 0; RenderBlock() raises it to 1 before allocating.
        return image ? image->width : 0;
    }
    default:
        return kUnresolvedSize;
    }
}

int cImageSource::RawHeight() const
{
    cResolved const r = Resolve();
    switch (r.kind) {
    case cResolved::kCurrent:
    case cResolved::kOneLayer:
    case cResolved::kOtherProject:
        return r.project->mHeight;
    case cResolved::kBrushAnim: {
        cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
        RGBABlock const* image = anim ? cb_GetImage(anim, 0) : nullptr;
        return image ? image->height : 0;
    }
    default:
        return kUnresolvedSize;
    }
}

double cImageSource::SrcPixelAspectRatio() const
{
    cResolved const r = Resolve();
    if (r.kind == cResolved::kCurrent || r.kind == cResolved::kOneLayer || r.kind == cResolved::kOtherProject)
        return r.project->mPixelRatio;
    if (r.kind == cResolved::kBrushAnim) {
        cMultiProject* current = cMultiProject::Current();
        return current ? current->mPixelRatio : mRenderAspect;
    }
    // A missing project counts as having square pixels. Other unresolved sources take the render's
    // own aspect, which cancels out in Height() and leaves their height unscaled.
    if (mType == kProject || (mType >= kProjectAt && mType <= 3000))
        return 1.0;
    return mRenderAspect;
}

// Only the height absorbs the difference between pixel shapes; the width stays raw. A source of
// 400 rows with aspect 2.0, rendered at 1.0, becomes 800 rows high. Half is added to round to
// nearest, and the result is at least 1.
int cImageSource::Height() const
{
    double const aspect = mRenderAspect > 0 ? mRenderAspect : 1.0;
    return std::max(1, static_cast<int>(RawHeight() * SrcPixelAspectRatio() / aspect + 0.5));
}

cPoint2D cImageSource::Handle() const
{
    // The custom brush keeps no handle while no brush exists: its centre serves.
    return cPoint2D(RawWidth() * 0.5, std::max(1, Height()) * 0.5);
}

// The number of frames SrcPosition() can choose from. Start and stop both belong to a layer, so a
// layer from 3 to 7 has 5 frames, and a project whose last image is 9 has 10. A layer or project
// position that no longer resolves gives 0, which makes SrcPosition() return 0 at once.
double cImageSource::SrcLength() const
{
    if (mBehavior == 6)
        return mFrameList.Count();
    cResolved const r = Resolve();
    switch (mType) {
    case kInput:
    case kSpare:
    case kPaper:
    case kStencil:
        return 1;
    case kCurrentImage: {
        cLayer* l = r.project ? PUGetCurrentLayer(r.project) : nullptr;
        return l ? l->Stop() - l->Start() + 1 : 1;
    }
    case kComposite:
        return r.project ? ProjectGetLastImageNum(r.project) + 1 : 1;
    case kBrush: {
        // The brush animation offers no frame count yet: a brush counts as its one current image.
        cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
        return anim ? 1 : 0;
    }
    default:
        break;
    }
    if (r.kind == cResolved::kOneLayer)
        return r.layer->Stop() - r.layer->Start() + 1;
    if (r.kind == cResolved::kOtherProject)
        return ProjectGetLastImageNum(r.project) + 1;
    if (mType >= kLayerAt && mType <= 1999)
        return 0;
    if (mType >= kProjectAt && mType <= 3000)
        return 0;
    return 1;
}

// Layer frames are numbered in project time, so a layer's range begins at its own start; the other
// sources count from 0.
double cImageSource::SrcStart() const
{
    if (mBehavior == 6)
        return 0;
    if (mType == kCurrentImage) {
        cMultiProject* current = cMultiProject::Current();
        cLayer* l = current ? PUGetCurrentLayer(current) : nullptr;
        return l ? l->Start() : 0;
    }
    if (mType == kLayer || (mType >= kLayerAt && mType <= 1999) || mType >= kByID) {
        cResolved const r = Resolve();
        return r.kind == cResolved::kOneLayer ? r.layer->Start() : 0;
    }
    return 0;
}

double cImageSource::SrcCurrent() const
{
    cMultiProject* current = cMultiProject::Current();
    switch (mType) {
    case kInput:
    case kComposite:
    case kSpare:
    case kPaper:
    case kStencil:
        return 0;
    case kCurrentImage:
        return current ? current->CurrentFrame() : 0;
    case kBrush:
        return 0;
    default:
        break;
    }
    // A layer follows the current project's frame, while another project follows its own.
    cResolved const r = Resolve();
    if (r.kind == cResolved::kOneLayer)
        return current ? current->CurrentFrame() : 0;
    if (r.kind == cResolved::kOtherProject)
        return r.project->CurrentFrame();
    return 0;
}

// Picks a whole frame in the range and adds half a frame in about half of the draws: start 10 and
// length 4 give 10, 10.5 and so on to 13.5. The half selects the second field in ProjectFrame()
// and is dropped where the position is cut to an int. Each call advances the shared generator, so
// two calls for one time can differ.
double cImageSource::RandomFrame(double start, double length) const
{
    long long const n = static_cast<long long>(length);
    if (n <= 0)
        return start;
    std::uniform_int_distribution<long long> frame(0, n - 1);
    std::uniform_int_distribution<int> half(0, 1);
    double const f = static_cast<double>(frame(mRandom));
    return start + f + (half(mRandom) ? 0.5 : 0.0);
}

// Maps a time to a source position. x is the requested frame and r its distance from the source's
// start; r decides whether the behaviour within, after or before the range applies. With start 5,
// length 10, offset 0 and time 17, r is 12: looping gives 7, back and forth gives 11 and holding
// the end gives 14.5.
double cImageSource::SrcPosition(double t) const
{
    double const L = SrcLength();
    double const S = SrcStart();
    if (L <= 0)
        return 0;
    double const x = mOffset + t;
    double const r = x - S;
    long long const len = static_cast<long long>(L);
    auto pingPong = [&](double rr) {
        // A single frame would make the period 0, and Wrap() would then divide by zero.
        if (len <= 1)
            return S;
        long long const P = 2 * len - 2;
        // The end frames aren't repeated at the turns. With 4 frames the period is 6, and
        // distances 0 to 6 give frames 0, 1, 2, 3, 2, 1, 0. The fraction is lost here, whereas
        // loop() keeps it.
        long long const m = Wrap(static_cast<long long>(std::floor(rr)), P);
        return m < len ? S + m : S + (P - m);
    };
    auto loop = [&](double rr) {
        // Floor, not truncation, keeps times before the start continuous: a distance of -0.5 with
        // 10 frames wraps -1 to 9 and adds 0.5, giving 9.5 past the start.
        double const fl = std::floor(rr);
        return S + Wrap(static_cast<long long>(fl), len) + (rr - fl);
    };
    if (r >= 0 && r < L) {
        switch (mBehavior) {
        case 1:
            return x;
        case 2:
            return SrcCurrent();
        case 3:
            return RandomFrame(S, L);
        case 4:
            return S;
        case 5:
            // Half a frame before the end lies in the second half of the last frame: start 5 and
            // length 10 give 14.5, which cuts to frame 14, where 15 would already be outside.
            return S + L - 0.5;
        default:
            // The time is left out, so the source stays on the frame given by the offset.
            return mOffset;
        }
    }
    if (r >= L) {
        switch (mPostBehavior) {
        case 0:
            return x;
        case 1:
            return SrcCurrent();
        case 2:
            return loop(r);
        case 3:
            return pingPong(r);
        case 4:
            return RandomFrame(S, L);
        case 5:
            return S + L - 0.5;
        default:
            return x;
        }
    }
    switch (mPreBehavior) {
    case 0:
        return x;
    case 1:
        return SrcCurrent();
    case 2:
        return loop(r);
    case 3:
        // Whole repetitions of the back-and-forth period are added at once.
        return pingPong(r);
    case 4:
        return RandomFrame(S, L);
    case 5:
        return S;
    default:
        return x;
    }
}

// Allocates the output at its final size: the raw height for a raw request, otherwise the height
// corrected for aspect. A cleared block is requested because BlitImage() leaves its output
// untouched when there is no source image.
RGBABlock* cImageSource::RenderBlock(bool raw) const
{
    int const w = std::max(1, RawWidth());
    int const h = raw ? std::max(1, RawHeight()) : Height();
    return WorkBlock(w, h, true);
}

RGBABlock* cImageSource::WorkBlock(int w, int h, bool cleared) const
{
    RGBABlock* block = cleared ? AllocBlock(w, h) : AllocBlockFast(w, h);
    // Keeps the size in bytes of the first block that could not be allocated. The drawing helpers
    // return nothing, so the lock methods reset this at their start and test it at their end to
    // learn of a failure.
    if (!block && !mRefused)
        mRefused = BlockBytes(w, h);
    return block;
}

// The lock methods hand out blocks of their own and never a page of the project, which is why a
// returned block can simply be freed here.
void cImageSource::UnlockImageSourceBlock(RGBABlock const* block)
{
    rgbablock_free(const_cast<RGBABlock*>(block));
}

// Resamples the source to the output's size in one of three ways: whole frame when the render has
// no fields, field by field when both are kept, or a single field spread over the full output,
// chosen from the time.
void cImageSource::BlitImage(RGBABlock const* source, RGBABlock* output, bool keepFields) const
{
    if (!source || !output || !source->pixels || !output->pixels)
        return;
    if (mRenderFieldOrder == 0) {
        nField::BlitTrilinear(source, nField::kFrame, output, nField::kFrame);
        return;
    }
    if (keepFields) {
        nField::BlitTrilinear(source, Field(2), output, Field(2));
        nField::BlitTrilinear(source, Field(1), output, Field(1));
        return;
    }
    // Time is counted in half frames, and the small addend keeps a time just under a half step
    // from falling into the previous one. With field order 1, time 3 gives 6, even, so field 1;
    // time 3.5 gives 7, odd, so field 2.
    int const k = static_cast<int>(2 * mTime + 0.0001);
    bool const even = (k % 2) == 0;
    int const first = mRenderFieldOrder == 1 ? 1 : 2;
    int const field = even ? first : 3 - first;
    nField::BlitTrilinear(source, Field(field), output, nField::kFrame);
}

void cImageSource::FlipBlock(RGBABlock* block, bool keepFields) const
{
    if (!block || !block->pixels)
        return;
    if (mFlipX)
        HFlipBlockX(block);
    if (!mFlipY)
        return;
    if (!keepFields || mRenderFieldOrder == 0) {
        HFlipBlockY(block);
        return;
    }
    // Each field turned upside down within itself: rows of one parity swap among themselves.
    int const w = block->width;
    for (int parity = 0; parity < 2; ++parity) {
        int top = parity;
        // The last row of this parity. With 6 rows, parity 0 swaps rows 0 and 4 and parity 1 swaps
        // rows 1 and 5; a plain flip would swap 0 with 5 and so exchange the fields.
        int bottom = ((block->height - 1 - parity) / 2) * 2 + parity;
        for (; top < bottom; top += 2, bottom -= 2)
            std::swap_ranges(block->pixels + static_cast<long long>(top) * w,
                             block->pixels + static_cast<long long>(top) * w + w,
                             block->pixels + static_cast<long long>(bottom) * w);
    }
}

void cImageSource::ProjectFrame(cMultiProject* project, RGBABlock* output, bool keepFields) const
{
    double const rate = mRenderRate > 0 ? mRenderRate : 30.0;
    // The same moment expressed in the other project's frames: frame 10 of a render at 50 per
    // second is frame 5 of a project at 25.
    double const converted = mTime * project->mFrameRate / rate;
    RGBABlock* frame = WorkBlock(project->mWidth, project->mHeight, false);
    if (!frame)
        return;
    // The field of the source frame at position p.
    auto sourceField = [&](int k) {
        if (project->mFieldOrder == 1)
            return (k % 2 == 0) ? 1 : 2;
        if (project->mFieldOrder == 2)
            return (k % 2 == 0) ? 2 : 1;
        return 0;
    };
    if (!keepFields || mRenderFieldOrder == 0) {
        // Doubling the position makes k count half frames: k / 2 is the frame to draw and the
        // parity of k tells which of its fields is due. Position 7.5 gives 15, so frame 7 and its
        // second field.
        int const k = static_cast<int>(2 * SrcPosition(converted));
        DUMakeDisplayImageToBlock(frame, project, k / 2, 0);
        nField::BlitTrilinear(frame, Field(sourceField(k)), output, nField::kFrame);
    } else {
        int const firstOut = mRenderFieldOrder == 1 ? 1 : 2;
        int const k1 = static_cast<int>(2 * SrcPosition(converted));
        DUMakeDisplayImageToBlock(frame, project, k1 / 2, 0);
        nField::BlitTrilinear(frame, Field(sourceField(k1)), output, Field(firstOut));
        // The second output field is taken half a source frame later. If it lies in the same
        // frame, the image already in the block is used again and the project isn't drawn twice.
        int const k2 = static_cast<int>(2 * SrcPosition(converted + 0.5));
        if (k2 / 2 != k1 / 2)
            DUMakeDisplayImageToBlock(frame, project, k2 / 2, 0);
        nField::BlitTrilinear(frame, Field(sourceField(k2)), output, Field(3 - firstOut));
    }
    rgbablock_free(frame);
}

void cImageSource::LayerFrame(cMultiProject* project, cLayer* layer, int frame, RGBABlock* output,
                              bool keepFields) const
{
    // The sizes can differ although both come from this project, because the output height may be
    // corrected for aspect.
    bool const sameSize = output->width == project->mWidth && output->height == project->mHeight;
    if (sameSize && (mRenderFieldOrder == 0 || keepFields)) {
        // Nothing to resample: the layer is read straight into the output.
        PUCopyProjectLayerImage(project, layer, frame, output);
    } else if (RGBABlock* image = WorkBlock(project->mWidth, project->mHeight, false)) {
        PUCopyProjectLayerImage(project, layer, frame, image);
        BlitImage(image, output, keepFields);
        rgbablock_free(image);
    }
}

// Draws the current project's current layer at the frame given, without passing it through
// SrcPosition(), so offset and behaviours don't apply. The flips do, and the output's size still
// follows the source's type.
RGBABlock* cImageSource::LockOwnFrameAt(int frame, bool keepFields) const
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? PUGetCurrentLayer(project) : nullptr;
    if (!layer)
        return nullptr;
    mRefused = 0;
    RGBABlock* output = RenderBlock(false);
    if (!output)
        return nullptr;
    LayerFrame(project, layer, frame, output, keepFields);
    if (mRefused) {
        rgbablock_free(output);
        return nullptr;
    }
    FlipBlock(output, keepFields);
    return output;
}

// Returns a new block owned by the caller, or null when memory for the output or a working block
// was refused. A source that can't be found still gives a block, with a red error drawing and its
// text.
RGBABlock* cImageSource::LockImageSourceBlock(RGBABlock const* current, bool keepFields, bool raw) const
{
    mRefused = 0;
    RGBABlock* output = RenderBlock(raw);
    if (!output)
        return nullptr;
    cResolved const r = Resolve();
    bool const ownFrame = r.kind == cResolved::kCurrent || r.kind == cResolved::kOneLayer;
    bool const unresolved = !ownFrame && r.kind != cResolved::kBrushAnim && r.kind != cResolved::kOtherProject;
    if (unresolved) {
        FillErrorBlock(output, Text(25753));
        return output;
    }
    bool maskFlip = false;
    if (r.kind == cResolved::kOtherProject) {
        ProjectFrame(r.project, output, keepFields);
    } else if (r.kind == cResolved::kOneLayer) {
        LayerFrame(r.project, r.layer, static_cast<int>(SrcPosition(mTime)), output, keepFields);
    } else if (r.kind == cResolved::kBrushAnim) {
        cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
        int const frame = static_cast<int>(SrcPosition(mTime));
        // The brush has a length of 1, so only frame 0 passes. At offset 0 and time 3 with post
        // behaviour 0 the position is 3 and the output is cleared; with looping it comes back to 0
        // and the brush is drawn.
        RGBABlock const* image = anim && frame >= 0 && frame < SrcLength() ? cb_GetImage(anim, frame) : nullptr;
        if (image)
            BlitImage(image, output, keepFields);
        else
            output->Clear();
    } else {
        switch (mType) {
        case kInput:
            BlitImage(current, output, keepFields);
            break;
        case kCurrentImage:
            BlitImage(HImage.undo ? HImage.undo : HImage.page, output, keepFields);
            break;
        case kComposite:
            if (RGBABlock* image = WorkBlock(r.project->mWidth, r.project->mHeight, false)) {
                DUMakeDisplayImageToBlock(image, r.project, static_cast<int>(SrcPosition(mTime)), 0);
                BlitImage(image, output, keepFields);
                rgbablock_free(image);
            }
            break;
        case kSpare:
            if (!HImage.spare) {
                FillErrorBlock(output, Text(25750));
                break;
            }
            BlitImage(HImage.spare, output, keepFields);
            break;
        case kPaper:
            if (!HImage.paper)
                FillErrorBlock(output, Text(25751));
            else
                BlitMask(HImage.paper, output);
            // Masks are copied as whole frames without regard to fields, so they are flipped as
            // whole frames too, even when the caller keeps fields.
            maskFlip = true;
            break;
        case kStencil:
            if (!HImage.stencil)
                FillErrorBlock(output, Text(25752));
            else
                BlitMask(HImage.stencil, output);
            maskFlip = true;
            break;
        default:
            break;
        }
    }
    // A refused working block means that the picture was never drawn, so the output is freed
    // instead of being passed on as if it were complete.
    if (mRefused) {
        rgbablock_free(output);
        return nullptr;
    }
    FlipBlock(output, maskFlip ? false : keepFields);
    return output;
}

// ---- error block and mask

namespace {

void RedPixel(RGBABlock* b, int x, int y)
{
    // Clipping here lets the callers draw lines and borders on a block of any size without checks
    // of their own.
    if (x >= 0 && y >= 0 && x < b->width && y < b->height)
        b->pixels[static_cast<long long>(y) * b->width + x] = nPixel::Make(255, 255, 0, 0);
}

void RedLine(RGBABlock* b, int x0, int y0, int x1, int y1)
{
    int const dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int const dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // The error term covers both axes, so one loop serves every slope and direction, and a step
    // may move in x, y or both. From (0, 0) to (3, 1) it marks (0, 0), (1, 0), (2, 1) and (3, 1).
    int err = dx + dy;
    for (;;) {
        RedPixel(b, x0, y0);
        if (x0 == x1 && y0 == y1)
            break;
        int const e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

struct cMaskJob {
    ByteBlock const* mask;
    RGBABlock* block;
};

// Writes rows first to last, both included, as opaque grey taken from the mask. Each call writes
// only its own rows and just reads the mask, so ranges that don't overlap can run at the same
// time.
int MaskRows(void*, int first, int last, void* data)
{
    auto const* job = static_cast<cMaskJob const*>(data);
    ByteBlock const* m = job->mask;
    RGBABlock* b = job->block;
    int const ow = b->width, oh = b->height;
    bool const same = ow == m->width && oh == m->height;
    // 16.16 step across a row; the last column takes the row's last byte, so one
    // column never divides by ow - 1.
    long long const step = ow > 1 ? static_cast<long long>((m->width - 0.0001) / (ow - 1) * 65536.0) : 0;
    for (int y = first; y <= last; ++y) {
        // Subtracting 0.0001 keeps the last row inside the mask: with 4 mask rows and 8 output
        // rows, row 7 gives 3.9999 and reads row 3. An output of one row reads row 0.
        int const my = same ? y : (oh > 1 ? static_cast<int>(y * (m->height - 0.0001) / (oh - 1)) : 0);
        std::uint8_t const* src = m->samples + static_cast<long long>(std::min(my, m->height - 1)) * m->width;
        Pixel* dst = b->pixels + static_cast<long long>(y) * ow;
        if (same) {
            for (int x = 0; x < ow; ++x)
                dst[x] = nPixel::Make(255, src[x], src[x], src[x]);
            continue;
        }
        long long pos = 0;
        for (int x = 0; x < ow - 1; ++x, pos += step) {
            // The upper bits of pos are the mask column. For 4 columns spread over 8 the step is
            // 37448, so output columns 0 to 6 read 0, 0, 1, 1, 2, 2, 3, and the last column is set
            // separately below.
            std::uint8_t const v = src[std::min<long long>(pos >> 16, m->width - 1)];
            dst[x] = nPixel::Make(255, v, v, v);
        }
        std::uint8_t const v = src[m->width - 1];
        dst[ow - 1] = nPixel::Make(255, v, v, v);
    }
    return 0;
}

} // namespace

void BlitMask(ByteBlock const* mask, RGBABlock* block)
{
    if (!mask || !block || !mask->samples || !block->pixels || mask->width < 1 || mask->height < 1 ||
        block->width < 1 || block->height < 1)
        return;
    cMaskJob job{mask, block};
    // The row range includes its end, hence height - 1. The job lives on this function's stack, so
    // the rows may use it only until the function returns.
    cRunParallel run(MaskRows, 0, block->height - 1, &job);
    run.Apply();
}

void FillErrorBlock(RGBABlock* block, cWString const& text)
{
    if (!block || !block->pixels)
        return;
    block->Clear();
    int const w = block->width, h = block->height;
    // Centres the text; x turns negative when the text is wider than the block, as a length of 95
    // in 75 pixels gives -10.
    int const x = (w - StringLength(text)) / 2;
    Pixel const red = nPixel::Make(255, 255, 0, 0);
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    for (int y : {8, h - 13}) {
        // The black copy, one pixel down and right, is drawn first so that the red text lies over
        // it as over a shadow.
        HTextTrans(block, x + 1, y + 1, text, black);
        HTextTrans(block, x, y, text, red);
    }
    RedLine(block, 0, 0, w - 1, h - 1);
    RedLine(block, w - 1, 0, 0, h - 1);
    for (int y = 0; y < h; ++y)
        for (int xx = 0; xx < w; ++xx)
            if (xx < 3 || xx >= w - 3 || y < 3 || y >= h - 3)
                RedPixel(block, xx, y);
}

// ---- names, popup, saving

void cImageSource::DoName()
{
    if (mType >= kInput && mType <= kPaper) {
        // Indexed by type, so the last two entries follow the numbering of the types and not that
        // of the texts; the menu in DoPopup() lists the same two in the other order.
        static int const texts[] = {25855, 25856, 25857, 25858, 25860, 25859};
        mName = Text(texts[mType]);
        return;
    }
    bool const layerType = mType == kLayer || (mType >= kLayerAt && mType <= 1999);
    bool const projectType = mType == kProject || (mType >= kProjectAt && mType <= 3000);
    // Resolving may turn a layer position into kLayer, so the tests of mType below can see a
    // different type from the two flags above.
    cResolved const r = (layerType || projectType || mType >= kByID) ? Resolve() : cResolved();
    if (r.kind == cResolved::kOneLayer) {
        cWString const layerName = FromUTF8(r.layer->mName);
        // Refreshes the stored path while the layer can still be found, so a later search by name
        // uses its latest name. The project branch does the same with its file.
        if (mType == kLayer)
            mPath = layerName;
        mName = Text(25864) + cWString(L" ") + (layerName.IsEmpty() ? Text(25862) : layerName);
        return;
    }
    if (r.kind == cResolved::kOtherProject) {
        cWString const file = FromUTF8(r.project->mName);
        if (mType == kProject)
            mPath = file;
        mName = Text(25865) + cWString(L" ") + LastComponent(file);
        return;
    }
    if (mType == kLayer || mType == kProject) {
        cWString const last = LastComponent(mPath);
        // The "(*)" marks a layer or project that is remembered by name but can't be found now.
        mName = Text(mType == kLayer ? 25864 : 25865) + cWString(L" (*)") + (last.IsEmpty() ? Text(25862) : last);
        return;
    }
    mName = cWString();
}

// Builds a menu whose row ids are values that Type() accepts. The row equal to the current type
// gets flag 1, and the caller takes over the returned object.
PopTool* cImageSource::DoPopup(int current)
{
    auto* pop = new PopTool();
    auto line = [&](cWString const& text, int id, int flags) {
        pop->AddLine(text, id, flags | (id == current ? 1 : 0), nullptr);
    };
    if (mType == kProject && !GetProject())
        line(Text(2736), kProjectFile, 4);
    static int const kinds[][2] = {{25855, 0}, {25856, 1}, {25857, 2}, {25858, 3}, {25859, 5}, {25860, 4}};
    for (auto const& k : kinds)
        line(Text(k[0]), k[1], 0);
    cMultiProject* project = cMultiProject::Current();
    pop->PushPath(cMBString(Text(25861), cWString::eUTF8).Chars());
    int position = 0;
    for (cLayer* l = PUGetFirstLayer(project); project && l; l = PUGetNextLayer(project, l), ++position) {
        // An unnamed layer gets a placeholder text. Each slash is replaced by a single backslash,
        // so the length stays the same and the loop's index remains valid.
        cWString name = FromUTF8(l->mName);
        if (name.IsEmpty())
            name = Text(25862);
        // A slash would open a sub-menu.
        for (int i = 0; i < name.Length(); ++i)
            if (name[i] == L'/')
                name = cWString(name.Chars(), i) + cWString(L"\\") + cWString(name.Chars() + i + 1);
        line(name, kLayerAt + position, 0);
    }
    pop->PopPath();
    pop->PushPath(cMBString(Text(25863), cWString::eUTF8).Chars());
    // A stored project has type kProject, while its row carries a position, so the ids don't match
    // and the row is marked by comparing pointers instead.
    cMultiProject* source = mType == kProject ? GetProject() : nullptr;
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i) {
        cWString const file = FromUTF8(p->mName);
        // Only a name that begins with a separator is cut to its last component; another one is
        // shown whole.
        cWString const text = (!file.IsEmpty() && (file[0] == L'/' || file[0] == L'\\')) ? LastComponent(file) : file;
        int const flags = (current == kProject && p == source) ? 1 : 0;
        line(text, kProjectAt + i, flags);
    }
    pop->PopPath();
    return pop;
}

namespace {

cWString SettingName(int const* table, int count, int value)
{
    // A setting outside the table falls back to text 25870, which is also the first entry of the
    // three tables below.
    return Text(value >= 0 && value < count ? table[value] : 25870);
}

} // namespace

cWString cImageSource::PreBehaviorName() const
{
    // Entries follow the cases of SrcPosition(): the current frame is 1 before and after the range
    // but 2 within it, so one number can mean different things in the three settings.
    static int const t[] = {25870, 25872, 25873, 25874, 25875, 25876};
    return SettingName(t, 6, mPreBehavior);
}

cWString cImageSource::BehaviorName() const
{
    if (mBehavior == 6)
        return cWString(L"@XArray");
    static int const t[] = {25870, 25871, 25872, 25875, 25876, 25877};
    return SettingName(t, 6, mBehavior);
}

cWString cImageSource::PostBehaviorName() const
{
    static int const t[] = {25870, 25872, 25873, 25874, 25875, 25877};
    return SettingName(t, 6, mPostBehavior);
}

cWString cImageSource::FlipName() const
{
    return Text(mFlipX ? (mFlipY ? 26812 : 26810) : (mFlipY ? 26811 : 26809));
}

void cImageSource::Save(cFileConfig* config, cWString const& section, cWString const& prefix) const
{
    // The stored path is the fallback; while the layer or project can be found, its present name
    // is written instead. The layer id isn't saved, so a loaded layer is looked for by name.
    cWString path = mPath;
    cResolved const r = (mType == kProject || mType == kLayer) ? Resolve() : cResolved();
    if (mType == kProject && r.kind == cResolved::kOtherProject)
        path = FromUTF8(r.project->mName);
    else if (mType == kLayer && r.kind == cResolved::kOneLayer)
        path = FromUTF8(r.layer->mName);
    config->Set(section, prefix + L"type", mType);
    config->Set(section, prefix + L"offset", mOffset);
    config->Set(section, prefix + L"prebehavior", mPreBehavior);
    config->Set(section, prefix + L"behavior", mBehavior);
    config->Set(section, prefix + L"postbehavior", mPostBehavior);
    config->Set(section, prefix + L"flipX", mFlipX);
    config->Set(section, prefix + L"flipY", mFlipY);
    config->Set(section, prefix + L"path", path);
}

void cImageSource::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // The type goes first because Type() may replace mPath with the name of whatever it finds; the
    // saved path then overrides that, and without a saved path the found name stays.
    Type(config->Get(section, prefix + L"type", 0));
    mOffset = config->Get(section, prefix + L"offset", 0);
    mPreBehavior = config->Get(section, prefix + L"prebehavior", 0);
    mBehavior = config->Get(section, prefix + L"behavior", 0);
    mPostBehavior = config->Get(section, prefix + L"postbehavior", 0);
    mFlipX = config->Get(section, prefix + L"flipX", false);
    mFlipY = config->Get(section, prefix + L"flipY", false);
    mPath = config->Get(section, prefix + L"path", mPath);
    // Drops what Type() may have cached, so that the next search starts from the loaded path.
    // DoName() comes last because it needs both the type and that path.
    mProject = nullptr;
    mLayer = nullptr;
    mLayerID = 0;
    DoName();
}

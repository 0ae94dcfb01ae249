/*
 * Turns movie files, numbered stills, project composites, brushes and footage clips into
 * MovieSequence records that are read and closed through function pointers. A file is first
 * examined for kind, size and count and held against the size limits; then it goes to the reader
 * of its kind or becomes a pattern of numbered names. In each record mUser holds the state that
 * mRead and mClose cast back to its real type, so these three must be changed together. The
 * functions with a refusal parameter hand the reason back, and thin wrappers around them give the
 * warning.
 */
#include "playback/moviesequence.h"

#include "core/loadrefusal.h"
#include "core/savebreak.h"
#include "display/generatedisplay.h"
#include "formats/alphamode.h"
#include "formats/declaredpicture.h"
#include "formats/deepmovie.h"
#include "formats/fileformat.h"
#include "formats/gif.h"
#include "formats/imagefilename.h"
#include "formats/imageinfo.h"
#include "formats/loadimage.h"
#include "playback/fli.h"
#include "playback/movieregistry.h"
#include "playback/quicktime.h"
#include "playback/seqpattern.h"
#include "project/framerate.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerdisplay.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/outsidesizes.h"
#include "project/sourceclip.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "requester/gaugelock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/newtool.h"

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <new>
#include <utility>

namespace {

bool Ext(char const* path, char const* ext)
{
    // test_ext answers 0 for a match, so the result is turned round here.
    return test_ext(path, ext) == 0;
}

// Why footage of the declared size and count may not be opened (none when it may).
cLoadRefusal FootageRefusal(int width, int height, int count)
{
    // A negative count is raised to 0 in both calls, so the test and the refusal judge the same
    // numbers.
    if (SequenceSizeAllowed(width, height, std::max(count, 0)))
        return {};
    return SequenceSizeRefusal(width, height, std::max(count, 0));
}

// The alpha load mode of a record for the length of one read, on the reading
// thread alone: frames of a still sequence are read on several at once.
class cAlphaScope : public cAlphaLoadScope {
public:
    explicit cAlphaScope(int mode) : cAlphaLoadScope(eAlphaMode(mode)) {}
};

// Movie files: the reader's handle and its operations by kind.
struct cMovieReader {
    void* handle = nullptr;
    // An empty refusal means that the frame was read.
    cLoadRefusal (*read)(void*, int, RGBABlock*) = nullptr;
    int (*close)(void*) = nullptr;
};

cFrameRead ReadMovie(MovieSequence* s, int n, RGBABlock* block)
{
    auto* r = static_cast<cMovieReader*>(s->mUser);
    if (!r || !r->read)
        return cFrameRead::Refused(RefuseDamaged());
    // The scope lasts until this function returns, so the reader works in the mode stored when the
    // record was opened, not in the one set since. The QuickTime reader depends on it, as it asks
    // GetAlphaLoadMode at each frame.
    cAlphaScope alpha(s->mAlphaMode);
    cLoadRefusal refusal = r->read(r->handle, n, block);
    return refusal ? cFrameRead::Refused(std::move(refusal)) : cFrameRead::Read();
}

// The order matters: the handle is closed through its holder, the holder is reached through the
// record, and so the record goes last.
void CloseMovie(MovieSequence* s)
{
    if (auto* r = static_cast<cMovieReader*>(s->mUser)) {
        if (r->close)
            r->close(r->handle);
        delete r;
    }
    delete s;
}

// Numbered stills: the pattern is the reader's state.
cFrameRead ReadStill(MovieSequence* s, int n, RGBABlock* block)
{
    auto* p = static_cast<SeqPattern*>(s->mUser);
    if (!p || n < 0)
        return cFrameRead::Failed();
    // The sum is made in 64 bits because n times the step can pass the range of an int. With
    // mFirst 10, mStep 5 and mLast 30, frame 2 is number 20, while frame 5 would be 35 and fails.
    long long const number = (long long)p->mFirst + (long long)n * p->mStep;
    // This range also makes the cast to int below lossless. As n is not negative, a number under
    // mFirst can only come from a negative step.
    if (number < p->mFirst || number > p->mLast)
        return cFrameRead::Failed();
    std::string const name = p->MakeName(int(number));
    if (name.empty())
        return cFrameRead::Failed();
    // No return may be put between this lock and its unlock: the refusal is kept in a variable so
    // that a failed load releases the gauge as well.
    LockGauge();
    cLoadRefusal refusal;
    {
        cAlphaScope alpha(s->mAlphaMode);
        refusal = ReadImageInto(name.c_str(), block);
    }
    UnlockGauge();
    return refusal ? cFrameRead::Refused(std::move(refusal)) : cFrameRead::Read();
}

void CloseStill(MovieSequence* s)
{
    closePattern(static_cast<SeqPattern*>(s->mUser));
    delete s;
}

// The program's own sources: an object holding the record, closed through it.
class cMovieSource {
public:
    // Must stay virtual: mClose deletes through this base, and the brush and clip sources release
    // what they own in their destructors.
    virtual ~cMovieSource() = default;
    // The record is a part of the source and not an allocation of its own, so it is released
    // through mClose and never by delete.
    MovieSequence mSequence;

protected:
    cMovieSource()
    {
        // The record points back at the object that contains it. A copied source would carry a
        // pointer to the first one, so sources are made with new and stay where they are.
        mSequence.mUser = this;
        mSequence.mAlphaMode = int(PreMultiply);
        mSequence.mClose = [](MovieSequence* s) { delete Of(s); };
    }

public:
    // mUser was stored as a cMovieSource pointer and has to be cast back to that same type; the
    // readers then go on to their own class from here.
    static cMovieSource* Of(MovieSequence* s) { return static_cast<cMovieSource*>(s->mUser); }
};

class cMovieProject : public cMovieSource {
public:
    cMovieProject(cMultiProject* project, int mode, int file)
        : mMode(mode), mFile(file), mProjectID(project->mID)
    {
        int const first = ProjectGetFirstImageNum(project);
        // Numbering starts at 0 unless the project begins below it. Images 5 to 12 give start 0
        // and 13 frames; images -3 to 12 give start -3 and 16 frames.
        int const start = first <= 0 ? first : 0;
        MovieSequence& s = mSequence;
        s.mFrameCount = ProjectGetLastImageNum(project) - start + 1;
        s.mWidth = project->mWidth;
        s.mHeight = project->mHeight;
        s.mFieldOrder = project->mFieldOrder;
        s.mFrameRate = project->mFrameRate;
        s.mPixelAspect = project->mPixelRatio;
        // Read adds this to the frame index: with a start of -3, frame 0 is image -3 and frame 3
        // is image 0.
        s.mFirstNumber = start;
        s.mCurrentIndex = project->CurrentFrame();
        s.mSound = project->mSound;
        s.mRead = Read;
        // The composite runs under the locks of the model: frames are read at once
        // unless a clip's frames are read forward.
        s.mReadsAtOnce = ClipsReadAtOnce();
    }

private:
    static cFrameRead Read(MovieSequence* s, int n, RGBABlock* block)
    {
        auto const* self = static_cast<cMovieProject const*>(Of(s));
        // The project may be closed while the record is still open, so only its id is kept; a
        // stored pointer would dangle.
        cMultiProject* project = PUFindProjectFromID(self->mProjectID);
        if (!project) {
            if (block)
                block->Clear();
            return cFrameRead::Failed();
        }
        if (!DUMakeDisplayImageToBlock(block, project, n + s->mFirstNumber, self->mFile))
            return cFrameRead::Failed();
        // Runs after the composite because it works on the block just filled. The colours come
        // from the project at this moment, so a change of them shows in the next read.
        DUBlendBackGroundMode(block, self->mMode, self->mFile, project->mBackground1, project->mBackground2);
        return cFrameRead::Read();
    }

    int mMode, mFile;
    int mProjectID;
};

class cMovieBrush : public cMovieSource {
public:
    // The source works on the result of cb_DuplicateAnim and gives that back when closed; the
    // brush passed in stays with the caller.
    cMovieBrush(cMultiProject* project, cb_ImageAnim* brush, int mode, int file)
        : mBrush(cb_DuplicateAnim(brush)), mMode(mode), mFile(file),
          mBackground1(project ? project->mBackground1 : 0), mBackground2(project ? project->mBackground2 : 0)
    {
        MovieSequence& s = mSequence;
        s.mWidth = brush->Width;
        s.mHeight = brush->Height;
        s.mFrameCount = cb_GetSizeAnim(brush);
        s.mFieldOrder = brush->FieldOrder;
        s.mFrameRate = brush->FrameRate;
        s.mPixelAspect = brush->Aspect;
        // A negative index, which names no frame, becomes 0.
        s.mCurrentIndex = brush->ImageIndex < 0 ? 0 : brush->ImageIndex;
        s.mRead = Read;
    }
    ~cMovieBrush() override { cb_FreeAnim(mBrush); }

private:
    static cFrameRead Read(MovieSequence* s, int n, RGBABlock* block)
    {
        auto* self = static_cast<cMovieBrush*>(Of(s));
        RGBABlock const* image = cb_GetImage(self->mBrush, n);
        if (!image || !block)
            return cFrameRead::Failed();
        // The block may differ from the image in size, so the smaller of each side is copied: a
        // 100 by 50 image in an 80 by 60 block gives 80 by 50.
        HCopyBlock(image, 0, 0, block, 0, 0, std::min(image->width, block->width),
                   std::min(image->height, block->height));
        DUBlendBackGroundMode(block, self->mMode, self->mFile, self->mBackground1, self->mBackground2);
        return cFrameRead::Read();
    }

    cb_ImageAnim* mBrush;
    int mMode, mFile;
    // Taken once at construction, 0 without a project. No project is kept, so unlike the composite
    // source this one does not follow later changes of the colours.
    Pixel mBackground1, mBackground2;
};

class cMovieParent : public cMovieSource {
public:
    cMovieParent(cPackAnimParent* clip, double rate, double aspect, cAISoundSequence* sound) : mClip(clip)
    {
        MovieSequence& s = mSequence;
        s.mWidth = clip->mDstWidth;
        s.mHeight = clip->mDstHeight;
        s.mFrameCount = clip->mCount;
        s.mFieldOrder = int(clip->mDstOrder);
        s.mFrameRate = rate;
        s.mPixelAspect = aspect;
        s.mSound = sound;
        // The clip says why a frame it shows cannot be read.
        s.mRead = [](MovieSequence* q, int n, RGBABlock* block) {
            return cFrameRead::Of(static_cast<cMovieParent*>(Of(q))->mClip->GetImage(n, block, -1) != 0);
        };
    }
    // The clip belongs to the source once it is constructed, so closing the record ends the clip
    // too and the caller must not delete it.
    ~cMovieParent() override { delete mClip; }

private:
    cPackAnimParent* mClip;
};

} // namespace

// Goes by the name alone and touches no file, so a kind returned here does not mean that the file
// exists or can be read.
int TestMovieExtension(char const* path)
{
    if (!path)
        return -1;
    if (Ext(path, ".FLC") || Ext(path, ".FLI"))
        return nFileKind::kFli;
    if (Ext(path, ".DIP") || Ext(path, ".DEEP"))
        return nFileKind::kDeep;
    if (Ext(path, ".GIF"))
        return nFileKind::kGif;
    for (char const* e : {".swf", ".qt", ".mov", ".mpg", ".mpeg", ".pict"})
        if (Ext(path, e))
            return nFileKind::kMovie;
    return -1;
}

// The order of the tests decides. AVI and MOV names go to the registered formats first and fall
// through when none takes them; FLI, FLC, DIP and DEEP names are settled by their own reader, with
// no second try. The GIF test is asked for whatever name is left, and the movie library comes
// last.
int IsMovieSequenceEx(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                      double* rate, double* aspect)
{
    // Set first because the registry, FLI and movie library tests have no aspect output; square
    // pixels then stand for those kinds.
    if (aspect)
        *aspect = 1.0;
    if (!path)
        return -1;
    if (Ext(path, ".AVI") || Ext(path, ".MOV")) {
        int const kind = RegistryMovieInfo(path, width, height, frameCount, rate);
        if (kind >= 0) {
            // The registry test reports no field order, so the output is given the value 0 here
            // instead of being left unset.
            if (fieldOrder)
                *fieldOrder = nField::eFieldOrder(0);
            return kind;
        }
    }
    if (Ext(path, ".FLC") || Ext(path, ".FLI"))
        return FliIsMovieSequence(path, width, height, frameCount, fieldOrder, rate) ? nFileKind::kFli : -1;
    if (Ext(path, ".DIP") || Ext(path, ".DEEP"))
        return DeepIsMovieSequence(path, width, height, frameCount, fieldOrder, rate, aspect) ? nFileKind::kDeep : -1;
    if (GifIsMovieSequence(path, width, height, frameCount, fieldOrder, rate, aspect))
        return nFileKind::kGif;
    // These names are not passed on to the movie library, whereas a MOV that the registry turned
    // down still is.
    if (Ext(path, ".avi") || Ext(path, ".wmv") || Ext(path, ".wmf"))
        return -1;
    return OtherMovieInfo(path, width, height, frameCount, fieldOrder, rate);
}

int MovieFileInfo(char const* path, ImageInfo* info)
{
    int w = 0, h = 0, frames = 0;
    double rate = 0.0, aspect = 0.0;
    nField::eFieldOrder order = nField::kNoFieldOrder;
    int const kind = IsMovieSequenceEx(path, &w, &h, &frames, &order, &rate, &aspect);
    // A record is filled only on success, so the caller's info is unchanged after -1. Without an
    // info the kind is still returned.
    if (kind < 0 || !info)
        return kind;
    info->kind = kind;
    info->width = w;
    info->height = h;
    info->frameCount = frames;
    info->fieldOrder = order;
    info->frameRate = rate;
    info->pixelAspect = aspect;
    return kind;
}

namespace {

// The movie of a file whose declared picture was checked; null with the refusal
// in *refusal.
MovieSequence* OpenCheckedMovie(char const* path, ImageInfo info, cLoadRefusal* refusal)
{
    if (!nFileKind::IsMovie(info.kind)) {
        *refusal = RefuseUnknownKind();
        return nullptr;
    }
    // Assigns and tests in one step. The declared size is checked before a reader is opened, and
    // once more below because DEEP and QuickTime files may correct it.
    if ((*refusal = FootageRefusal(info.width, info.height, info.frameCount)))
        return nullptr;
    // A reader that does not open the file says no more than that it is damaged.
    *refusal = RefuseDamaged();
    auto* r = new (std::nothrow) cMovieReader;
    if (!r)
        return nullptr;
    switch (info.kind) {
    case nFileKind::kDeep:
        if (deepMovie* movie = DeepOpenMovie(path, refusal)) {
            r->handle = movie;
            // The movie's own header is the one to trust for its frames.
            DeepMovieInfo(movie, &info.width, &info.height, &info.frameCount);
        }
        // Both operations are set even if the open failed; the null handle is what marks the
        // failure, and close is not called for it.
        r->read = DeepReadFrame;
        r->close = DeepCloseMovie;
        break;
    case nFileKind::kFli:
        r->handle = FliOpenMovie(path);
        // This reader tells only success or failure, so a failed frame is reported as damage.
        r->read = [](void* h, int n, RGBABlock* b) { return FliMovieGetFrame(h, n, b) ? cLoadRefusal() : RefuseDamaged(); };
        r->close = [](void* h) { return FliCloseMovie(h) ? 1 : 0; };
        break;
    case nFileKind::kGif:
        r->handle = GifOpenMovie(path, refusal);
        r->read = GifReadFrame;
        r->close = GifCloseMovie;
        break;
    case nFileKind::kMovie: {
        cMultiProject const* project = cMultiProject::Current();
        // Without a current project the movie is opened at 30 frames a second.
        r->handle = QTOpenMovie(path, project ? project->mFrameRate : 30.0);
        // The movie's own count and rate are the ones its frames are read by.
        if (r->handle) {
            int count = 0;
            QTMovieInfo(r->handle, nullptr, nullptr, &count, nullptr);
            // The count is only ever lowered: with 100 frames declared, a library count of 90
            // gives 90, and one of 110 leaves 100.
            if (count < info.frameCount)
                info.frameCount = count;
        }
        r->read = [](void* h, int n, RGBABlock* b) {
            return QTMovieGetFrame(h, n, b, GetAlphaLoadMode()) ? cLoadRefusal() : RefuseDamaged();
        };
        r->close = QTCloseMovie;
        break;
    }
    // A movie kind without a case of its own would leave the handle null and be refused as damaged
    // below.
    default:
        break;
    }
    // A reader's own header may say more than the sniffer did.
    if (r->handle)
        *refusal = FootageRefusal(info.width, info.height, info.frameCount);
    // With an open handle *refusal now holds the result of the second size check, no longer the
    // damage set in advance, so an empty one lets the record be made.
    MovieSequence* s = r->handle && !*refusal ? new (std::nothrow) MovieSequence : nullptr;
    if (!s) {
        if (r->handle)
            r->close(r->handle);
        delete r;
        // When only the allocation of the record failed, *refusal is empty at this point; a null
        // result has to carry a reason.
        if (!*refusal)
            *refusal = RefuseDamaged();
        return nullptr;
    }
    s->mKind = info.kind;
    s->mWidth = info.width;
    s->mHeight = info.height;
    s->mFrameCount = info.frameCount;
    s->mFieldOrder = int(info.fieldOrder);
    // A rate outside the one range is unknown (0): the project's is used.
    s->mFrameRate = nFrameRate::Allowed(info.frameRate) ? info.frameRate : 0.0;
    // Separates a rate that was given but not accepted from a file that gives none: both end with
    // 0 in mFrameRate, and only the first is marked. It reads mFrameRate, so it must follow the
    // line that sets it.
    s->mRateRefused = info.frameRate != 0.0 && s->mFrameRate == 0.0;
    s->mPixelAspect = info.pixelAspect;
    s->mAlphaMode = int(GetAlphaLoadMode());
    s->mUser = r;
    s->mRead = ReadMovie;
    s->mClose = CloseMovie;
    return s;
}

// A sequence opened is said to be refused once, its file named.
MovieSequence* Said(MovieSequence* s, cLoadRefusal const& refusal, char const* path)
{
    // A null record gets no warning while a load break is pending.
    if (!s && !LoadBreakPending())
        WarnLoadRefusal(refusal, path);
    return s;
}

} // namespace

MovieSequence* OpenMovie(char const* path, cLoadRefusal* refusal)
{
    // MovieFileInfo is handed in as the movie test. When the declaration fails, its refusal stands
    // and no reader is opened.
    cDeclaredPicture const d = DeclarePicture(path, 0, MovieFileInfo);
    *refusal = d.refusal;
    return d ? OpenCheckedMovie(path, d.info, refusal) : nullptr;
}

MovieSequence* OpenMovieSequence(char const* path)
{
    cLoadRefusal refusal;
    MovieSequence* s = OpenMovie(path, &refusal);
    return Said(s, refusal, path);
}

MovieSequence* OpenMovieSourceEx(char const* path, int single, cLoadRefusal* refusal)
{
    *refusal = RefuseNotAFile(ENOENT);
    if (!path)
        return nullptr;
    // The named file first: what it is, and what its bytes and the budget carry.
    cDeclaredPicture const d = DeclarePicture(path, 0, MovieFileInfo);
    *refusal = d.refusal;
    if (!d)
        return nullptr;
    ImageInfo const& info = d.info;
    // A movie of one frame is not opened here but tried as a still first, so that numbered files
    // of one frame each can form a sequence.
    if (nFileKind::IsMovie(info.kind) && info.frameCount > 1)
        return OpenCheckedMovie(path, info, refusal);
    *refusal = RefuseDamaged();
    SeqPattern* p = OpenPatternSequence(path, 0);
    auto* s = p ? new (std::nothrow) MovieSequence : nullptr;
    // Covers both a missing pattern and a failed allocation of the record, so p may be null when
    // it is handed to closePattern.
    if (!s) {
        closePattern(p);
        return nullptr;
    }
    s->mAlphaMode = int(GetAlphaLoadMode());
    if (single) {
        // Narrows the pattern to one number and skips the scan. As mLast equals mFirst, ReadStill
        // accepts frame 0, while frame 1 would be mFirst + 1 and fails.
        p->mCount = 1;
        p->mLast = p->mFirst;
        p->mStep = 1;
        p->mIndex = 0;
    } else if (scanPattern(p) == 0) {
        // The scan found no stills, so the file goes to the movie readers after all, which refuse
        // a kind that is no movie. Pattern and record are released first, as that path makes its
        // own.
        closePattern(p);
        delete s;
        return OpenCheckedMovie(path, info, refusal);
    }
    s->mCurrentIndex = p->mIndex;
    // A project file is no still of a sequence.
    *refusal = info.kind == nFileKind::kProject ? RefuseUnknownKind(eRefusalDetail::kProjectFile)
                              : FootageRefusal(info.width, info.height, p->mCount);
    // The limits are tested again with the number of stills in the pattern, which the declaration
    // of the one named file does not give.
    if (*refusal) {
        closePattern(p);
        delete s;
        return nullptr;
    }
    s->mKind = info.kind;
    s->mWidth = info.width;
    s->mHeight = info.height;
    s->mFrameCount = p->mCount;
    s->mFieldOrder = int(info.fieldOrder);
    // An aspect of 0 or less counts as unknown and becomes square.
    s->mPixelAspect = info.pixelAspect > 0 ? info.pixelAspect : 1.0;
    s->mFrameRate = SeqPatternRate();
    s->mUser = p;
    s->mRead = ReadStill;
    // Frames may be read on several threads at once, so ReadStill must not write to the record or
    // the pattern.
    s->mReadsAtOnce = true;
    s->mClose = CloseStill;
    return s;
}

MovieSequence* OpenMovieSource(char const* path, cLoadRefusal* refusal)
{
    return OpenMovieSourceEx(path, 0, refusal);
}

MovieSequence* OpenMovieFileSequenceEx(char const* path, int single)
{
    cLoadRefusal refusal;
    MovieSequence* s = OpenMovieSourceEx(path, single, &refusal);
    return Said(s, refusal, path);
}

MovieSequence* OpenMovieFileSequence(char const* path)
{
    return OpenMovieFileSequenceEx(path, 0);
}

MovieSequence* MovieProject(cMultiProject* project, int backgroundMode, int fileFlag)
{
    if (!project)
        return nullptr;
    auto* source = new (std::nothrow) cMovieProject(project, backgroundMode, fileFlag);
    // The pointer leads into the source object, which lives until mClose is called on the record.
    return source ? &source->mSequence : nullptr;
}

namespace {

MovieSequence* MovieBrushOf(cMultiProject* project, cb_ImageAnim* brush, int backgroundMode, int fileFlag)
{
    // The size is tested before the source is made, so a brush without an area is never
    // duplicated.
    if (!brush || brush->Width <= 0 || brush->Height <= 0)
        return nullptr;
    auto* source = new (std::nothrow) cMovieBrush(project, brush, backgroundMode, fileFlag);
    return source ? &source->mSequence : nullptr;
}

} // namespace

MovieSequence* MovieBrush(cMultiProject* project, NewTool* tool, int backgroundMode, int fileFlag)
{
    // A tool may have no animation slot, which counts as having no brush.
    if (!tool || !tool->GetAnim)
        return nullptr;
    return MovieBrushOf(project, static_cast<cb_ImageAnim*>(tool->GetAnim(tool)), backgroundMode, fileFlag);
}

MovieSequence* MovieBrush(cMultiProject* project, ToolContext* context, int backgroundMode, int fileFlag)
{
    return context ? MovieBrushOf(project, GetToolCustombrush16Anim(context), backgroundMode, fileFlag) : nullptr;
}

MovieSequence* MovieParent(cPackAnimParent* clip, double rate, double aspect, cAISoundSequence* sound)
{
    if (!clip)
        return nullptr;
    // If the allocation fails the constructor does not run, so the clip is not taken over and
    // stays with the caller.
    auto* source = new (std::nothrow) cMovieParent(clip, rate, aspect, sound);
    return source ? &source->mSequence : nullptr;
}

int GetCurrentLayerImage(RGBABlock* block, int frame)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (!layer || !block)
        return 0;
    // The pending paint is left open in one case: an animation layer asked for another frame than
    // the current one. With frame 5 current, asking for 5 closes it, asking for 8 on an animation
    // layer does not, and asking for 8 on a layer of another type does. This comes before the
    // range test, so the paint may be closed even when 0 is returned.
    if (!(layer->mType == kLayerAnimation && frame != project->CurrentFrame()))
        PUFixCurrentImage();
    if (!layer->Contains(frame))
        return 0;
    layer->Edit(block, frame);
    return 1;
}

int MakeDisplayCurrentImageToBlock(RGBABlock* block, int fileFlag)
{
    // Closed before the composite is made, so that the paint in progress is part of it.
    PUFixCurrentImage();
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    return DUMakeDisplayImageToBlock(block, project, project->CurrentFrame(), fileFlag);
}

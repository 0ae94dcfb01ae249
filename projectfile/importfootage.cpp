/*
 * Opens footage as a frame source and turns a range of its frames into a new project, a layer or
 * the custom brush. OpenMovie leaves the accepted sequence in mMovie with its rate and pixel
 * aspect filled in, and Load then goes by smCurrentTab to one of the three imports. LoadProject
 * makes a page and has LoadLayer fill it, while the brush builds its own clip. The imports read
 * the first image before they replace or add anything that stays, so that damaged footage leaves
 * things as they were. The settings are static and shared by all import objects, whereas the
 * range, the rotation and the open sequence belong to one object.
 */
#include "projectfile/importfootage.h"
#include "projectfile/footagepanel.h"

#include "core/limits.h"
#include "core/mbstring.h"
#include "display/maxizoom.h"
#include "formats/alphamode.h"
#include "formats/imagefilename.h"
#include "keyframes/filter16.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpsound.h"
#include "platform/platformhooks.h"
#include "playback/moviesequence.h"
#include "playback/remotecontrol.h"
#include "project/framerate.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/outsidesizes.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/puredraw.h"
#include "project/sourceclip.h"
#include "project/undolist.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/sequenceload.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "requester/reqprojectchange.h"
#include "tools/custombrush/brushimage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

// 0 is the project, 1 the layer and 2 the brush, as the switch in Load takes them.
int cImportFootage::smCurrentTab = 1;
bool cImportFootage::smPreload = false;
bool cImportFootage::smStretchToProjectSize = true;
bool cImportFootage::smCorrectAspect = true;
bool cImportFootage::smStretchToProjectRate = true;
bool cImportFootage::smTimeInterpolation = false;
bool cImportFootage::smImportAudio = true;
bool cImportFootage::smSingleFrame = false;
int cImportFootage::sReqX = 100;
int cImportFootage::sReqY = 100;

namespace {

cWString const kSection(L"ImportFootage");

// A size from a computed value: truncated, at least 1, at most the largest
// image count a side may hold.
int Side(double v)
{
    // Written as a negation so that a NaN, which fails every comparison, gives 1 as well.
    if (!(v >= 1.0))
        return 1;
    // The limit is tested as a double, because converting a double beyond the range of int is
    // undefined. 719.6 gives 719.
    return v < double(nLimits::kSequenceImages) * 64.0 ? int(v) : nLimits::kSequenceImages * 64;
}

// Takes the pointer by reference and clears it, so that a second close, as from the destructor,
// finds nothing to do. A null sequence or one without a close function is accepted.
void CloseSequence(MovieSequence*& seq)
{
    if (seq && seq->mClose)
        seq->mClose(seq);
    seq = nullptr;
}

} // namespace

int ImportRotation(int degrees)
{
    // The remainder keeps the sign of the rotation, so nothing is negated.
    int r = degrees % 360;
    // 270 becomes -90 and -270 becomes 90, while 180 and -180 both stay as they are, so a caller
    // testing for a half turn must test both. INT_MIN leaves a remainder of -128 and needs no
    // correction.
    if (degrees >= 0) {
        if (r > 180)
            r -= 360;
    } else if (r < -180) {
        r += 360;
    }
    return r;
}

int ImportImageCount(int count, double footageRate, double projectRate, bool stretchRate, bool single)
{
    // The clamp comes first, so a count of zero or less goes on as one image also when no retiming
    // is asked.
    count = std::clamp(count, 1, nLimits::kSequenceImages);
    if (!stretchRate || footageRate == 0.0 || (count < 2 && !single))
        return count;
    // Rounds to the nearest image: 100 frames at 24 in a project at 25 give 104.17, so 104. With
    // single set, one frame at 12 in a project at 24 gives 2 images; without it a lone frame has
    // left above with 1.
    double const v = std::trunc(double(count) * projectRate / footageRate + 0.5);
    if (!(v >= 1.0))
        return 1;
    return v < double(nLimits::kSequenceImages) ? int(v) : nLimits::kSequenceImages;
}

void ImportFitSize(int w, int h, double aspect, int pw, int ph, double pageAspect, bool turned, int* outW, int* outH)
{
    // Both sizes are brought to square pixels before their shapes are compared. The floor of 1
    // keeps the divisions below away from zero when a small aspect shrinks the height to almost
    // nothing.
    double fw = w, fh = std::max(1.0, h * aspect);
    if (turned)
        std::swap(fw, fh);
    double const pwd = pw, phd = std::max(1.0, ph * pageAspect);
    // Wider footage than the page fills its width, other footage its height. On a 1000 x 1000 page
    // with square pixels, 1920 x 1080 gives 1000 x 562, and turned it gives 562 x 1000. The height
    // is divided by the page's aspect to return to page pixels, and the 0.0001 keeps a result such
    // as 404.99999 from being truncated to 404.
    if (fw / fh > pwd / phd) {
        *outW = Side(pwd);
        *outH = Side(fh * pwd / fw / pageAspect + 0.0001);
    } else {
        *outH = Side(phd / pageAspect + 0.0001);
        *outW = Side(fw * phd / fh + 0.0001);
    }
}

void ImportPageSize(int w, int h, double aspect, bool turned, int* outW, int* outH)
{
    // Upright footage keeps its pixel counts, since the new project takes over its pixel aspect
    // too. Turned footage needs new counts at that same aspect: 1920 x 1080 at 0.5 shows as 1920 x
    // 540, so its page is 540 x 3840, which shows as 540 x 1920.
    if (!turned) {
        *outW = w;
        *outH = h;
        return;
    }
    *outW = Side(h * aspect + 0.0001);
    *outH = Side(w / aspect + 0.0001);
}

// The project is not owned and may be null: OpenMovie and LoadBrush then do with other rates, and
// LoadLayer refuses.
cImportFootage::cImportFootage(cMultiProject* project) : mName(L"Untitled"), mProject(project) {}

cImportFootage::~cImportFootage()
{
    CloseSequence(mMovie);
}

void cImportFootage::LoadSettings()
{
    sReqX = FootageLoadInt(kSection, L"WIN_X", sReqX);
    sReqY = FootageLoadInt(kSection, L"WIN_Y", sReqY);
    // The stored tab is clamped because it selects the import: a value outside 0 to 2 would reach
    // the default of Load's switch and import nothing.
    smCurrentTab = std::clamp(FootageLoadInt(kSection, L"Tab", smCurrentTab), 0, 2);
    smPreload = FootageLoadFlag(kSection, L"Preload", smPreload);
    smStretchToProjectSize = FootageLoadFlag(kSection, L"StretchToProjectSize", smStretchToProjectSize);
    smCorrectAspect = FootageLoadFlag(kSection, L"CorrectAspect", smCorrectAspect);
    smStretchToProjectRate = FootageLoadFlag(kSection, L"StretchToProjectRate", smStretchToProjectRate);
    smTimeInterpolation = FootageLoadFlag(kSection, L"TimeInterpolation", smTimeInterpolation);
    smImportAudio = FootageLoadFlag(kSection, L"ImportAudio", smImportAudio);
    smSingleFrame = FootageLoadFlag(kSection, L"SingleFrame", smSingleFrame);
}

// The key names must stay the same as in LoadSettings, or a setting no longer carries over.
void cImportFootage::SaveSettings()
{
    FootageSaveInt(kSection, L"WIN_X", sReqX);
    FootageSaveInt(kSection, L"WIN_Y", sReqY);
    FootageSaveInt(kSection, L"Tab", smCurrentTab);
    FootageSaveFlag(kSection, L"Preload", smPreload);
    FootageSaveFlag(kSection, L"StretchToProjectSize", smStretchToProjectSize);
    FootageSaveFlag(kSection, L"CorrectAspect", smCorrectAspect);
    FootageSaveFlag(kSection, L"StretchToProjectRate", smStretchToProjectRate);
    FootageSaveFlag(kSection, L"TimeInterpolation", smTimeInterpolation);
    FootageSaveFlag(kSection, L"ImportAudio", smImportAudio);
    FootageSaveFlag(kSection, L"SingleFrame", smSingleFrame);
}

bool cImportFootage::OpenMovie(cWString const& path)
{
    // mPath is set once footage has been accepted, so an equal path means that mMovie is open on
    // it. Returning here keeps the range, rate and aspect the user has set since.
    if (!mPath.IsEmpty() && Compare(path, mPath) == 0)
        return true;
    cBusyPointer busy;
    // The new sequence stays in a local until it has passed the tests below. A failure closes it
    // and leaves mMovie, the path and the range of the former footage untouched.
    MovieSequence* seq = OpenMovieFileSequence(cMBString(path).Chars());
    if (!seq)
        return false;
    if (seq->mFrameCount < 1 || seq->mWidth < 1 || seq->mHeight < 1) {
        CloseSequence(seq);
        return false;
    }
    // Needs the frame count of at least 1 tested above, since a clamp with its upper bound below
    // the lower one is undefined.
    int const current = std::clamp(seq->mCurrentIndex, 0, seq->mFrameCount - 1);
    // Footage whose first picture shown cannot be read (damaged, cut, too large to
    // hold) opens no panel: the reader's refusal is said once, and nothing is made.
    {
        std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> frame(AllocOutsideBlock(seq->mWidth, seq->mHeight),
                                                                rgbablock_free);
        if (!frame)
            WarnOutsideSize(seq->mWidth, seq->mHeight);
        // The picture is read as a test and dropped at the end of this block; the panel reads its
        // preview anew.
        if (!frame || !ReadMovieFrame(seq, current, frame.get())) {
            CloseSequence(seq);
            return false;
        }
    }
    mCurrent = current;
    mSecondField = 0;
    // The former sequence is closed now that its replacement is certain, as nothing below can
    // fail.
    CloseSequence(mMovie);
    mMovie = seq;
    // A rate of 0 means that none was given. The project's rate then stands in, or 25 without a
    // project.
    if (mMovie->mFrameRate == 0.0)
        mMovie->mFrameRate = mProject ? mProject->mFrameRate : 25.0;
    // A rate the file gives outside the range is not taken, and that is said.
    if (mMovie->mRateRefused)
        nFrameRate::WarnRefused();
    // The panel shows the reciprocal of the aspect, so 0 must not remain here.
    if (mMovie->mPixelAspect == 0.0)
        mMovie->mPixelAspect = 1.0;
    mPath = path;
    // The name loses its folders at either kind of separator and then its extension, so
    // C:\clips/run.avi gives run.
    cWString name = path;
    int at = name.Search(-1, name.Length(), L'/');
    if (at >= 0)
        name = cWString(name.After(at));
    at = name.Search(-1, name.Length(), L'\\');
    if (at >= 0)
        name = cWString(name.After(at));
    at = name.Search(0, name.Length(), L'.');
    if (at >= 0)
        name = cWString(name.Before(at));
    mName = name;
    // The whole footage is the range at first. mRotation is left alone and so carries over to the
    // next footage opened in this object.
    mFirst = 0;
    mLast = mMovie->mFrameCount - 1;
    UpdateInterface();
    return true;
}

bool cImportFootage::Load()
{
    cBusyPointer busy;
    // The panel can leave any multiple of 90 here, such as 450, which becomes 90 before the
    // imports hand it to the clip.
    mRotation = ImportRotation(mRotation);
    bool ok = false;
    switch (smCurrentTab) {
    case 0: ok = LoadProject(); break;
    case 1: ok = LoadLayer(); break;
    case 2: ok = LoadBrush(); break;
    default: break;
    }
    // The history takes the path after a success, so footage that failed to import does not enter
    // it.
    if (ok)
        nProjectFileHooks::FileHistoSet(mPath);
    return ok;
}

// Needs mMovie, which the callers test first. A single frame is the one the slider stands on,
// whatever the range says. Otherwise the last frame is clamped from the first upwards, so first 10
// and last 5 give frame 10 alone and the count cannot fall below 1.
void cImportFootage::Range(int* first, int* last, int* count) const
{
    int const n = mMovie->mFrameCount - 1;
    if (smSingleFrame) {
        *first = *last = std::clamp(mCurrent, 0, n);
        *count = 1;
        return;
    }
    *first = std::clamp(mFirst, 0, n);
    *last = std::clamp(mLast, *first, n);
    *count = *last - *first + 1;
}

// Works out the layer's size and image count, builds the clip, tests its first image, and then
// makes the layer inside one undo stack. LoadProject calls this as well, after pointing mProject
// at the project it has made.
bool cImportFootage::LoadLayer()
{
    cBusyPointer busy;
    cMultiProject* project = mProject;
    if (!mMovie || !project)
        return false;
    int first, last, count;
    Range(&first, &last, &count);
    count = ImportImageCount(count, mMovie->mFrameRate, project->mFrameRate, smStretchToProjectRate, false);
    bool const turned = ImportTurned(mRotation);
    int w, h;
    // Without stretching the footage keeps its own pixels, its sides swapped when turned. With
    // stretching it is fitted in proportion when the aspect is corrected, and otherwise fills the
    // page exactly.
    if (!smStretchToProjectSize) {
        w = turned ? mMovie->mHeight : mMovie->mWidth;
        h = turned ? mMovie->mWidth : mMovie->mHeight;
    } else if (smCorrectAspect) {
        ImportFitSize(mMovie->mWidth, mMovie->mHeight, mMovie->mPixelAspect, project->mWidth, project->mHeight,
                      project->mPixelRatio, turned, &w, &h);
    } else {
        w = project->mWidth;
        h = project->mHeight;
    }
    auto* clip = new (std::nothrow)
        cPackAnimParent(mPath, eAlphaMode(mMovie->mAlphaMode), first, last, w, h,
                        nField::eFieldOrder(mMovie->mFieldOrder), project->mWidth, project->mHeight,
                        nField::eFieldOrder(project->mFieldOrder), count, smTimeInterpolation, mRotation);
    if (!clip)
        return false;
    // The sequence is made on a link into the clip. The clip is deleted here if that fails; the
    // later failures delete the sequence alone, so the clip must not be deleted beside it.
    auto* seq = new (std::nothrow) cPackAnim(project->mWidth, project->mHeight, clip->GetLink(0));
    if (!seq) {
        delete clip;
        return false;
    }
    // Read before the layer is made: footage whose first image cannot be read
    // (damaged, cut, too large) leaves the project, its layers, the current frame
    // and the file history as they were, with the reader's warning.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> still(nullptr, rgbablock_free);
    if (count > 1) {
        if (!clip->FirstFrameReads()) {
            delete seq;
            return false;
        }
    } else {
        // A single image becomes an ordinary still: it is rendered once at the project's size, and
        // the sequence goes before the layer is made.
        still.reset(AllocBlock(project->mWidth, project->mHeight));
        bool const read = still && seq->GetImage(still.get(), 0) == 1;
        delete seq;
        seq = nullptr;
        if (!read)
            return false;
    }
    // Both ways out below must close this undo stack.
    ULOpenStack();
    cLayer* layer = PUNewLayer(project, PUGetPrevLayer(project, project->mCurrentLayer));
    if (!layer) {
        delete seq;
        ULCloseStack("Load Sequence");
        return false;
    }
    layer->mThumbnail = nProjectFileHooks::ShowLayerIcon() ? 1 : 0;
    if (seq) {
        // The layer has the sequence from here on, so nothing below deletes it. Preloading applies
        // to animations alone, as a still has been rendered already.
        PUMakeAnimLayer(layer, seq, 1);
        if (smPreload)
            seq->Preload(clip->GetLink(0), count);
    } else {
        layer->Compress(still.get(), 0, nullptr);
    }
    MakeUndoNewLayer(layer);
    std::string const name = cMBString(mName).Chars();
    // Keeps one byte for the terminator, since memcpy copies none and the layer's name is a fixed
    // array.
    std::size_t const keep = std::min<std::size_t>(name.size(), cLayer::kNameSize - 1);
    std::memcpy(layer->mName, name.data(), keep);
    layer->mName[keep] = 0;
    PUChangeCurrentLayer(layer, layer->Start());
    ULCloseStack("Load Sequence");
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    return true;
}

// Tests the first frame of the range, which may be another than the frame OpenMovie tested,
// because the user can move the range afterwards.
bool cImportFootage::FirstFrameReads() const
{
    if (!mMovie || !mMovie->mRead)
        return false;
    int first, last, count;
    Range(&first, &last, &count);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> block(AllocOutsideBlock(mMovie->mWidth, mMovie->mHeight),
                                                            rgbablock_free);
    if (!block) {
        WarnOutsideSize(mMovie->mWidth, mMovie->mHeight);
        return false;
    }
    return ReadMovieFrame(mMovie, first, block.get());
}

bool cImportFootage::LoadProject()
{
    // Footage whose first image cannot be read makes no project: the current one stays.
    if (!mMovie || !FirstFrameReads())
        return false;
    // Each way out from here on must release this lock, the failures included.
    Filter16_LockImageChange(1);
    cMultiProject* before = cMultiProject::Current();
    // These bits of the project open until now are carried into the new one. Further down, the new
    // project keeps its own bits under 0x3004 and gets these added; its other flags are cleared.
    int const bits = before ? before->mBackgroundFlags & 0x2004 : 0;
    int w, h;
    ImportPageSize(mMovie->mWidth, mMovie->mHeight, mMovie->mPixelAspect, ImportTurned(mRotation), &w, &h);
    char name[4096];
    std::snprintf(name, sizeof name, "%s", cMBString(mPath).Chars());
    FileNameRemoveExt(name);
    cMultiProject* project = MultiProject_NewEx(w, h, name, mMovie->mFrameRate, mMovie->mPixelAspect,
                                                mMovie->mFieldOrder, 0);
    if (!project) {
        Filter16_LockImageChange(0);
        return false;
    }
    // LoadLayer works on mProject, so it must point at the new project before the call.
    mProject = project;
    project->mBackgroundFlags = (project->mBackgroundFlags & 0x3004) | bits;
    // Remembered now because LoadLayer makes its own layer the current one. It is deleted after
    // that layer exists.
    cLayer* firstLayer = project->mCurrentLayer;
    bool const ok = LoadLayer();
    if (!ok) {
        // Nothing was read into it: the project made for the footage goes, the
        // one before comes back.
        mProject = before;
        // The former project is made current before the new one is deleted. Where there is none,
        // or it is dying or cannot be changed to, the other call does both.
        if (before && !before->mDying && MultiProject_Change(before->mID))
            MultiProject_Delete(project);
        else
            MultiProject_Change_And_Delete(project);
        Filter16_LockImageChange(0);
        return false;
    }
    PUUserDeleteLayer(firstLayer, 0);
    if (smImportAudio) {
        // The sound is moved back by the frames skipped, so that it starts with the first picture:
        // starting at frame 50 at 25 frames a second gives -2 seconds.
        int const from = smSingleFrame ? mCurrent : mFirst;
        double const rate = project->mFrameRate > 0 ? project->mFrameRate : 25.0;
        LPFastLoadSound(project, cMBString(mPath).Chars(), -double(from) / rate);
    }
    if (project->mRemote)
        project->mRemote->ResetFPS();
    LPFitToProject();
    Filter16_LockImageChange(0);
    OpenMultiMaxiZoom();
    // Taken after the import's own changes, so that a project just made from footage does not
    // count as changed.
    project->mSavedChangeCount = project->mChangeCount;
    ReqProjectChange();
    ULReset();
    return ok;
}

bool cImportFootage::LoadBrush()
{
    cBusyPointer busy;
    if (!mMovie)
        return false;
    int first, last, count;
    Range(&first, &last, &count);
    // Without a project the footage's own rate serves, which makes the ratio 1 and leaves the
    // count as it is.
    double const projectRate = mProject ? mProject->mFrameRate : mMovie->mFrameRate;
    count = ImportImageCount(count, mMovie->mFrameRate, projectRate, smStretchToProjectRate, true);
    int w = mMovie->mWidth;
    // The brush has no pixel aspect of its own here, so the correction goes into its height: 576
    // rows at 1.0667 become 614. The sides are swapped afterwards, as the aspect belongs to the
    // unturned height.
    int h = smCorrectAspect ? Side(mMovie->mHeight * mMovie->mPixelAspect + 0.0001) : mMovie->mHeight;
    if (ImportTurned(mRotation))
        std::swap(w, h);
    // The brush's frames take the corrected size, which the file's pixel aspect sets.
    if (!SequenceSizeAllowed(w, h, count)) {
        WarnSequenceSize(w, h, count, cMBString(mPath, cWString::eUTF8).Chars());
        return false;
    }
    auto const projectOrder = nField::eFieldOrder(mProject ? mProject->mFieldOrder : 0);
    // Source and page size are the same here, so the images fill the brush without a border.
    auto* clip = new (std::nothrow)
        cPackAnimParent(mPath, eAlphaMode(mMovie->mAlphaMode), first, last, w, h,
                        nField::eFieldOrder(mMovie->mFieldOrder), w, h, projectOrder, count, smTimeInterpolation,
                        mRotation);
    if (!clip)
        return false;
    auto* seq = new (std::nothrow) cPackAnim(w, h, clip->GetLink(0));
    if (!seq) {
        delete clip;
        return false;
    }
    // Footage whose first image cannot be read leaves the brush as it was.
    if (!clip->FirstFrameReads()) {
        delete seq;
        return false;
    }
    if (smPreload)
        seq->Preload(clip->GetLink(0), count);
    // The brush gets the sequence even when it holds one image, unlike the layer, which turns that
    // into a still. It is handed over and not deleted here.
    return Custombrush16FromAnim(&HImage.ToolCtx, seq) != 0;
}

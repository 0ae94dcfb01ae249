/*
 * Creates, lists and destroys projects. The constructor puts each project into a file-level list
 * and the destructor takes it out again; the lookups by index, id and name, the proxy remakes and
 * the display table refresh all walk that list. The current project is a separate pointer,
 * switched by MultiProject_SetCurrentDirect, and a new project copies some display settings from
 * it. MultiProject_Alloc checks the size before constructing and the work image after, while
 * MultiProject_Delete refuses the current project and one already being destroyed.
 */
#include "project/multiproject.h"

#include "blend/selectionmask.h"
#include "core/array.h"
#include "core/fileconfig.h"
#include "core/functor.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/uniqueid.h"
#include "core/vllist.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/mousechange.h"
#include "platform/soundsequence.h"
#include "project/displaylut.h"
#include "project/imagecachecontrol.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multidisplay.h"
#include "project/newlayer.h"
#include "project/outsidesizes.h"
#include "project/packanim.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

cArrayPtr<cMultiProject> smProjectList;
cMultiProject* sgCurrentProject = nullptr;

} // namespace

cMultiProject::cMultiProject(int width, int height, char const* name, double frameRate,
                             double pixelRatio, int fieldOrder, int firstFrame, bool clearWork)
    : mID(GetUniqueID()), mWidth(width), mHeight(height), mPixelRatio(pixelRatio), mFrameRate(frameRate),
      mFieldOrder(fieldOrder)
{
    (void)SetFirstFrame(firstFrame); // refused: 0, as the header says
    // This can come back null. The constructor carries on regardless, and MultiProject_Alloc tests
    // mWork afterwards.
    mWork = clearWork ? AllocBlock(width, height) : AllocBlockFast(width, height);
    mLayers = VLListAllocHeader();
    mUndoList = VLListAllocHeader();
    mRedoList = VLListAllocHeader();
    mUndoAnim = AnimInitAnimEx("Undo", width, height);
    mDisplayLut = new cDisplayLut;
    mStackSettings = new cFileConfig;
    mProjectSettings = new cFileConfig;
    // Names are cut to the field.
    if (name && *name) {
        std::strncpy(mName, name, kNameSize - 1);
    } else {
        // The project is not in the list yet, so the search for a free name compares only the
        // other projects.
        cMBString text(DefaultProjectName());
        std::strncpy(mName, text.Chars(), kNameSize - 1);
    }
    // strncpy writes no terminator when the name fills the space it is given, so the last byte is
    // set here.
    mName[kNameSize - 1] = 0;
    if (cMultiProject* current = Current()) {
        mLightTableMode = current->mLightTableMode;
        mBackground1 = current->mBackground1;
        mBackground2 = current->mBackground2;
        // Only the colour and checker bits are inherited; any other background flag of the current
        // project is dropped.
        mBackgroundFlags = current->mBackgroundFlags & (kBackgroundColour | kBackgroundChecker);
        mTimeCodeMode = current->mTimeCodeMode;
    }
    // Inserting at the front makes index 0 the newest project.
    smProjectList.Insert(0, this);
    mCurrentLayer = PUNewLayer(this, nullptr);
    // The dirty map has one byte for each 64 by 64 pixel tile, rounded up: a width of 1920 gives
    // 30 columns, 1921 gives 31.
    mDirtyColumns = (width + 63) >> 6;
    mDirtyRows = (height + 63) >> 6;
    const size_t tiles =
        width > 0 && height > 0 ? size_t(mDirtyColumns) * size_t(mDirtyRows) : 0;
    // Every tile starts at 0. At least one byte is requested because calloc may return null for a
    // size of zero.
    mDirtyMap = static_cast<unsigned char*>(std::calloc(tiles ? tiles : 1, 1));
    RecountProjectMemory();
    nProjectHooks::ProjectCreated(this, Current());
}

// Teardown runs from the outside in: video and recording stop first, then the displays go, then
// the layers, the undo lists and the work image. The project stays in the list until its contents
// are freed, so hooks called before that can still find it there.
cMultiProject::~cMultiProject()
{
    const int pointer = nWorkGauge::PushBusy();
    nProjectHooks::ProjectDeleting(this);
    // From here on MultiProject_Delete leaves this project alone, so a display that asks for it to
    // be closed cannot start a second delete.
    mDying = 1;
    // The device stops before the block it writes goes.
    if (mVideoStart > 0) {
        mVideoStart = 1;
        StopVideo();
    }
    StopRecording();
    // Removing the displays must not close the project again.
    while (MultiDisplay* d = mDisplays) {
        MultiProject_RemoveDisplay(d, 2);
        // The loop ends only when the list is empty, so an entry still at the head after its
        // removal is unlinked by hand; otherwise the loop would never finish.
        if (mDisplays == d) // a display that names another project
            mDisplays = d->mNext;
    }
    nProjectHooks::LPFreePanelData(this);
    rgbablock_free(mIcon);
    mIcon = nullptr;
    delete mSpareStore;
    mSpareStore = nullptr;
    delete mSound;
    mSound = nullptr;
    FreeByteBlock(mSoundPreview);
    mSoundPreview = nullptr;
    // The head is read afresh each round, and a layer is unlinked before it is deleted so the list
    // never points at a freed one.
    while (mLayers->mFirst) {
        cLayer* layer = LayerOf(VLListRemoveEntry(mLayers, mLayers->mFirst));
        delete layer;
    }
    VLListFreeHeader(mLayers);
    mLayerCount = 0;
    mCurrentLayer = nullptr;
    nProjectHooks::ProjectDeleted(this);
    ULFreeList(mUndoList);
    ULFreeList(mRedoList);
    VLListFreeHeader(mUndoList);
    VLListFreeHeader(mRedoList);
    delete mUndoAnim;
    mUndoAnim = nullptr;
    if (mSelection && mSelection->sm_free)
        mSelection->sm_free(mSelection);
    mSelection = nullptr;
    rgbablock_free(mWork);
    mWork = nullptr;
    DeleteDisplayLut(mDisplayLut);
    mDisplayLut = nullptr;
    std::free(mDirtyMap);
    mDirtyMap = nullptr;
    smProjectList.RemoveFirst(this);
    // Cleared so that Current() does not hand out a deleted project.
    if (sgCurrentProject == this)
        sgCurrentProject = nullptr;
    RecountProjectMemory();
    nWorkGauge::PopBusy(pointer);
    delete mStackSettings;
    delete mProjectSettings;
}

// The parameter is wider than the field so that a value too large for an int is tested before it
// is narrowed. A refused frame leaves the old one in place.
bool cMultiProject::SetFirstFrame(long long first)
{
    if (!FramesWithinLimit(first, first))
        return false;
    mFirstFrame = int(first);
    return true;
}

bool cMultiProject::SetCurrentFrame(long long frame)
{
    if (!FramesWithinLimit(frame, frame))
        return false;
    mCurrentImage = int(frame);
    return true;
}

cMultiProject* cMultiProject::Current()
{
    return sgCurrentProject;
}

int cMultiProject::ProjectCount()
{
    return smProjectList.Count();
}

// An index out of range gives null, so a caller can count up from 0 until it gets null.
cMultiProject* cMultiProject::Project(int index)
{
    return index >= 0 && index < smProjectList.Count() ? smProjectList[index] : nullptr;
}

// Tries -01, -02 and so on until no listed project has the name: with -01 and -03 taken, the
// result ends in -02.
cWString cMultiProject::DefaultProjectName()
{
    const cWString base(GetLocalString(28720), cWString::eDefault);
    for (int n = 1;; ++n) {
        cWString candidate = base;
        candidate += cPrintf(L"-%02d", n);
        bool taken = false;
        for (int i = 0; i < smProjectList.Count() && !taken; ++i)
            taken = ICompare(cWString(smProjectList[i]->mName, cWString::eDefault), candidate) == 0;
        if (!taken)
            return candidate;
    }
}

cLayer* cMultiProject::FirstLayer() const
{
    return LayerOf(mLayers->mFirst);
}

cLayer* cMultiProject::NextLayer(cLayer* layer)
{
    return layer ? LayerOf(layer->mLinks.mNext) : nullptr;
}

bool cMultiProject::CurrentImageIsEditable() const
{
    const cLayer* l = mCurrentLayer;
    return l && LayerImageEditable(l->mFlags, l->mType, l->Start(), l->Stop(), mCurrentImage);
}

void cMultiProject::ProxyTouch()
{
    // Edits are counted whether or not there is a proxy.
    ++mEdits;
    if (mProxy)
        nProjectHooks::ProxyTouch(this);
}

// Shifts the marks at or after frame by delta and removes those that would land before frame. With
// frame 10 and delta -3, marks 10 to 12 go, 13 becomes 10 and 9 stays.
void cMultiProject::MoveMarks(int frame, int delta)
{
    for (int i = 0; i < mMarks.Count();) {
        int& mark = mMarks[i];
        if (mark >= frame) {
            if (mark + delta < frame) {
                mMarks.Remove(i);
                // The next mark has moved into slot i, so the index must not advance.
                continue;
            }
            mark += delta;
        }
        ++i;
    }
}

void cMultiProject::SaveStack()
{
    // Emptied first so that entries of an earlier save do not survive into this one.
    mStackSettings->CleanAll();
    nProjectHooks::StackExport(mStackSettings);
}

void cMultiProject::LoadStack()
{
    nProjectHooks::StackImport(mStackSettings);
}

void MultiProject_SpareChange()
{
    nProjectHooks::ToolDry(5);
    if (cMultiProject* p = sgCurrentProject) {
        delete p->mSpareStore;
        p->mSpareStore = nullptr;
    }
    nProjectHooks::ToolDry(5);
}

void MultiProject_SetRatio(cMultiProject* project, double ratio)
{
    // An unchanged ratio returns early, which spares the proxy a needless remake.
    if (!project || project->mPixelRatio == ratio)
        return;
    project->mPixelRatio = ratio;
    if (project->mProxy)
        nProjectHooks::ProxyRemake(project, -1);
}

namespace {

// Every listed project with a proxy gets a new one: of its own type for a negative type.
void RemakeProxies(int type)
{
    for (int i = 0; i < smProjectList.Count(); ++i) {
        cMultiProject* p = smProjectList[i];
        if (p->mProxy)
            nProjectHooks::ProxyRemake(p, type);
    }
}

} // namespace

void MultiProject_GammaChanged()
{
    for (int i = 0; i < smProjectList.Count(); ++i) {
        cMultiProject* p = smProjectList[i];
        // The new table is made before the old one goes: no project is ever without one.
        cDisplayLut* lut = new cDisplayLut;
        DeleteDisplayLut(p->mDisplayLut);
        p->mDisplayLut = lut;
        MultiProject_MultiDisplayCMD(p, 0x40000, nullptr);
    }
}

void ChangeProxies(int type)
{
    // RemakeProxies reads a negative type as "keep your own", so a negative value becomes 0 here;
    // ReInitProxies is the caller that wants the other meaning.
    RemakeProxies(type < 0 ? 0 : type);
}

void CloseProxies()
{
    RemakeProxies(0);
}

void ReInitProxies()
{
    RemakeProxies(-1);
}

void MultiProject_SetCurrentDirect(cMultiProject* project)
{
    // The old project is cleared before the new one is marked, so passing the project that is
    // already current leaves it active. Null leaves no project current.
    if (sgCurrentProject)
        sgCurrentProject->mActive = 0;
    sgCurrentProject = project;
    if (project)
        project->mActive = 1;
}

long long cMultiProject::Size() const
{
    long long sum = 0;
    for (cLayer* l = FirstLayer(); l; l = NextLayer(l))
        sum += l->SizeOf();
    // Adds a sixteenth to the layers' total: 1600 bytes are reported as 1700.
    return sum + sum / 16;
}

cMultiProject* PUEnumProjects(int index)
{
    return cMultiProject::Project(index);
}

cMultiProject* PUFindProjectFromID(int id)
{
    // Id 0 stands for the current project, so the result is null when there is none.
    if (id == 0)
        return cMultiProject::Current();
    for (int i = 0; i < smProjectList.Count(); ++i)
        if (smProjectList[i]->mID == id)
            return smProjectList[i];
    return nullptr;
}

int PUGetProjectID(cMultiProject* project)
{
    if (!project)
        project = cMultiProject::Current();
    return project ? project->mID : 0;
}

// Case is ignored, and the newest project wins when several match. With includeCurrent 0 the
// current project is passed over, so a caller can look for another project of the same name.
cMultiProject* MultiProject_TestName(char const* name, int includeCurrent)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < smProjectList.Count(); ++i) {
        cMultiProject* p = smProjectList[i];
        if (!includeCurrent && p == sgCurrentProject)
            continue;
        if (strcasecmp(p->mName, name) == 0)
            return p;
    }
    return nullptr;
}

int MultiProject_Delete(cMultiProject* project)
{
    // Another project must be made current first. A null project also gives 0 while no project is
    // current, but 1 otherwise.
    if (project == sgCurrentProject)
        return 0;
    if (project && !project->mDying)
        delete project;
    return 1;
}

cMultiProject* MultiProject_Alloc(int width, int height, char const* name, double frameRate,
                                  double pixelRatio, int fieldOrder, int firstFrame, bool clearWork)
{
    // Sizes come from files, panels, scripts and the configuration: nothing is
    // allocated for one the rule refuses, and the refusal says why.
    if (!ProjectSizeAllowed(width, height)) {
        WarnProjectSize(width, height);
        return nullptr;
    }
    auto* project =
        new cMultiProject(width, height, name, frameRate, pixelRatio, fieldOrder, firstFrame, clearWork);
    // The constructor cannot report failure, so a missing work image is noticed here; deleting the
    // project also takes it out of the list.
    if (!project->mWork) {
        delete project;
        WarnLoadRefusal(PageRefusal(eSizeRefusal::kMemory, width, height));
        return nullptr;
    }
    // The cache gives back what the new project's blocks take of the share.
    FitCacheToShare();
    return project;
}

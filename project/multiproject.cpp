#include "project/multiproject.h"

#include "app/uniqueid.h"
#include "core/array.h"
#include "core/vllist.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

cArrayPtr<cMultiProject> smProjectList;
cMultiProject* sgCurrentProject = nullptr;

} // namespace

cMultiProject::cMultiProject(int width, int height, char const* name, double frameRate,
                             double pixelRatio, int fieldOrder, int firstFrame)
    : mID(GetUniqueID()), mWidth(width), mHeight(height), mFirstFrame(firstFrame),
      mPixelRatio(pixelRatio), mFrameRate(frameRate == 0.0 ? 30.0 : frameRate),
      mFieldOrder(fieldOrder)
{
    mWork = AllocBlock(width, height);
    mLayers = VLListAllocHeader();
    mUndoList = VLListAllocHeader();
    mRedoList = VLListAllocHeader();
    mUndoAnim = AnimInitAnimEx("Undo", width, height);
    // Names are cut to the field.
    if (name && *name) {
        std::strncpy(mName, name, kNameSize - 1);
    } else {
        cMBString text(DefaultProjectName());
        std::strncpy(mName, text.Chars(), kNameSize - 1);
    }
    mName[kNameSize - 1] = 0;
    if (cMultiProject* current = Current()) {
        mLightTableMode = current->mLightTableMode;
        mBackground1 = current->mBackground1;
        mBackground2 = current->mBackground2;
        mBackgroundFlags = current->mBackgroundFlags & (kBackgroundColour | kBackgroundChecker);
    }
    smProjectList.Insert(0, this);
    mCurrentLayer = PUNewLayer(this, nullptr);
    if (width > 0 && height > 0) {
        mDirtyColumns = (width + 63) >> 6;
        mDirtyRows = (height + 63) >> 6;
        mDirtyMap = static_cast<unsigned char*>(
            std::calloc(std::size_t(mDirtyColumns) * std::size_t(mDirtyRows), 1));
        if (!mDirtyMap)
            mDirtyColumns = mDirtyRows = 0;
    }
}

cMultiProject::~cMultiProject()
{
    mDying = 1;
    while (mLayers->mFirst) {
        cLayer* layer = LayerOf(VLListRemoveEntry(mLayers, mLayers->mFirst));
        delete layer;
    }
    VLListFreeHeader(mLayers);
    rgbablock_free(mWork);
    mWork = nullptr;
    mLayerCount = 0;
    mCurrentLayer = nullptr;
    ULFreeList(mUndoList);
    ULFreeList(mRedoList);
    VLListFreeHeader(mUndoList);
    VLListFreeHeader(mRedoList);
    // After the records: freeing them removes their frames from the sequence.
    delete mUndoAnim;
    mUndoAnim = nullptr;
    std::free(mDirtyMap);
    mDirtyMap = nullptr;
    smProjectList.RemoveFirst(this);
    if (sgCurrentProject == this)
        sgCurrentProject = nullptr;
}

cMultiProject* cMultiProject::Current()
{
    return sgCurrentProject;
}

int cMultiProject::ProjectCount()
{
    return smProjectList.Count();
}

cMultiProject* cMultiProject::Project(int index)
{
    return index >= 0 && index < smProjectList.Count() ? smProjectList[index] : nullptr;
}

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
    return l && LayerImageEditable(l->mFlags, l->mType, l->mStart, l->mStop, mCurrentImage);
}

void cMultiProject::ProxyTouch()
{
    // The preview proxy keeps no frames of its own yet.
}

void cMultiProject::ImageChanged()
{
    // No display recording exists yet to take the frame.
}

void MultiProject_SetCurrentDirect(cMultiProject* project)
{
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
        sum += static_cast<int>(l->SizeOf());
    return sum + sum / 16;
}

cMultiProject* PUEnumProjects(int index)
{
    return cMultiProject::Project(index);
}

cMultiProject* PUFindProjectFromID(int id)
{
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
    if (project == sgCurrentProject)
        return 0;
    if (project && !project->mDying)
        delete project;
    return 1;
}

cMultiProject* MultiProject_Alloc(int width, int height, char const* name, double frameRate,
                                  double pixelRatio, int fieldOrder, int firstFrame)
{
    auto* project =
        new cMultiProject(width, height, name, frameRate, pixelRatio, fieldOrder, firstFrame);
    if (!project->mWork) {
        delete project;
        return nullptr;
    }
    return project;
}

#include "project/multiproject.h"

#include "app/uniqueid.h"
#include "core/array.h"
#include "core/vllist.h"
#include "project/undolist.h"

#include <cstring>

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
    mName[0] = 0;
    if (name) {
        std::strncpy(mName, name, kNameSize - 1);
        mName[kNameSize - 1] = 0;
    }
    mUndoList = VLListAllocHeader();
    mRedoList = VLListAllocHeader();
    smProjectList.Insert(0, this);
}

cMultiProject::~cMultiProject()
{
    mDying = 1;
    ULFreeList(mUndoList);
    ULFreeList(mRedoList);
    VLListFreeHeader(mUndoList);
    VLListFreeHeader(mRedoList);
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

void cMultiProject::ProxyTouch()
{
    // The preview proxy keeps no frames of its own yet.
}

void MultiProject_SetCurrentDirect(cMultiProject* project)
{
    if (sgCurrentProject)
        sgCurrentProject->mActive = 0;
    sgCurrentProject = project;
    if (project)
        project->mActive = 1;
}

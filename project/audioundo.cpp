/*
 * Packs a change of the sound track or the preview lock into a heap record and hands it to
 * ULAddUndo with functions to undo, redo, measure and free it. Loading and freeing a track reverse
 * each other, so both share one record type with the two functions swapped. Track and lock records
 * act on the project that is current when they run, while a move record keeps its own project
 * pointer. When a record can't be allocated, the change goes unrecorded and the caller isn't told.
 */
#include "project/audioundo.h"

#include "platform/soundsequence.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "project/undolist.h"

#include <cstring>
#include <new>

namespace {

// mProject is borrowed: FreeMove deletes the record alone, so the project must still exist
// whenever the record is run.
struct MoveData {
    cMultiProject* mProject;
    double mStart;
};

int SwapMove(void* data)
{
    auto* d = static_cast<MoveData*>(data);
    cMultiProject* project = d->mProject;
    const double now = project->mSoundStart;
    project->mSoundStart = d->mStart;
    d->mStart = now;
    if (project->mSound)
        project->mSound->offset = project->mSoundStart;
    return 1;
}

int SizeMove(void*)
{
    return 12;
}

void FreeMove(void* data)
{
    delete static_cast<MoveData*>(data);
}

struct TrackData {
    char* mPath;
    double mStart;
};

int LoadTrack(void* data)
{
    auto* d = static_cast<TrackData*>(data);
    nProjectHooks::LPFastLoadSound(cMultiProject::Current(), d->mPath, d->mStart);
    return 1;
}

int FreeTrack(void*)
{
    nProjectHooks::LPFastFreeSound();
    return 1;
}

int SizeTrack(void* data)
{
    return 12 + int(std::strlen(static_cast<TrackData*>(data)->mPath)) + 1;
}

void FreeTrackData(void* data)
{
    auto* d = static_cast<TrackData*>(data);
    delete[] d->mPath;
    delete d;
}

TrackData* NewTrack(char const* path, double start)
{
    if (!path)
        path = "";
    const std::size_t n = std::strlen(path) + 1;
    char* copy = new (std::nothrow) char[n];
    if (!copy)
        return nullptr;
    std::memcpy(copy, path, n);
    auto* d = new (std::nothrow) TrackData{copy, start};
    // Until the record exists nothing else owns the copied path.
    if (!d)
        delete[] copy;
    return d;
}

int LockUndo(void* data)
{
    // The record holds the state that was set: 0 means the change was an unlock, so undoing it
    // locks.
    if (*static_cast<int*>(data) == 0)
        nProjectHooks::ProxyLockChange(cMultiProject::Current());
    else
        nProjectHooks::ProxyUnlockChange(cMultiProject::Current());
    return 1;
}

int LockRedo(void* data)
{
    if (*static_cast<int*>(data) == 0)
        nProjectHooks::ProxyUnlockChange(cMultiProject::Current());
    else
        nProjectHooks::ProxyLockChange(cMultiProject::Current());
    return 1;
}

int LockSize(void*)
{
    return 4;
}

void LockFree(void* data)
{
    delete static_cast<int*>(data);
}

} // namespace

void MakeUndoMoveAudio(cMultiProject* project, double start)
{
    if (!project)
        return;
    auto* d = new (std::nothrow) MoveData{project, start};
    if (d)
        ULAddUndo("Move Audio", d, SwapMove, SwapMove, SizeMove, FreeMove);
}

void MakeUndoFreeAudio(char const* path, double start)
{
    if (TrackData* d = NewTrack(path, start))
        ULAddUndo("Free Audio", d, LoadTrack, FreeTrack, SizeTrack, FreeTrackData);
}

void MakeUndoAllocAudio(char const* path, double start)
{
    if (TrackData* d = NewTrack(path, start))
        ULAddUndo("New Audio", d, FreeTrack, LoadTrack, SizeTrack, FreeTrackData);
}

void MakeUndoLockProxy(int locked)
{
    if (int* d = new (std::nothrow) int(locked))
        ULAddUndo("", d, LockUndo, LockRedo, LockSize, LockFree);
}

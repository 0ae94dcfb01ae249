// Live video in a project's displays and the recording of its paint steps.
#include "project/multiproject.h"

#include "core/filesystempath.h"
#include "core/functor.h"
#include "core/warn.h"
#include "formats/deepmovie.h"
#include "platform/eventloop.h"
#include "platform/ospixelblock.h"
#include "platform/videoinputs.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/projecthooks.h"
#include "raster/pivideo.h"


namespace {

cFunctor0 MsgCallback(cMultiProject* project)
{
    return cFunctor0(project, &cMultiProject::VideoMsgCB);
}

} // namespace

int cMultiProject::StartVideo()
{
    if (++mVideoStart == 1 && !RunVideo()) {
        --mVideoStart;
        return 0;
    }
    return 1;
}

int cMultiProject::RunVideo()
{
    VideoDevice* device = GetCurrentVideoDevice();
    mVideoDevice = device;
    if (!device || !device->EnumModes || !device->Start)
        return 0;
    mVideoInput = GetCurrentVideoDeviceInput();
    mVideoMode = GetCurrentVideoDeviceMode();
    VideoInfo info{};
    if (!device->EnumModes(device, mVideoInput, mVideoMode, &info) || info.width < 1 || info.height < 1)
        return 0;
    // A block left by an earlier run (before a pause) is replaced; the device
    // does not run, so nothing writes it.
    delete mVideoBlock;
    mVideoPending = false;
    bool const yuv = info.pixelFormat == 1 || info.pixelFormat == 2;
    mVideoBlock = cOSPixelBlock::New(int(info.width), int(info.height),
                                     yuv ? cOSPixelBlock::kScreenBuffer : cOSPixelBlock::kRGBA);
    if (!mVideoBlock)
        return 0;
    mVideoHandle = device->Start(device, mVideoInput, mVideoMode, VideoCB, this);
    if (!mVideoHandle) {
        delete mVideoBlock;
        mVideoBlock = nullptr;
        return 0;
    }
    if (!mVideoMsgRegistered) {
        nProjectHooks::AIRegisterPostEvent(MsgCallback(this));
        mVideoMsgRegistered = true;
    }
    return 1;
}

void cMultiProject::StopVideo()
{
    if (mVideoStart <= 0 || --mVideoStart != 0)
        return;
    if (mVideoDevice && mVideoHandle && mVideoDevice->Stop)
        mVideoDevice->Stop(mVideoDevice, mVideoHandle);
    mVideoHandle = nullptr;
    delete mVideoBlock;
    mVideoBlock = nullptr;
    mVideoPending = false;
    if (mVideoMsgRegistered) {
        nProjectHooks::AIUnregisterPostEvent(MsgCallback(this));
        mVideoMsgRegistered = false;
    }
}

void cMultiProject::PauseVideo()
{
    if (++mVideoPause == 1 && mVideoStart) {
        if (mVideoDevice && mVideoHandle && mVideoDevice->Stop)
            mVideoDevice->Stop(mVideoDevice, mVideoHandle);
        mVideoHandle = nullptr;
    }
}

void cMultiProject::UnpauseVideo()
{
    if (mVideoPause <= 0)
        return;
    if (--mVideoPause == 0 && mVideoStart)
        RunVideo();
}

int cMultiProject::VideoCB(VideoBlock* frame, void* user)
{
    auto* project = static_cast<cMultiProject*>(user);
    if (!project || !frame || project->mVideoPause != 0 || project->mVideoPending.load(std::memory_order_acquire) ||
        frame->fieldMode == 2)
        return 1;
    if (cOSPixelBlock* block = project->mVideoBlock) {
        block->Copy(frame);
        project->mVideoPending.store(true, std::memory_order_release);
        // The interface thread shows it at its next wait.
        PostTick();
    }
    return 1;
}

void cMultiProject::VideoMsgCB()
{
    if (!mVideoStart || !mVideoPending.load(std::memory_order_acquire))
        return;
    for (MultiDisplay* d = mDisplays; d; d = d->mNext)
        if ((d->mFlags & 0x400000) && d->mCommand)
            d->mCommand(d, mVideoBlock, 0x400000);
    mVideoPending.store(false, std::memory_order_release);
}

bool cMultiProject::StartRecording(cFileSystemPath const& path, int source)
{
    StopRecording();
    mRecordSource = source;
    mRecordTarget = path.Chars();
    // The movie is written beside the target and takes its name when closed.
    mRecordMovie = DeepCreateMovieEx(mRecordTarget.c_str(), mWork, mFrameRate, 32, mPixelRatio, mFieldOrder);
    if (!mRecordMovie) {
        HWarnEx("%s\nCan't Create File", mRecordTarget.c_str());
        mRecordTarget.clear();
        return false;
    }
    mRecordPaused = 0;
    return true;
}

void cMultiProject::StopRecording()
{
    if (!mRecordMovie)
        return;
    // A movie that cannot be written completely is reported by the writer and
    // leaves the old file as it was.
    (void)DeepCloseWriteMovie(mRecordMovie);
    mRecordMovie = nullptr;
    mRecordTarget.clear();
}

void cMultiProject::ImageChanged()
{
    if (!mRecordMovie || mRecordPaused)
        return;
    // A frame the writer cannot write it says, and the movie takes no more.
    (void)DeepMoviePutFrame(mRecordMovie, mRecordSource == 0 ? HImage.page : mWork);
}

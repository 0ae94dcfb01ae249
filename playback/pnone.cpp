#include "playback/pnone.h"

#include "core/clock.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"

PNone::PNone(cMultiProject* project, int type)
    : cPPreview(project), nOS::cThread(cWString(L"VLM:RT")), mType(type)
{
}

PNone::~PNone()
{
    StopASAP();
    Join();
}

void PNone::Run()
{
    if (!mRunning) {
        if (!IsRunning())
            StartThread();
        mRunning = true;
    }
}

void* PNone::ThreadEntry()
{
    while (!NeedStopASAP()) {
        if (mRunning && HImage.spare && PrepareCacheFile())
            continue;
        nOS::SleepMilliSeconds(10);
    }
    return nullptr;
}

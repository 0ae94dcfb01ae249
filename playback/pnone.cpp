#include "playback/pnone.h"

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
        Rouse();
    }
}

void* PNone::ThreadEntry()
{
    while (!NeedStopASAP()) {
        unsigned const rousings = Rousings();
        // Without work it rests until the user is idle again (Run); what
        // changed without rousing it is seen within a second.
        if (!mRunning || !HImage.spare || !PrepareCacheFile())
            Rest(rousings, 1.0);
    }
    return nullptr;
}

#include "tools/strokeshape.h"

#include "core/clock.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/motionpaths.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "tools/axislock.h"
#include "tools/coordpanel.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"

#include <new>

namespace {

struct cStrokeShape {
    NewFoncDraw header;
    KeyFrame* path = nullptr;
    bool keepTime = false;
    void (*end)(KeyFrame*, int) = nullptr;
    int samples = 0;
    bool down = false;
    double start = 0.0;
};

cStrokeShape* AsStroke(NewFoncDraw* mode)
{
    return reinterpret_cast<cStrokeShape*>(mode);
}

void Record(cStrokeShape* s, cPointDevice const* dev, int pen)
{
    KeyList* list = s->path->list;
    double t = s->samples;
    if (s->keepTime) {
        cMultiProject* project = cMultiProject::Current();
        t = (nOS::CurrentTime() - s->start) * (project ? project->mFrameRate : 25.0);
    }
    kl_changepos(list, t, 0);
    kl_addkey(list, kPathPosition);
    kl_setval(list, kPathPosition, dev->X, dev->Y, 0.0);
    kl_addkey(list, kPathPen);
    kl_setval(list, kPathPen, pen);
    struct {
        int channel;
        int id;
    } const channels[] = {
        {cPointDevice::Pressure, kPathPressure},   {cPointDevice::Tilt, kPathAltitude},
        {cPointDevice::TiltDirection, kPathAzimuth}, {cPointDevice::Wheel, kPathFingerWheel},
        {cPointDevice::Speed, kPathSpeed},
    };
    for (auto const& c : channels) {
        if (dev->Channels[c.channel].Present) {
            kl_addkey(list, c.id);
            kl_setval(list, c.id, dev->Channels[c.channel].Value);
        }
    }
    ++s->samples;
}

void Event(NewFoncDraw* mode, cPointDevice* dev)
{
    cStrokeShape* s = AsStroke(mode);
    if (!s->path || !s->path->list)
        return;
    TestLockAxePDev(dev);
    bool const held = (dev->Buttons & 7u) != 0;
    if (held) {
        if (!s->down) {
            s->down = true;
            s->start = nOS::CurrentTime();
            Record(s, dev, 1);
        } else {
            Record(s, dev, 1);
        }
        return;
    }
    if (s->down) {
        s->down = false;
        Record(s, dev, 0);
        // The stroke is done: the mode ends (and reports).
        InstallMetaFoncDraw(nullptr);
    }
}

void ShutDown(NewFoncDraw* mode)
{
    cStrokeShape* s = AsStroke(mode);
    if (s->end)
        s->end(s->path, s->samples);
    delete s;
}

void Abort(NewFoncDraw*)
{
    InstallMetaFoncDraw(nullptr);
}

} // namespace

NewFoncDraw* InitNewStrokeShape(KeyFrame* path, bool keepTime, void (*end)(KeyFrame* path, int samples))
{
    auto* s = new (std::nothrow) cStrokeShape();
    if (!s)
        return nullptr;
    s->path = path;
    s->keepTime = keepTime;
    s->end = end;
    NewFoncDraw& h = s->header;
    h.Name = "stroke recorder";
    h.Event = Event;
    h.EffaceDrawPreview = ::EffaceDrawPreview;
    h.RefreshDrawPreview = ::RefreshDrawPreview;
    h.FoncShutDown = ShutDown;
    h.FoncAbort = Abort;
    h.FoncEnter = Abort;
    return &s->header;
}

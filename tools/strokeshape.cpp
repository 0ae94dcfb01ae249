/*
 * Turns pointer events into paint and, alongside it, into keys of a motion path. EventDraw runs a
 * small state machine: hover, press, first drag sample, then curve pieces through the midpoints of
 * successive samples, until Release ends the stroke and files one undo step. The recording lives
 * in the single object sgStroke, so one can run at a time. Init sets it up, Activate empties the
 * path, and Finish trims the path and hands it over. Undo moves just the count and the position
 * back; keys beyond the position stay until the next press or Finish cuts them.
 */
#include "tools/strokeshape.h"

#include "blend/toolcontext.h"
#include "core/clock.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "keyframes/strokerecorder.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/undolist.h"
#include "raster/pointdevice.h"
#include "tools/axislock.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"

#include <cmath>
#include <cstdlib>

int StrokeID = 0;

namespace nStroke16LOCAL {

struct ObjectDraw : NewFoncDraw {
    cPointDevice hover, anchor, last;
    int state = 0;
    // 1 from the press until a drag has drawn a curve piece; a release before that still passes 1
    // to Spline.
    int firstPiece = 0;
    KeyFrame* keyFrame = nullptr;
    double position = 0;
    int count = 0;
    int countAtPress = 0;
    double positionAtPress = 0;
    cStrokeResult* result = nullptr;
    void (*end)(KeyFrame*, int) = nullptr;
    // The clock reading that stands for position 0; the value 0 means the clock has not started.
    double startTime = 0;
    bool realTime = false;
    // The position after the last released stroke; undo and redo leave it alone.
    double endPosition = 0;
};

ObjectDraw sgStroke;

// The object is the static sgStroke, so the pointer stays valid after the recording ends; the
// recording number tells whether the record still applies.
struct UndoRecord {
    ObjectDraw* object;
    int countBefore;
    int countAfter;
    double positionBefore;
    double positionAfter;
    int recording;
};

bool Pressed(cPointDevice const* p)
{
    return (p->Buttons & 7u) != 0;
}

double FrameRate(ToolContext* ctx)
{
    cMultiProject* p = ctx && ctx->Project ? ctx->Project : cMultiProject::Current();
    return p ? p->mFrameRate : 0.0;
}

// Removes, in every channel, the keys at or after pos; walks back from the
// last key and stops at the first earlier one.
void Trim(KeyList* list, double pos)
{
    for (int i = 0;; ++i) {
        const int id = kl_enumparams(list, i);
        if (id == 0)
            break;
        // Going down from the last key keeps the remaining indexes valid during removal. With keys
        // at 0, 1, 2, 3 and pos 2, keys 3 and 2 go and the walk ends at 1.
        for (int k = kl_getnumkeys(list, id) - 1; k >= 0; --k) {
            if (!(kl_getkeypos(list, id, k) >= pos))
                break;
            kl_removekeynum(list, id, k);
        }
    }
}

// Writes one sample at the current position, then moves the position on for the next. The kind is
// 2 at a press, 1 in a drag and 0 at a release; kind 1 adds no pen key. The offsets are halved
// into opposite tangents: dx 8 gives -4 and 4.
void AddPDevToKeyFrame(ObjectDraw* m, cPointDevice const* s, int kind, double dx, double dy)
{
    KeyList* list = m->keyFrame ? m->keyFrame->list : nullptr;
    if (!list)
        return;
    // The clock starts with the first key and not in Init, so waiting before the first press adds
    // no frames.
    if (m->realTime && m->startTime == 0) {
        m->startTime = nOS::CurrentTime();
        m->position = 0;
    }
    kl_changepos(list, m->position, 0);
    kl_addkey(list, kPathPosition);
    kl_setval(list, kPathPosition, s->X, s->Y, 0.0);
    kl_setmode(list, kPathPosition, 1);
    kl_tension(list, kPathPosition, 0, KeyXYZ{-dx / 2, -dy / 2, 0});
    kl_tension(list, kPathPosition, 1, KeyXYZ{dx / 2, dy / 2, 0});
    if (kind == 2 || kind == 0) {
        kl_addkey(list, kPathPen);
        kl_setval(list, kPathPen, kind == 2 ? 1 : 0);
    }
    struct {
        int channel, id;
    } const channels[] = {{cPointDevice::Speed, kPathSpeed},
                          {cPointDevice::Pressure, kPathPressure},
                          {cPointDevice::Tilt, kPathAltitude},
                          {cPointDevice::TiltDirection, kPathAzimuth},
                          {cPointDevice::Wheel, kPathFingerWheel}};
    for (auto const& c : channels)
        if (s->Channels[c.channel].Present) {
            kl_addkey(list, c.id);
            kl_setval(list, c.id, double(s->Channels[c.channel].Value));
            kl_setmode(list, c.id, 1);
        }
    ++m->count;
    if (m->realTime) {
        const double rate = FrameRate(m->Context);
        // With 2 elapsed on the clock and a rate of 24 the next position is 48. A result that is
        // not finite leaves the position as it was.
        const double pos = (nOS::CurrentTime() - m->startTime) * rate;
        m->position = std::isfinite(pos) ? pos : m->position;
    } else {
        m->position += 1;
    }
}

// Real-time recording goes on from the restored position; without a rate
// the clock starts afresh there.
void Resume(ObjectDraw* m)
{
    const double rate = FrameRate(m->Context);
    // Position 48 at rate 24 puts the start 2 before now, so the time that passed before the undo
    // or redo is not recorded.
    m->startTime = nOS::CurrentTime() - (rate > 0 && std::isfinite(rate) ? m->position / rate : 0.0);
}

int UndoMUStroke(void* data)
{
    auto* r = static_cast<UndoRecord*>(data);
    // A record of an earlier recording must not touch sgStroke, which may now serve another path.
    if (r->recording != StrokeID)
        return 1;
    r->object->count = r->countBefore;
    r->object->position = r->positionBefore;
    Resume(r->object);
    return 1;
}

int RedoMUStroke(void* data)
{
    auto* r = static_cast<UndoRecord*>(data);
    if (r->recording != StrokeID)
        return 1;
    r->object->count = r->countAfter;
    r->object->position = r->positionAfter;
    Resume(r->object);
    return 1;
}

int SizeMUStroke(void*)
{
    return 32;
}

void FreeMUStroke(void* data)
{
    std::free(data);
}

// Relies on EventDraw having checked the context and tool. The last curve piece ends at the
// midpoint of the last sample and s, while the closing key lies at s itself with zero tangents.
void Release(ObjectDraw* m, cPointDevice* s)
{
    ToolContext* ctx = m->Context;
    NewTool* tool = ctx->Tool;
    tool->Move(ctx, s, 0);
    cPointDevice mid;
    MixPointDevice(&m->last, s, &mid, 0.5);
    tool->Spline(ctx, &m->anchor, &m->last, &mid, m->firstPiece);
    AddPDevToKeyFrame(m, s, 0, 0, 0);
    tool->Up(ctx, s, 0);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    // The open stack joins the paint undo and the recording's record into one step. The record is
    // made after the closing key because it stores the final count and position. If its allocation
    // fails, the paint undo is still filed.
    ULOpenStack();
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
    if (auto* r = static_cast<UndoRecord*>(std::malloc(sizeof(UndoRecord)))) {
        *r = UndoRecord{m, m->countAtPress, m->count, m->positionAtPress, m->position, StrokeID};
        ULAddUndo("Stroke", r, UndoMUStroke, RedoMUStroke, SizeMUStroke, FreeMUStroke);
    }
    ULCloseStack("Stroke");
    m->endPosition = m->position;
    m->state = 0;
}

void EventDraw(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<ObjectDraw*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!s || !tool)
        return;
    TestLockAxePDev(s);
    const bool held = Pressed(s);
    if (m->state == 0) {
        if (!held) {
            // Remembered so that a press has a direction: hovering at X 10 and pressing at X 14
            // gives dx 4.
            m->last = *s;
            m->hover = *s;
            tool->Preview(ctx, &m->hover, 0);
            return;
        }
        // Taken before the press adds its key, so that undo returns to the state before the
        // stroke.
        m->countAtPress = m->count;
        m->positionAtPress = m->position;
        if (m->keyFrame && m->keyFrame->list)
            Trim(m->keyFrame->list, m->position);
        AddPDevToKeyFrame(m, s, 2, s->X - m->last.X, s->Y - m->last.Y);
        m->anchor = *s;
        m->last = *s;
        m->firstPiece = 1;
        tool->Down(ctx, s, 0);
        m->state = 1;
        return;
    }
    if (!held) {
        Release(m, s);
        return;
    }
    // The first drag sample only becomes the control point; it gets no key or curve, as a midpoint
    // needs a second drag sample.
    if (m->state == 1) {
        m->last = *s;
        tool->Move(ctx, s, 0);
        if (ctx->RefreshCB)
            ctx->RefreshCB(ctx);
        m->state = 2;
        return;
    }
    tool->Move(ctx, s, 0);
    cPointDevice mid;
    MixPointDevice(&m->last, s, &mid, 0.5);
    // With a press at X 0 and drags at 10 and 20, the midpoint is 15 and its key gets dx 5. The
    // piece is drawn from anchor 0 by way of 10 to 15, and 15 becomes the next anchor, so the
    // pieces join.
    AddPDevToKeyFrame(m, &mid, 1, mid.X - m->last.X, mid.Y - m->last.Y);
    tool->Spline(ctx, &m->anchor, &m->last, &mid, m->firstPiece);
    m->firstPiece = 0;
    m->anchor = mid;
    m->last = *s;
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

// Set as both the shut-down and the inactivate callback. Clearing keyFrame makes a second call
// return at once, so the path is handed over once.
void Finish(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectDraw*>(mode);
    KeyFrame* path = m->keyFrame;
    if (!path)
        return;
    if (path->list) {
        // The first cut drops keys left by undone strokes, the second those at or past the end of
        // the last released stroke.
        Trim(path->list, m->position);
        Trim(path->list, m->endPosition);
    }
    m->state = 0;
    m->keyFrame = nullptr;
    // Undo records of this recording stop matching here. The state is settled before the
    // hand-over, so nothing here overwrites a new recording that the receiver starts.
    ++StrokeID;
    if (m->result)
        m->result->StrokeResult(path, m->count);
    else if (m->end)
        m->end(path, m->count);
    else
        StrokeRecEndMeta(path, m->count);
}

void Activate(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectDraw*>(mode);
    m->state = 0;
    m->position = 0;
    m->count = 0;
    if (m->keyFrame)
        kf_clear(m->keyFrame);
}

void Enter(NewFoncDraw*)
{
    FaitMetaFonction(nullptr, nullptr);
}

void Abort(NewFoncDraw* mode)
{
    static_cast<ObjectDraw*>(mode)->count = 0;
    FaitMetaFonction(nullptr, nullptr);
}

void Nothing(NewFoncDraw*) {}

void Refresh(NewFoncDraw* mode, int, int, int, int)
{
    auto* m = static_cast<ObjectDraw*>(mode);
    if (m->Context && m->Context->Tool)
        m->Context->Tool->Preview(m->Context, &m->hover, 0);
}

NewFoncDraw* Init(KeyFrame* path, cStrokeResult* result, void (*end)(KeyFrame*, int), bool realTime)
{
    // Must come before sgStroke is filled: a recording that ends here still needs its own path and
    // receiver from the same object.
    InstallMetaFoncDraw(nullptr);
    ObjectDraw& m = sgStroke;
    m.Name = "stroke shape";
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = EventDraw;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = Refresh;
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Finish;
    m.FoncInactivate = Finish;
    m.FoncActivate = Activate;
    m.FoncAbort = Abort;
    m.FoncEnter = Enter;
    m.result = result;
    m.end = end;
    m.realTime = realTime;
    m.keyFrame = path;
    m.startTime = 0;
    ++StrokeID;
    SetDefaultCurrentTools();
    return &m;
}

} // namespace nStroke16LOCAL

NewFoncDraw* InitNewStrokeShape(KeyFrame* path, cStrokeResult* result, bool realTime)
{
    return nStroke16LOCAL::Init(path, result, nullptr, realTime);
}

NewFoncDraw* InitNewStrokeShape(KeyFrame* path, bool realTime, void (*end)(KeyFrame* path, int count))
{
    return nStroke16LOCAL::Init(path, nullptr, end, realTime);
}

int StrokeModeState()
{
    return nStroke16LOCAL::sgStroke.state;
}

int StrokeModeCount()
{
    return nStroke16LOCAL::sgStroke.count;
}

double StrokeModePosition()
{
    return nStroke16LOCAL::sgStroke.position;
}

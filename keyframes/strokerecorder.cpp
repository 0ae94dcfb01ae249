/*
 * Turns a stroke drawn on the canvas into either the keys of one filter parameter or a new, named
 * motion path. The record button installs a drawing mode that fills a KeyFrame; when that mode
 * ends, StrokeRecEndMeta receives the KeyFrame and OkStrokeRecButton fits its times, then stores
 * or deletes it. Panel, target, options and recording flag sit in one shared state object, so the
 * target in force when the stroke ends is the one written. While the cancel count is above zero, a
 * finished stroke is thrown away.
 */
#include "keyframes/strokerecorder.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "keyframes/motionpaths.h"
#include "keyframes/pathmanager.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "requester/textrequest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum : int { kRecord = 10, kPreserveTime = 11 };

struct cStrokeRecorder {
    HReq* req = nullptr;
    KeyList* keys = nullptr;
    // -1 means no parameter; OkStrokeRecButton needs both a key list and an id other than -1 to
    // write to a parameter.
    int keyId = -1;
    bool preserveTime = true;
    bool recording = false;
    // A count, not a flag: CancelFilterStack_StrokeRecorder raises it and the close message it
    // triggers raises it again, so the inner decrement must not end the outer cancel.
    int cancel = 0;
    int x = 0, y = 0;
    int counter = 1;
};

cStrokeRecorder& S()
{
    static cStrokeRecorder s;
    return s;
}

char const* Text(int id)
{
    return GetLocalString(id);
}

cWString const kSection(L"StrokeRecorder");

// Does nothing without a panel, so a recording may change state whether or not the button exists.
void SetRecordButton(bool on)
{
    if (HReq* req = S().req) {
        AIChangeStatButton(req, kRecord, on ? 1 : 0);
        AIChangeButtonName(req, kRecord, Text(on ? 29238 : 29237));
    }
}

void StartRecording()
{
    cStrokeRecorder& s = S();
    KeyFrame* path = kfAllocKeyFrame("");
    if (!path)
        return;
    // Once a mode exists, the path comes back through StrokeRecEndMeta, which then owns it; only
    // when no mode is made must it be deleted here.
    NewFoncDraw* mode = nKeyframeHooks::InitNewStrokeShape(path, s.preserveTime, StrokeRecEndMeta);
    if (!mode) {
        delete path;
        return;
    }
    // Set before the mode is installed, because StrokeRecEndMeta deletes the path of any stroke
    // that ends while this flag is off.
    s.recording = true;
    SetRecordButton(true);
    nKeyframeHooks::InstallMetaFoncDraw(mode);
}

} // namespace

void FitStrokeKeys(KeyList* list, int samples, bool range, int first, int last, int start)
{
    if (!list)
        return;
    double const t0 = kl_getfirstkeypos(list, 0);
    if (samples >= 2 && range) {
        if (first > last)
            std::swap(first, last);
        double const t1 = kl_getlastkeypos(list, 0);
        // A range of one frame would give length 0 and collapse all keys onto one time, so the
        // length is at least 1.
        double const length = last - first < 1 ? 1.0 : double(last - first);
        // The keys go to time 0, are scaled there, then moved to the range. Keys at 4 to 10 with
        // range 20 to 50 become 0 to 6, are stretched by 30 / 6 = 5 to 0 to 30, and end at 20 to
        // 50.
        kl_moveparams(list, 0, -t0);
        // Keys recorded at one instant have no length to stretch.
        if (t1 > t0)
            kl_stretchparam(list, 0, 0.0, length / (t1 - t0));
        kl_moveparams(list, 0, first);
    } else {
        kl_moveparams(list, 0, start - t0);
    }
}

void OpenSRPanel()
{
    cStrokeRecorder& s = S();
    if (s.req) {
        AIReqToFront(s.req, 1);
        return;
    }
    // The shared panel pointer is not set here but by the opened message in AIStrokeFonc.
    HReq* req = AIOpenReq(185, 47, s.x, s.y, 0, "", AIStrokeFonc);
    if (!req)
        return;
    AIAddStatButton(req, kRecord, 9, 5, 165, 0, Text(s.recording ? 29238 : 29237));
    AISetButtonInfo(req, kRecord, Text(29475));
    AIAddCheckBox(req, kPreserveTime, 155, 25, Text(29239), s.preserveTime ? 1 : 0);
    AISetButtonInfo(req, kPreserveTime, Text(29478));
}

void OpenStrokeRecorderPanel()
{
    OpenSRPanel();
    if (S().req)
        AIRenameReq(S().req, Text(25882));
    // With no key list, the next stroke becomes a new path, whatever the id is.
    S().keys = nullptr;
    S().keyId = 0;
}

void OpenFilterStack_StrokeRecorder(char const* title, KeyList* keys, int id)
{
    OpenSRPanel();
    if (S().req)
        AIRenameReq(S().req, title ? title : "");
    S().keys = keys;
    S().keyId = id;
}

void CancelFilterStack_StrokeRecorder(KeyList* keys, int id)
{
    cStrokeRecorder& s = S();
    if (keys != s.keys || id != s.keyId)
        return;
    // Closing the panel ends a running recording; the raised count makes OkStrokeRecButton delete
    // that stroke instead of writing into the parameter's keys.
    ++s.cancel;
    CloseStrokeRecorderPanel();
    --s.cancel;
}

HReq* StrokeRecorderReq()
{
    return S().req;
}

void CloseStrokeRecorderPanel()
{
    if (S().req)
        AICloseReq(S().req);
}

int AIStrokeFonc(HReq* req, int message, void* data)
{
    cStrokeRecorder& s = S();
    switch (message) {
    case kAIMsgOpened:
        s.req = req;
        nKeyframeHooks::PanelToggle(cKeyframeHooks::kStrokeRecorder, 1);
        break;
    case kAIMsgAskClose:
        // Read while the panel still exists, so that it reopens in the same place and the
        // preferences can store it.
        AIGetReqPos(req, &s.x, &s.y);
        if (s.recording) {
            // Closing discards the stroke. This relies on the mode's end callback running inside
            // EndMetaFonction, while the count is still raised.
            ++s.cancel;
            nKeyframeHooks::EndMetaFonction();
            --s.cancel;
        }
        nKeyframeHooks::PanelToggle(cKeyframeHooks::kStrokeRecorder, 0);
        s.req = nullptr;
        break;
    case kAIMsgGadgetUp:
        if (auto const* g = static_cast<AIGadgetMsg const*>(data)) {
            if (g->id == kRecord) {
                if (!s.recording)
                    StartRecording();
                else
                    nKeyframeHooks::EndMetaFonction();
            } else if (g->id == kPreserveTime) {
                // StartRecording passes this value on when it creates the mode.
                s.preserveTime = !s.preserveTime;
                AIChangeCheckBox(req, kPreserveTime, s.preserveTime ? 1 : 0);
            }
        }
        break;
    default:
        break;
    }
    return 1;
}

void StrokeRecEndMeta(KeyFrame* path, int samples)
{
    cStrokeRecorder& s = S();
    if (!s.recording) {
        delete path;
        return;
    }
    // Cleared before the stroke is handled, since OkStrokeRecButton may stop to ask for a name and
    // the button should already show the idle state.
    s.recording = false;
    SetRecordButton(false);
    OkStrokeRecButton(s.req, path, samples);
}

// Takes over the path: on every route it is either deleted or added to the list of paths.
void OkStrokeRecButton(HReq*, KeyFrame* path, int samples)
{
    cStrokeRecorder& s = S();
    if (!path)
        return;
    if (s.cancel > 0 || samples == 0 || !path->list) {
        delete path;
        return;
    }
    int a = 0, b = 0;
    // A single sample has no duration to fit, so the image selection is not even asked for and the
    // key goes to the start of the current layer, or to 0 without one.
    bool const range = samples >= 2 && nProjectHooks::LPGetImageSelection(2, &a, &b) != 0;
    cMultiProject* project = cMultiProject::Current();
    int const start = project && project->mCurrentLayer ? PUGetLayerStart(project->mCurrentLayer) : 0;
    FitStrokeKeys(path->list, samples, range, a, b, start);
    // Only the position line is copied to the parameter; the path was just a carrier and is
    // deleted.
    if (s.keys && s.keyId != -1) {
        kl_copyline(path->list, s.keys, kPathPosition, s.keyId);
        delete path;
        return;
    }
    char name[512];
    do {
        // The counter lasts for the session and skips names in use: with numbers 1 and 2 taken,
        // the proposal ends in 3. It advances even when the request is then cancelled.
        std::snprintf(name, sizeof name, "%s %d", Text(29236), s.counter++);
    } while (kfFindKeyFrameName(name));
    if (HTextRequest(Text(29225), name, 511) == -1) {
        delete path;
        return;
    }
    std::free(path->list->name);
    path->list->name = strdup(name);
    kfAddKeyFrameToList(path);
    PMPathChangeCurrent(path);
}

void LoadStrokeRecorderPrefs()
{
    cStrokeRecorder& s = S();
    // The default position comes first because it is the fallback for position keys missing from
    // the file.
    AIReqDefaultPos(&s.x, &s.y, 185, 47);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    s.x = config->Get(kSection, L"WIN_X", s.x);
    s.y = config->Get(kSection, L"WIN_Y", s.y);
    AIFitStoredPos(&s.x, &s.y, 185, 47, 0);
    s.preserveTime = config->Get(kSection, L"PreserveTime", 1) != 0;
    // Opening comes last, as the panel takes its position and check box from the values read
    // above.
    if (ICompare(config->Get(kSection, L"Display", cWString(L"OFF")), L"ON") == 0)
        OpenStrokeRecorderPanel();
}

void SaveStrokeRecorderPrefs()
{
    cStrokeRecorder& s = S();
    // Noted before closing, which clears the pointer and would make every panel be saved as OFF.
    bool const open = s.req != nullptr;
    AIGetReqPos(s.req, &s.x, &s.y);
    CloseStrokeRecorderPanel();
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    config->Set(kSection, L"Display", open ? L"ON" : L"OFF");
    config->Set(kSection, L"WIN_X", s.x);
    config->Set(kSection, L"WIN_Y", s.y);
    config->Set(kSection, L"PreserveTime", s.preserveTime ? 1 : 0);
}

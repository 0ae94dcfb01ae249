#include "keyframes/pixeltracker.h"

#include "core/fileconfig.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/unreadconfig.h"
#include "core/warn.h"
#include "keyframes/filterreq.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "keyframes/motionpaths.h"
#include "keyframes/pathmanager.h"
#include "keyframes/pixeltrackengine.h"
#include "keyframes/trackerfile.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "requester/textrequest.h"
#include "requester/toolkithooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : int {
    kSourceLabel = 201, kSource = 200,
    kFirstNow = 210, kFirst = 211, kFirstStep = 212,
    kLastNow = 213, kLast = 214, kLastStep = 215,
    kRefX = 300, kRefY = 302, kTrackW = 310, kTrackH = 312, kRefW = 320, kRefH = 322,
    kShape = 330,
    kReference = 350, kChannel = 352, kSubPixel = 354,
    kPreview = 365,
    kForward = 380, kBackward = 381,
};

struct cTrackerPanel {
    Tracker settings;
    int source = 1;
    int start = 0, stop = 0;
    KeyList* keys = nullptr;
    int keyId = -1;
    HReq* req = nullptr;
    int x = 0, y = 0;
    int counter = 1;
    cWString filePath;
};

cTrackerPanel& T()
{
    static cTrackerPanel t;
    return t;
}

char const* Text(int id)
{
    return GetLocalString(id);
}

cWString const kSection(L"PixelTracker");

cLayer* SourceLayer()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return nullptr;
    int const id = T().source;
    cLayer* layer = id == 1 || id == 2 ? nullptr : PUFindLayerFromID(project, id);
    return layer ? layer : project->mCurrentLayer;
}

void RefreshPreview()
{
    Tracker const& s = T().settings;
    FaitTrackerPreview(s.RefX, s.RefY, int(s.RefW), int(s.RefH), nullptr);
}

void TextImageNum(int index, char* out, std::size_t size)
{
    out[0] = 0;
    cMultiProject* project = cMultiProject::Current();
    int const first = project ? project->FirstFrame() : 0;
    if (project && project->mTimeCodeMode == 1)
        std::snprintf(out, size, "%s", cMBString(nToolkit::MakeTimeCode(index + first, project->mFrameRate)).Chars());
    else
        std::snprintf(out, size, "%d", index + first);
}

void TraceMarkButton(HReq* req)
{
    char text[64];
    TextImageNum(T().start, text, sizeof text);
    AISetTextButton(req, kFirst, cWString(text, cWString::eDefault));
    TextImageNum(T().stop, text, sizeof text);
    AISetTextButton(req, kLast, cWString(text, cWString::eDefault));
}

cWString LayerLabel(cMultiProject* project, cLayer* layer)
{
    char text[300];
    std::snprintf(text, sizeof text, "%d: %s", PUGetLayerPos(project, layer) + 1,
                  layer->mName[0] ? layer->mName : Text(25090));
    return cWString(text, cWString::eDefault);
}

void ChangeLayerPopupName(HReq* req)
{
    int const id = T().source;
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project && id != 1 && id != 2 ? PUFindLayerFromID(project, id) : nullptr;
    if (id == 2)
        AISetButtonName(req, kSource, 1, cWString(Text(29337), cWString::eDefault));
    else if (layer)
        AISetButtonName(req, kSource, 1, LayerLabel(project, layer));
    else
        AISetButtonName(req, kSource, 1, cWString(Text(29336), cWString::eDefault));
}

int const kSubPixels[] = {1, 2, 4, 8, 16, 32, 64};

void ChangeSubPixelPopupName(HReq* req)
{
    for (int v : kSubPixels) {
        if (v == T().settings.SubPixel) {
            char text[16];
            std::snprintf(text, sizeof text, "1-%d", v);
            AISetButtonName(req, kSubPixel, 1, cWString(text, cWString::eDefault));
        }
    }
}

void ChangeChannelPopupName(HReq* req)
{
    int const c = T().settings.Channel;
    if (c >= 0 && c <= 6)
        AISetButtonName(req, kChannel, 1, cWString(Text(29320 + c), cWString::eDefault));
}

void ChangeReferencePopupName(HReq* req)
{
    int const r = T().settings.Reference;
    if (r == 0 || r == 1)
        AISetButtonName(req, kReference, 1, cWString(Text(r ? 29329 : 29328), cWString::eDefault));
}

double* Field(int id)
{
    Tracker& s = T().settings;
    switch (id) {
    case kRefX: return &s.RefX;
    case kRefY: return &s.RefY;
    case kRefW: return &s.RefW;
    case kRefH: return &s.RefH;
    case kTrackW: return &s.TrackW;
    case kTrackH: return &s.TrackH;
    default: return nullptr;
    }
}

void ShowFields(HReq* req)
{
    for (int id : {kRefX, kRefY, kRefW, kRefH, kTrackW, kTrackH})
        AISetTextButtonEx(req, id, "%.2f", *Field(id));
}

void FirstFrame(HReq* req, int v)
{
    cTrackerPanel& t = T();
    t.start = std::min(std::max(v, MinPoint()), MaxPoint());
    t.stop = std::max(t.start, t.stop);
    TraceMarkButton(req);
}

void LastFrame(HReq* req, int v)
{
    cTrackerPanel& t = T();
    t.stop = std::min(std::max(v, MinPoint()), MaxPoint());
    t.start = std::min(t.start, t.stop);
    TraceMarkButton(req);
}

int TypedFrame(HReq* req, int id)
{
    cMultiProject* project = cMultiProject::Current();
    cWString const text = AIGetTextButton(req, id);
    if (!project)
        return text.ToInt();
    int const frame = project->mTimeCodeMode == 1 ? nToolkit::ParseTimeCode(text, project->mFrameRate) : text.ToInt();
    return frame - project->FirstFrame();
}

// A value field: sizes stay at least 1.
void SetField(HReq* req, int id, double v)
{
    bool const size = id == kRefW || id == kRefH || id == kTrackW || id == kTrackH;
    DrawSet(0);
    *Field(id) = size ? std::max(1.0, v) : v;
    DrawSet(1);
    AISetTextButtonEx(req, id, "%.2f", *Field(id));
    if (id != kTrackW && id != kTrackH)
        RefreshPreview();
}

int Choose(std::initializer_list<std::pair<cWString, int>> lines, int current, int initial)
{
    PopTool pop;
    for (auto const& [text, value] : lines)
        pop.AddLine(text, value, kPopNotPath | (value == current ? kPopChecked : 0), nullptr);
    return AIOpenPopup(pop.GetPop(), initial);
}

cWString L10n(int id)
{
    return cWString(Text(id), cWString::eDefault);
}

void SourcePopup(HReq* req)
{
    cTrackerPanel& t = T();
    cMultiProject* project = cMultiProject::Current();
    PopTool pop;
    pop.AddLine(L10n(29336), 1, kPopNotPath | (t.source == 1 ? kPopChecked : 0), nullptr);
    pop.AddLine(L10n(29337), 2, kPopNotPath | (t.source == 2 ? kPopChecked : 0), nullptr);
    pop.AddSeparator();
    int initial = t.source == 2 ? 1 : 0;
    if (project) {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
            cWString label = LayerLabel(project, l);
            label.GSub(L"/", 1, L"\\", 1);
            pop.AddLine(label, l->mID, kPopNotPath | (t.source == l->mID ? kPopChecked : 0), nullptr);
            if (t.source == l->mID)
                initial = PUGetLayerPos(project, l);
        }
    }
    int const chosen = AIOpenPopup(pop.GetPop(), initial);
    if (chosen >= 0) {
        t.source = chosen;
        t.start = MinPoint();
        t.stop = MaxPoint();
        TraceMarkButton(req);
    }
    ChangeLayerPopupName(req);
    RefreshPreview();
}

void Reset(HReq* req)
{
    cTrackerPanel& t = T();
    LeaveTrackerShape();
    t.source = 1;
    t.start = MinPoint();
    t.stop = MaxPoint();
    t.settings = Tracker();
    if (!req)
        return;
    ShowFields(req);
    ChangeReferencePopupName(req);
    ChangeSubPixelPopupName(req);
    ChangeChannelPopupName(req);
    ChangeLayerPopupName(req);
    TraceMarkButton(req);
    RefreshPreview();
}

void SaveTracker()
{
    cTrackerPanel& t = T();
    if (!nKeyframeHooks::ChooseFile(t.filePath, L"*.trk", Text(29354), 1))
        return;
    std::string file = cMBString(t.filePath, cWString::eUTF8).Chars();
    if (file.size() < 4 || strcasecmp(file.c_str() + file.size() - 4, ".trk") != 0)
        file += ".trk";
    if (!WriteTrackerFile(file.c_str(), t.settings))
        HWarn(Text(2365));
}

void Gadgets(HReq* req)
{
    auto popup = [req](int labelId, int label, int id, int y, int lw, int help) {
        AIAddFlatButton(req, labelId, 9, y, lw, 0, Text(label));
        AIAddPopupButton(req, id, 80 - (lw == 59 ? 8 : 0), y, lw == 59 ? 103 : 95, 0, "");
        AISetButtonInfo(req, id, Text(help));
    };
    popup(kSourceLabel, 29335, kSource, 5, 59, 29474);
    AIAddActionButton(req, kFirstNow, 9, 25, 59, 0, Text(29338));
    AISetButtonInfo(req, kFirstNow, Text(29495));
    AIAddTextButton(req, kFirst, 72, 25, 81, "");
    AISetButtonInfo(req, kFirst, Text(29497));
    AIAddMiniSlider(req, kFirstStep, 156, 25, "");
    AIAddActionButton(req, kLastNow, 9, 45, 59, 0, Text(29339));
    AISetButtonInfo(req, kLastNow, Text(29496));
    AIAddTextButton(req, kLast, 72, 45, 81, "");
    AISetButtonInfo(req, kLast, Text(29498));
    AIAddMiniSlider(req, kLastStep, 156, 45, "");
    AIAddHSeparator(req, 220, 0, 67, 184, "");
    struct {
        int id, y, label, help;
    } const fields[] = {
        {kRefX, 75, 29340, 29460}, {kRefY, 95, 29341, 29461}, {kRefW, 115, 29344, 29464},
        {kRefH, 135, 29345, 29465}, {kTrackW, 155, 29342, 29462}, {kTrackH, 175, 29343, 29463},
    };
    for (auto const& f : fields) {
        AIAddTextButton(req, f.id, 80, f.y, 73, Text(f.label));
        AISetButtonInfo(req, f.id, Text(f.help));
        AIAddMiniSlider(req, f.id + 1, 156, f.y, "");
    }
    ShowFields(req);
    AIAddStatButton(req, kShape, 80, 195, 95, 0, Text(29346));
    AISetButtonInfo(req, kShape, Text(29466));
    AIAddHSeparator(req, 340, 0, 217, 184, "");
    popup(351, 29348, kReference, 225, 71, 29468);
    popup(353, 29349, kChannel, 245, 71, 29469);
    popup(355, 29350, kSubPixel, 265, 71, 29470);
    AIAddHSeparator(req, 360, 0, 287, 184, "");
    AIAddInvertButton(req, kPreview, 9, 295, 166, 166, "");
    AISetButtonInfo(req, kPreview, Text(29473));
    AIAddHSeparator(req, 370, 0, 466, 184, "");
    AIAddActionButton(req, kForward, 9, 474, 81, 0, Text(29351));
    AISetButtonInfo(req, kForward, Text(29471));
    AIAddActionButton(req, kBackward, 93, 474, 81, 0, Text(29352));
    AISetButtonInfo(req, kBackward, Text(29472));
    ChangeLayerPopupName(req);
    ChangeReferencePopupName(req);
    ChangeSubPixelPopupName(req);
    ChangeChannelPopupName(req);
    TraceMarkButton(req);
    RefreshPreview();
}

} // namespace

Tracker& PixelTrackerSettings()
{
    return T().settings;
}

int& PixelTrackerSource()
{
    return T().source;
}

int& PixelTrackerStart()
{
    return T().start;
}

int& PixelTrackerStop()
{
    return T().stop;
}

HReq* PixelTrackerReq()
{
    return T().req;
}

int MinPoint()
{
    if (T().source == 2)
        return GetFirstImageNum();
    cLayer* layer = SourceLayer();
    return layer ? PUGetLayerStart(layer) : 0;
}

int MaxPoint()
{
    if (T().source == 2)
        return GetLastImageNum();
    cLayer* layer = SourceLayer();
    return layer ? PUGetLayerStop(layer) : 0;
}

void OpenFilter_PixelTrack(bool asPanel)
{
    cTrackerPanel& t = T();
    HReq* req = nullptr;
    if (asPanel) {
        if (t.req) {
            AIReqToFront(t.req, 0);
            return;
        }
        req = AIOpenReq(185, 496, t.x, t.y, 0, "", AITrackerFonc);
    } else {
        req = AIOpenFilterReqEx(185, 496, 0, AITrackerFonc, nullptr, kFilterNoPath | kFilterMotion);
    }
    if (!req)
        return;
    AIRenameReq(req, Text(29220));
    Gadgets(req);
}

void OpenPixelTrackerPanel()
{
    cTrackerPanel& t = T();
    t.source = 1;
    t.start = MinPoint();
    t.stop = MaxPoint();
    OpenFilter_PixelTrack(true);
    t.keys = nullptr;
    t.keyId = 0;
}

void ClosePixelTrackerPanel()
{
    if (T().req)
        AICloseReq(T().req);
}

void OpenFilterStack_PixelTrack(char const* name, KeyList* keys, int id)
{
    cTrackerPanel& t = T();
    t.source = 1;
    t.start = MinPoint();
    t.stop = MaxPoint();
    if (keys) {
        double value[3] = {0, 0, 0};
        if (keys->ops.getval && keys->ops.getval(keys, id, value)) {
            t.settings.RefX = value[0];
            t.settings.RefY = value[1];
        }
    }
    OpenFilter_PixelTrack(true);
    if (t.req)
        AIRenameReq(t.req, name ? name : "");
    t.keys = keys;
    t.keyId = id;
}

void CancelFilterStack_PixelTrack(KeyList* keys, int id)
{
    cTrackerPanel& t = T();
    if (keys != t.keys || id != t.keyId)
        return;
    ClosePixelTrackerPanel();
    t.keys = nullptr;
    t.keyId = 0;
}

int LoadTracker(char const* path)
{
    cTrackerPanel& t = T();
    std::string file;
    if (path) {
        file = path;
    } else {
        if (!nKeyframeHooks::ChooseFile(t.filePath, L"*.trk", Text(29353), 0))
            return 0;
        file = cMBString(t.filePath, cWString::eUTF8).Chars();
    }
    if (SaidPastTheBound(file.c_str()))
        return 0;
    if (!ReadTrackerFile(file.c_str(), t.settings)) {
        WarnLoadRefusal(RefuseDamaged());
        return 0;
    }
    if (HReq* req = t.req) {
        ShowFields(req);
        ChangeReferencePopupName(req);
        ChangeSubPixelPopupName(req);
        ChangeChannelPopupName(req);
        RefreshPreview();
    }
    return 1;
}

void PixelTrackRecButton(int reverse)
{
    cTrackerPanel& t = T();
    KeyFrame* path = kfCreateKeyFrame("");
    if (!path)
        return;
    kf_clear(path);
    t.start = std::max(t.start, MinPoint());
    t.stop = std::min(t.stop, MaxPoint());
    SetTrackerPreviewHook(FaitTrackerPreview);
    ApplyPixelTrackerEx(path, t.settings, reverse, t.source, t.start, t.stop);
    if (t.keys && t.keyId != -1) {
        if (t.keys->ops.copyline)
            t.keys->ops.copyline(path->list, t.keys, kPathPosition, t.keyId);
        delete path;
        return;
    }
    char name[512];
    do {
        std::snprintf(name, sizeof name, "%s %d", Text(29235), t.counter++);
    } while (kfFindKeyFrameName(name));
    if (HTextRequest(Text(29226), name, 511) == -1) {
        delete path;
        return;
    }
    std::free(path->list->name);
    path->list->name = strdup(name);
    PMPathChangeCurrent(path);
}

int AITrackerFonc(HReq* req, int message, void* data)
{
    cTrackerPanel& t = T();
    switch (message) {
    case kAIMsgOpened:
        t.req = req;
        nKeyframeHooks::PanelToggle(cKeyframeHooks::kPixelTracker, 1);
        break;
    case kAIMsgAskClose:
        LeaveTrackerShape();
        if (!CurrentFilterReq() || CurrentFilterReq() != req)
            AIGetReqPos(req, &t.x, &t.y);
        t.req = nullptr;
        nKeyframeHooks::PanelToggle(cKeyframeHooks::kPixelTracker, 0);
        t.keys = nullptr;
        t.keyId = 0;
        return 1;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data)) {
            if (Field(m->id)) {
                AITextFilterReel(m->text);
            } else if (m->id == kFirst || m->id == kLast) {
                cMultiProject* project = cMultiProject::Current();
                if (project && project->mTimeCodeMode == 1)
                    AITextFilterTC(m->text);
                else
                    AITextFilterIntegerPositif(m->text);
            }
        }
        break;
    case kAIMsgGadgetDown: {
        auto const* g = static_cast<AIGadgetMsg const*>(data);
        if (!g)
            break;
        Tracker& s = t.settings;
        if (g->id == kSource) {
            SourcePopup(req);
        } else if (g->id == kReference) {
            int const c = Choose({{L10n(29328), 0}, {L10n(29329), 1}}, s.Reference, 0);
            if (c >= 0)
                s.Reference = c;
            ChangeReferencePopupName(req);
        } else if (g->id == kChannel) {
            PopTool pop;
            for (int c = 0; c <= 6; ++c)
                pop.AddLine(L10n(29320 + c), c, kPopNotPath | (c == s.Channel ? kPopChecked : 0), nullptr);
            int const c = AIOpenPopup(pop.GetPop(), 0);
            if (c >= 0)
                s.Channel = c;
            ChangeChannelPopupName(req);
            RefreshPreview();
        } else if (g->id == kSubPixel) {
            PopTool pop;
            for (int v : kSubPixels) {
                char text[16];
                std::snprintf(text, sizeof text, "1-%d", v);
                pop.AddLine(cWString(text, cWString::eDefault), v, kPopNotPath | (v == s.SubPixel ? kPopChecked : 0),
                            nullptr);
            }
            int const c = AIOpenPopup(pop.GetPop(), 0);
            if (c >= 0) {
                s.SubPixel = c;
                ChangeSubPixelPopupName(req);
            }
        }
        break;
    }
    case kAIMsgGadgetUp: {
        auto const* g = static_cast<AIGadgetMsg const*>(data);
        if (!g)
            break;
        cMultiProject* project = cMultiProject::Current();
        switch (g->id) {
        case kFirstNow:
            FirstFrame(req, project ? project->CurrentFrame() : 0);
            break;
        case kLastNow:
            LastFrame(req, project ? project->CurrentFrame() : 0);
            break;
        case kFirst:
            FirstFrame(req, TypedFrame(req, kFirst));
            break;
        case kLast:
            LastFrame(req, TypedFrame(req, kLast));
            break;
        case kShape:
            SwitchTrackerShape();
            break;
        case kForward:
        case kBackward:
            LeaveTrackerShape();
            PixelTrackRecButton(g->id == kBackward ? 1 : 0);
            break;
        default:
            if (Field(g->id))
                SetField(req, g->id, AIGetTextButton(req, g->id).ToDouble());
            break;
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto const* g = static_cast<AIGadgetMsg const*>(data);
        if (!g)
            break;
        if (g->id == kFirstStep)
            FirstFrame(req, t.start + g->step);
        else if (g->id == kLastStep)
            LastFrame(req, t.stop + g->step);
        else if (Field(g->id - 1))
            SetField(req, g->id - 1, *Field(g->id - 1) + g->step);
        break;
    }
    case kFilterMsgLoad:
        (void)LoadTracker(nullptr); // a refusal is said by the load
        break;
    case kFilterMsgSave:
        SaveTracker();
        break;
    case kFilterMsgReset:
        Reset(req);
        break;
    default:
        break;
    }
    return 1;
}

void LoadPixelTrackerPrefs()
{
    cTrackerPanel& t = T();
    AIReqDefaultPos(&t.x, &t.y, 185, 496);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    t.x = config->Get(kSection, L"WIN_X", t.x);
    t.y = config->Get(kSection, L"WIN_Y", t.y);
    AIFitStoredPos(&t.x, &t.y, 185, 496, 0);
    t.filePath = config->Get(kSection, L"Path", cWString());
    (void)ReadTrackerSettings(*config, t.settings); // none stored: the defaults stay
    t.settings.Tolerance = 100.0;
    if (ICompare(config->Get(kSection, L"Display", cWString(L"OFF")), L"ON") == 0)
        OpenPixelTrackerPanel();
}

void SavePixelTrackerPrefs()
{
    cTrackerPanel& t = T();
    bool const open = t.req != nullptr;
    AIGetReqPos(t.req, &t.x, &t.y);
    ClosePixelTrackerPanel();
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    config->Set(kSection, L"Display", open ? L"ON" : L"OFF");
    config->Set(kSection, L"WIN_X", t.x);
    config->Set(kSection, L"WIN_Y", t.y);
    Tracker const& s = t.settings;
    config->Set(kSection, L"RefX", s.RefX);
    config->Set(kSection, L"RefY", s.RefY);
    config->Set(kSection, L"RefW", s.RefW);
    config->Set(kSection, L"RefH", s.RefH);
    config->Set(kSection, L"TrackW", s.TrackW);
    config->Set(kSection, L"TrackH", s.TrackH);
    config->Set(kSection, L"SubPixel", int(s.SubPixel));
    config->Set(kSection, L"Channel", int(s.Channel));
    config->Set(kSection, L"Reference", int(s.Reference));
    config->Set(kSection, L"Path", t.filePath);
}

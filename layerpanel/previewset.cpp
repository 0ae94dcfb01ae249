/*
 * Keeps the preview mode, time-code and play-all settings in one static record and runs the panel
 * that edits them. The proxy ratio, storage format and flip duration live in the playback code and
 * are read from there whenever they are shown or saved. Panel events reach AIPSettingsFonc, which
 * changes the setting, has the previews remade or initialised again where the change calls for it,
 * and refreshes the control. LoadPreviewSetPrefs fills the settings before it may open the panel,
 * since the panel is built from the values in force; SavePreviewSetPrefs writes them back.
 */
#include "layerpanel/previewset.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/layerpanelhooks.h"
#include "playback/proxy.h"
#include "playback/remotecontrol.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cstdio>

namespace {

enum {
    kWidth = 185, kHeight = 147,
    kMode = 206, kModeCaption = 207, kShowTC = 208, kPlayAll = 209, kFormat = 210, kFormatCaption = 211,
    kRatio = 212, kRatioCaption = 213, kFlip = 300, kFlipCaption = 301, kFlipStep = 302,
    kSeparator1 = 500, kSeparator2 = 501
};
constexpr int kSPos = 75;
constexpr int kSSize = 100;
constexpr double kFlipMin = 0.05;
constexpr double kFlipMax = 20.0;

cWString const kSection(L"PreviewSet");

// x and y outlast the panel: they hold where it was last seen, for the next opening and for the
// stored preferences. reqId goes with req so that S() can tell a handle whose panel is gone.
struct cPreviewSet {
    int previewMode = 1;
    int showTC = 0;
    int playAllFrame = 0;
    HReq* req = nullptr;
    int reqId = 0;
    int x = 0, y = 0;
};

// The settings; a panel that went without its closing message counts as closed.
cPreviewSet& S()
{
    static cPreviewSet s;
    if (s.req && !IsValidReq(s.req, s.reqId))
        s.req = nullptr;
    return s;
}

char const* Text(int n)
{
    return GetLocalString(n);
}

void ShowFlip(HReq* req)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", cRemoteControl::FlipDuration());
    AISetTextButton(req, kFlip, cWString(text, cWString::eDefault));
}

// Both the typed value and the mini slider come through here, so a typed 0 becomes 0.05 and 50
// becomes 20.
void SetFlip(double seconds)
{
    cRemoteControl::FlipDuration(std::clamp(seconds, kFlipMin, kFlipMax));
}

// Every project gets a preview object of the present kind; the current one's
// frames all changed.
void RemakeProxies()
{
    // The mode is applied first, as mProxy is read afterwards and must be the object ChangeProxies
    // left there.
    ChangeProxies(S().previewMode);
    if (cMultiProject* project = cMultiProject::Current())
        ProxyChange(project->mProxy, 0, GetLastImageNum());
}

// A popup of lines (text, id) with the present value checked; the chosen id or -1.
int Choose(std::initializer_list<std::pair<int, int>> lines, int present)
{
    PopTool pop;
    // initial is a line's index, not its id: for the ratio popup with ids 1 to 3, a present value
    // of 2 gives index 1. A value on no line leaves the first line as initial.
    int initial = 0, index = 0;
    for (auto const& [text, id] : lines) {
        pop.AddLine(Text(text), id, kPopNotPath | (id == present ? kPopChecked : 0), nullptr);
        if (id == present)
            initial = index;
        ++index;
    }
    int const chosen = AIOpenPopup(pop.GetPop(), initial);
    // Only an id from the list is passed on; any other result of the popup becomes -1, which the
    // callers take as no change.
    for (auto const& line : lines)
        if (line.second == chosen)
            return chosen;
    return -1;
}

void ModePopup(HReq* req)
{
    int const chosen = Choose({{30510, 0}, {30511, 1}, {30512, 2}}, S().previewMode);
    if (chosen >= 0 && chosen != S().previewMode) {
        S().previewMode = chosen;
        RemakeProxies();
    }
    DisplayPreviewMode(req);
    nLayerPanelHooks::MMBProxyChange(cMultiProject::Current());
}

void FormatPopup(HReq* req)
{
    int const chosen = Choose({{30515, 0}, {30516, 1}}, GetProxyMode());
    if (chosen >= 0 && chosen != GetProxyMode()) {
        SetProxyMode(chosen);
        RemakeProxies();
    }
    DisplayPreviewFormat(req);
}

void RatioPopup(HReq* req)
{
    int const chosen = Choose({{30526, 1}, {30527, 2}, {30528, 3}}, ProxyGetRatio());
    if (chosen >= 0 && chosen != ProxyGetRatio()) {
        ProxySetRatio(chosen);
        RemakeProxies();
    }
    DisplayPreviewRatio(req);
    nLayerPanelHooks::MMBProxyChange(cMultiProject::Current());
}

// The caption spans x 9 to 74 (75 - 10 = 65 wide), so it stops just before the controls at 75.
void Caption(HReq* req, int id, int y, int text)
{
    AIAddFlatButton(req, id, 9, y, kSPos - 10, 0, Text(text));
    AISetButtonName(req, id, 2, cWString(Text(text), cWString::eDefault));
}

} // namespace

HReq* PreviewSetReq()
{
    return S().req;
}

int GetShowTCMode()
{
    return S().showTC;
}

int GetPlayAllFrameMode()
{
    return S().playAllFrame;
}

int GetPreviewMode()
{
    return S().previewMode;
}

void DisplayPreviewMode(HReq* req)
{
    // The texts 30510 to 30512 follow the mode numbers, so mode 2 shows 30512; a mode outside 0 to
    // 2 leaves the button's text as it is.
    int const mode = S().previewMode;
    if (req && mode >= 0 && mode <= 2)
        AIChangeButtonName(req, kMode, Text(30510 + mode));
}

void DisplayPreviewFormat(HReq* req)
{
    int const mode = GetProxyMode();
    if (req && mode >= 0 && mode <= 2)
        AIChangeButtonName(req, kFormat, Text(mode == 0 ? 30515 : 30516));
}

void DisplayPreviewRatio(HReq* req)
{
    int const ratio = ProxyGetRatio();
    if (req)
        AIChangeButtonName(req, kRatio, Text(ratio == 1 ? 30526 : ratio == 2 ? 30527 : 30528));
}

void OpenPreviewSetMenu()
{
    cPreviewSet& s = S();
    // One panel at a time: a second call only brings the open one forward.
    if (s.req) {
        AIReqToFront(s.req, 1);
        return;
    }
    // The handle is not stored here; AIPSettingsFonc does so on kAIMsgOpened.
    HReq* req = AIOpenReq(kWidth, kHeight, s.x, s.y, 0, Text(30500), AIPSettingsFonc);
    if (!req)
        return;
    // Popup buttons are added without a text; the Display functions then write the present value,
    // as they do after a choice.
    AIAddPopupButton(req, kMode, kSPos, 5, kSSize, 0, "");
    AISetButtonInfo(req, kMode, Text(30550));
    DisplayPreviewMode(req);
    Caption(req, kModeCaption, 5, 30520);
    AIAddPopupButton(req, kFormat, kSPos, 25, kSSize, 0, "");
    AISetButtonInfo(req, kFormat, Text(30551));
    DisplayPreviewFormat(req);
    Caption(req, kFormatCaption, 25, 30521);
    AIAddPopupButton(req, kRatio, kSPos, 45, kSSize, 0, "");
    AISetButtonInfo(req, kRatio, Text(30554));
    DisplayPreviewRatio(req);
    Caption(req, kRatioCaption, 45, 30525);
    AIAddHSeparator(req, kSeparator1, 1, 65, 183, nullptr);
    AIAddCheckBox(req, kShowTC, kSPos, 73, Text(30522), s.showTC);
    AISetButtonInfo(req, kShowTC, Text(30552));
    AIAddCheckBox(req, kPlayAll, kSPos, 93, Text(30523), s.playAllFrame);
    AISetButtonInfo(req, kPlayAll, Text(30553));
    AIAddHSeparator(req, kSeparator2, 1, 113, 183, nullptr);
    AIAddTextButton(req, kFlip, kSPos, 121, kSSize - 23, "");
    AISetButtonInfo(req, kFlip, Text(30555));
    ShowFlip(req);
    AISetTextButtonUnit(req, kFlip, cWString(Text(1082), cWString::eDefault));
    AIAddMiniSlider(req, kFlipStep, kSPos + kSSize - 20, 121, "");
    Caption(req, kFlipCaption, 121, 30529);
    AISetButtonInfo(req, kFlipCaption, Text(30555));
}

void ClosePreviewSetMenu()
{
    if (S().req)
        AICloseReq(S().req);
}

// Popups open on gadget down, while check boxes and the typed duration act on gadget up. The
// answer is 1 to every message.
int AIPSettingsFonc(HReq* req, int message, void* data)
{
    cPreviewSet& s = S();
    switch (message) {
    case kAIMsgOpened:
        nLayerPanelHooks::PreviewSetToggle(1);
        s.req = req;
        s.reqId = req ? req->id : 0;
        break;
    case kAIMsgAskClose:
        // The position is read before the handle is dropped; after this SavePreviewSetPrefs finds
        // no req and writes the x and y kept here.
        AIGetReqPos(req, &s.x, &s.y);
        nLayerPanelHooks::PreviewSetToggle(0);
        s.req = nullptr;
        break;
    case kAIMsgValidateText:
        // Filters the text only; the 0.05 to 20 limits wait for gadget up.
        if (auto* m = static_cast<AITextMsg*>(data); m && m->id == kFlip)
            AITextFilterReelPositif(m->text);
        break;
    case kAIMsgGadgetDown:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data)) {
            if (m->id == kMode)
                ModePopup(req);
            else if (m->id == kFormat)
                FormatPopup(req);
            else if (m->id == kRatio)
                RatioPopup(req);
        }
        break;
    case kAIMsgGadgetUp:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data)) {
            if (m->id == kShowTC) {
                // Switches between 0 and 1. The time code is drawn into the previews, so they are
                // initialised again; play-all below has no such step.
                s.showTC = 1 - s.showTC;
                AIChangeCheckBox(req, kShowTC, s.showTC);
                ReInitProxies();
            } else if (m->id == kPlayAll) {
                s.playAllFrame = 1 - s.playAllFrame;
                AIChangeCheckBox(req, kPlayAll, s.playAllFrame);
            } else if (m->id == kFlip) {
                SetFlip(AIGetTextButton(req, kFlip).ToDouble());
                ShowFlip(req);
            }
        }
        break;
    case kAIMsgMiniSlider:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data); m && m->id == kFlipStep) {
            // One step is 0.05 seconds: from 1.00, three steps up give 1.15.
            SetFlip(cRemoteControl::FlipDuration() + m->step * 0.05);
            ShowFlip(req);
        }
        break;
    default:
        break;
    }
    return 1;
}

void LoadPreviewSetPrefs()
{
    cPreviewSet& s = S();
    // The default position comes first and stands when there is no config; it also serves as the
    // fallback for a missing WIN_X or WIN_Y.
    AIReqDefaultPos(&s.x, &s.y, kWidth, kHeight);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    s.x = config->Get(kSection, cWString(L"WIN_X"), s.x);
    s.y = config->Get(kSection, cWString(L"WIN_Y"), s.y);
    AIFitStoredPos(&s.x, &s.y, kWidth, kHeight, 0);
    s.previewMode = config->Get(kSection, cWString(L"PreviewMode"), s.previewMode);
    ChangeProxies(s.previewMode);
    int const ratio = config->Get(kSection, cWString(L"PreviewRatio"), ProxyGetRatio());
    // A ratio the proxies cannot use reads as full size.
    ProxySetRatio(ratio >= 1 && ratio <= 3 ? ratio : 1);
    SetProxyMode(config->Get(kSection, cWString(L"PreviewFormat"), GetProxyMode()));
    s.showTC = config->Get(kSection, cWString(L"ShowTC"), s.showTC);
    s.playAllFrame = config->Get(kSection, cWString(L"PlayAllFrame"), s.playAllFrame);
    // Comes after ratio, format and time code are loaded, so that the previews are initialised
    // with the stored values.
    ReInitProxies();
    // A missing Display key reads as OFF, so the panel stays closed until a run has ended with it
    // open.
    if (ICompare(config->Get(kSection, cWString(L"Display"), L"OFF"), L"ON") == 0) {
        OpenPreviewSetMenu();
        nLayerPanelHooks::PreviewSetToggle(1);
    } else {
        nLayerPanelHooks::PreviewSetToggle(0);
    }
}

void SavePreviewSetPrefs()
{
    cPreviewSet& s = S();
    // An open panel may have been moved since it opened, so its position is read now; a closed one
    // left its own on kAIMsgAskClose.
    if (s.req)
        AIGetReqPos(s.req, &s.x, &s.y);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    config->Set(kSection, cWString(L"PreviewRatio"), ProxyGetRatio());
    config->Set(kSection, cWString(L"WIN_X"), s.x);
    config->Set(kSection, cWString(L"WIN_Y"), s.y);
    config->Set(kSection, cWString(L"PreviewMode"), s.previewMode);
    config->Set(kSection, cWString(L"PreviewFormat"), GetProxyMode());
    config->Set(kSection, cWString(L"PlayAllFrame"), s.playAllFrame);
    config->Set(kSection, cWString(L"ShowTC"), s.showTC);
    config->Set(kSection, cWString(L"Display"), s.req ? "ON" : "OFF");
}

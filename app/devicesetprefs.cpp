/*
 * Runs a two-tab panel for video input and output and keeps its settings between sessions. Popups,
 * check boxes and sliders send messages to AIVDeviceFonc, which changes the device or the global
 * setting and then redraws the gadgets concerned. Gadget ids 100 to 199 belong to the input tab
 * and 200 to 299 to the output tab; the two are never built together, so code that touches a
 * gadget from outside first checks VDeviceReq and CTabs. Loading restores the devices first and
 * opens the panel last, so that it shows restored values.
 */
#include "app/devicesetprefs.h"

#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "core/configtext.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "platform/videoinputs.h"
#include "project/displaydevices.h"
#include "project/externaldisplay.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/videoselect.h"
#include "raster/pivideo.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/numberrequest.h"
#include "requester/poptool.h"
#include "requester/popup.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace nDeviceSet {

HReq* VDeviceReq = nullptr;
int ReqX = 0, ReqY = 0;
int CTabs = 0;
int YTabs = 25;
int VideoOUTEnable = 0;
int VideoOUTKeyer = 0;
int VideoOUTSizeMode = 1;
char sgCurrentVideoOutDevice[kOutDeviceSize] = {};

} // namespace nDeviceSet

using namespace nDeviceSet;

namespace {

constexpr int kPanelWidth = 186;
// The tab row sits above the tab's gadgets.
constexpr int kTabsTop = 3, kTabsHeight = 18;
// Both heights must hold the lowest gadget of their tab. With YTabs at 25 the grab button ends at
// 25 + 349 + 16 = 390, under 397, and the last output check box starts at 25 + 130 = 155, under
// 202. A new row needs a larger height here.
constexpr int kInputHeight = 377 + 20, kOutputHeight = 182 + 20;
constexpr int kText = 256;
// Place of the live picture inside the panel, kept while the gadget itself is removed so that it
// can be put back at the same spot.
int vbx = 0, vby = 0, vbw = 0, vbh = 0;

// The default is handed over as text, so a stored value and the default go through the same
// TextInt conversion.
int Read(cWString const& key, int def)
{
    char text[kText];
    LoadPrefString(L"DeviceSet", key, text, ConfigNumber(def), kText);
    return TextInt(text);
}

void Write(wchar_t const* key, int value)
{
    SavePrefString(L"DeviceSet", key, ConfigNumber(value));
}

// "Enabled+" or "Mode+" followed by the device name exactly; a line break in a
// name would break the key's line, so it becomes a blank.
cWString DeviceKey(char const* prefix, char const* name)
{
    std::string key = std::string(prefix) + name;
    std::replace(key.begin(), key.end(), '\n', ' ');
    std::replace(key.begin(), key.end(), '\r', ' ');
    return cWString(key.c_str(), cWString::eUTF8);
}

char const* Text(int number)
{
    return GetLocalString(number);
}

// Cuts the name to 80 units of interface font width, and to 255 bytes, before showing it. Passing
// it through "%s" keeps a percent sign in a device name from being read as a format.
void NameGadget(HReq* req, int id, char const* text)
{
    char shown[kText];
    AdjustStringLength(text ? text : "", shown, sizeof shown, 80);
    AISetButtonName(req, id, 0, "%s", shown);
}

cMultiProject* Project()
{
    return cMultiProject::Current();
}

// The project holds opacity as a fraction: 0.5 gives 50. Without a project the panel shows 100.
int OpacityPercent()
{
    cMultiProject* p = Project();
    return p ? int(100.0 * p->mVideoOpacity) : 100;
}

// Enables or greys the input gadgets that need a device. Popup 120 is left out of the list on
// purpose of use: with no device it is the one way in this panel to choose one. The text fields
// 102 and 107 are locked as well, so nothing can be typed into them while grey.
void GhostGUI(HReq* req, int on)
{
    static int const ids[] = {102, 103, 105, 106, 107, 108, 109, 111, 112, 122, 123, 124, 125, 126};
    for (int id : ids)
        AIActivateButton(req, id, on);
    AILockTextButton(req, 102, !on);
    AILockTextButton(req, 107, !on);
    for (int id : {103, 105, 108, 122, 124, 126})
        AISetQuietMode(req, id, !on);
}

void DrawVideoDeviceName(HReq* req)
{
    NameGadget(req, 120, GetCurrentVideoDeviceName());
    GhostGUI(req, GetCurrentVideoDevice() ? 1 : 0);
}

// Without a device the gadgets are greyed and the old input name is left standing. EnumInputs is
// an optional callback, and a missing callback or a null name shows as an empty label.
void DrawVideoDeviceInput(HReq* req)
{
    VideoDevice* d = GetCurrentVideoDevice();
    if (!d) {
        GhostGUI(req, 0);
        return;
    }
    GhostGUI(req, 1);
    char const* name = d->EnumInputs ? d->EnumInputs(d, GetCurrentVideoDeviceInput()) : nullptr;
    NameGadget(req, 122, name ? name : "");
}

void DrawVideoDeviceMode(HReq* req)
{
    VideoDevice* d = GetCurrentVideoDevice();
    if (!d) {
        GhostGUI(req, 0);
        return;
    }
    GhostGUI(req, 1);
    VideoInfo info{};
    bool const ok = d->EnumModes && d->EnumModes(d, GetCurrentVideoDeviceInput(), GetCurrentVideoDeviceMode(), &info);
    // The name is terminated by hand, as the device's callback may have filled the array to its
    // last byte.
    info.name[kVideoInfoNameSize - 1] = 0;
    NameGadget(req, 124, ok ? info.name : Text(30621));
}

// Needs both the callback that tells the current mode and the one that describes it; if either is
// missing or fails, the fallback text 30680 is shown.
void DrawVideoOutDeviceMode(HReq* req)
{
    PIDisplay* d = sgCurrentVideoOutDevice[0] ? GetDisplayDevice(sgCurrentVideoOutDevice) : nullptr;
    VideoInfo info{};
    bool const ok = d && d->EnumVideoMode && d->GetCurrentVideoMode &&
                    d->EnumVideoMode(d, d->GetCurrentVideoMode(d), &info);
    info.name[kVideoInfoNameSize - 1] = 0;
    NameGadget(req, 212, ok ? info.name : Text(30680));
}

void DisplayFieldMode(HReq* req)
{
    // The value may come straight from the preferences, so it is clamped before it picks a text: a
    // stored 7 becomes 3 and shows text 30649.
    int const fix = std::clamp(VideoINGrabFix, 0, 3);
    AISetButtonName(req, 111, 1, "%s", Text(30646 + fix)); // from the left: clear of the arrow
}

// A mode other than 0 or 1 leaves the button's name as it was.
void NameGrabMode(HReq* req)
{
    if (VideoINGrabMode == 0 || VideoINGrabMode == 1)
        AISetButtonName(req, 105, 0, "%s", Text(VideoINGrabMode ? 30618 : 30617));
}

// The tab row has id 20, outside the ranges that SwitchTab removes, so it survives a change of
// tab. AIVDeviceFonc recognises its messages by the same id.
void AddTabs(HReq* req)
{
    cArray<cWString> titles;
    titles.Append(cWString(Text(30605), cWString::eUTF8));
    titles.Append(cWString(Text(30606), cWString::eUTF8));
    AIAddTabs(req, 20, 0, kTabsTop, kPanelWidth, kTabsHeight, CTabs, titles);
}

void Label(HReq* req, int id, int x, int y, int w, int text)
{
    AIAddFlatButton(req, id, x, y, w, 16, Text(text));
}

// The gadget is given device, input and mode when it is created. After one of these changes it is
// therefore removed and added again, as the kAIMsgVideoChanged case does.
void AddVideoGadget(HReq* req, int x, int y, int w, int h)
{
    AIAddVideoButton(req, 130, x, y, w, h, "", GetCurrentVideoDevice(), GetCurrentVideoDeviceInput(),
                     GetCurrentVideoDeviceMode());
    AISetButtonInfo(req, 130, Text(30654));
}

// Builds the input tab downwards from y0. The gadgets start with empty names; the calls at the end
// fill them in and set the grey state, so they must come after every gadget has been added.
void OpenVDINTabs(HReq* req, int y0)
{
    Label(req, 121, 9, y0, 65, 30630);
    AIAddPopupButton(req, 120, 75, y0, 100, 16, "");
    AISetButtonInfo(req, 120, Text(30650));
    Label(req, 123, 9, y0 + 20, 65, 30631);
    AIAddPopupButton(req, 122, 75, y0 + 20, 100, 16, "");
    AISetButtonInfo(req, 122, Text(30651));
    Label(req, 125, 9, y0 + 40, 65, 30632);
    AIAddPopupButton(req, 124, 75, y0 + 40, 100, 16, "");
    AISetButtonInfo(req, 124, Text(30652));
    AIAddActionButton(req, 126, 75, y0 + 60, 100, 16, Text(30633));
    AISetButtonInfo(req, 126, Text(30653));
    // Remembered for the kAIMsgVideoChanged case, which adds the picture again from these values.
    // With y0 at 25 the picture starts at 106.
    vbx = 9, vby = y0 + 81, vbw = 167, vbh = 167;
    AddVideoGadget(req, vbx, vby, vbw, vbh);
    AIAddHSeparator(req, 104, 0, y0 + 253, 185, nullptr);
    AIAddTextButton(req, 102, 75, y0 + 261, 78, Text(30634));
    AISetTextButtonUnit(req, 102, cWString(Text(1050), cWString::eUTF8));
    AIAddMiniSlider(req, 103, 156, y0 + 261, "");
    AISetButtonInfo(req, 102, Text(30655));
    AIAddHSeparator(req, 110, 0, y0 + 281, 185, nullptr);
    Label(req, 106, 3, y0 + 289, 71, 30635);
    AIAddPopupButton(req, 105, 75, y0 + 289, 100, 16, "");
    AISetButtonInfoEx(req, 105, Text(30656), "VideoGrabMode");
    AIAddTextButton(req, 107, 75, y0 + 309, 78, Text(30636));
    AIAddMiniSlider(req, 108, 156, y0 + 309, "");
    AISetButtonInfoEx(req, 107, Text(30657), "VideoGrabLenght");
    Label(req, 112, 9, y0 + 329, 65, 30645);
    AIAddPopupButton(req, 111, 75, y0 + 329, 100, 16, "");
    AISetButtonInfo(req, 111, Text(30664));
    AIAddActionButton(req, 109, 9, y0 + 349, 167, 16, Text(30637));
    AISetButtonInfoEx(req, 109, Text(30658), "VideoGrab");
    AISetTextButtonEx(req, 102, "%d", OpacityPercent());
    AISetTextButtonEx(req, 107, "%d", VideoINGrabDup);
    NameGrabMode(req);
    DisplayFieldMode(req);
    DrawVideoDeviceName(req);
    DrawVideoDeviceInput(req);
    DrawVideoDeviceMode(req);
}

void OpenVDOUTTabs(HReq* req, int y0)
{
    // With no display device chosen yet the first one is taken, since check box 214 and the mode
    // popup below describe the chosen device.
    if (!sgCurrentVideoOutDevice[0] && EnumDisplayDevice(0, 0))
        ChooseOutDeviceName(EnumDisplayDevice(0, 0));
    AIAddCheckBox(req, 200, 75, y0, Text(30640), VideoOUTEnable);
    AISetButtonInfo(req, 200, Text(30660));
    AIAddCheckBox(req, 201, 75, y0 + 20, Text(30641), GetDisplayRefreshMode());
    AISetButtonInfo(req, 201, Text(30661));
    AIAddCheckBox(req, 202, 75, y0 + 40, Text(30642), VideoOUTKeyer);
    AISetButtonInfo(req, 202, Text(30662));
    AIAddCheckBox(req, 203, 75, y0 + 60, Text(30643), VideoOUTSizeMode == 1);
    AISetButtonInfo(req, 203, Text(30663));
    AIAddHSeparator(req, 215, 0, y0 + 82, 185, nullptr);
    Label(req, 211, 9, y0 + 90, 65, 30630);
    AIAddPopupButton(req, 210, 75, y0 + 90, 100, 16, "");
    AISetButtonInfo(req, 210, Text(30670));
    NameGadget(req, 210, sgCurrentVideoOutDevice[0] ? sgCurrentVideoOutDevice : Text(30680));
    Label(req, 213, 9, y0 + 110, 65, 30632);
    AIAddPopupButton(req, 212, 75, y0 + 110, 100, 16, "");
    AISetButtonInfo(req, 212, Text(30671));
    DrawVideoOutDeviceMode(req);
    AIAddCheckBox(req, 214, 75, y0 + 130, Text(30644), GetDisplayDeviceEnable(sgCurrentVideoOutDevice));
    AISetButtonInfo(req, 214, Text(30672));
}

// A popup of lines (text, marked); the chosen index or -1.
template <class F>
int Popup(int count, F line, int current)
{
    // Each line carries its own index as its value, so the result can be used directly as an
    // index. A current of -1 ticks no line. A failed allocation also gives -1, which callers treat
    // like a popup closed without a choice.
    PopTool* pop = AllocPopTool();
    if (!pop)
        return -1;
    for (int i = 0; i < count; ++i)
        PopToolAddLine(pop, line(i), i, kPopNotPath | (i == current ? kPopChecked : 0), nullptr);
    int const chosen = AIOpenPopup(PopToolGetPop(pop), current);
    FreePopTool(pop);
    return chosen;
}

void ChooseVideoDevice()
{
    int const n = VideoDeviceCount();
    int const chosen = Popup(
        n + 1,
        [](int i) {
            VideoDevice* d = EnumVideoDevice(i - 1);
            return i == 0 ? Text(30621) : (d && d->name ? d->name : "");
        },
        GetCurrentVideoDeviceNum() + 1);
    if (chosen >= 0 && chosen != GetCurrentVideoDeviceNum() + 1)
        SetCurrentVideoDevice(chosen - 1, 0, 0);
}

void ChooseVideoDeviceInput()
{
    VideoDevice* d = GetCurrentVideoDevice();
    if (!d || !d->EnumInputs)
        return;
    int n = 0;
    // The list ends at the first null name. The limit of 1024 ends the loop for a device that
    // never returns null.
    while (n < 1024 && d->EnumInputs(d, n))
        ++n;
    int const chosen = Popup(n, [d](int i) { return d->EnumInputs(d, i); }, GetCurrentVideoDeviceInput());
    // The mode goes back to 0 because modes are listed per input, so the old number may mean
    // something else on the new one.
    if (chosen >= 0 && chosen != GetCurrentVideoDeviceInput())
        SetCurrentVideoDevice(GetCurrentVideoDeviceNum(), chosen, 0);
}

void ChooseVideoDeviceMode()
{
    VideoDevice* d = GetCurrentVideoDevice();
    if (!d || !d->EnumModes)
        return;
    // EnumModes fills the same info at each call, so copies are collected first. The popup is then
    // given pointers into this vector, which must not grow or go away until the popup has closed.
    std::vector<VideoInfo> modes;
    VideoInfo info{};
    while (modes.size() < 1024 && d->EnumModes(d, GetCurrentVideoDeviceInput(), int(modes.size()), &info)) {
        info.name[kVideoInfoNameSize - 1] = 0;
        modes.push_back(info);
    }
    int const chosen = Popup(int(modes.size()), [&modes](int i) { return modes[std::size_t(i)].name; },
                             GetCurrentVideoDeviceMode());
    if (chosen >= 0 && chosen != GetCurrentVideoDeviceMode())
        SetCurrentVideoDevice(GetCurrentVideoDeviceNum(), GetCurrentVideoDeviceInput(), chosen);
}

void ChooseVideoOutDevice(HReq* req)
{
    int const n = DisplayDeviceCount();
    if (n == 0) {
        // A single line tells the user that there is no device; choosing it has no effect, as the
        // result is dropped.
        Popup(1, [](int) { return Text(30681); }, -1);
        return;
    }
    // Here the ticks mark the enabled devices, and there can be several, while current is the
    // device whose settings the tab shows. The Popup helper ticks just the current line, so the
    // popup is built by hand.
    int current = -1;
    for (int i = 0; i < n; ++i)
        if (strcasecmp(EnumDisplayDevice(i, 0), sgCurrentVideoOutDevice) == 0 && current < 0)
            current = i;
    PopTool* pop = AllocPopTool();
    if (!pop)
        return;
    for (int i = 0; i < n; ++i) {
        char const* name = EnumDisplayDevice(i, 0);
        PopToolAddLine(pop, name, i, kPopNotPath | (GetDisplayDeviceEnable(name) ? kPopChecked : 0), nullptr);
    }
    int const chosen = AIOpenPopup(PopToolGetPop(pop), current);
    FreePopTool(pop);
    if (chosen < 0 || chosen == current || chosen >= n)
        return;
    ChooseOutDeviceName(EnumDisplayDevice(chosen, 0));
    // The check box and the mode name describe the chosen device, so both are brought up to date
    // after the choice.
    AIChangeCheckBox(req, 214, GetDisplayDeviceEnable(sgCurrentVideoOutDevice));
    DrawVideoOutDeviceMode(req);
}

void ChooseVideoOutDeviceMode(HReq* req)
{
    // The three callbacks are needed together: one lists the modes, one tells which is current and
    // one applies the choice.
    PIDisplay* d = sgCurrentVideoOutDevice[0] ? GetDisplayDevice(sgCurrentVideoOutDevice) : nullptr;
    if (!d || !d->EnumVideoMode || !d->GetCurrentVideoMode || !d->SetCurrentVideoMode)
        return;
    std::vector<VideoInfo> modes;
    VideoInfo info{};
    while (modes.size() < 1024 && d->EnumVideoMode(d, int(modes.size()), &info)) {
        info.name[kVideoInfoNameSize - 1] = 0;
        modes.push_back(info);
    }
    if (modes.empty()) {
        Popup(1, [](int) { return Text(30680); }, -1);
        return;
    }
    int const current = d->GetCurrentVideoMode(d);
    int const chosen = Popup(int(modes.size()), [&modes](int i) { return modes[std::size_t(i)].name; }, current);
    if (chosen < 0 || chosen == current)
        return;
    d->SetCurrentVideoMode(d, chosen);
    DrawVideoOutDeviceMode(req);
    // The picture is sent again after the switch, so the device shows it in the new mode.
    DevDisplay_ForceRedrawDevDisplay();
}

// Asked after the output has been switched on, so the user can judge the result. On a false answer
// the callers switch it off again.
bool KeepOutput()
{
    return HDemande("Your output has been enabled, Keep this setting", nullptr, nullptr);
}

// Takes a fraction from 0 to 1 that the caller has already clamped. It does not refresh the
// display; that is left to the caller, so slider steps stay cheap.
void SetOpacityShown(HReq* req, double opacity)
{
    if (cMultiProject* p = Project())
        p->mVideoOpacity = opacity;
    AISetTextButtonEx(req, 102, "%d", int(100.0 * opacity));
}

// Swaps the gadgets of one tab for those of the other and resizes the panel. The comparisons need
// the old CTabs, so it is assigned last. Choosing the tab that is already open rebuilds nothing.
void SwitchTab(HReq* req, int tab)
{
    if (tab == 1 && CTabs != 1) {
        for (int id = 100; id < 200; ++id)
            AIRemoveButton(req, id);
        // The position is read back first because the user may have moved the panel; resizing with
        // the old numbers would make it jump.
        AIGetReqPos(req, &ReqX, &ReqY);
        AIResizeReq(req, ReqX, ReqY, kPanelWidth, kOutputHeight);
        OpenVDOUTTabs(req, YTabs);
    } else if (tab == 0 && CTabs != 0) {
        for (int id = 200; id < 300; ++id)
            AIRemoveButton(req, id);
        AIGetReqPos(req, &ReqX, &ReqY);
        AIResizeReq(req, ReqX, ReqY, kPanelWidth, kInputHeight);
        OpenVDINTabs(req, YTabs);
    }
    if (tab == 0 || tab == 1)
        DrawVideoDeviceName(req);
    CTabs = tab;
}

} // namespace

// Works on bytes, and dst must hold size bytes. A size below 1 writes nothing, and a null src
// gives an empty string.
void AdjustStringLength(char const* src, char* dst, int size, int width)
{
    if (size < 1)
        return;
    std::string text = src ? src : "";
    if (int(text.size()) >= size)
        text.resize(std::size_t(size - 1));
    while (text.size() >= 6 && StringLength(cWString(text.c_str(), cWString::eUTF8)) > width - 5) {
        // Each pass drops two or three bytes from the middle, so the loop ends. Ten bytes
        // "ABCDEFGHIJ" give h = 2 and "AB...IJ"; if that is still too wide, seven bytes give h = 1
        // and "A...J", which is below six bytes and stays as it is.
        std::size_t const h = (text.size() - 5) / 2;
        text = text.substr(0, h) + "..." + text.substr(text.size() - h);
    }
    // The text was cut to size - 1 bytes and can only have shrunk since, so it fits together with
    // its final zero.
    std::memcpy(dst, text.c_str(), text.size() + 1);
}

// A null name empties the choice, which the rest of the code reads as no device.
void ChooseOutDeviceName(char const* name)
{
    std::snprintf(sgCurrentVideoOutDevice, sizeof sgCurrentVideoOutDevice, "%s", name ? name : "");
}

// A second call brings the open panel to the front instead of opening another. VDeviceReq is not
// set here but in the kAIMsgOpened case of AIVDeviceFonc.
void OpenVDeviceMenu()
{
    if (VDeviceReq) {
        AIReqToFront(VDeviceReq, 0);
        return;
    }
    if (CTabs != 0 && CTabs != 1)
        return;
    HReq* req = AIOpenReq(kPanelWidth, CTabs == 0 ? kInputHeight : kOutputHeight, ReqX, ReqY, 0, Text(30600),
                          AIVDeviceFonc);
    if (!req)
        return;
    // Gives 3 + 18 + 4 = 25, and must be set before a tab is built, since both tabs are laid out
    // from it.
    YTabs = kTabsTop + kTabsHeight + 4;
    AddTabs(req);
    if (CTabs == 0)
        OpenVDINTabs(req, YTabs);
    else
        OpenVDOUTTabs(req, YTabs);
    DrawVideoDeviceName(req);
}

// VDeviceReq is cleared by the kAIMsgAskClose case, not here.
void CloseVDeviceMenu()
{
    if (VDeviceReq)
        AICloseReq(VDeviceReq);
}

void VideoDevice_ProjectChange_Panel()
{
    // Field 102 exists on the input tab alone, hence the check of CTabs.
    if (VDeviceReq && CTabs == 0)
        AISetTextButtonEx(VDeviceReq, 102, "%d", OpacityPercent());
}

void VideoDevice_Opacity(int percent)
{
    cMultiProject* p = Project();
    // An unchanged value returns early and saves a new display. The comparison uses the percent
    // before clamping, so 150 at full opacity still goes on, is clamped to 100 and refreshes.
    if (!p || percent / 100.0 == p->mVideoOpacity)
        return;
    int const clamped = std::clamp(percent, 0, 100);
    p->mVideoOpacity = clamped / 100.0;
    if (VDeviceReq && CTabs == 0)
        AISetTextButtonEx(VDeviceReq, 102, "%d", clamped);
    PUGenerateDisplay(1);
}

void VD_Start()
{
    // A size mode other than 1 counts as fit off.
    DevDisplayFitMode(VideoOUTSizeMode == 1 ? 1 : 0);
    DevDisplaySetEnableAndKeyMode(VideoOUTEnable, VideoOUTKeyer);
}

void VD_VideoGrabMode()
{
    if (!GetCurrentVideoDevice())
        return;
    // Swaps 0 and 1.
    VideoINGrabMode = 1 - VideoINGrabMode;
    if (VDeviceReq && CTabs == 0)
        NameGrabMode(VDeviceReq);
}

void VD_VideoGrabLenght()
{
    if (!GetCurrentVideoDevice())
        return;
    // The request edits a copy, so a cancelled request leaves the length as it was. Typed values
    // are limited to 1 to 999.
    int value = VideoINGrabDup;
    if (HIntRequest(Text(30622), &value, 1, 999) != 0)
        return;
    VideoINGrabDup = value;
    if (VDeviceReq && CTabs == 0)
        AISetTextButtonEx(VDeviceReq, 107, "%d", VideoINGrabDup);
}

void VD_VideoGrabIncreaseLenght()
{
    if (!GetCurrentVideoDevice())
        return;
    ++VideoINGrabDup;
    if (VDeviceReq && CTabs == 0)
        AISetTextButtonEx(VDeviceReq, 107, "%d", VideoINGrabDup);
}

void VD_VideoGrabDecreaseLenght()
{
    if (!GetCurrentVideoDevice())
        return;
    // The length never drops below 1 here: at 1 the key has no effect.
    VideoINGrabDup = std::max(1, VideoINGrabDup - 1);
    if (VDeviceReq && CTabs == 0)
        AISetTextButtonEx(VDeviceReq, 107, "%d", VideoINGrabDup);
}

void VD_VideoGrab()
{
    if (GetCurrentVideoDevice())
        Grab();
}

// Answers 1 to every message, handled or not. Actions that need an input device test it again
// here, although GhostGUI also greys their gadgets.
int AIVDeviceFonc(HReq* req, int message, void* data)
{
    // data is read as a gadget message for numbers 200 to 249 only, as other messages carry other
    // structures. Otherwise id is 0, which matches no gadget below.
    int const id = data && message >= 200 && message < 250 ? static_cast<AIGadgetMsg*>(data)->id : 0;
    bool const device = GetCurrentVideoDevice() != nullptr;
    switch (message) {
    case kAIMsgOpened:
        VDeviceReq = req;
        Toggle_Panel_DeviceSet = 1;
        break;
    case kAIMsgAskClose:
        // The position is taken while the panel still exists, so that the next opening and
        // SaveDeviceSetPrefs can use it.
        AIGetReqPos(req, &ReqX, &ReqY);
        Toggle_Panel_DeviceSet = 0;
        VDeviceReq = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* t = static_cast<AITextMsg*>(data); t && (t->id == 102 || t->id == 107))
            AITextFilterIntegerPositif(t->text);
        break;
    case kAIMsgGadgetDown:
        if (id == 120) {
            ChooseVideoDevice();
            // A new device also brings a new input and mode, so the three names are redrawn; a new
            // input redraws input and mode, and a new mode just its own name.
            DrawVideoDeviceName(req);
            DrawVideoDeviceInput(req);
            DrawVideoDeviceMode(req);
        } else if (id == 122) {
            ChooseVideoDeviceInput();
            DrawVideoDeviceInput(req);
            DrawVideoDeviceMode(req);
        } else if (id == 124) {
            ChooseVideoDeviceMode();
            DrawVideoDeviceMode(req);
        } else if (id == 105 && device) {
            int const chosen = Popup(2, [](int i) { return Text(30615 + i); }, VideoINGrabMode);
            // A negative result means nothing was chosen and keeps the old mode.
            if (chosen >= 0) {
                VideoINGrabMode = chosen;
                NameGrabMode(req);
            }
        } else if (id == 111) {
            int const chosen = Popup(4, [](int i) { return Text(30646 + i); }, VideoINGrabFix);
            if (chosen >= 0)
                VideoINGrabFix = chosen;
            DisplayFieldMode(req);
        } else if (id == 210) {
            ChooseVideoOutDevice(req);
            NameGadget(req, 210, sgCurrentVideoOutDevice[0] ? sgCurrentVideoOutDevice : Text(30680));
        } else if (id == 212) {
            ChooseVideoOutDeviceMode(req);
            DrawVideoOutDeviceMode(req);
        }
        break;
    case kAIMsgGadgetUp:
        if (id == 126 && device) {
            ConfigureCurrentVideoDevice();
        } else if ((id == 102 || id == 103) && device) {
            if (id == 102) {
                int const typed = AIGetTextButton(req, 102).ToInt();
                // Typed text is clamped and written back to the field: 250 becomes 100 and is
                // stored as 1.0.
                SetOpacityShown(req, std::clamp(typed, 0, 100) / 100.0);
            } else {
                // The slider's steps have already changed the opacity through kAIMsgMiniSlider. On
                // release the number is shown again and the display is generated once.
                AISetTextButtonEx(req, 102, "%d", OpacityPercent());
            }
            PUGenerateDisplay(1);
        } else if (id == 107 && device) {
            // An empty or zero entry ends up as 1, the shortest length, and the field is rewritten
            // to show the value in force.
            VideoINGrabDup = std::max(1, AIGetTextButton(req, 107).ToInt());
            AISetTextButtonEx(req, 107, "%d", VideoINGrabDup);
        } else if (id == 109 && device) {
            Grab();
        } else if (id == 200) {
            VideoOUTEnable = !VideoOUTEnable;
            AIChangeCheckBox(req, 200, VideoOUTEnable);
            DevDisplayEnable(VideoOUTEnable);
            DevDisplay_ForceRedrawDevDisplay();
            // The question comes up only when switching on. Refusing undoes the flag, the check
            // box and the device output together, so the three stay in step.
            if (VideoOUTEnable && !KeepOutput()) {
                VideoOUTEnable = 0;
                AIChangeCheckBox(req, 200, 0);
                DevDisplayEnable(0);
                DevDisplay_ForceRedrawDevDisplay();
            }
        } else if (id == 201) {
            ChangeDisplayRefreshMode(1 - GetDisplayRefreshMode());
            // The box shows the mode read back after the change, not the one asked for.
            AIChangeCheckBox(req, 201, GetDisplayRefreshMode());
        } else if (id == 202) {
            VideoOUTKeyer = !VideoOUTKeyer;
            AIChangeCheckBox(req, 202, VideoOUTKeyer);
            DevDisplayKeyMode(VideoOUTKeyer);
        } else if (id == 203) {
            // A value other than 0 or 1 from the preferences is left alone and shows as unticked.
            if (VideoOUTSizeMode == 0 || VideoOUTSizeMode == 1)
                VideoOUTSizeMode = 1 - VideoOUTSizeMode;
            AIChangeCheckBox(req, 203, VideoOUTSizeMode == 1);
            DevDisplayFitMode(VideoOUTSizeMode == 1 ? 1 : 0);
        } else if (id == 214 && sgCurrentVideoOutDevice[0]) {
            bool const enable = !GetDisplayDeviceEnable(sgCurrentVideoOutDevice);
            EnableDisplayDevice(sgCurrentVideoOutDevice, enable);
            AIChangeCheckBox(req, 214, enable);
            DevDisplay_ForceRedrawDevDisplay();
            if (enable && !KeepOutput()) {
                EnableDisplayDevice(sgCurrentVideoOutDevice, false);
                AIChangeCheckBox(req, 214, 0);
            }
        }
        break;
    case kAIMsgMiniSlider:
        if (id == 103 && device) {
            int const step = static_cast<AIGadgetMsg*>(data)->step;
            // Steps are added to the current percent and stop at the ends: 95 with a step of 10
            // gives 100.
            int const percent = std::clamp(OpacityPercent() + step, 0, 100);
            SetOpacityShown(req, percent / 100.0);
        } else if (id == 108 && device) {
            VideoINGrabDup = std::max(1, VideoINGrabDup + static_cast<AIGadgetMsg*>(data)->step);
            AISetTextButtonEx(req, 107, "%d", VideoINGrabDup);
        }
        break;
    case kAIMsgTab:
        if (auto* t = static_cast<AIIndexMsg*>(data); t && t->id == 20)
            SwitchTab(req, t->index);
        break;
    case kAIMsgVideoPaused:
        if (CTabs == 0) {
            int x = 0, y = 0, w = 0, h = 0;
            // Takes the picture off the panel while video is paused and notes where it stood. If
            // the gadget is already gone, the earlier place is kept.
            if (AIGetButtonPos(req, 130, &x, &y, &w, &h, 0)) {
                vbx = x, vby = y, vbw = w, vbh = h;
                AIRemoveButton(req, 130);
            }
        }
        break;
    case kAIMsgVideoChanged:
        if (CTabs == 0) {
            // The old gadget is removed before the new one is added, so that id 130 is not used
            // twice.
            AIRemoveButton(req, 130);
            AddVideoGadget(req, vbx, vby, vbw, vbh);
            DrawVideoDeviceName(req);
            DrawVideoDeviceInput(req);
            DrawVideoDeviceMode(req);
        }
        break;
    default:
        break;
    }
    return 1;
}

// Reads the settings, applies them to the devices and opens the panel if it was open when saved.
// Where a device number, input or mode has no stored value, the current one serves as default.
void LoadDeviceSetPrefs()
{
    if (!sgCurrentVideoOutDevice[0] && EnumDisplayDevice(0, 0))
        ChooseOutDeviceName(EnumDisplayDevice(0, 0));
    int x = 0, y = 0;
    AIReqDefaultPos(&x, &y, kPanelWidth, kOutputHeight);
    ReqX = Read(L"WIN_X", x);
    ReqY = Read(L"WIN_Y", y);
    // Fitted with the taller of the two tabs, 397, so the position also suits the panel after a
    // change of tab.
    AIFitStoredPos(&ReqX, &ReqY, kPanelWidth, std::max(kInputHeight, kOutputHeight), 0);
    VideoINGrabDup = Read(L"VideoGrab", 1);
    VideoINGrabMode = Read(L"VideoINGrabMode", 1);
    VideoINGrabFix = Read(L"VideoINGrabFix", 0);
    VideoOUTSizeMode = Read(L"VideoOUTSizeMode", 1);
    VideoOUTEnable = Read(L"VideoOUTEnable", 0) ? 1 : 0;
    VideoOUTKeyer = Read(L"VideoOUTKeyer", 0) ? 1 : 0;
    // Number, input, mode and overlay are set first and the device is restarted once afterwards,
    // so it starts with the complete set.
    SetCurrentVideoDeviceNum(Read(L"VideoDevNum", GetCurrentVideoDeviceNum()));
    SetCurrentVideoDeviceInput(Read(L"VideoDevInput", GetCurrentVideoDeviceInput()));
    SetCurrentVideoDeviceMode(Read(L"VideoDevMode", GetCurrentVideoDeviceMode()));
    SetCurrentVideoOverlayMode(Read(L"VideoDevOverlay", GetCurrentVideoOverlayMode()));
    RestartCurrentVideoDevice();
    char text[kText];
    // Settings are kept under the device's name, not its index, so they still match when devices
    // are listed in another order. A device without an entry is switched off.
    for (int i = 0; char const* name = EnumDisplayDevice(i, 0); ++i) {
        LoadPrefString(L"DeviceSet", DeviceKey("Enabled+", name), text, L"OFF", kText);
        EnableDisplayDevice(name, strcasecmp(text, "ON") == 0);
        if (VDeviceReq && CTabs == 1 && strcasecmp(name, sgCurrentVideoOutDevice) == 0)
            AIChangeCheckBox(VDeviceReq, 214, GetDisplayDeviceEnable(name));
        PIDisplay* d = GetDisplayDevice(name);
        // The current mode is the default, so a device without a stored mode keeps the one it has.
        if (d && d->GetCurrentVideoMode && d->SetCurrentVideoMode)
            d->SetCurrentVideoMode(d, Read(DeviceKey("Mode+", name), d->GetCurrentVideoMode(d)));
    }
    LoadPrefString(L"DeviceSet", L"Display", text, L"OFF", kText);
    if (strcasecmp(text, "ON") == 0) {
        // Opened last, since building the tabs reads the values restored above.
        OpenVDeviceMenu();
        Toggle_Panel_DeviceSet = 1;
    } else {
        Toggle_Panel_DeviceSet = 0;
    }
}

void SaveDeviceSetPrefs()
{
    // A closed panel has already left its position in ReqX and ReqY on closing; an open one is
    // asked for it now.
    if (VDeviceReq)
        AIGetReqPos(VDeviceReq, &ReqX, &ReqY);
    Write(L"WIN_X", ReqX);
    Write(L"WIN_Y", ReqY);
    Write(L"VideoDevNum", GetCurrentVideoDeviceNum());
    Write(L"VideoDevInput", GetCurrentVideoDeviceInput());
    Write(L"VideoDevMode", GetCurrentVideoDeviceMode());
    Write(L"VideoGrab", VideoINGrabDup);
    Write(L"VideoINGrabMode", VideoINGrabMode);
    Write(L"VideoINGrabFix", VideoINGrabFix);
    Write(L"VideoOUTSizeMode", VideoOUTSizeMode);
    Write(L"VideoOUTEnable", VideoOUTEnable);
    Write(L"VideoOUTKeyer", VideoOUTKeyer);
    Write(L"VideoDevOverlay", GetCurrentVideoOverlayMode());
    // Keying is switched off on the devices, but VideoOUTKeyer keeps its value and has already
    // been written, so the user's choice returns at the next load.
    DevDisplayKeyMode(0);
    SavePrefString(L"DeviceSet", L"Display", VDeviceReq ? L"ON" : L"OFF");
    for (int i = 0; char const* name = EnumDisplayDevice(i, 0); ++i) {
        SavePrefString(L"DeviceSet", DeviceKey("Enabled+", name), GetDisplayDeviceEnable(name) ? L"ON" : L"OFF");
        PIDisplay* d = GetDisplayDevice(name);
        // A device that cannot tell its mode gets no "Mode+" entry.
        if (d && d->GetCurrentVideoMode)
            SavePrefString(L"DeviceSet", DeviceKey("Mode+", name), ConfigNumber(d->GetCurrentVideoMode(d)));
    }
}

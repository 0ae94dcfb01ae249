/*
 * Asks for the export options in a modal requester with three pages whose buttons are tied by id
 * to the fields of KxParam(). RunKXOptions builds the frame and the page last shown, then waits in
 * AILockReq while AIExportKXMsg handles the messages. Edits go straight into KxParam(), so nothing
 * is gathered at the end. Confirming and cancelling both pass through Close, which leaves the
 * answer in sgResult for RunKXOptions to return.
 */
#include "core/array.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "keyframes/keynotice.h"
#include "keyframes/kxexport.h"
#include "platform/headless.h"
#include "project/multiproject.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/textfilters.h"

#include <charconv>
#include <cmath>

namespace {

// Ids 40 to 99 belong to the pages and are removed at a change of tab, so the frame's own buttons
// must stay outside that range. A number field has an even id and its slider the next odd one (40
// and 41); Option, TextField and the message handler count on that.
enum : int {
    kConfirm = 10,
    kCancel = 11,
    kTabs = 20,
    kTopLine = 100,
    kBottomLine = 101,
    kOriginX = 40,
    kOriginXStep = 41,
    kOriginY = 42,
    kOriginYStep = 43,
    kFlipX = 44,
    kFlipY = 45,
    kPresets = 46,
    kPresetsLabel = 47,
    kScaleX = 60,
    kScaleXStep = 61,
    kScaleY = 62,
    kScaleYStep = 63,
    kUnit = 64,
    kUnitLabel = 65,
    kAspect = 66,
    kChannel = 80, // to 86
};

// The answer of the running requester, 1 or -1. Kept outside the HReq, which may be gone when
// RunKXOptions reads it.
int sgResult = -1;

char const* Text(int id)
{
    return GetLocalString(id);
}

void Help(HReq* req, int id, int text)
{
    AISetButtonInfo(req, id, Text(text));
}

void ShowNumber(HReq* req, int id, double v)
{
    // Holds the longest double in fixed notation: sign, 309 digits, point and two decimals make
    // 313 characters. One byte is kept for the terminator; a failed conversion gives an empty
    // text.
    char buffer[400];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer - 1, v, std::chars_format::fixed, 2);
    *(r.ec == std::errc() ? r.ptr : buffer) = 0;
    AISetTextButton(req, id, cWString(buffer, cWString::eDefault));
}

// A typed number (C locale); 0 when none.
double ReadNumber(HReq* req, int id)
{
    std::string const text = nKeyList::Narrow(AIGetTextButton(req, id));
    char const* at = text.c_str();
    double v = 0.0;
    // Infinity and NaN count as no number, so a typed text cannot bring them into the options.
    return TextNumber(at, v, -HUGE_VAL, HUGE_VAL) && std::isfinite(v) ? v : 0.0;
}

// Maps a field and its slider to the same option, so both edit one value. Null for other ids, so
// callers dereference the result only for the ids listed here.
double* Option(int id)
{
    cKxParam& o = KxParam();
    switch (id) {
    case kOriginX:
    case kOriginXStep:
        return &o.originX;
    case kOriginY:
    case kOriginYStep:
        return &o.originY;
    case kScaleX:
    case kScaleXStep:
        return &o.scaleX;
    case kScaleY:
    case kScaleYStep:
        return &o.scaleY;
    default:
        return nullptr;
    }
}

void TextField(HReq* req, int id, int y, int label, int help)
{
    AIAddTextButton(req, id, 90, y, 78, Text(label));
    Help(req, id, help);
    ShowNumber(req, id, *Option(id));
    AIAddMiniSlider(req, id + 1, 171, y, "");
}

void CheckBox(HReq* req, int id, int y, int label, int help, int on)
{
    AIAddCheckBox(req, id, 90, y, Text(label), on);
    Help(req, id, help);
}

void OpenPage(HReq* req, int tab)
{
    if (tab == 1)
        OpenExportScale(req);
    else if (tab == 2)
        OpenExportChannel(req);
    else
        OpenExportOrigin(req);
}

void Close(HReq* req, int result)
{
    // Stored before the closing, since RunKXOptions returns this value once its wait is over.
    // Callers must not use req afterwards.
    sgResult = result;
    AICloseReq(req);
}

// The page size of the current project.
void PageSize(double* w, double* h)
{
    cMultiProject* project = cMultiProject::Current();
    *w = project ? project->mWidth : 0.0;
    *h = project ? project->mHeight : 0.0;
}

void UnitPopup(HReq* req)
{
    PopTool pop;
    // Line i is unit index i, the value kept in KxParam().unit, so the order has to match the
    // table in RedrawUnitsBin and the index KXUnitFactor takes. The default index 4 shows text
    // 29910.
    static constexpr int kNames[] = {29911, 29912, 29913, 29914, 29910, 29915, 29916, 29917};
    for (int i = 0; i < 8; ++i)
        pop.AddLine(Text(kNames[i]), i, kPopNotPath | (i == KxParam().unit ? kPopChecked : 0), nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), KxParam().unit >= 0 && KxParam().unit < 8 ? KxParam().unit : 0);
    if (chosen >= 0 && chosen < 8) {
        KxParam().unit = chosen;
        RedrawUnitsBin(req);
    }
}

void PresetPopup(HReq* req)
{
    PopTool pop;
    for (int i = 0; i < 5; ++i)
        pop.AddLine(Text(29920 + i), i, kPopNotPath, nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    if (chosen < 0 || chosen > 4)
        return;
    double w, h;
    PageSize(&w, &h);
    // Shares of the page size, y downward: centre, top left, top right, bottom left, bottom right.
    // On a page of 800 x 600, choice 2 gives 1.0 * 800 and 0.0 * 600, the origin (800, 0). Without
    // a project the size is 0 x 0 and the origin becomes (0, 0).
    static constexpr double kX[] = {0.5, 0.0, 1.0, 0.0, 1.0};
    static constexpr double kY[] = {0.5, 0.0, 0.0, 1.0, 1.0};
    KxParam().originX = kX[chosen] * w;
    KxParam().originY = kY[chosen] * h;
    ShowNumber(req, kOriginX, KxParam().originX);
    ShowNumber(req, kOriginY, KxParam().originY);
}

} // namespace

void RedrawUnitsBin(HReq* req)
{
    static constexpr int kNames[] = {29911, 29912, 29913, 29914, 29910, 29915, 29916, 29917};
    int const unit = KxParam().unit;
    if (unit >= 0 && unit < 8)
        AIChangeButtonName(req, kUnit, Text(kNames[unit]));
}

void OpenExportOrigin(HReq* req)
{
    cKxParam const& o = KxParam();
    TextField(req, kOriginX, 31, 29930, 29980);
    CheckBox(req, kFlipX, 51, 29932, 29982, o.flipX);
    TextField(req, kOriginY, 71, 29931, 29981);
    CheckBox(req, kFlipY, 91, 29933, 29983, o.flipY);
    AIAddFlatButton(req, kPresetsLabel, 9, 111, 81, 0, Text(29937));
    AIAddPopupButton(req, kPresets, 90, 111, 100, 0, Text(29940));
    Help(req, kPresets, 29984);
}

void OpenExportScale(HReq* req)
{
    TextField(req, kScaleX, 31, 29934, 29985);
    TextField(req, kScaleY, 51, 29935, 29986);
    AIAddFlatButton(req, kUnitLabel, 9, 71, 81, 0, Text(29936));
    AIAddPopupButton(req, kUnit, 90, 71, 100, 0, "");
    RedrawUnitsBin(req);
    Help(req, kUnit, 29987);
    CheckBox(req, kAspect, 91, 29941, 29990, KxParam().aspect);
}

void OpenExportChannel(HReq* req)
{
    // Group k has button 80 + k and bit k of channels. The last row lies at 31 + 20 * 6 = 151,
    // still above the separator at 172.
    for (int k = 0; k < 7; ++k)
        CheckBox(req, kChannel + k, 31 + 20 * k, 29960 + k, 29991 + k, (KxParam().channels >> k) & 1);
}

int AIExportKXMsg(HReq* req, int msg, void* data)
{
    cKxParam& o = KxParam();
    switch (msg) {
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && Option(m->id) && m->id % 2 == 0)
            AITextFilterReelPositif(m->text);
        break;
    }
    case kAIMsgGadgetDown: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (m && m->id == kUnit)
            UnitPopup(req);
        else if (m && m->id == kPresets)
            PresetPopup(req);
        break;
    }
    case kAIMsgGadgetUp: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (!m)
            break;
        switch (m->id) {
        case kConfirm:
            Close(req, 1);
            return 1;
        case kCancel:
            Close(req, -1);
            return 1;
        case kOriginX:
        case kOriginY:
        case kScaleX:
        case kScaleY:
            *Option(m->id) = ReadNumber(req, m->id);
            // Shown again with two decimals: 1.239 typed appears as 1.24 while the option keeps
            // 1.239. A text without a number becomes 0.00.
            ShowNumber(req, m->id, *Option(m->id));
            break;
        case kFlipX:
            o.flipX = !o.flipX;
            break;
        case kFlipY:
            o.flipY = !o.flipY;
            break;
        case kAspect:
            o.aspect = !o.aspect;
            break;
        default:
            // Flips the clicked group's bit alone: id 83 is group 3, so channels 1 becomes 1 ^ 8 =
            // 9.
            if (m->id >= kChannel && m->id < kChannel + 7)
                o.channels ^= 1 << (m->id - kChannel);
            break;
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (m && (m->id == kOriginXStep || m->id == kOriginYStep || m->id == kScaleXStep || m->id == kScaleYStep)) {
            *Option(m->id) += m->step;
            ShowNumber(req, m->id - 1, *Option(m->id));
        }
        break;
    }
    case kAIMsgTab: {
        auto const* m = static_cast<AIIndexMsg const*>(data);
        if (!m || m->id != kTabs || m->index < 0 || m->index > 2)
            break;
        // Covers the id range of all three pages, so the handler need not know which one is open;
        // ids without a button are passed too.
        for (int id = 40; id < 100; ++id)
            AIRemoveButton(req, id);
        OpenPage(req, m->index);
        ExportTabs() = m->index;
        break;
    }
    case kAIMsgKey: {
        auto const* m = static_cast<AIKeyMsg const*>(data);
        wchar_t const first = m && !m->keys.IsEmpty() ? m->keys[0] : 0;
        // Carriage return and Q confirm, escape cancels. A message without keys gives 0 and does
        // neither.
        if (first == 13 || first == L'Q' || first == L'q')
            Close(req, 1);
        else if (first == 27)
            Close(req, -1);
        return 1;
    }
    default:
        break;
    }
    return 1;
}

int RunKXOptions()
{
    // Cancelled until Close says otherwise, so a requester that goes away by another route counts
    // as -1.
    sgResult = -1;
    HReq* req = AIOpenReq(200, 202, 0, 0, kOpenNoDepth | kOpenDefaultPos, Text(29900), AIExportKXMsg);
    if (!req)
        return 0;
    // Taken while req is certainly alive: after the wait the pointer alone cannot tell whether the
    // requester still exists.
    int const id = req->id;
    cArray<cWString> tabs;
    for (int t = 0; t < 3; ++t)
        tabs.Append(cWString(Text(29950 + t), cWString::eDefault));
    int const tab = ExportTabs() >= 0 && ExportTabs() <= 2 ? ExportTabs() : 0;
    AIAddTabs(req, kTabs, 9, 2, 180, 20, tab, tabs);
    AIAddHSeparator(req, kTopLine, 0, 23, 199, "");
    OpenPage(req, tab);
    AIAddHSeparator(req, kBottomLine, 0, 172, 199, "");
    AIAddActionButton(req, kConfirm, 9, 180, 80, 0, Text(29938));
    Help(req, kConfirm, 29988);
    AIAddActionButton(req, kCancel, 110, 180, 80, 0, Text(29939));
    Help(req, kCancel, 29989);
    AILockReq(req);
    // An answer has already closed the requester through Close; only one that is still open is
    // closed here.
    if (IsValidReq(req, id)) {
        // Nobody answered: without a display the settings keep their defaults.
        if (sgResult < 0 && PlatformHeadless())
            sgResult = 1;
        AICloseReq(req);
    }
    return sgResult;
}

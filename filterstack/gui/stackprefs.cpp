#include "core/limits.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/gui/panelprefs.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/stack.h"
#include "platform/platformhooks.h"
#include "requester/aiopenreq.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace nFilterStack {

namespace {

cWString const kSection(L"EffectStackGUI");
constexpr int kText = 64;

// The key's text; def when it is missing.
std::string ReadText(wchar_t const* key, std::string const& def)
{
    char text[kText] = {};
    nPlatformHooks::LoadPrefString(kSection, cWString(key), text, cWString(def.c_str(), cWString::eUTF8), kText);
    return text;
}

// The number at the start of the key's text (C notation): def when the key is
// missing or empty, bad when it holds no number.
template <class T>
T ReadNumber(wchar_t const* key, T def, T bad)
{
    std::string const text = ReadText(key, std::string());
    if (text.empty())
        return def;
    char const* at = text.c_str();
    T value = bad;
    return TextNumber(at, value) ? value : bad;
}

// A split fraction: held to 0..1, the middle for a text that is no number.
double ReadFraction(wchar_t const* key, double def)
{
    return std::clamp(ReadNumber(key, def, 0.5), 0.0, 1.0);
}

// An integer, or a real with six decimals (as "%f"), in the C notation.
template <class T>
void WriteNumber(wchar_t const* key, T value)
{
    char text[kText];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::to_chars(text, text + kText - 1, value, std::chars_format::fixed, 6);
    else
        r = std::to_chars(text, text + kText - 1, value);
    *r.ptr = 0;
    nPlatformHooks::SavePrefString(kSection, cWString(key), cWString(text, cWString::eUTF8));
}

} // namespace

void LoadStackPrefs()
{
    InitStackGUI();
    cStackGUI* panel = GetCurrentStackGUI();
    if (!panel)
        return;
    // The requester's content is one line taller than the stored height.
    int const minW = cStackGUI::kMinWidth, minH = cStackGUI::kMinHeight + 1;
    int w = ReadNumber(L"WIN_W", panel->mWidth, minW);
    int h = std::min(ReadNumber(L"WIN_H", panel->mHeight, cStackGUI::kMinHeight), nLimits::kPanelSide) + 1;
    int x = 0, y = 0;
    AIFitStoredPlace(&x, &y, &w, &h, minW, minH, kOpenResizable);
    cReqFrame const frame = AIReqFrame(kOpenResizable);
    AIReqDefaultPos(&x, &y, w + frame.left + frame.right, h + frame.top + frame.bottom);
    x += frame.left;
    y += frame.top;
    x = ReadNumber(L"WIN_X", x, x);
    y = ReadNumber(L"WIN_Y", y, y);
    AIFitStoredPlace(&x, &y, &w, &h, minW, minH, kOpenResizable);
    panel->mWidth = w;
    panel->mHeight = h - 1;
    panel->mX = x;
    panel->mY = y;
    if (cStack* stack = panel->Stack())
        stack->SimpleMode(ReadNumber(L"SimpleEffect", 0, 0) != 0);
    int const mode = int(PreviewMode());
    PreviewMode(ePreviewMode(ReadNumber(L"PreviewSplitMode", mode, mode)));
    PreviewSplitX(ReadFraction(L"PreviewSplitX", PreviewSplitX()));
    PreviewSplitY(ReadFraction(L"PreviewSplitY", PreviewSplitY()));
    // The panel comes back as it was left: open, and with its preview on or off.
    if (ICompare(cWString(ReadText(L"Display", "OFF").c_str(), cWString::eUTF8), L"ON") == 0)
        OpenEffectStackPanel(ICompare(cWString(ReadText(L"Preview", "OFF").c_str(), cWString::eUTF8), L"ON") == 0);
    else
        nFilterStackHooks::CloseEffectPanelToogle();
}

void SaveStackPrefs()
{
    cStackGUI* panel = GetCurrentStackGUI();
    if (!panel)
        return;
    int x = panel->mX, y = panel->mY;
    if (HReq* req = panel->Requester())
        AIGetReqPos(req, &x, &y);
    WriteNumber(L"WIN_X", x);
    WriteNumber(L"WIN_Y", y);
    WriteNumber(L"WIN_W", panel->mWidth);
    WriteNumber(L"WIN_H", panel->mHeight);
    nPlatformHooks::SavePrefString(kSection, cWString(L"Display"), cWString(panel->Requester() ? L"ON" : L"OFF"));
    nPlatformHooks::SavePrefString(kSection, cWString(L"Preview"), cWString(panel->PreviewLeftOn() ? L"ON" : L"OFF"));
    cStack* stack = panel->Stack();
    WriteNumber(L"SimpleEffect", stack && stack->SimpleMode() ? 1 : 0);
    WriteNumber(L"PreviewSplitMode", int(PreviewMode()));
    WriteNumber(L"PreviewSplitX", PreviewSplitX());
    WriteNumber(L"PreviewSplitY", PreviewSplitY());
    panel->Close();
}

} // namespace nFilterStack

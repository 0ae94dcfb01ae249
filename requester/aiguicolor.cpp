/*
 * Holds the interface colours and moves them between three sources: the localised texts, two
 * built-in schemes and the user's preferences. One table ties each role to its member, its key
 * name, its text number and its built-in colours, and the loops here walk that table by index.
 * Colours travel as "r g b" text, written by FormatColour and read back by ScanColour. Callers
 * share one global scheme and change it in place; nothing reaches the preferences until
 * SaveUserConfig is called.
 */
#include "requester/aiguicolor.h"

#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"

#include <cstdio>

namespace {

struct cRoleInfo {
    Pixel cAIGUIColor::*member;
    char const* name;
    int text;                  // number of the localised default
    unsigned char ivra[3];
    unsigned char pellux[3];
};

// The member's name also becomes its preference key, so renaming a member cuts it off from the
// value users have saved under the old name.
#define ROLE(m) &cAIGUIColor::m, #m

// Being constexpr, the table is ready before the constructor of sgAIGUIColor reads it during
// static initialisation. It needs exactly kRoleCount rows: a missing one would leave a null member
// pointer at the end. Some roles share a text number, as mGadgetDefaultOver and
// mGadgetDefaultInvert share 132; a complete text gives both the same default, yet each is saved
// under its own key.
constexpr cRoleInfo kRoles[cAIGUIColor::kRoleCount] = {
    {ROLE(mZoomBackground), 101, {62, 77, 89}, {144, 144, 144}},
    {ROLE(mDesktopBackground), 100, {78, 90, 104}, {144, 144, 144}},
    {ROLE(mReqOutlineOut), 110, {0, 0, 0}, {0, 0, 0}},
    {ROLE(mReqOutlineInLight), 111, {87, 99, 113}, {255, 255, 255}},
    {ROLE(mReqOutlineInDark), 112, {62, 77, 89}, {80, 80, 80}},
    {ROLE(mReqBackground), 113, {62, 77, 89}, {144, 144, 144}},
    {ROLE(mReqDragBar), 114, {62, 77, 89}, {10, 36, 106}},
    {ROLE(mReqDragBarSelected), 115, {62, 77, 89}, {10, 36, 106}},
    {ROLE(mReqTitle), 116, {255, 255, 255}, {255, 255, 255}},
    {ROLE(mReqSystem1), 117, {87, 99, 113}, {192, 192, 192}},
    {ROLE(mReqSystem2), 118, {87, 99, 113}, {192, 192, 192}},
    {ROLE(mGadgetTextInside), 120, {0, 0, 0}, {0, 0, 0}},
    {ROLE(mGadgetTextOutside), 121, {235, 235, 235}, {0, 0, 0}},
    {ROLE(mGadgetTextSelectable), 122, {235, 235, 235}, {255, 255, 191}},
    {ROLE(mGadgetTextBackground), 123, {129, 126, 119}, {128, 128, 128}},
    {ROLE(mGadgetDefault), 130, {129, 126, 119}, {168, 168, 152}},
    {ROLE(mGadgetDefaultSelected), 131, {129, 126, 119}, {170, 170, 170}},
    {ROLE(mGadgetDefaultOver), 132, {129, 126, 119}, {168, 168, 152}},
    {ROLE(mGadgetDefaultInvert), 132, {129, 126, 119}, {128, 128, 128}},
    {ROLE(mGadgetAction), 135, {129, 126, 119}, {156, 156, 168}},
    {ROLE(mGadgetActionSelected), 136, {129, 126, 119}, {220, 220, 232}},
    {ROLE(mGadgetActionOver), 136, {129, 126, 119}, {156, 156, 168}},
    {ROLE(mGadgetDialog), 140, {129, 126, 119}, {152, 168, 168}},
    {ROLE(mGadgetDialogSelected), 141, {193, 190, 183}, {216, 232, 232}},
    {ROLE(mGadgetDialogOver), 141, {129, 126, 119}, {152, 168, 168}},
    {ROLE(mGadgetDrag), 145, {129, 126, 119}, {156, 168, 156}},
    {ROLE(mGadgetDragSelected), 146, {129, 126, 119}, {220, 232, 220}},
    {ROLE(mGadgetDragOver), 146, {129, 126, 119}, {156, 168, 156}},
    {ROLE(mGadgetStat), 150, {129, 126, 119}, {168, 168, 152}},
    {ROLE(mGadgetStatSelected), 151, {193, 190, 183}, {255, 255, 191}},
    {ROLE(mGadgetStatOver), 151, {129, 126, 119}, {168, 168, 152}},
    {ROLE(mGadgetSlider), 155, {129, 126, 119}, {156, 168, 156}},
    {ROLE(mGadgetSliderSelected), 156, {129, 126, 119}, {220, 232, 220}},
    {ROLE(mGadgetSliderOver), 156, {129, 126, 119}, {156, 168, 156}},
    {ROLE(mGadgetTabs), 160, {129, 126, 119}, {168, 168, 152}},
    {ROLE(mGadgetTabsSelected), 161, {193, 190, 183}, {255, 255, 191}},
    {ROLE(mGadgetTabsOver), 161, {129, 126, 119}, {168, 168, 152}},
    {ROLE(mGadgetTabsText), 162, {235, 235, 235}, {0, 0, 0}},
    {ROLE(mGadgetTabsTextSelected), 163, {235, 235, 235}, {0, 0, 0}},
    {ROLE(mGadgetSeparatorDark), 165, {62, 77, 89}, {0, 0, 0}},
    {ROLE(mGadgetSeparatorLight), 166, {87, 99, 113}, {208, 208, 208}},
    {ROLE(mMenuShortcut), 170, {255, 255, 255}, {255, 255, 255}},
    {ROLE(mGadgetElementCurrent), 175, {74, 98, 140}, {170, 170, 170}},
    {ROLE(mGadgetElementDefault), 176, {129, 126, 119}, {128, 128, 128}},
    {ROLE(mGadgetElementBehavior), 177, {80, 80, 80}, {80, 80, 80}},
};

#undef ROLE

// Reads "r g b" into the role: each number read replaces its channel by its low
// 8 bits; a channel without a number keeps its value. Alpha becomes 255.
Pixel ScanColour(char const* text, Pixel old)
{
    // Starts from the old channels so that a short text changes only what it names. "300 20" over
    // 1 2 3 gives 44 20 3, since 300 & 0xff is 44. A null text keeps all three channels but still
    // sets alpha to 255.
    int v[3] = {int(nPixel::Red(old)), int(nPixel::Green(old)), int(nPixel::Blue(old))};
    if (text)
        TextInts(text, v, 3);
    return nPixel::Make(255, unsigned(v[0]) & 0xffu, unsigned(v[1]) & 0xffu, unsigned(v[2]) & 0xffu);
}

Pixel Rgb(unsigned char const (&c)[3])
{
    return nPixel::Make(255, c[0], c[1], c[2]);
}

cWString FormatColour(Pixel p)
{
    // Three channels of up to three digits, two spaces and the final 0 need at most 12 bytes.
    char text[40];
    std::snprintf(text, sizeof(text), "%u %u %u", nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p));
    return cWString(text, cWString::eDefault);
}

constexpr wchar_t kSection[] = L"SysColors";

cAIGUIColor sgAIGUIColor;

} // namespace

cAIGUIColor::cAIGUIColor()
{
    // The members have no initialisers, and ScanColour keeps any channel its text does not give.
    // Without this pass such a channel would be read uninitialised; with it, a missing text yields
    // opaque black.
    for (int i = 0; i < kRoleCount; ++i)
        Role(i) = 0;
    ReadDefaultColorFromLocFile();
}

Pixel& cAIGUIColor::Role(int i)
{
    return this->*kRoles[i].member;
}

Pixel cAIGUIColor::Role(int i) const
{
    return this->*kRoles[i].member;
}

char const* cAIGUIColor::RoleName(int i)
{
    return kRoles[i].name;
}

void cAIGUIColor::ReadDefaultColorFromLocFile()
{
    for (int i = 0; i < kRoleCount; ++i)
        Role(i) = ScanColour(GetLocalString(kRoles[i].text), Role(i));
}

void cAIGUIColor::ResetToVLMA()
{
    ReadDefaultColorFromLocFile();
}

// Changes the colours in memory only, like the other resets; they last beyond the session once
// SaveUserConfig has run.
void cAIGUIColor::ResetToPellux()
{
    for (int i = 0; i < kRoleCount; ++i)
        Role(i) = Rgb(kRoles[i].pellux);
}

void cAIGUIColor::ResetToIvra()
{
    for (int i = 0; i < kRoleCount; ++i)
        Role(i) = Rgb(kRoles[i].ivra);
}

void cAIGUIColor::LoadUserConfig()
{
    // Must come first: the defaults are both the fallback passed for each key and the base for a
    // stored text with fewer than three numbers. A stored "10 20" over a default of 78 90 104
    // gives 10 20 104.
    ReadDefaultColorFromLocFile();
    for (int i = 0; i < kRoleCount; ++i) {
        char value[256];
        nPlatformHooks::LoadPrefString(kSection, cWString(kRoles[i].name, cWString::eDefault), value, FormatColour(Role(i)),
                       int(sizeof(value)));
        Role(i) = ScanColour(value, Role(i));
    }
}

void cAIGUIColor::SaveUserConfig() const
{
    // Roles still at their default are written too, so after a save a change of language no longer
    // alters the loaded colours. Alpha is not written; loading sets it to 255.
    for (int i = 0; i < kRoleCount; ++i)
        nPlatformHooks::SavePrefString(kSection, cWString(kRoles[i].name, cWString::eDefault), FormatColour(Role(i)));
}

bool operator==(cAIGUIColor const& a, cAIGUIColor const& b)
{
    for (int i = 0; i < cAIGUIColor::kRoleCount; ++i)
        if (a.Role(i) != b.Role(i))
            return false;
    return true;
}

cAIGUIColor* AIGUIColor()
{
    return &sgAIGUIColor;
}

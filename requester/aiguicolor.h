// The interface colour scheme: one opaque colour per role of the interface.
// The defaults come from the localisation table (every language file carries a
// scheme); the user's own values live in the preference section "SysColors",
// one key per role named as the member.
#pragma once

#include "core/pixel.h"

class cAIGUIColor {
public:
    // Every role 0, then the localised defaults.
    cAIGUIColor();
    ~cAIGUIColor() {}

    // Each role from its localised text "r g b"; alpha 255.
    void ReadDefaultColorFromLocFile();
    // The localised default scheme.
    void ResetToVLMA();
    void ResetToPellux();
    void ResetToIvra();
    // The localised defaults, then every stored role of "SysColors" over them.
    void LoadUserConfig();
    // Writes every role to "SysColors" as "r g b".
    void SaveUserConfig() const;

    static constexpr int kRoleCount = 45;
    // Role i in member order (0 <= i < kRoleCount), and its key name.
    Pixel& Role(int i);
    Pixel Role(int i) const;
    static char const* RoleName(int i);

    // The members below, in this order, are the roles: saved, loaded, compared
    // and read from the localisation table in this order.
    Pixel mZoomBackground;
    Pixel mDesktopBackground;
    Pixel mReqOutlineOut;
    Pixel mReqOutlineInLight;
    Pixel mReqOutlineInDark;
    Pixel mReqBackground;
    Pixel mReqDragBar;
    Pixel mReqDragBarSelected;
    Pixel mReqTitle;
    Pixel mReqSystem1;
    Pixel mReqSystem2;
    Pixel mGadgetTextInside;
    Pixel mGadgetTextOutside;
    Pixel mGadgetTextSelectable;
    Pixel mGadgetTextBackground;
    Pixel mGadgetDefault;
    Pixel mGadgetDefaultSelected;
    Pixel mGadgetDefaultOver;
    Pixel mGadgetDefaultInvert;
    Pixel mGadgetAction;
    Pixel mGadgetActionSelected;
    Pixel mGadgetActionOver;
    Pixel mGadgetDialog;
    Pixel mGadgetDialogSelected;
    Pixel mGadgetDialogOver;
    Pixel mGadgetDrag;
    Pixel mGadgetDragSelected;
    Pixel mGadgetDragOver;
    Pixel mGadgetStat;
    Pixel mGadgetStatSelected;
    Pixel mGadgetStatOver;
    Pixel mGadgetSlider;
    Pixel mGadgetSliderSelected;
    Pixel mGadgetSliderOver;
    Pixel mGadgetTabs;
    Pixel mGadgetTabsSelected;
    Pixel mGadgetTabsOver;
    Pixel mGadgetTabsText;
    Pixel mGadgetTabsTextSelected;
    Pixel mGadgetSeparatorDark;
    Pixel mGadgetSeparatorLight;
    Pixel mMenuShortcut;
    Pixel mGadgetElementCurrent;
    Pixel mGadgetElementDefault;
    Pixel mGadgetElementBehavior;
};

// Equal when all roles are equal in all four bytes.
bool operator==(cAIGUIColor const& a, cAIGUIColor const& b);

// The global scheme; never null.
cAIGUIColor* AIGUIColor();

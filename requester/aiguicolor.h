// The interface colour scheme: one opaque colour per role of the interface.
#pragma once

#include "raster/pixel.h"

class cAIGUIColor {
public:
    cAIGUIColor();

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

// The global scheme; never null.
cAIGUIColor* AIGUIColor();

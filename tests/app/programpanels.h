// The program started headless as a person meets it, for the tests that open
// its panels: a configuration tree of the test's own, the shipped texts, a
// headless screen; afterwards its panels, projects and what its actions kept
// go again, and the colours and the windows' layout are as they were.
#pragma once

#include "app/paneltoggles.h"
#include "core/wstring.h"
#include "display/displayflags.h"
#include "filterstack/gui/stackgui.h"
#include "formats/hold.h"
#include "keyframes/filter16state.h"
#include "platform/headless.h"
#include "project/clipboard.h"
#include "project/himage.h"
#include "project/preservemode.h"
#include "requester/aiguicolor.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"
#include "shippedtexts.h"
#include "startupfixture.h"

#include <tuple>

class ProgramPanelsTest : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        ASSERT_TRUE(mTexts.Loaded());
        mScheme = *AIGUIColor();
        mMaximizeMode = HImage.maximizeMode;
        mPreserve = GetCurrentPreserveMode();
        mShown = Shown();
    }
    void TearDown() override
    {
        // An action run an odd number of times leaves the windows' layout toggled.
        HImage.maximizeMode = mMaximizeMode;
        // The locks the preserve actions toggled, which the next painting would keep.
        (void)SetCurrentPreserveMode(mPreserve); // answers the mode set
        // And the display toggles, which draw over every later picture.
        std::tie(ShowGrid, ShowGuides, ShowSelection, ShowSafeArea, ShowAnimatorCharts, ShowAnimatorDisk) = mShown;
        // The effect stack's panel and its filters' lines go before their requesters do.
        nFilterStack::DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        Toggle_Panel_Effect = 0;
        StopLikeTheProgram();
        RemoveHold(); // the page the "Hold" action kept
        ACBFree();    // the images the copying actions put on the clipboard, as quitting frees them
        EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0));
        *AIGUIColor() = mScheme;
        FlushHeadlessInput();
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }

    ShippedTexts mTexts;
    cAIGUIColor mScheme;
    int mMaximizeMode = 0;
    int mPreserve = 0;
    using tShown = std::tuple<int, int, int, int, int, int>;
    static tShown Shown()
    {
        return {ShowGrid, ShowGuides, ShowSelection, ShowSafeArea, ShowAnimatorCharts, ShowAnimatorDisk};
    }
    tShown mShown;
};

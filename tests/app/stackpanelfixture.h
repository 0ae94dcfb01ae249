// A one-layer project of 8 x 6 pixels on the headless screen with the effect
// stack panel made, for filters driven through the panel end to end.
#pragma once

#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tests/project/packfixture.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

class StackPanelTest : public PackTest {
protected:
    static constexpr int kW = 8, kH = 6;

    void SetUp() override
    {
        PackTest::SetUp();
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        ASSERT_NE(MultiProject_NewEx(kW, kH, "panel", 25.0, 1.0, 0, 0), nullptr);
        nFilterStack::InitStackGUI();
        panel = nFilterStack::GetCurrentStackGUI();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        if (HImage.CurrentShape == &nFilterStack::sgMetaPreview)
            HImage.CurrentShape = nullptr;
        nFilterStack::DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        CloseHeadlessScreen();
        ULShutDown();
        PackTest::TearDown();
    }

    nFilterStack::cStackGUI* panel = nullptr;
};

// The effect stack panel over a fresh headless project: opened before a
// test's work, shut down after it in the order the program does.
#pragma once

#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tests/requester/headlessscreen.h"
#include "tests/tools/toolstate.h"

// The headless screen, a w x h project at the frame rate without a page image yet, and the panel
// (null when it could not be made).
inline nFilterStack::cStackGUI* OpenStackPanelProject(int w, int h, char const* name, double frameRate = 25.0)
{
    OpenHeadlessScreen();
    delete HImage.page;
    HImage.page = nullptr;
    if (!MultiProject_NewEx(w, h, name, frameRate, 1.0, 0, 0))
        return nullptr;
    nFilterStack::InitStackGUI();
    return nFilterStack::GetCurrentStackGUI();
}

inline void CloseStackPanelProject()
{
    // Without a tool the preview's mode was laid over none and stays current.
    if (HImage.CurrentShape == &nFilterStack::sgMetaPreview)
        HImage.CurrentShape = nullptr;
    nFilterStack::DeleteCurrentStackGUI();
    Filter16State() = cFilter16State();
    // The projects close their display windows while the screen is still there.
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();
    ForgetToolState();
    CloseHeadlessScreen();
    ULShutDown();
}

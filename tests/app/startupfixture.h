// The program's start-up after the start panel, headless: the start panel and
// the first project, the main window's size, the caches, the tools, the menu
// bar, the preferences and the panels they open. Returns false when a step
// fails; StopLikeTheProgram frees what it made beside the projects.
// StartupTest: a configuration tree and a headless screen for such a start.
// ProgramStartTest: the program started so, with its file browser and no
// scanner backends to search, for the tests that drive its menus and panels.
#pragma once

#include "configfixture.h"
#include "tests/requester/headlessscreen.h"
#include "tests/tools/toolstate.h"

#include "app/maitre.h"
#include "app/mainmenu.h"
#include "app/mainprefs.h"
#include "app/myfilereq.h"
#include "app/prendmessages.h"
#include "app/startmenu.h"
#include "colour/colourpicker.h"
#include "colour/gradient/gradientlist.h"
#include "custompanels/panelprefs.h"
#include "keyframes/motionpaths.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectchange.h"
#include "projectfile/filebrowser.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "tools/mainpanel.h"
#include "tools/tooltype.h"

#include <cstdint>
#include <cstdlib>

inline bool StartLikeTheProgram()
{
    if (MultiProject_Init() != 1 || OpenStartMenu() != 1 || !cMultiProject::Current())
        return false;
    HResizeScreen(HImage.screen, 1280, 800); // the main window after the start panel, headless
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 28);
    if (InitCaches() != 1)
        return false;
    LoadAllTools();
    MUStart();
    OpenMultiMainMenu();
    LoadAvantMainPrefs();
    LoadAllPrefs();
    OpenMainPanel();
    return true;
}

inline void StopLikeTheProgram()
{
    // Quitting closes every window through its close function before the screen
    // goes, so that what opened one forgets it.
    Final = 1;
    CloseMenuColorPicker();
    CloseMultiMainMenu();
    CloseAllRequesters();
    Final = 0;
    // What the shut-down frees beside the windows and projects: the gradients, the
    // custom panels and the motion paths the preferences and actions made.
    FreeGradPrefs();
    EndMenuAnimators();
    FreeKeyFrameList();
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();
    FreeAllToolType();
    FreeCacheFile();
    // The process would end here: what the tools had current goes too.
    ForgetToolState();
}

class StartupTest : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        ResetCascadePos(); // windows cascade from where a run's first one opens
    }
    void TearDown() override
    {
        StopLikeTheProgram();
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
};

class ProgramStartTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        Write(Resources() + "/sane/dll.conf", "");
        setenv("SANE_CONFIG_DIR", (Resources() + "/sane").c_str(), 1);
        MyFileReqStruct = new cFileBrowser();
        ASSERT_TRUE(StartLikeTheProgram());
    }
    void TearDown() override
    {
        FlushHeadlessInput();
        unsetenv("SANE_CONFIG_DIR");
        StartupTest::TearDown();
        delete MyFileReqStruct;
        MyFileReqStruct = nullptr;
    }
    // As the main loop does: a batch of input, then one step of the shell.
    static void RunQueued(int rounds = 200)
    {
        for (int i = 0; i < rounds && HeadlessInputPending(); ++i)
            if (PrendMessages(1) != 0 || NewBoutonG || NewBoutonD)
                MaitreHandleBatch();
    }
};

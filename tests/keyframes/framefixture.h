// Tests of the keyframed panel frame and the motion file export: the window
// system headless, a current project of 720 x 576 at 25 frames per second,
// configuration stores through the keyframe hooks, files in a fresh folder.
#pragma once

#include "keyfixture.h"

#include "core/warn.h"
#include "keyframes/filter16.h"
#include "keyframes/filter16state.h"
#include "keyframes/filterreq.h"
#include "keyframes/motionpaths.h"
#include "platform/quitflag.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tests/support/heard.h"

#include <string>

class FrameTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        OpenHeadlessScreen();
        // The project makes page buffers of its own.
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(720, 576, "frame", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        sgChosen.clear();
        InstallHooks();
    }
    void TearDown() override
    {
        // The requesters go with the screen, without their closing messages.
        Filter16State() = cFilter16State();
        FreeKeyFrameList();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        SettingsTest::TearDown();
    }
    // The hooks of these tests: stores as in SettingsTest, a file browser that
    // answers sgChosen (none when empty), counted key commands.
    void InstallHooks()
    {
        cKeyframeHooks hooks;
        hooks.configFile = [](cConfigPrefs* prefs) {
            return prefs ? reinterpret_cast<cFileConfig*>(prefs) : sgCurrent;
        };
        hooks.chooseFile = [](cWString& path, cWString const&, char const*, int) {
            if (sgChosen.empty())
                return 0;
            path = cWString(sgChosen.c_str(), cWString::eUTF8);
            return 1;
        };
        hooks.createKey = [] { return ++sgCreated; };
        hooks.removeKey = [] { return ++sgRemoved; };
        hooks.redrawKeysChanged = [] { ++sgRedraws; };
        SetKeyframeHooks(hooks);
        sgCreated = sgRemoved = sgRedraws = 0;
    }

    static inline std::string sgChosen;
    // The last warning given; empty when none was.
    std::string Warned() const { return mHeard.Said().empty() ? std::string() : mHeard.Said().back(); }

    cHeard mHeard;
    static inline int sgCreated = 0, sgRemoved = 0, sgRedraws = 0;
    cMultiProject* mProject = nullptr;
    TempFolder mFolder;
};

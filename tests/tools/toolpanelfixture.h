// The tools' settings panel on a headless screen, with the preferences kept
// in a map ("section/key" to value) that the platform hooks read and write as
// the program's file; after each test the panel is closed and the tools freed.
#pragma once

#include "../requester/headlessscreen.h"

#include "core/mbstring.h"
#include "platform/platformhooks.h"
#include "tools/shapemodes.h"
#include "tools/toolsettings.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

inline std::map<std::string, std::string>& TestPrefs()
{
    static std::map<std::string, std::string> prefs;
    return prefs;
}

inline cPlatformHooks TestPrefsHooks()
{
    cPlatformHooks h;
    h.loadPrefString = [](cWString const& s, cWString const& k, char* b, cWString const& def, int size) {
        auto it = TestPrefs().find(std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars());
        std::string const v = it != TestPrefs().end() ? it->second : std::string(cMBString(def).Chars());
        std::strncpy(b, v.c_str(), std::size_t(size) - 1);
        b[size - 1] = 0;
        return int(std::strlen(b));
    };
    h.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
        TestPrefs()[std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars()] = cMBString(v).Chars();
        return 1;
    };
    return h;
}

class ToolPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        TestPrefs().clear();
        SetPlatformHooks(TestPrefsHooks());
        HImage.CurrentShape = InitNewDraw();
    }
    void TearDown() override
    {
        CloseToolPanel();
        if (UnusedReq)
            FreeHReq(UnusedReq);
        UnusedReq = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        HImage.CurrentShape = nullptr;
        FreeAllToolType();
        SetPlatformHooks(cPlatformHooks{});
        CloseHeadlessScreen();
    }
};

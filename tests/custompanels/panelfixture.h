// Custom panel tests: a configuration folder of their own with its file, a
// plug-ins folder, the shipped texts and a headless screen; every panel,
// the clipboard, the bin index and the icon list are gone afterwards.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"
#include "tests/tools/shippedtexts.h"

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelhooks.h"
#include "pluginhost/hosthooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Common base of the panel tests. A derived fixture calls this SetUp first and this TearDown last,
// because its own objects rely on the screen and hooks set here.
class PanelTest : public ::testing::Test {
public:
    // A path inside the configuration folder.
    std::string Home(std::string const& name) const { return mHome / ("config/" + name); }
    std::unique_ptr<cFileConfig> mConfig;

protected:
    void SetUp() override
    {
        // The hooks below are lambdas without captures and find the fixture through this pointer,
        // so it is set before any of them can run.
        sCurrent = this;
        OpenHeadlessScreen();
        std::filesystem::create_directories(mHome / "config");
        std::filesystem::create_directories(mHome / "Plugins");
        mConfig = std::make_unique<cFileConfig>(cFileSystemPath(W(Home("config.ini"))));
        cCustomPanelHooks hooks;
        hooks.configHome = [] { return cFileSystemPath(W(sCurrent->Home(""))); };
        hooks.currentConfigFile = [] { return sCurrent->mConfig.get(); };
        SetCustomPanelHooks(hooks);
        // The host hook hands out c_str() of this string, so it is kept as a member and not as a
        // temporary.
        mPlugins = mHome / "Plugins";
        cHostHooks host;
        host.pluginsDir = [] { return sCurrent->mPlugins.c_str(); };
        SetHostHooks(host);
    }
    void TearDown() override
    {
        // End takes the panel out of smList, so index 0 is a new panel each time round. This runs
        // while hooks and screen still exist.
        while (cMenuAnimator::smList.Count() > 0)
            cMenuAnimator::End(cMenuAnimator::smList[0]);
        // These lists are static and would carry over: a filled smBin, for one, keeps LoadBin from
        // reading the next test's index.
        cMenuAnimator::smBin.Remove(0, cMenuAnimator::smBin.Count());
        cAutoButton::smClipBoard.Remove(0, cAutoButton::smClipBoard.Count());
        cAutoButton::smClipBoardWasCut = false;
        cAutoButton::ClearIcons();
        // Otherwise a later call would reach a destroyed fixture through sCurrent.
        SetCustomPanelHooks(cCustomPanelHooks());
        SetHostHooks(cHostHooks());
        CloseHeadlessScreen();
    }

    static cWString W(std::string const& s) { return cWString(s.c_str(), cWString::eUTF8); }
    static std::string S(cWString const& w) { return cMBString(w, cWString::eUTF8).Chars(); }
    bool Exists(std::string const& name) const { return std::filesystem::exists(Home(name)); }
    void Write(std::string const& name, std::string const& bytes) const
    {
        // Opening a file for writing does not create its folder.
        std::filesystem::create_directories(std::filesystem::path(Home(name)).parent_path());
        mHome.WriteFile("config/" + name, bytes);
    }
    // A command button with a text and commands.
    static cAutoButton Button(char const* text, std::initializer_list<char const*> cmds = {})
    {
        cAutoButton b(cAutoButton::eButton);
        b.mText = W(text);
        for (char const* c : cmds)
            b.mCmd.Append(W(c));
        return b;
    }
    std::string Key(char const* section, std::string const& key) const
    {
        // A missing key reads as an empty string.
        return S(mConfig->Get(W(section), W(key), cWString()));
    }

    ShippedTexts mTexts;
    TempFolder mHome;
    std::string mPlugins;
    static inline PanelTest* sCurrent = nullptr;
};

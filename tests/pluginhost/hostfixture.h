// The plug-in host under test: shell hooks that record what the host shows and
// stores, a 100 × 100 page on a 1280 × 800 screen, and a resource folder of its
// own whose "Plugins" holds the bundles a test asks for.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"

#include "core/mbstring.h"
#include "core/warn.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/stopflags.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/pifilterinfo.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class HostTest : public ::testing::Test {
protected:
    static constexpr int W = 100;
    static constexpr int H = 100;

    void SetUp() override
    {
        sCurrent = this;
        mPage.reset(AllocBlock(W, H));
        mUndo.reset(AllocBlock(W, H));
        std::filesystem::create_directories(Plugins());
        mSaved = {HImage.screen, HImage.page, HImage.undo, HImage.width, HImage.height};
        mScreen.width = 1280;
        mScreen.height = 800;
        HImage.screen = &mScreen;
        HImage.page = mPage.get();
        HImage.undo = mUndo.get();
        HImage.width = W;
        HImage.height = H;
        cHostHooks hooks;
        hooks.startupText = [](char const* text) { sCurrent->progress.emplace_back(text); };
        hooks.loadPrefString = [](cWString const& section, cWString const& key, cWString const& def) {
            auto it = sCurrent->prefs.find(Key(section, key));
            return it == sCurrent->prefs.end() || it->second.IsEmpty() ? def : it->second;
        };
        hooks.savePrefString = [](cWString const& section, cWString const& key, cWString const& value) {
            sCurrent->prefs[Key(section, key)] = value;
            return 1;
        };
        mPluginsPath = Plugins();
        hooks.resourceDir = [] { return sCurrent->mFolder.Path().c_str(); };
        hooks.pluginsDir = [] { return sCurrent->mPluginsPath.c_str(); };
        hooks.version = [](char* text) { std::strcpy(text, "Velmora Test 1"); };
        hooks.faitSizeUndo = [](int x0, int y0, int x1, int y1) { sCurrent->changed.push_back({x0, y0, x1, y1}); };
        hooks.magicNumber = [](int n) { sCurrent->magic.push_back(n); };
        SetHostHooks(hooks);
    }
    void TearDown() override
    {
        SetHostHooks(cHostHooks());
        HImage.screen = mSaved.screen;
        HImage.page = mSaved.page;
        HImage.undo = mSaved.undo;
        HImage.width = mSaved.width;
        HImage.height = mSaved.height;
        Final = 0;
        NeedConfirmQuit(false);
        stop = 0; // raised by a gauge that saw the quit request
        sCurrent = nullptr;
    }

    // Puts a built bundle ("A", "refuse", "quorvel", …) into the plug-ins folder.
    void AddBundle(std::string const& name)
    {
        std::string const from = name == "quorvel" ? std::string(VELMORA_BUILD_DIR "/Resources/Plugins/quorvel.bundle")
                                                   : std::string(VELMORA_TEST_PLUGINS "/") + name + ".bundle";
        std::filesystem::copy(from, Plugins() + "/" + name + ".bundle", std::filesystem::copy_options::recursive);
    }
    std::string Plugins() const { return mFolder / "Plugins"; }
    static std::string Key(cWString const& section, cWString const& key)
    {
        return cMBString(section, cWString::eUTF8).Chars() + std::string("/") +
               cMBString(key, cWString::eUTF8).Chars();
    }

    cHeard mHeard;
    std::vector<std::string>& warnings = mHeard.Said();
    std::vector<std::string> progress;
    std::map<std::string, cWString> prefs;
    std::vector<std::vector<int>> changed;
    std::vector<int> magic;

    TempFolder mFolder;
    std::string mPluginsPath;
    struct BlockFree {
        void operator()(RGBABlock* b) const { rgbablock_free(b); }
    };
    std::unique_ptr<RGBABlock, BlockFree> mPage, mUndo;
    HScreen mScreen{};
    // The page record's fields as they were before the test.
    struct {
        HScreen* screen;
        RGBABlock *page, *undo;
        int width, height;
    } mSaved{};
    static inline HostTest* sCurrent = nullptr;
};

// A host record not tied to a bundle, for calling the dispatcher directly.
struct FakeRecord {
    FakeRecord()
    {
        info = static_cast<PIFilterInfo*>(std::calloc(1, sizeof(PIFilterInfo)));
        info->filter.dispatcher = VLPICallBack;
        info->filter.x1 = 99;
        info->filter.y1 = 99;
    }
    ~FakeRecord() { std::free(info); }
    FakeRecord(FakeRecord const&) = delete;
    FakeRecord& operator=(FakeRecord const&) = delete;

    // Calls the dispatcher with a block of the words; the block as the call
    // left it is kept in block.
    intptr_t Call(uintptr_t code, std::vector<intptr_t> words)
    {
        words.resize(32, 0);
        intptr_t const r = VLPICallBack(&info->filter, code, words.data());
        block = words;
        return r;
    }
    PIFilter* Filter() { return &info->filter; }

    PIFilterInfo* info;
    std::vector<intptr_t> block;
};

template <class T> intptr_t Word(T* p)
{
    return reinterpret_cast<intptr_t>(p);
}

// A configuration tree of its own for each test: XDG_CONFIG_HOME points into a
// fresh temporary folder, a model "default config" lies in a resource folder
// beside it, and the configuration manager starts anew.
#pragma once

#include "app/configmanager.h"
#include "app/mainprefs.h"
#include "core/unreadconfig.h"
#include "tools/pens.h"

#include "tests/core/stringprint.h"
#include "tests/core/tempfolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

class ConfigTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cConfigManager::DeleteInstance();
        Write(Resources() + "/default config/config.ini", "[Main]\nModel=1\n\n");
        Write(Resources() + "/default config/system.ini", "[Startup]\nlanguage=model\n\n");
        Write(Resources() + "/default config/brushes/pen.ini", "[VLM Tool]\nsize=3\n\n");
    }
    void TearDown() override
    {
        cConfigManager::DeleteInstance();
        // A start says files not read whole from then on: the tests after find
        // them waiting again, as at the program's start.
        ForgetSaidNotReadWhole();
    }

    std::string Resources() const { return mTemp / "Resources"; }
    std::string Root() const { return mTemp / "config/velmora"; }
    bool Exists(std::string const& relative) const { return std::filesystem::exists(Root() + "/" + relative); }

    // Initialises the manager on the test's resource folder and default root.
    cConfigManager* Start()
    {
        cConfigManager* manager = cConfigManager::Instance();
        manager->Initialize(cFileSystemPath(cWString(Resources().c_str(), cWString::eUTF8)), cWString());
        return manager;
    }

    static void Write(std::string const& path, std::string const& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(std::string const& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string Text(cFileSystemPath const& path) { return path.Chars(); }

    TempFolder mTemp;
    ScopedEnv mXdg{"XDG_CONFIG_HOME", (mTemp / "config").c_str()};

private:
    // The preferences a test loads set the pens and the stencil colour; the next
    // test draws with the ones it found.
    struct KeptPens {
        Pixel a = APen, b = BPen, stencil = StencilColor;
        ~KeptPens() { APen = a, BPen = b, StencilColor = stencil; }
    } mPens;
};

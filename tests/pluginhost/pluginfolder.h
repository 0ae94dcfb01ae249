// A plug-ins folder of the test's own holding copies of built bundles, the
// host hooks that point at it, and the texts the host shows, kept in told.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"

#include "core/warn.h"
#include "pluginhost/hosthooks.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

class PlugInFolder {
public:
    // Bundles by name: "quorvel" or a test plug-in ("Blur", "MetaA", …).
    explicit PlugInFolder(std::initializer_list<char const*> bundles)
    {
        sCurrent = this;
        plugins = folder / "Plugins";
        std::filesystem::create_directories(plugins);
        for (std::string const name : bundles) {
            std::string const from = name == "quorvel" ? std::string(VELMORA_BUILD_DIR "/Resources/Plugins/quorvel.bundle")
                                                       : std::string(VELMORA_TEST_PLUGINS "/") + name + ".bundle";
            std::filesystem::copy(from, plugins + "/" + name + ".bundle", std::filesystem::copy_options::recursive);
        }
        cHostHooks hooks;
        hooks.pluginsDir = [] { return sCurrent->plugins.c_str(); };
        hooks.resourceDir = [] { return sCurrent->folder.Path().c_str(); };
        SetHostHooks(hooks);
    }
    ~PlugInFolder()
    {
        SetHostHooks(cHostHooks());
        sCurrent = nullptr;
    }
    PlugInFolder(PlugInFolder const&) = delete;
    PlugInFolder& operator=(PlugInFolder const&) = delete;

    cHeard heard;
    std::vector<std::string>& told = heard.Said();
    TempFolder folder;
    std::string plugins;
    static inline PlugInFolder* sCurrent = nullptr;
};

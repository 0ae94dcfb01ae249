// The configuration manager: the program's folders.
//
// Resource folder: the executable's folder + "/../Resources"; plug-ins: the
// resource folder + "Plugins"; configuration tree: $XDG_CONFIG_HOME (else
// ~/.config) + "/velmora", whose "system.ini" names the current configuration
// ([System] "Config", "default" when missing or empty).
#pragma once

#include "core/filesystempath.h"

class cConfigManager {
public:
    // Created on first use and kept for the life of the program.
    static cConfigManager* Instance();

    // Takes the resource folder and the tree's root (empty: the default root)
    // and selects the current configuration again.
    void Initialize(cFileSystemPath const& resourceFolder, cWString const& root);

    cFileSystemPath const& GetResourceDir() const { return mResourceDir; }
    cFileSystemPath const& GetPluginsDir() const { return mPluginsDir; }
    void SetPluginsDir(cFileSystemPath const& folder) { mPluginsDir = folder; }
    // The current configuration's folder: the tree + the configuration's name.
    cFileSystemPath const& GetCurrentConfigHome() const { return mCurrentConfigHome; }

private:
    cConfigManager();
    cConfigManager(cConfigManager const&) = delete;
    cConfigManager& operator=(cConfigManager const&) = delete;
    void SelectCurrentConfig();

    cFileSystemPath mRoot;
    cFileSystemPath mResourceDir;
    cFileSystemPath mPluginsDir;
    cFileSystemPath mCurrentConfigHome;
};

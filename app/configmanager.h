// The configuration manager: where the program's resources, plug-ins and the
// user's configuration tree lie, which configuration is current and the file
// that holds its preferences.
//
// The tree: $XDG_CONFIG_HOME (else ~/.config) + "/velmora". Its "system.ini"
// names the current configuration ([System] "Config"); every folder under the
// root is a configuration holding "config.ini" (every panel's preferences), its
// own "system.ini" ([Startup]) and optionally "startup.qrv". New configurations
// are copies of the resource folder's "default config".
//
// Interface thread only.
#pragma once

#include "core/array.h"
#include "core/filesystempath.h"
#include "core/wstring.h"

class cError;
class cFileConfig;

class cConfigManager {
public:
    // The instance, created on first use. The resource folder starts as the
    // executable's folder + "/../Resources" and the plug-ins folder as the
    // resource folder + "Plugins".
    static cConfigManager* Instance();
    // Destroys the instance (both configuration files are freed unsaved).
    static void DeleteInstance();

    // Sets up the tree under root (empty: the default root) with the resource
    // folder's model and makes a configuration current. Calling it again starts
    // over. Every access to the current configuration before the first call
    // initialises with the resource folder and the default root.
    void Initialize(cFileSystemPath const& resourceFolder, cWString const& root);

    cFileSystemPath const& GetResourceDir() const { return mResourceDir; }
    cFileSystemPath const& GetPluginsDir() const { return mPluginsDir; }
    void SetPluginsDir(cFileSystemPath const& folder) { mPluginsDir = folder; }

    cFileSystemPath const& GetRoot();
    // The configurations: the folders found under the root plus those made since.
    cArray<cWString> const& GetConfigNames();
    cWString GetCurrentConfigName();
    // The current configuration's folder, and a path inside it.
    cFileSystemPath const& GetCurrentConfigHome();
    cFileSystemPath GetCurrentConfigHome(cWString const& sub);
    // The current configuration file ("config.ini" of the current folder), held
    // in memory; never null.
    cFileConfig* GetCurrentConfigFile();

    // Makes a configuration from the model and makes it current. An error when
    // the name is taken, is not a plain folder name, or the copy failed.
    cError* NewConfig(cWString const& name);
    // Makes the configuration current (made from the model when its folder is
    // missing) and records it in the tree's "system.ini". Unsaved changes of the
    // previous configuration file are dropped. Returns 1, or 0 (nothing changed)
    // for a name that is not a plain folder name or whose folder cannot be made.
    int UseConfig(cWString const& name);
    // Removes the configuration's folder with everything in it and makes the
    // first remaining configuration current ("default", made anew, when none is
    // left). An error when it is not a configuration or cannot be removed.
    cError* DeleteConfig(cWString const& name);

    // Whether a name can name a configuration folder: one path component, not
    // empty, not "." or "..".
    static bool IsValidName(cWString const& name);

    // Says once of each configuration file read so far that was not read whole
    // (and that it is kept as it is); from the first call on, files are said as
    // they are read.
    void SayIfNotReadWhole();

private:
    cConfigManager();
    ~cConfigManager();
    cConfigManager(cConfigManager const&) = delete;
    cConfigManager& operator=(cConfigManager const&) = delete;

    void EnsureInitialized();
    int FindName(cWString const& name) const;
    // Copies the model into root/name; the folder exists afterwards when it can
    // be made, even without a model. False when the copy failed.
    bool MakeFromModel(cWString const& name);
    void Select(cWString const& name);
    void ListFolders(cArray<cWString>& names) const;

    cFileSystemPath mRoot;
    cArray<cWString> mNames;
    cFileSystemPath mResourceDir;
    cFileSystemPath mPluginsDir;
    bool mInitialized;
    cWString mCurrentName;
    cFileSystemPath mCurrentHome;
    cFileConfig* mCurrentFile;
    cFileConfig* mSystemFile;
};

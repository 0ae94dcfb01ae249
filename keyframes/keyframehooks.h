// What keyframes/ needs of the folders above it: the layer panel's key rows and
// key commands, the configuration stores of the shell and the file browser. The
// shell installs them at start-up (SetKeyframeHooks); until then, and for every
// slot left empty, each call does the least: nothing is redrawn, no key command
// runs, no store is reached (nothing is read or written) and no file is chosen.
#pragma once

class cConfigPrefs;
class cFileConfig;
class cLayer;
class cWString;

struct cKeyframeHooks {
    // The layer panel: redraw the key rows after the event; create a key on every
    // parameter of the current filter key list; remove its selected keys.
    void (*redrawKeysChanged)() = nullptr;
    int (*createKey)() = nullptr;
    int (*removeKey)() = nullptr;
    // Makes a frame of a layer current as the layer panel does; empty: the
    // editing API alone (PUChangeCurrentLayer).
    void (*changeCurrentLayer)(cLayer* layer, int frame, int flags) = nullptr;
    // The store of a configuration handle; a null handle is the current
    // configuration file.
    cFileConfig* (*configFile)(cConfigPrefs* prefs) = nullptr;
    // Runs a file browser that starts at path (a folder or a file) and shows
    // the files matching pattern ("*.akf"); on a choice path holds the chosen
    // file (UTF-8 text) and the answer is 1, else 0 and path is left as it was.
    int (*chooseFile)(cWString& path, cWString const& pattern, char const* title, int save) = nullptr;
};

void SetKeyframeHooks(cKeyframeHooks const& hooks);

namespace nKeyframeHooks {
void LPRedrawKeysChanged();
int LPCreateKey();
int LPRemoveKey();
void LPChangeCurrentLayer(cLayer* layer, int frame, int flags);
// Null without a store.
cFileConfig* ConfigFile(cConfigPrefs* prefs);
int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save);
} // namespace nKeyframeHooks

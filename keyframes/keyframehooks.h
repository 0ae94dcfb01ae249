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
struct cPointDevice;
struct KeyFrame;
struct NewFoncDraw;

// The callbacks of a temporary shape mode made through the hooks.
struct cShapeModeCallbacks {
    char const* name = nullptr;
    void (*event)(NewFoncDraw* mode, cPointDevice* device) = nullptr;
    void (*effaceDrawPreview)(NewFoncDraw* mode) = nullptr;
    void (*refreshDrawPreview)(NewFoncDraw* mode, int x, int y, int w, int h) = nullptr;
    void (*shutDown)(NewFoncDraw* mode) = nullptr;
    void (*activate)(NewFoncDraw* mode) = nullptr;
    void (*inactivate)(NewFoncDraw* mode) = nullptr;
    void (*abort)(NewFoncDraw* mode) = nullptr;
    void (*enter)(NewFoncDraw* mode) = nullptr;
};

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
    // The menu bar's marks of the path manager, stroke recorder and pixel tracker
    // panels (ePanel), open (1) or closed (0).
    void (*panelToggle)(int panel, int open) = nullptr;
    enum ePanel { kPathManager, kStrokeRecorder, kPixelTracker };
    // The tool framework: installs a temporary shape mode (null ends it); makes the
    // shape mode that records a stroke into a path (keepTime: real time, else one
    // frame a sample), which calls strokeEnd(path, samples) when it ends; ends the
    // running temporary mode; applies the coordinate locks to a pointer sample.
    void (*installMetaFoncDraw)(NewFoncDraw* mode) = nullptr;
    NewFoncDraw* (*initNewStrokeShape)(KeyFrame* path, bool keepTime,
                                       void (*strokeEnd)(KeyFrame* path, int samples)) = nullptr;
    void (*endMetaFonction)() = nullptr;
    void (*testLockAxePDev)(cPointDevice* device) = nullptr;
    // A new shape-mode record with those callbacks (null when none can be made),
    // and its release.
    NewFoncDraw* (*newShapeMode)(cShapeModeCallbacks const& callbacks) = nullptr;
    void (*freeShapeMode)(NewFoncDraw* mode) = nullptr;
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
void PanelToggle(int panel, int open);
// Without a tool framework no mode is installed and no stroke shape is made.
void InstallMetaFoncDraw(NewFoncDraw* mode);
NewFoncDraw* InitNewStrokeShape(KeyFrame* path, bool keepTime, void (*strokeEnd)(KeyFrame* path, int samples));
void EndMetaFonction();
void TestLockAxePDev(cPointDevice* device);
NewFoncDraw* NewShapeMode(cShapeModeCallbacks const& callbacks);
void FreeShapeMode(NewFoncDraw* mode);
} // namespace nKeyframeHooks

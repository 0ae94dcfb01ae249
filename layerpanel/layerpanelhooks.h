// What layerpanel/ needs of the shell: the menu bar's panel toggles and the
// main bar's time button. Installed at start-up (SetLayerPanelHooks); an empty
// slot does nothing.
#pragma once

class cMultiProject;

struct cLayerPanelHooks {
    // The preview settings panel opened (1) or closed (0).
    void (*previewSetToggle)(int open) = nullptr;
    // The main bar's time button shows the project's preview state again.
    void (*proxyChange)(cMultiProject* project) = nullptr;
    // The layer panel opened (1) or closed (0).
    void (*layerPanelToggle)(int open) = nullptr;
    // Runs one of the shell's keyboard actions (cLayerPanelHooks::eAction).
    void (*keyAction)(int action) = nullptr;
    enum eAction {
        kNewLayer, kLayerMakeAnim, kImportSequence, kToggleLTPanel, kSelectBetweenBookmarks,
        kCopy, kCut, kPaste, kSelectAll, kLayerDuplicate, kAlignLeft, kAlignRight
    };
};

void SetLayerPanelHooks(cLayerPanelHooks const& hooks);

namespace nLayerPanelHooks {
void PreviewSetToggle(int open);
void MMBProxyChange(cMultiProject* project);
void LayerPanelToggle(int open);
void KeyAction(int action);
} // namespace nLayerPanelHooks

// The effect stack panel.
//
// Stand-in: until the panel exists it is never open.
#pragma once

class cFileConfig;
class PopTool;

namespace nFilterStack {

class cFilter;
class cMetaContext;

class cStackGUI {
public:
    // Saves the panel's stack into a settings store / loads it from one.
    void Export(cFileConfig*) {}
    void Import(cFileConfig*) {}
    // Applies the stack to the current layer over its range; resets or deletes
    // every filter of the stack.
    void DoApply() {}
    void ResetAllFilters() {}
    void DeleteAllFilters() {}
    // A new popup builder of the effects that can be added (the caller
    // destroys it); null when none.
    PopTool* GetEffectPopup() { return nullptr; }
    // Adds the effect chosen from that popup.
    void ManageAddFilter(int id) { (void)id; }
    // Puts a filter into the panel's stack at a position (-1: the end) with its line.
    void AddFilter(cFilter* filter, int position)
    {
        (void)filter;
        (void)position;
    }
    // Redrawing frozen (nesting) and the lines hidden around a change of the stack.
    void LockRefresh() {}
    void UnlockRefresh() {}
    void HideAll() {}
    void ShowAll() {}
    // The current filter's canvas handles (none: removed).
    void InstallMeta(cMetaContext* context) { (void)context; }
    void RedrawPreview() {}
    // The filter selected in the panel, or null.
    cFilter* SelectedFilter() { return nullptr; }
};

// The open effect stack panel, or null.
inline cStackGUI* GetCurrentStackGUI()
{
    return nullptr;
}
// Opens the panel for the current layer (or brings it to the front); closes it.
inline void OpenEffectStackPanel(bool front)
{
    (void)front;
}
inline void CloseEffectStackPanel() {}
// Redraws the panel when open.
inline void RedrawEffectStackPanel() {}

// The time-code parameter widgets show time codes (true) or frame numbers.
class cParameterTimeCodeDefaultGUI {
public:
    static void DisplayTimeCode(bool timeCode) { (void)timeCode; }
};

} // namespace nFilterStack

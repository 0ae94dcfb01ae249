// The effect stack panel: the one panel of the program's one stack of
// filters, a scrolling list of filter lines (the first filter at the bottom)
// with the add, options and bin buttons above it and the preview switches and
// Apply below. The panel object and the stack live from start-up to
// shut-down; only the requester opens and closes. Every structural change is
// bracketed by LockRefresh, HideAll ... ShowAll, UnlockRefresh, which nest.
// Interface thread only.
#pragma once

#include "filterstack/gui/guiline.h"

class cBin;
class cFileConfig;
class PopTool;

namespace nHierarchicalGUI {
class cGUIContext;
}

namespace nFilterStack {

class cFilter;
class cFilterGUI;
class cMetaContext;
class cStack;

class cStackGUI : public nHierarchicalGUI::cGUITopReverse {
public:
    // Gadgets of the panel's requester.
    enum : int {
        kApply = 10,
        kAdd = 11,
        kOptions = 12,
        kBin = 13,
        kPreview = 14,
        kHideHandles = 15,
        kSlider = 16,
        kFrame = 17,
        kList = 18,
        kEnd = 19,
        kPreviewMode = 20,
    };
    // The first identifier of the lines' gadgets.
    static constexpr int kFirstLineId = 1000;
    // The smallest size of the panel.
    static constexpr int kMinWidth = 372;
    static constexpr int kMinHeight = 200;
    // Answers of the add-filter popup beyond the filter types.
    enum : int { kSimpleModeOn = 10000, kSimpleModeOff = 10001 };

    // Stores itself as the current panel and takes the stack bin.
    cStackGUI();
    // Deletes the handle context and the lines, closes the requester, gives the bin back.
    ~cStackGUI() override;

    // Builds one line per filter of the stack; the first one selected.
    void BeginEdit(cStack* stack);
    void InitContext(nHierarchicalGUI::cGUIContext& ctx) const;

    void ShowAll() override;
    void HideAll() override;
    void LockRefresh() override;
    void UnlockRefresh() override;
    void Redraw() override;
    int AIMsg(HReq* req, int msg, void* data) override;
    // Marks the preview for recomputing.
    virtual void RedrawPreview();

    // The message function of the requester and its list area: hands every
    // message to the current panel; always 1.
    static int AIMessage(HReq* req, int msg, void* data);

    // Opens the requester or brings it to the front.
    void Open();
    void Close();

    // Editing the stack; the lines follow.
    // index < 0 appends; the new line becomes the selected one.
    void AddFilter(cFilter* filter, int index);
    void DeleteFilter(cFilterGUI* line);
    void DeleteAllFilters();
    void DeleteAllFiltersNoLock();
    // Keeps the selected filter only (none without a selection).
    void DeleteAllFiltersButCurrent();
    // A copy of the line's filter at the line's index.
    void DuplicateFilter(cFilterGUI* line);
    void ResetAllFilters();
    void SelectFilter(cFilterGUI* line);
    // Drag reordering, in list-area coordinates.
    void StartDragFilter(cFilterGUI* line, int x, int y);
    void DragFilter(cFilterGUI* line, int x, int y);
    void StopDragFilter(cFilterGUI* line, int x, int y);
    // The options popup (reset all, delete all); 1.
    int DoOptions();
    // Acts on an options popup answer.
    void ManageOptions(int id);

    // The add-filter popup: the two mode lines, then the registered filter
    // types by category. The caller deletes it.
    PopTool* GetEffectPopup();
    int DoAddFilter();
    // Acts on an add-filter popup answer.
    void ManageAddFilter(int id);
    // A new filter of a type in the panel's stack; null when the type names
    // no registered class. The caller owns it.
    cFilter* NewFilter(int type);

    // The preview switch (check box 14).
    void Preview(bool on);
    bool Preview() const { return mPreview; }
    // Installs a filter's handle context (owned from now on), or none.
    void InstallMeta(cMetaContext* context);
    // Hides the filters' handles (check box 15).
    void HideHud(bool hide);

    // Applies the stack to the current layer; its answer.
    int DoApply();
    // The panel's stack to and from a project's settings store.
    void Export(cFileConfig* config);
    void Import(cFileConfig* config);

    cStack* Stack() const { return mStack; }
    HReq* Requester() const { return mReq; }
    HReq* ListArea() const { return mListArea; }
    cFilterGUI* SelectedLine() const { return mSelected; }
    cFilter* SelectedFilter() const;
    cMetaContext* InstalledMeta() const { return mMeta; }
    cFilterGUI* Line(int index) const;
    int LineCount() const { return Children().Count(); }
    int ContentHeight() const { return mContentHeight; }
    int Scroll() const { return mScroll; }

    // Place and size while closed; the preferences read and write them.
    int mX = 200, mY = 200;
    int mWidth = kMinWidth, mHeight = 400;

private:
    // Takes the filter and its line out and deletes both.
    void DeleteLine(cFilterGUI* line);
    // Moves the line and its filter to an index.
    void MoveLine(cFilterGUI* line, int index);
    // The gap under list y: -2 below the first filter, i above line i, -1 none.
    int DropGap(int y) const;
    void ScrollTo(int scroll);
    void ResetDrag();

    cStack* mStack = nullptr;
    HReq* mReq = nullptr;
    HReq* mListArea = nullptr;
    bool mPreview = false;
    cFilterGUI* mSelected = nullptr;
    int mScroll = 0;
    int mContentHeight = 0;
    int mVisibleHeight = 0;
    bool mPreviewDirty = false;
    cFilterGUI* mDragged = nullptr;
    int mPressX = -1, mPressY = -1;
    cMetaContext* mMeta = nullptr;
    cBin* mBin = nullptr;
    int mHideCount = 1;
    bool mImporting = false;
};

// The stack and the panel: null before InitStackGUI and after DeleteCurrentStackGUI.
extern cStack* sgStack;
extern cStackGUI* sgStackGUI;

// Creates the stack and the panel when missing.
void InitStackGUI();
cStackGUI* GetCurrentStackGUI();
// Opens the panel (the main bar's toggle on), the preview too when asked.
void OpenEffectStackPanel(bool preview);
// Closes the panel when open; the toggle goes off in every case.
void CloseEffectStackPanel();
void RedrawEffectStackPanel();
// Deletes the panel, then the stack.
void DeleteCurrentStackGUI();

} // namespace nFilterStack

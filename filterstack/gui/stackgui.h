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
class cBinable;
class cFileConfig;
class cFileSystemPath;
class cWString;
class PopTool;
struct FilterFonc;
struct NewFoncDraw;
struct cPointDevice;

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

    // The preview switch (check box 14): the canvas shows the stack's result
    // through a temporary shape mode, and the selected filter's handles take
    // the pointer.
    void Preview(bool on);
    bool Preview() const { return mPreview; }
    // The switch as the user left it: also on when the quit's own change of
    // tool turned the preview off (the preferences keep it so).
    bool PreviewLeftOn() const { return mPreview || mPreviewAtQuit; }
    // Installs a filter's handle context (owned from now on), or none. A
    // context lent with InstallAltMeta is given back first, never deleted.
    void InstallMeta(cMetaContext* context);
    // Lends the canvas to a context the caller keeps owning, and takes it back
    // (only when it is the one installed); the filter's context waits meanwhile.
    void InstallAltMeta(cMetaContext* context);
    void UninstallAltMeta(cMetaContext* context);
    bool AltMetaInstalled() const { return mAltMeta; }
    cMetaContext* SavedMeta() const { return mSavedMeta; }
    // Hides the filters' handles (check box 15).
    void HideHud(bool hide);
    bool PreviewDirty() const { return mPreviewDirty; }

    // The panel's share of the preview shape mode's callbacks.
    void MetaShutDown(NewFoncDraw* record);
    void MetaMoveEvent(NewFoncDraw* record, cPointDevice const* device);
    void MetaRefreshHud(NewFoncDraw* record);
    void MetaActivate(NewFoncDraw* record);
    void MetaTicks(NewFoncDraw* record);
    // Renders the stack from the record's untouched image into its page, puts
    // back the untouched part of a split, shows the result on the displays and
    // leaves the image data untouched. The rectangle is not used.
    void DrawPreview(NewFoncDraw* record, int x, int y, int w, int h);
    // Popup 20: the mode's name, the mode from the panel, the mode popup (1).
    void ShowPreviewMode();
    void PreviewMode(int mode);
    int DoPreviewMode();
    // The pointer is over the split line.
    bool SplitHover() const { return mSplitHover; }

    // Applies the stack to the current layer's frames with undo; always 1. A
    // stack with nothing to render says so and changes nothing, undo included.
    int DoApply();
    // The text that says why the stack has nothing to apply (no filter, none
    // active), or 0.
    int NothingToApply() const;
    // One frame of the apply: 1 to go on, 0 to stop.
    int DoApply(FilterFonc* record, int index, int last);
    // The end of an apply run: closes a render range the run left open.
    int EndApply(FilterFonc* record);
    // Whether an apply's render range is open.
    bool ApplyRangeOpen() const { return mRangeOpen; }

    // The stack in section "Stack" of a configuration: a project's store (the
    // preview untouched) or a stack file (replaced whole). A stack file that
    // cannot be written or read is told to the user, the answer is false and
    // the panel's stack stays as it was.
    void Export(cFileConfig* config);
    bool Export(cFileSystemPath const& path);
    void Import(cFileConfig* config);
    bool Import(cFileSystemPath const& path);
    // A copy of the stack added to the stack bin under name.
    void SaveToBin(cWString const& name);
    // A new bin item holding a copy of the stack (the bin popup's).
    cBinable* GetBinable();
    // Replaces the stack by one built from a stack item; other items do nothing.
    void ActivateBinable(cBinable* item);
    // The bin popup of gadget 13; 1.
    int DoBinPopup();
    cBin* Bin() const { return mBin; }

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
    // Ends the preview's shape mode and its hold on the project's redraws.
    void RemovePreviewMode();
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
    bool mPreviewAtQuit = false;
    cFilterGUI* mSelected = nullptr;
    int mScroll = 0;
    int mContentHeight = 0;
    int mVisibleHeight = 0;
    bool mPreviewDirty = false;
    cFilterGUI* mDragged = nullptr;
    int mPressX = -1, mPressY = -1;
    cMetaContext* mMeta = nullptr;
    // The filter's context while another is lent.
    cMetaContext* mSavedMeta = nullptr;
    bool mAltMeta = false;
    bool mSplitHover = false;
    // The first frame of an apply opens the render range; the range the run
    // opened and has not closed yet.
    bool mRangePending = false;
    bool mRangeOpen = false;
    int mRangeFirst = 0, mRangeLast = 0;
    cBin* mBin = nullptr;
    int mHideCount = 1;
    bool mImporting = false;
};

// The preview's shape mode, filled each time the preview goes on. Its
// callbacks reach the current panel and do nothing without one.
extern NewFoncDraw sgMetaPreview;
void ShutDownFunc(NewFoncDraw* record);
void MoveEventFunc(NewFoncDraw* record, cPointDevice* device);
void RefreshHudFunc(NewFoncDraw* record);
void ActivateFunc(NewFoncDraw* record);
void TicksFunc(NewFoncDraw* record);
void ClearPreviewFunc(NewFoncDraw* record);
void AbortFunc(NewFoncDraw* record);
void EnterFunc(NewFoncDraw* record);
void InactivateFunc(NewFoncDraw* record);
void RefreshPreviewFunc(NewFoncDraw* record, int x, int y, int w, int h);
// The screen-refresh hook while the preview runs: recomputes the preview.
void PleaseRefreshPreview(int x, int y, int w, int h);

// The apply's callbacks: the panel's frame, the start (1) and the end.
int xfilter(FilterFonc* record, int index, int last);
int dummy(FilterFonc* record);
int xfinish(FilterFonc* record);

// The stack and the panel: null before InitStackGUI and after DeleteCurrentStackGUI.
extern cStack* sgStack;
extern cStackGUI* sgStackGUI;

// Creates the stack and the panel when missing.
void InitStackGUI();
cStackGUI* GetCurrentStackGUI();
// Opens the panel (the main bar's toggle on), the preview too when asked.
void OpenEffectStackPanel(bool preview);
// Opens the panel on a stack taken from the bin, with the preview on.
void OpenEffectStackPanel(cBinable* item);
// Closes the panel when open; the toggle goes off in every case.
void CloseEffectStackPanel();
void RedrawEffectStackPanel();
// Deletes the panel, then the stack.
void DeleteCurrentStackGUI();

} // namespace nFilterStack

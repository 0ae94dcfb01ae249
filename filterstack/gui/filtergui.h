// One filter's line in the stack panel: a band with a sub-requester of its
// own in the list area. Its header holds the disclosure arrow, the active
// switch, the name (press to select, drag to reorder), the filter menu and
// the presets; an open line adds the time-wrapper row and the parameters'
// widgets below.
#pragma once

#include "filterstack/gui/groupgui.h"

class cBinable;
class cPanelProfileEditor;
class PopTool;

namespace nFilterStack {

class cFilter;
class cStackGUI;

class cFilterGUI : public cGroupGUI {
public:
    // Filter menu lines.
    enum : int { kRename = 1, kKeyAll = 5, kDeleteKeys = 6, kReset = 10, kDuplicate = 20, kDelete = 30 };
    // Header heights, closed and open.
    static constexpr int kClosedHeight = 25;
    static constexpr int kOpenHeight = 45;

    // Builds the parameters' widgets and listens to the filter's time.
    cFilterGUI(cFilter* filter, nHierarchicalGUI::cGUIGroup* parent);
    ~cFilterGUI() override;

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void ShowFinish(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideFinish(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;
    // The filter's preview, then the panel's.
    void RedrawPreview() override;

    cFilter* Filter() const { return mFilter; }
    // Marks the line and its filter; the stack's key list follows.
    void Selected(bool selected);
    bool IsSelected() const { return mSelected; }
    // The line's y in the list area, set by ShowSelf.
    int LineY() const { return mLineY; }
    HReq* SubRequester() const { return mSub; }

    // The filter menu; null when no builder can be had.
    PopTool* BuildMenu() const;
    // Carries out a line of the filter menu; the line may be deleted.
    void ManageMenu(int id);

    // Time wrapper: the curve drawn into its button, the editor's marker.
    void TimeChanged(double time);
    void WrapperProfileUpdate();
    void ProfileChanged();
    void ProfileModified();
    void ProfileClosed();

    // Presets: one of the current settings (the caller owns it), and loading one.
    cBinable* GetBinable();
    void ActivateBinable(cBinable* item);

    // Gadget identifiers, -1 when absent.
    struct cIds {
        int req = -1, topSeparator = -1, bottomSeparator = -1, disclosure = -1, active = -1, name = -1,
            menu = -1, presets = -1, wrapper = -1, curve = -1, curveReserved = -1, separator = -1;
    };
    cIds const& Ids() const { return mIds; }

private:
    cStackGUI* Panel() const;
    void AddCurveButton();
    void SetBackground();
    void Rename();

    cFilter* mFilter;
    bool mSelected = false;
    HReq* mSub = nullptr;
    cIds mIds;
    int mCurveWidth = 158;
    int mCurveX = 0, mCurveY = 0;
    int mLineY = 0;
    cPanelProfileEditor* mEditor = nullptr;
    // The pointer's y of the last press on an unselected line's name.
    static double sY;
};

} // namespace nFilterStack

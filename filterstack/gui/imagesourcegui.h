// The image source widget (the source with a thumbnail, its time behaviours,
// frame offset and flips) and the image channel widget (a popup of six
// channels). Neither has key buttons.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterimagechannel.h"
#include "filterstack/parametersource.h"

class PopTool;

namespace nFilterStack {

// The edit value of every image source widget, one drag or choice at a time.
extern cImageSource sgValue;

// Where a w x h image goes in a tw x th thumbnail, its proportions kept.
struct cThumbRect {
    int x, y, w, h;
};
cThumbRect FitThumbnail(int w, int h, int tw, int th);

class cParameterImageSourceDefaultGUI : public cSimpleParameterGUI<cImageSource, cParameterImageSource> {
public:
    // The setting popups.
    enum eSetting : int { kPreBehavior, kBehavior, kPostBehavior, kFlip };

    cParameterImageSourceDefaultGUI(cGroupGUI* parent, cParameterImageSource* p);
    ~cParameterImageSourceDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // A setting's popup (ids 0 up) and the write of a chosen line; a negative answer writes nothing.
    static PopTool* BuildSettingMenu(eSetting setting);
    void ChooseSetting(eSetting setting, int answer);
    // A line of the source popup; written only when the source takes it.
    void ChooseSource(int answer);
    void DrawThumbnail();

    int ThumbnailId() const { return mThumbnail; }
    int SourceId() const { return mSource; }
    int PopupId(eSetting setting) const;
    int OffsetId() const { return mOffset; }
    int OffsetSliderId() const { return mOffsetSlider; }

private:
    void NameSettings();

    int mLabel = -1;
    int mThumbnail = -1;
    int mSource = -1;
    int mPreLabel = -1;
    int mPre = -1;
    int mBehaviorLabel = -1;
    int mBehavior = -1;
    int mPostLabel = -1;
    int mPost = -1;
    int mOffsetLabel = -1;
    int mOffset = -1;
    int mOffsetSlider = -1;
    int mFlipLabel = -1;
    int mFlip = -1;
    int mSeparator = -1;
};

class cParameterImageChannelDefaultGUI : public cSimpleParameterGUI<cImageChannel, cParameterImageChannel> {
public:
    cParameterImageChannelDefaultGUI(cGroupGUI* parent, cParameterImageChannel* p);
    ~cParameterImageChannelDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    void ChannelChanged();

    static PopTool* BuildMenu();
    void Choose(int answer);

    int PopupId() const { return mPopup; }

private:
    int mLabel = -1;
    int mPopup = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack

// The part every group widget shares: the group line that built it (which
// takes its preview requests), its typed group parameter, the requester of
// its header and the parameter's update notice.
#pragma once

#include "filterstack/gui/arrows.h"
#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/parameter.h"
#include "requester/aibuttoncalls.h"

#include <initializer_list>

namespace nFilterStack {

template <class P>
class cGroupWidget : public cGroupGUI {
public:
    cGroupWidget(cGroupGUI* owner, P* parameter) : cGroupGUI(owner, parameter), mOwner(owner), mTyped(parameter) {}
    ~cGroupWidget() override
    {
        if (mTyped)
            mTyped->ResetUpdateGUICB();
    }

    virtual void ParameterChanged(cParameter::eUpdateGUIReason) {}
    void RedrawPreview() override
    {
        if (mOwner)
            mOwner->RedrawPreview();
    }

protected:
    // Called last by the constructors, once the children are built.
    void ListenToParameter()
    {
        mTyped->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(
            static_cast<cGroupWidget*>(this), &cGroupWidget::ParameterChanged));
    }

    // The header's arrow flips the parameter's disclosed flag; the panel is laid out again.
    void ToggleDisclosure(int arrow)
    {
        bool const open = !mTyped->Disclosed();
        mTyped->Disclosed(open);
        AIChangeButtonImage(mReq, arrow, nHierarchicalGUI::GetDisclosureArrow(open), 0);
        Disclosed(open, true);
    }

    // For groups that show one child at a time under their header: the child
    // at index (none when out of range) while the group is disclosed.
    void ShowOneChild(nHierarchicalGUI::cGUIContext& ctx, int index)
    {
        mChildShown = Disclosed();
        if (!mChildShown)
            return;
        ctx.NextLevel();
        mShown = index >= 0 && index < Children().Count() ? index : -1;
        if (mShown >= 0)
            Children()[mShown]->Show(ctx);
        ctx.PrevLevel();
    }
    void HideOneChild(nHierarchicalGUI::cGUIContext& ctx)
    {
        HideSelf(ctx);
        if (mChildShown) {
            ctx.NextLevel();
            if (mShown >= 0 && mShown < Children().Count())
                Children()[mShown]->Hide(ctx);
            mShown = -1;
            ctx.PrevLevel();
        }
        mChildShown = false;
    }

    cGroupGUI* mOwner;
    P* mTyped;
    HReq* mReq = nullptr;
    int mShown = -1;
    bool mChildShown = false;
};

// Removes the header gadgets that exist and marks them absent.
void RemoveHeaderIds(HReq* req, std::initializer_list<int*> ids);

} // namespace nFilterStack

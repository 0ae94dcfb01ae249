// The line of the number widgets: a field labelled with the parameter's name
// at tab stop 4 (52 wide) showing the value and its unit, a mini slider 55
// pixels to its right, the separator at tab stop 5 and the key buttons.
#pragma once

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"

namespace nFilterStack {

template <class T, class P>
class cParameterFieldGUI : public cSimpleParameterGUI<T, P> {
public:
    cParameterFieldGUI(cGroupGUI* group, P* parameter) : cSimpleParameterGUI<T, P>(group, parameter) {}

    void Show(nHierarchicalGUI::cGUIContext& ctx) override
    {
        HReq* req = this->mReq = ctx.Req();
        int y = ctx.Y() + 2;
        mField = TakeId(ctx);
        AIAddTextButton(req, mField, ctx.Tab(4), y, 52, this->mParameter->Name());
        AISetButtonInfo(req, mField, this->mParameter->HelpString());
        AISetTextButtonUnit(req, mField, FieldUnit());
        AISetTextButton(req, mField, FieldText());
        mSlider = TakeId(ctx);
        AIAddMiniSlider(req, mSlider, ctx.Tab(4) + 55, y, "");
        mSeparator = TakeId(ctx);
        AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 19);
        this->AddKeyNavButtons(ctx, y);
        ctx.AddToY(20);
    }
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override
    {
        this->HideSlots(ctx, {&mLabel, &mField, &mSlider, &mSeparator}, 20);
    }
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override
    {
        cParameterGUI::ParameterChanged(reason);
        if (mField == -1)
            return;
        // The unit first: the text is fitted to the field with it.
        AISetTextButtonUnit(this->mReq, mField, FieldUnit());
        AISetTextButton(this->mReq, mField, FieldText());
    }

    int FieldId() const { return mField; }
    int SliderId() const { return mSlider; }

protected:
    // The parameter's current value as shown, and its unit.
    virtual cWString FieldText() const = 0;
    virtual cWString FieldUnit() const = 0;
    void ShowText(cWString const& text) { AISetTextButton(this->mReq, mField, text); }

    int mLabel = -1; // never made: the field carries the name
    int mField = -1;
    int mSlider = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack

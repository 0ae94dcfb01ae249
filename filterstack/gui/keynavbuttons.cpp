/*
 * Draws the three key buttons of a parameter line and acts when one is released. Update takes
 * their look from the parameter, and Message changes the parameter and then calls Update. All
 * lines share one press counter, which lets the key button act on what it showed when the press
 * began, even if it was redrawn in between.
 */
#include "filterstack/gui/keynavbuttons.h"

#include "filterstack/gui/arrows.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/parameter.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

namespace nFilterStack {

unsigned cKeyNavButtons::sPress = 0;

void cKeyNavButtons::Add(HReq* req, nHierarchicalGUI::cGUIContext& ctx, int y, cParameter* parameter)
{
    int const x = ctx.Tab(6);
    previous = TakeId(ctx);
    AIAddFlatButton(req, previous, x, y, 18, 0, "");
    AISetButtonInfo(req, previous, Local(25925));
    key = TakeId(ctx);
    AIAddStatButton(req, key, x + 18, y, 20, 0, Local(25770));
    AISetButtonInfo(req, key, Local(25927));
    next = TakeId(ctx);
    AIAddFlatButton(req, next, x + 40, y, 17, 0, "");
    AISetButtonInfo(req, next, Local(25926));
    Update(req, parameter);
}

void cKeyNavButtons::Remove(HReq* req, nHierarchicalGUI::cGUIContext& ctx)
{
    RemoveSlot(req, previous, ctx);
    RemoveSlot(req, key, ctx);
    RemoveSlot(req, next, ctx);
}

void cKeyNavButtons::Update(HReq* req, cParameter* parameter)
{
    // The requester is null until the widget is first shown, yet change notices can already
    // arrive.
    if (!req || !parameter)
        return;
    if (previous != -1)
        AIChangeButtonImage(req, previous,
                            parameter->IsKeyToLeft() ? nHierarchicalGUI::GetLeftArrow()
                                                     : nHierarchicalGUI::GetLeftArrowHollow(),
                            0);
    if (key != -1) {
        bool const here = parameter->KeysState() == cParameter::kKeyHere;
        // The first redraw after a press saves the old look before replacing it; later redraws in
        // the same press must not overwrite it.
        if (mPress != sPress) {
            mShownAtPress = mShown;
            mPress = sPress;
        }
        mShown = here ? 1 : 0;
        AIChangeStatButton(req, key, mShown);
        AIChangeButtonName(req, key, Local(here ? 25772 : 25771));
    }
    if (next != -1)
        AIChangeButtonImage(req, next,
                            parameter->IsKeyToRight() ? nHierarchicalGUI::GetRightArrow()
                                                      : nHierarchicalGUI::GetRightArrowHollow(),
                            0);
}

int cKeyNavButtons::Message(HReq* req, int msg, void* data, cParameter* parameter)
{
    if (msg != kAIMsgGadgetUp || !parameter)
        return 0;
    if (IsGadget(previous, data))
        parameter->GoToKeyLeft();
    else if (IsGadget(next, data))
        parameter->GoToKeyRight();
    else if (IsGadget(key, data)) {
        bool const here = parameter->KeysState() == cParameter::kKeyHere;
        // Equal counters mean the button was redrawn since the press, so the saved look counts;
        // otherwise mShown is still what the user saw. Say it showed 0 and the press then made a
        // key: the redraw saves 0 and sets mShown to 1. The release picks 0, so make and here are
        // both true and the key stays.
        int const shown = mPress == sPress ? mShownAtPress : mShown;
        // Up: make a key; down: delete it. Nothing when the state already is so.
        bool const make = shown < 0 ? !here : shown == 0;
        if (make != here)
            parameter->KeysStateKButton();
    } else
        return 0;
    Update(req, parameter);
    return 1;
}

} // namespace nFilterStack

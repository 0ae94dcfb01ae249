/*
 * Lays out and runs the widgets that edit a 2D point, a 3D point or a grid's centre. The shared
 * template cAxesGUI creates the controls, shows their values and handles their messages, while the
 * three concrete classes only place them in rows. Show must run first, since it stores the
 * requester and the gadget ids that AIMsg compares against. Edits start from a copy of the
 * parameter's value, change one part of it and go back through AdjustValue, ValueGUI or both.
 * Slider drags and interpolation choices work on a static value shared by the widgets of one
 * instantiation.
 */
#include "filterstack/gui/pointgui.h"

#include "core/mbstring.h"
#include "filterstack/filter.h"
#include "filterstack/gui/fieldnumber.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/pathmenu.h"
#include "filterstack/gui/widgettools.h"
#include "keyframes/keyinterp.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/textfilters.h"

#include <type_traits>

namespace nFilterStack {

namespace {

// True for the two point types. It also switches the interpolation code, so branches under it are
// discarded for cPointGrid3D, which then needs neither lock functions nor an interpolation member.
template <class T>
constexpr bool kHasLocks = !std::is_same_v<T, cPointGrid3D>;

// The Axis overloads return a reference into v, so assigning to the result changes that
// coordinate. Here any axis other than 0 means y; in the 3D versions any axis other than 0 and 1
// means z.
double& Axis(cPathPoint2D& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

double& Axis(cPathPoint3D& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

double& Axis(cPointGrid3D& v, int axis)
{
    return axis == 0 ? v.center.x : axis == 1 ? v.center.y : v.center.z;
}

} // namespace

template <class T, class P, int N>
double& cAxesGUI<T, P, N>::Coordinate(T& v, int axis)
{
    return Axis(v, axis);
}

// One static value per instantiation, not per widget: two 2D point widgets share it. Whoever uses
// it must therefore load it from its own parameter first, as the slider does on kAIMsgGadgetDown.
template <class T, class P, int N>
T& cAxesGUI<T, P, N>::Drag()
{
    static T sValue{};
    return sValue;
}

template <class T, class P, int N>
void cAxesGUI<T, P, N>::AddAxis(nHierarchicalGUI::cGUIContext& ctx, int axis, int y, bool lock,
                                cWString const& fieldLabel)
{
    // Members of the base need this-> because the base depends on the template arguments and is
    // not searched for plain names.
    HReq* req = this->mReq;
    cWString const& help = this->mParameter->HelpString();
    cAxis& a = mAxes[axis];
    if (lock) {
        a.lock = TakeId(ctx);
        AIAddStatButton(req, a.lock, ctx.Tab(4) - 20, y, 18, 0, "");
        if constexpr (kHasLocks<T>)
            AIChangeStatButton(req, a.lock, this->mTyped->Locked(axis) ? 1 : 0);
        AISetButtonName(req, a.lock, 4, Local(25730 + axis));
        AISetButtonInfo(req, a.lock, help);
    }
    a.field = TakeId(ctx);
    AIAddTextButton(req, a.field, ctx.Tab(4), y, 52, fieldLabel);
    AISetButtonInfo(req, a.field, help);
    // Coordinate needs a changeable object, so the value is copied. The field id must be taken
    // before ShowAxis, which ignores an axis whose field is still -1.
    T v = this->mTyped->Value();
    ShowAxis(axis, Coordinate(v, axis));
    a.slider = TakeId(ctx);
    AIAddMiniSlider(req, a.slider, ctx.Tab(4) + 55, y, "");
    if (lock) {
        // Image 1 is the locked picture and image 0 the unlocked one, matching the 1 or 0 given to
        // AIChangeStatButton.
        AIChangeButtonImage(req, a.lock, GetBlockFromMenuImage(&ImageLock), 1);
        AIChangeButtonImage(req, a.lock, GetBlockFromMenuImage(&ImageUnLock), 0);
    }
}

template <class T, class P, int N>
void cAxesGUI<T, P, N>::AddInterpolation(nHierarchicalGUI::cGUIContext& ctx, int y)
{
    mInterpolation = TakeId(ctx);
    AIAddPopupButton(this->mReq, mInterpolation, ctx.Tab(3), y, 65, 0, "");
    ShowInterpolation();
    AISetButtonInfo(this->mReq, mInterpolation, this->mParameter->HelpString());
}

template <class T, class P, int N>
void cAxesGUI<T, P, N>::AddPath(nHierarchicalGUI::cGUIContext& ctx, int y, int width)
{
    mPath = TakeId(ctx);
    AIAddPopupButton(this->mReq, mPath, ctx.Tab(3), y, width, 0, "");
    AISetButtonName(this->mReq, mPath, 1, Local(25880));
    AISetButtonInfo(this->mReq, mPath, this->mParameter->HelpString());
}

template <class T, class P, int N>
void cAxesGUI<T, P, N>::ShowAxis(int axis, double v)
{
    if (mAxes[axis].field != -1)
        SetFieldNumber(this->mReq, mAxes[axis].field, v);
}

template <class T, class P, int N>
void cAxesGUI<T, P, N>::ShowInterpolation()
{
    if constexpr (kHasLocks<T>) {
        if (mInterpolation != -1)
            AISetButtonName(this->mReq, mInterpolation, 1, "%s",
                            GetPathInterpolationName(ePathInterpolation(this->mTyped->Value().interpolation)));
    }
}

// Compares the message with the gadgets of each axis, then with the path and interpolation popups.
// Slider and field edits return 1 at once; the lock and the popups do their work and then return
// what the base class answers, as does a message nothing here claims.
template <class T, class P, int N>
int cAxesGUI<T, P, N>::AIMsg(HReq* req, int msg, void* data)
{
    P* p = this->mTyped;
    T& drag = Drag();
    for (int axis = 0; axis < N; ++axis) {
        cAxis const& a = mAxes[axis];
        if (IsGadget(a.slider, data)) {
            switch (msg) {
            case kAIMsgGadgetDown:
                // Loads the shared value with all axes, so the drag changes one coordinate and
                // keeps the others.
                drag = p->Value();
                return 1;
            case kAIMsgMiniSlider:
                // Steps add up in the shared value: from x = 10, steps of 2 and -1 show 12 and
                // then 11. AdjustValue runs at each step, ValueGUI only on release.
                Coordinate(drag, axis) += static_cast<AIGadgetMsg const*>(data)->step;
                p->AdjustValue(drag);
                ShowAxis(axis, Coordinate(drag, axis));
                return 1;
            case kAIMsgGadgetUp:
                p->AdjustValue(drag);
                ShowAxis(axis, Coordinate(drag, axis));
                p->ValueGUI(drag);
                return 1;
            default:
                // Leaves only the switch; the message is still compared with the gadgets below.
                break;
            }
        }
        if (IsGadget(a.field, data)) {
            if (msg == kAIMsgValidateText) {
                AITextFilterReel(static_cast<AITextMsg*>(data)->text);
                return 1;
            }
            if (msg == kAIMsgGadgetUp) {
                double const v = AIGetTextButton(this->mReq, a.field).ToDouble();
                // Writes the parsed number back, so the field shows what was understood rather
                // than the text as typed.
                ShowAxis(axis, v);
                T value = p->Value();
                Coordinate(value, axis) = v;
                // Only the grid calls AdjustValue here; for points the typed value goes to
                // ValueGUI alone.
                if constexpr (!kHasLocks<T>)
                    p->AdjustValue(value);
                drag = value;
                p->ValueGUI(value);
                return 1;
            }
        }
        if constexpr (kHasLocks<T>) {
            if (msg == kAIMsgGadgetUp && IsGadget(a.lock, data)) {
                // Flips the lock on the parameter first, because ParameterChanged reads it back to
                // set the button.
                p->Locked(axis, !p->Locked(axis));
                ParameterChanged(cParameter::eValueChanged);
                return cParameterGUI::AIMsg(req, msg, data);
            }
        }
    }
    if (msg == kAIMsgGadgetDown && IsGadget(mPath, data)) {
        cFilter* filter = p->Filter();
        // Without a filter the menu gets a null stack and so lists no points of other filters.
        cPathMenu menu(filter ? filter->Stack() : nullptr);
        cWString const title = (filter ? filter->Name() : cWString()) + L" - " + p->Name();
        // The temporary cMBString lives until the end of this statement, so the title pointer
        // stays valid for the whole OpenMenu call.
        menu.OpenMenu(cMBString(title).Chars(), p);
        return cParameterGUI::AIMsg(req, msg, data);
    }
    if constexpr (kHasLocks<T>) {
        if (msg == kAIMsgGadgetDown && IsGadget(mInterpolation, data)) {
            // Reloads the shared value, so that only the interpolation differs when it is handed
            // back.
            drag = p->Value();
            drag.interpolation = OpenPathInterpolationMenu(ePathInterpolation(drag.interpolation));
            p->AdjustValue(drag);
            p->ValueGUI(drag);
            ShowInterpolation();
            return cParameterGUI::AIMsg(req, msg, data);
        }
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

// Shows the parameter's current state in all controls. Ids still at -1 are skipped, which covers
// the grid's missing locks and interpolation popup.
template <class T, class P, int N>
void cAxesGUI<T, P, N>::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    ShowInterpolation();
    T v = this->mTyped->Value();
    for (int axis = 0; axis < N; ++axis) {
        ShowAxis(axis, Coordinate(v, axis));
        if constexpr (kHasLocks<T>)
            if (mAxes[axis].lock != -1)
                AIChangeStatButton(this->mReq, mAxes[axis].lock, this->mTyped->Locked(axis) ? 1 : 0);
    }
}

// The template's members are defined in this source file, so each combination used elsewhere must
// be instantiated here. A new value type also needs its own Axis overload.
template class cAxesGUI<cPathPoint2D, cParameterPoint2, 2>;
template class cAxesGUI<cPathPoint3D, cParameterPoint3, 3>;
template class cAxesGUI<cPointGrid3D, cParameterPointGrid3, 3>;

// ---- 2D

void cParameterPoint2DefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    // Two rows of 20 make the height of 40; the label sits 10 down, midway between them. Hide must
    // pass the same 40 that is added to the context at the end.
    int const y0 = ctx.Y() + 2;
    mLabel = AddNameLabel(mReq, ctx, mParameter, ctx.Tab(1), y0 + 10, ctx.Tab(3) - ctx.Tab(1) - 1);
    AddInterpolation(ctx, y0);
    AddAxis(ctx, 0, y0, true, cWString());
    AddPath(ctx, y0 + 20, 65);
    AddAxis(ctx, 1, y0 + 20, true, cWString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(mReq, mSeparator, ctx.Tab(5), ctx.Y(), 40);
    int keys = y0 + 10;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(40);
}

void cParameterPoint2DefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mLabel, &mInterpolation, &mAxes[0].spare, &mAxes[0].field, &mAxes[0].slider, &mAxes[1].spare,
               &mAxes[1].field, &mAxes[1].slider, &mPath, &mAxes[0].lock, &mAxes[1].lock, &mSeparator},
              40);
}

// ---- 3D

void cParameterPoint3DefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    int const y0 = ctx.Y() + 2;
    mLabel = AddNameLabel(mReq, ctx, mParameter, ctx.Tab(1), y0 + 20, ctx.Tab(3) - ctx.Tab(1) - 1);
    AddAxis(ctx, 0, y0, true, cWString());
    // The popups sit at 10 and 30, halfway between the axis rows at 0, 20 and 40.
    AddInterpolation(ctx, y0 + 10);
    AddAxis(ctx, 1, y0 + 20, true, cWString());
    AddPath(ctx, y0 + 30, 65);
    AddAxis(ctx, 2, y0 + 40, true, cWString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(mReq, mSeparator, ctx.Tab(5), ctx.Y(), 60);
    int keys = y0 + 20;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(60);
}

void cParameterPoint3DefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // Every id slot that Show fills must be listed here, along with the same height of 60.
    HideSlots(ctx,
              {&mLabel, &mInterpolation, &mAxes[0].spare, &mAxes[0].field, &mAxes[0].slider, &mAxes[1].spare,
               &mAxes[1].field, &mAxes[1].slider, &mAxes[2].spare, &mAxes[2].field, &mAxes[2].slider, &mPath,
               &mAxes[0].lock, &mAxes[1].lock, &mAxes[2].lock, &mSeparator},
              60);
}

// ---- grid centre

void cParameterPointGrid3DefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    int const y0 = ctx.Y() + 2;
    mLabel = AddNameLabel(mReq, ctx, mParameter, ctx.Tab(1), y0 + 20, ctx.Tab(3) - ctx.Tab(1) - 1);
    // With no lock buttons to carry the axis names, the fields get them as labels, from the same
    // strings 25730 to 25732.
    for (int axis = 0; axis < 3; ++axis)
        AddAxis(ctx, axis, y0 + 20 * axis, false, Local(25730 + axis));
    AddPath(ctx, y0 + 20, 80);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(mReq, mSeparator, ctx.Tab(5), ctx.Y(), 60);
    int keys = y0 + 20;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(60);
}

void cParameterPointGrid3DefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mLabel, &mAxes[0].spare, &mAxes[0].field, &mAxes[0].slider, &mAxes[1].spare, &mAxes[1].field,
               &mAxes[1].slider, &mAxes[2].spare, &mAxes[2].field, &mAxes[2].slider, &mPath, &mSeparator},
              60);
}

} // namespace nFilterStack

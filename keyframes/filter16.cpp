/*
 * Keeps one current key list and four callbacks in a single shared state, and passes frame
 * changes, key moves and key edits between them. A frame change goes to the imageChange callback
 * or, without one, straight to kl_changepos. While lockImageChange is above zero, or no list is
 * set, the change is only counted in needRefresh.
 */
#include "keyframes/filter16.h"

#include "core/truncint.h"
#include "keyframes/autokey.h"
#include "keyframes/filter16state.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/keynotice.h"
#include "project/layerfind.h"
#include "requester/aibuttoncalls.h"

int AutoCreateKey = 1;

namespace {

constexpr int kAutoKeyButton = -2012;
constexpr int kMsgReset = 503;

// The current frame of the current project.
double CurrentFrame()
{
    return PUGetCurrentImageNum(nullptr);
}

} // namespace

cFilter16State& Filter16State()
{
    static cFilter16State state;
    return state;
}

KeyList* Filter16_GetKeyList()
{
    return Filter16State().keys;
}

void Filter16_ChangeKeyList(KeyList* list, cFunctor1<double> const& imageChange,
                            cFunctor1<double> const& keyChange, cFunctor1r<double, double> const& keyToImage,
                            cFunctor0 const& refresh)
{
    cFilter16State& s = Filter16State();
    s.keys = list;
    s.imageChange = imageChange;
    s.keyChange = keyChange;
    s.keyToImage = keyToImage;
    s.keyRefresh = refresh;
    nKeyframeHooks::LPRedrawKeysChanged();
}

void Filter16_ForgetOwner(void const* owner)
{
    cFilter16State const& s = Filter16State();
    // One match among the four is enough to drop the list and all the callbacks together. A null
    // owner matches nothing, so callbacks without an object do not count as its own.
    void const* const objects[] = {s.imageChange.Object(), s.keyChange.Object(), s.keyToImage.Object(),
                                   s.keyRefresh.Object()};
    for (void const* object : objects)
        if (owner && object == owner) {
            Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
            return;
        }
}

void Filter16_ImageChange(double frame)
{
    cFilter16State& s = Filter16State();
    if (!s.keys || s.lockImageChange != 0) {
        ++s.needRefresh;
        return;
    }
    if (s.imageChange)
        s.imageChange(frame);
    else
        kl_changepos(s.keys, frame, 1);
    s.needRefresh = 0;
}

double Filter16_KeyChangePosition(double time)
{
    cFilter16State& s = Filter16State();
    // A frame change reported back during these calls is then only counted and does not move the
    // list a second time. The plain decrement at the end applies nothing by itself.
    ++s.lockImageChange;
    double const frame = s.keyToImage ? s.keyToImage(time) : time;
    nKeyframeHooks::LPChangeCurrentLayer(PUGetCurrentLayer(nullptr), TruncInt(frame), 0);
    if (s.keyChange)
        s.keyChange(time);
    --s.lockImageChange;
    return frame;
}

void Filter16_KeyChanged()
{
    cFilter16State& s = Filter16State();
    if (!s.keyRefresh)
        return;
    ++s.lockImageChange;
    s.keyRefresh();
    --s.lockImageChange;
}

void Filter16_LockImageChange(int lock)
{
    cFilter16State& s = Filter16State();
    if (lock) {
        // Only the step from depth 0 to 1 locks the list, so nested locks need a single
        // kl_unlockrefresh at the end.
        if (s.lockImageChange == 0 && s.keys)
            kl_lockrefresh(s.keys);
        ++s.lockImageChange;
        return;
    }
    s.lockImageChange = s.lockImageChange > 0 ? s.lockImageChange - 1 : 0;
    if (s.lockImageChange == 0 && s.keys)
        kl_unlockrefresh(s.keys);
    // Three changes held back under the lock leave needRefresh at 3 and lead to one call here,
    // with the frame that is current now.
    if (s.lockImageChange == 0 && s.needRefresh != 0)
        Filter16_ImageChange(CurrentFrame());
}

void Filter16_Reset()
{
    cFilter16State& s = Filter16State();
    if (!s.req)
        return;
    // The filter sets its values again while it handles the message; with AutoCreateKey on,
    // kl_setval would make a key for each of them.
    cNoAutoKey off;
    if (s.keys) {
        kl_lockrefresh(s.keys);
        kl_changepos(s.keys, CurrentFrame(), 0);
    }
    if (s.message)
        s.message(s.req, kMsgReset, nullptr);
    if (s.keys) {
        kl_changepos(s.keys, CurrentFrame(), 0);
        kl_unlockrefresh(s.keys);
    }
}

void ToggleAutoKey()
{
    AutoCreateKey = AutoCreateKey ? 0 : 1;
    cFilter16State& s = Filter16State();
    if (s.req && !s.noTBar)
        AIChangeStatButton(s.req, kAutoKeyButton, AutoCreateKey);
}

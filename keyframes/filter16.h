// The current filter key list: the keyframe list that the layer panel shows in
// its key row and that follows the current frame. The filter stack and every
// keyframed panel make their list current; the layer panel and the project
// model report frame changes and key edits through these calls. Interface
// thread only.
#pragma once

#include "core/functor.h"

struct KeyList;

// The current filter key list, or null.
KeyList* Filter16_GetKeyList();
// Makes a list current with copies of its callbacks: imageChange (the current
// frame changed; empty: the list moves there, evaluating), keyChange (the user
// moved to a key at this time), keyToImage (a key's time as a frame number;
// empty: the same number), refresh (the layer panel changed keys). Opens nothing.
void Filter16_ChangeKeyList(KeyList* list, cFunctor1<double> const& imageChange,
                            cFunctor1<double> const& keyChange, cFunctor1r<double, double> const& keyToImage,
                            cFunctor0 const& refresh);
// Forgets the key list and the calls when they were given by this object
// (an owner going away); another owner's stay.
void Filter16_ForgetOwner(void const* owner);
// The current frame changed. While the image change is locked, or without a
// list, the change is counted and applied at the last unlock.
void Filter16_ImageChange(double frame);
// Makes the frame of a key's time current; answers that frame.
double Filter16_KeyChangePosition(double time);
// The layer panel changed the keys of the current list.
void Filter16_KeyChanged();
// 1 locks the image change (and the list's refresh), 0 unlocks; nests.
void Filter16_LockImageChange(int lock);
// Resets the open keyframed panel (message 503 to its filter).
void Filter16_Reset();
// Flips AutoCreateKey and shows it on the open panel.
void ToggleAutoKey();

/*
 * Keeps two independent locks in the shared HImage state, each remembering the pointer shape it
 * replaced.
 */
#include "requester/mouselock.h"

#include "platform/mousechange.h"
#include "project/himage.h"

int LockMouse(int shape)
{
    // Only the outermost lock changes the pointer; a nested call's shape is ignored, and the saved
    // shape is not overwritten.
    if (HImage.mouseLockCount == 0)
        HImage.mouseLockShape = MouseChange(shape);
    ++HImage.mouseLockCount;
    return -1;
}

int UnlockMouse()
{
    // An unlock without a lock changes nothing and returns 0.
    if (HImage.mouseLockCount > 0 && --HImage.mouseLockCount == 0)
        MouseChange(HImage.mouseLockShape);
    return HImage.mouseLockCount;
}

void ForceUnlockMouse()
{
    if (HImage.mouseLockCount > 0) {
        HImage.mouseLockCount = 0;
        MouseChange(HImage.mouseLockShape);
    }
}

void LockUser()
{
    if (HImage.userLock)
        return;
    HImage.userLockShape = MouseChange(2);
    HImage.userLock = 1;
}

void UnlockUser()
{
    if (!HImage.userLock)
        return;
    HImage.userLock = 0;
    MouseChange(HImage.userLockShape);
}

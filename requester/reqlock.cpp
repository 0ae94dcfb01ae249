/*
 * Forwards the requester and gadget locks to lock objects kept in HImage.
 */
#include "requester/reqlock.h"

#include "project/himage.h"

void AIReq_Lock()
{
    HImage.reqLock.Lock();
}

void AIReq_Unlock()
{
    HImage.reqLock.Unlock();
}

void AIMenu_Lock()
{
    HImage.menuLock.Lock();
}

void AIMenu_Unlock()
{
    HImage.menuLock.Unlock();
}

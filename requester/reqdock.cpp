#include "requester/reqdock.h"

void CalcDockingZone(int*, int*, int*, int*)
{
}

void RemoveReqDock(HReq*)
{
}

#include "app/acquiremode.h"

eAcquireMode sgAcquireMode = kAcquireNewProject;

eAcquireMode AcquireMode()
{
    return sgAcquireMode;
}

void AcquireMode(eAcquireMode mode)
{
    sgAcquireMode = mode;
}

/*
 * Forwards keys and queries to the cISlerp it creates and deletes; with eNoInterpolator the
 * pointer stays null and each call checks it first.
 */
#include "core/interpolationquaternion.h"

#include "core/intern/islerp.h"

cInterpolationQuaternion::cInterpolationQuaternion(eInterpolation kind)
    : mKind(kind), mInterpolator(kind == eNoInterpolator ? nullptr : new cISlerp)
{
}

cInterpolationQuaternion::~cInterpolationQuaternion()
{
    delete mInterpolator;
}

void cInterpolationQuaternion::AddPoint(double t, const cQuaternion& q, int spin)
{
    if (!mInterpolator)
        return;
    mInterpolator->AddPoint(t, q);
    // The key just added is the last one, and its spin of 0 is replaced here.
    if (cISlerp* slerp = dynamic_cast<cISlerp*>(mInterpolator))
        slerp->SetSpin(slerp->Count() - 1, spin);
}

cQuaternion cInterpolationQuaternion::Interpolation(double t)
{
    if (!mInterpolator)
        return cQuaternion();
    return mInterpolator->Interpolation(t);
}

/*
 * Runs the optional reset and select callbacks, skipping unset ones; Press also answers the drag's
 * starting point.
 */
#include "filterstack/meta/metaobject.h"

#include "raster/pointdevice.h"

namespace nFilterStack {

void cMetaObject::Reset()
{
    if (mResetCB.IsSet())
        mResetCB(this);
}

cPoint2D cMetaObject::Press(cPointDevice const* device)
{
    if (mSelectCB.IsSet())
        mSelectCB(this);
    return cPoint2D(device->RawX, device->RawY);
}

} // namespace nFilterStack

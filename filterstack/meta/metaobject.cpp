#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

void cMetaObject::Reset()
{
    if (mResetCB.IsSet())
        mResetCB(this);
}

} // namespace nFilterStack

// Stand-in: the 3D view and the set-up wizard come later; a press on the
// camera's action buttons only returns them to rest.
#include "filterstack/filters/multiplane/multiplanecamera.h"

#include "filterstack/parameteraction.h"

namespace nFilterStack {

void cFSFMultiPlaneCamera::Open3DViewCB()
{
    if (action->Value() != 0)
        action->Value(0);
}

} // namespace nFilterStack

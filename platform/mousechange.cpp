#include "platform/mousechange.h"

#include "platform/cursors.h"

namespace {

int sgMouseShape = 0;

} // namespace

int MouseChange(int shape)
{
    int old = sgMouseShape;
    sgMouseShape = shape;
    XChangeCursor(shape);
    return old;
}

/*
 * Builds an integer parameter of type eTimeCode; the frame rate link stays null until the filter
 * sets it.
 */
#include "filterstack/parametertimecode.h"

namespace nFilterStack {

cParameterTimeCode::cParameterTimeCode(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId,
                                       eDisplay display, cWString const& help)
    : cParameterInteger(filter, name, value, eTimeCode, isStatic, keyId, display, help, cWString())
{
}

} // namespace nFilterStack

/*
 * Sets up both panel lines as static parameters with key id 0; a toggle change raises its notices
 * directly, as there is no channel to write first.
 */
#include "filterstack/parameterpanel.h"

namespace nFilterStack {

cParameterPreviewPanel::cParameterPreviewPanel(cFilter* filter, eDisplay display)
    : cSimpleParameter<bool>(filter, cWString(), false, ePreviewPanel, true, 0, display, cWString(), cWString(), true)
{
    AppendKeyID(0, 0);
}

void cParameterPreviewPanel::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

cParameterSeparator::cParameterSeparator(cFilter* filter, eDisplay display)
    : cParameter(filter, cWString(), eSeparator, true, 0, display, cWString(), cWString())
{
    AppendKeyID(0, 0);
}

} // namespace nFilterStack

// Applying the stack to the current layer and carrying it to and from a
// project's settings store.
//
// Stand-in: until applying and the stack's project store exist, Apply does
// nothing and a project neither keeps nor gives back a stack.
#include "filterstack/gui/stackgui.h"

namespace nFilterStack {

int cStackGUI::DoApply()
{
    return 1;
}

void cStackGUI::Export(cFileConfig*) {}

void cStackGUI::Import(cFileConfig*) {}

} // namespace nFilterStack

/*
 * Adds one settings reader and one panel load to their lists.
 */
#include "tools/toolreaders.h"

void RegisterToolReaders()
{
    RegisterSettingsReader(OpacityMappingReader());
    RegisterPanelLoad(PaperLoad());
}

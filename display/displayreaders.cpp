/*
 * Hands the reader that GuidesReader() builds to the settings registry.
 */
#include "display/displayreaders.h"

void RegisterDisplayReaders()
{
    RegisterSettingsReader(GuidesReader());
}

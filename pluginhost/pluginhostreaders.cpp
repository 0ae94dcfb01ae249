/*
 * Hands the script list's settings reader to the settings registry.
 */
#include "pluginhost/pluginhostreaders.h"

void RegisterPlugInHostReaders()
{
    RegisterSettingsReader(ScriptListReader());
}

/*
 * Passes the panel's one listed reader to the settings registry.
 */
#include "layerpanel/layerpanelreaders.h"

void RegisterLayerPanelReaders()
{
    RegisterSettingsReader(TemplateReader());
}

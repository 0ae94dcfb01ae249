#include "custompanels/custompanelreaders.h"

void RegisterCustomPanelReaders()
{
    RegisterSettingsReader(PanelFileReader());
    RegisterSettingsReader(PanelBinReader());
    RegisterSettingsReader(PluginPanelReader());
}

/*
 * Registers settings readers for the whole program by calling one function per folder, then passes
 * the shell's own five to RegisterSettingsReader one at a time.
 */
#include "app/programreaders.h"

#include "colour/colourreaders.h"
#include "core/corereaders.h"
#include "custompanels/custompanelreaders.h"
#include "display/displayreaders.h"
#include "filterstack/filterstackreaders.h"
#include "keyframes/keyframereaders.h"
#include "layerpanel/layerpanelreaders.h"
#include "pluginhost/pluginhostreaders.h"
#include "projectfile/projectfilereaders.h"
#include "tools/toolreaders.h"

void RegisterProgramReaders()
{
    RegisterCoreReaders();
    RegisterColourReaders();
    RegisterKeyframeReaders();
    RegisterDisplayReaders();
    RegisterToolReaders();
    RegisterFilterStackReaders();
    RegisterLayerPanelReaders();
    RegisterProjectFileReaders();
    RegisterPlugInHostReaders();
    RegisterCustomPanelReaders();
    // The readers are returned by value into a temporary list that lives until the loop ends, so
    // the reference stays valid on each pass.
    for (cSettingsReader const& reader :
         {PresetReader(), NamedValueReader(), ConfigurationReader(), SystemFileReader(), BenchResultsReader()})
        RegisterSettingsReader(reader);
}

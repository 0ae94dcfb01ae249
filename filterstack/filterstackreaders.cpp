/*
 * Hands each reader of this folder to the settings list, except the stack import, which goes to
 * the panel loads.
 */
#include "filterstack/filterstackreaders.h"

void RegisterFilterStackReaders()
{
    RegisterSettingsReader(nFilterStack::StackFileReader());
    RegisterSettingsReader(BinIndexReader());
    RegisterSettingsReader(FilterPresetReader());
    RegisterPanelLoad(ImportStackLoad());
    RegisterSettingsReader(MatrixReader());
    RegisterSettingsReader(nFilterStack::ParticleSetReader());
    RegisterSettingsReader(nFilterStack::KeyFramerReader());
}

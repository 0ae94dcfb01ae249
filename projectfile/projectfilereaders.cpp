/*
 * Registers the panel loads by explicit calls, so a new one needs its line here.
 */
#include "projectfile/projectfilereaders.h"

void RegisterProjectFileReaders()
{
    RegisterPanelLoad(OpenProjectLoad());
    RegisterPanelLoad(ImportAsProjectLoad());
    RegisterPanelLoad(ImportAsLayerLoad());
    RegisterPanelLoad(ImportAsBrushLoad());
    RegisterPanelLoad(BrushLoad());
    RegisterPanelLoad(FileIconLoad());
}

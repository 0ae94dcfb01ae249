/*
 * Passes the one reader that CurveReader() returns to RegisterSettingsReader.
 */
#include "core/corereaders.h"

void RegisterCoreReaders()
{
    RegisterSettingsReader(CurveReader());
}

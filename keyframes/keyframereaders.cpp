/*
 * Registers the key file reader first, then the tracker reader.
 */
#include "keyframes/keyframereaders.h"

void RegisterKeyframeReaders()
{
    RegisterSettingsReader(KeyFileReader());
    RegisterSettingsReader(TrackerReader());
}

// Stand-in: the movie saver writes nothing yet (projectfile/saverqt.h).
#include "projectfile/saverqt.h"

using M = cSaverMode;

cSaverMode cSaverQT::sgMode(14, M::RGB, M::eSaverModePalette(0), false, 0, 3, M::Premultiplied, -1);
cAuid const cSaverQT::sgID("32ee0072-bc40-11d7-8be0-00105aafaaab", "cSaverQT");
char const* const cSaverQT::kExtension = ".mov";

bool cSaverQT::Available()
{
    return false;
}

bool cSaverQT::Save(RGBABlock const*, double)
{
    return false;
}

bool cSaverQT::Save(MovieSequence*)
{
    return false;
}

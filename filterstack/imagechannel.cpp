#include "filterstack/imagechannel.h"

#include "core/localstring.h"
#include "raster/rgbablock.h"

cImageChannel::~cImageChannel()
{
    delete block;
}

void cImageChannel::DoName()
{
    if (kind >= 0 && kind <= 5)
        name = cWString(GetLocalString(25835 + kind), cWString::eDefault);
}

RGBABlock* cImageChannel::LockImageChannelBlock(RGBABlock const*)
{
    delete block;
    block = nullptr;
    return nullptr;
}

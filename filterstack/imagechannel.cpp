/*
 * Names a channel from its kind and owns its block, which is deleted on destruction, on assignment
 * from another channel and on a lock request.
 */
#include "filterstack/imagechannel.h"

#include "core/localstring.h"
#include "raster/rgbablock.h"

cImageChannel::~cImageChannel()
{
    delete block;
}

cImageChannel& cImageChannel::operator=(cImageChannel const& other)
{
    if (this != &other) {
        kind = other.kind;
        name = other.name;
        delete block;
        block = nullptr;
    }
    return *this;
}

void cImageChannel::DoName()
{
    // Kind 3, for example, takes text 25838.
    if (kind >= 0 && kind <= 5)
        name = cWString(GetLocalString(25835 + kind), cWString::eDefault);
}

RGBABlock* cImageChannel::LockImageChannelBlock(RGBABlock const*)
{
    delete block;
    block = nullptr;
    return nullptr;
}

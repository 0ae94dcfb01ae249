/*
 * Takes the shared mip-map tables for one render and gives them back; mTaken, not mHeld, decides
 * the release, so a failed build is released too.
 */
#include "tools/brushes/mipmaplease.h"

#include "raster/mipmap.h"

cMipLease::cMipLease(RGBABlock const* source)
{
    if (!source)
        return;
    mTaken = true;
    mHeld = InitMapping(source) != 0;
}

cMipLease::~cMipLease()
{
    if (mTaken)
        FreeMapping();
}

cByteMipLease::cByteMipLease(ByteBlock const* source)
{
    if (!source)
        return;
    mTaken = true;
    mHeld = InitByteMapping(source) != 0;
}

cByteMipLease::~cByteMipLease()
{
    if (mTaken)
        FreeByteMapping();
}

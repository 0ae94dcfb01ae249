// The process-wide mip-map tables held for one render: built for a source on
// construction, freed on destruction. While held, no other thread can build
// or free them (they wait), so a render's samples never meet another's levels.
#pragma once

struct RGBABlock;
struct ByteBlock;

class cMipLease {
public:
    // Nothing for null.
    explicit cMipLease(RGBABlock const* source);
    ~cMipLease();
    cMipLease(cMipLease const&) = delete;
    cMipLease& operator=(cMipLease const&) = delete;
    // The levels were built: the mip-mapped readers may be used.
    bool Held() const { return mHeld; }

private:
    bool mTaken = false;
    bool mHeld = false;
};

class cByteMipLease {
public:
    explicit cByteMipLease(ByteBlock const* source);
    ~cByteMipLease();
    cByteMipLease(cByteMipLease const&) = delete;
    cByteMipLease& operator=(cByteMipLease const&) = delete;
    bool Held() const { return mHeld; }

private:
    bool mTaken = false;
    bool mHeld = false;
};

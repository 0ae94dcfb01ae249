// The frame-sized blocks a stack works in, kept from one render to the next:
// a block of the same size is used again, so that a warm preview or a range
// of applied frames makes no fresh pages. Contents are whatever the last
// render left, so only uncleared blocks are kept (the render context's mask,
// made cleared, is not).
#pragma once

struct RGBABlock;

namespace nFilterStack {

class cWorkBlocks {
public:
    enum eBlock { kSecond = 0, kScratch = 1, kBlockCount = 2 };

    cWorkBlocks() = default;
    ~cWorkBlocks() { Release(); }
    cWorkBlocks(cWorkBlocks const&) = delete;
    cWorkBlocks& operator=(cWorkBlocks const&) = delete;

    // The kept block of that size, made (uncleared) when there is none of
    // it; null when out of memory.
    RGBABlock* Block(eBlock which, int width, int height);
    // Frees every block.
    void Release();
    // The bytes held.
    long long HeldBytes() const;

private:
    RGBABlock* mBlocks[kBlockCount] = {};
};

} // namespace nFilterStack

// A named image channel, one of six kinds chosen in its widget's menu.
#pragma once

#include "core/wstring.h"

struct RGBABlock;

class cImageChannel {
public:
    cImageChannel() = default;
    virtual ~cImageChannel();
    // Copies the kind and the name; the copy keeps no block.
    cImageChannel(cImageChannel const& other) : kind(other.kind), name(other.name) {}
    cImageChannel& operator=(cImageChannel const& other);

    // kind is the channel 0 to 5; the name becomes the localised name of the kind; other kinds keep it.
    void DoName();
    // No kind keeps an image of its own: always null, and the block is dropped.
    RGBABlock* LockImageChannelBlock(RGBABlock const* source);

    int kind = 0;
    cWString name;
    RGBABlock* block = nullptr;
};

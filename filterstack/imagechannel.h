// A named image channel, one of six kinds chosen in its widget's menu.
#pragma once

#include "core/wstring.h"

struct RGBABlock;

class cImageChannel {
public:
    cImageChannel() = default;
    virtual ~cImageChannel();
    cImageChannel(cImageChannel const&) = delete;
    cImageChannel& operator=(cImageChannel const&) = delete;

    // The name becomes the localised name of the kind; other kinds keep it.
    void DoName();
    // No kind keeps an image of its own: always null, and the block is dropped.
    RGBABlock* LockImageChannelBlock(RGBABlock const* source);

    int kind = 0;
    cWString name;
    RGBABlock* block = nullptr;
};

// The program's text table read from the shipped velmora.loc for the length of
// a scope.
#pragma once

#include "core/localstring.h"
#include "core/localtable.h"

#include <string>

class ShippedTexts {
public:
    ShippedTexts()
        : mOld(sgGlobalLocal)
    {
        sgGlobalLocal = LoadLocalTable((std::string(VELMORA_SOURCE_DIR) + "/resources/data/velmora.loc").c_str(), nullptr);
    }
    ~ShippedTexts()
    {
        FreeLocalTable(sgGlobalLocal);
        sgGlobalLocal = mOld;
    }
    ShippedTexts(ShippedTexts const&) = delete;
    ShippedTexts& operator=(ShippedTexts const&) = delete;

private:
    Table32* mOld;
};

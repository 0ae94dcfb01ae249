// The program's text table read from the shipped velmora.loc, current for the
// length of a scope. The table is read once a test process and kept to its end,
// as the program keeps its own: what shows a text may keep the pointer (the
// action table's labels).
#pragma once

#include "core/localstring.h"
#include "core/localtable.h"

#include <string>

class ShippedTexts {
public:
    ShippedTexts()
        : mOld(sgGlobalLocal)
    {
        sgGlobalLocal = Shipped();
    }
    ~ShippedTexts() { sgGlobalLocal = mOld; }
    ShippedTexts(ShippedTexts const&) = delete;
    ShippedTexts& operator=(ShippedTexts const&) = delete;

    bool Loaded() const { return sgGlobalLocal != nullptr; }

private:
    static Table32* Shipped()
    {
        static struct Kept {
            Table32* table =
                LoadLocalTable((std::string(VELMORA_SOURCE_DIR) + "/resources/data/velmora.loc").c_str(), nullptr);
            ~Kept() { FreeLocalTable(table); }
        } kept;
        return kept.table;
    }

    Table32* mOld;
};

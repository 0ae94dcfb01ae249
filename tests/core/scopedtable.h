// The program's localised text table replaced, for the length of a scope, by
// one read from the given text.
#pragma once

#include "core/localstring.h"
#include "core/localtable.h"

#include "tests/core/tempfolder.h"

#include <string>

class ScopedTable {
public:
    explicit ScopedTable(std::string const& text)
    {
        mFolder.WriteFile("t.loc", text);
        mOld = sgGlobalLocal;
        sgGlobalLocal = LoadLocalTable((mFolder / "t.loc").c_str(), nullptr);
    }
    ~ScopedTable()
    {
        FreeLocalTable(sgGlobalLocal);
        sgGlobalLocal = mOld;
    }
    ScopedTable(ScopedTable const&) = delete;
    ScopedTable& operator=(ScopedTable const&) = delete;

private:
    TempFolder mFolder;
    Table32* mOld;
};

#include "app/undoprefs.h"

#include "app/prefs.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "project/undolist.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int LoadUndoPrefs()
{
    char text[256];
    LoadPrefString(cWString(L"Undo"), cWString(L"MaxSize"), text, cPrintf(L"%d", MaxUndoSize),
                   int(sizeof(text)));
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end != text && errno == 0 && value >= INT_MIN && value <= INT_MAX)
        MaxUndoSize = int(value);
    return MaxUndoSize;
}

void SaveUndoPrefs()
{
    SavePrefString(cWString(L"Undo"), cWString(L"MaxSize"), cPrintf(L"%d", MaxUndoSize));
}

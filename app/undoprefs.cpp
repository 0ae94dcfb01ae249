/*
 * Reads and writes MaxUndoSize as decimal text, with its current value as the default when
 * reading.
 */
#include "app/undoprefs.h"

#include "app/prefs.h"
#include "core/printf.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "project/undolist.h"

#include <climits>
#include <cstdlib>

int LoadUndoPrefs()
{
    char text[256];
    LoadPrefString(cWString(L"Undo"), cWString(L"MaxSize"), text, cPrintf(L"%d", MaxUndoSize),
                   int(sizeof(text)));
    char const* end = nullptr;
    const double value = TextReal(text, &end);
    // The range is tested before the cast, as converting a double outside int's range is
    // undefined: 3000000000 leaves the budget alone.
    if (end != text && value >= INT_MIN && value <= INT_MAX)
        MaxUndoSize = int(value);
    return MaxUndoSize;
}

void SaveUndoPrefs()
{
    SavePrefString(cWString(L"Undo"), cWString(L"MaxSize"), cPrintf(L"%d", MaxUndoSize));
}

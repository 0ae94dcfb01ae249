#include "app/fonctshortcut.h"

// Stand-in: the key map is not built yet: no key is bound to any action.
char const* GetFoncShortCut(char const*)
{
    return nullptr;
}

#include "app/fonctshortcut.h"

// The key map is not built yet: no key is bound to any action.
char const* GetFoncShortCut(char const*)
{
    return nullptr;
}

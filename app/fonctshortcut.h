// The keys bound to keyboard actions.
#pragma once

// The name of the first key bound to the action (compared without regard to
// case); null when no key is bound to it.
char const* GetFoncShortCut(char const* action);

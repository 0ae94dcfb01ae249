// The shell's warnings, questions and notices: the warning panel on the
// interface thread, standard error as well without a display (and for a notice
// given before there is a screen). Installed as the warning hooks of
// core/warn.h at start-up.
#pragma once

// The panel's answer (-1 when no panel could be shown).
int WarnWithPanel(char const* text);
// True only when the first button (or Return) answered. Null labels are the
// localised "yes" and "no".
bool AskWithPanel(char const* text, char const* first, char const* second);

void InstallWarnHooks();

// Warnings and two-button questions for the user.
//
// Until the warning panel exists the program runs as without a display: the text
// goes to standard error and a question takes its default answer, the second
// button (false), so nothing waits for a person.
#pragma once

class cWString;

// A warning with one button. Answers the panel's answer (-1 without a panel).
int HWarn(char const* text);
void HWarn(cWString const& text);
// The same with a printf-style message (cut at 8191 bytes). The format must be
// the program's own, never text from a file or the user.
int HWarnEx(char const* format, ...) __attribute__((format(printf, 1, 2)));

// A question with two buttons; true when the first was chosen. Null labels are
// the default "yes" and "no" texts.
bool HDemande(char const* text, char const* first, char const* second);

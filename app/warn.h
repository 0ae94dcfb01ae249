// Warnings and two-button questions for the user, shown in the warning panel.
// Without a display the text also goes to standard error.
#pragma once

class cWString;

// A warning with one button. Before the main screen exists the text goes to
// the platform's plain alert instead. Answers the panel's answer (-1 without
// a panel).
int HWarn(char const* text);
void HWarn(cWString const& text);
// The same with a printf-style message (cut at 8191 bytes). The format must be
// the program's own; outside text (file, project, device names) goes in as an
// argument of "%s" or through the cWString form.
int HWarnEx(char const* format, ...) __attribute__((format(printf, 1, 2)));

// A question with two buttons; true only when the first button (or Return)
// answered. Null labels are the localised "yes" and "no". False when the
// panel cannot be opened.
bool HDemande(char const* text, char const* first, char const* second);

// Modal one-line text requests.
//
// Stand-in: until the text request panel exists the program runs as without a display: a request is
// cancelled at once and the text stays as it was.
#pragma once

// Asks for a line of text (at most max bytes with the terminator) under a title,
// the field starting with text; negative when cancelled.
inline int HTextRequest(char const* title, char* text, int max)
{
    (void)title, (void)text, (void)max;
    return -1;
}

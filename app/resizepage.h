// Giving the current project a new page size.
#pragma once

// Mode below 1: a new empty project of that size with the current project's
// settings; 1 or 2: the current project converted to that size (2 with the
// conversion's last option). The new project replaces the current one: 1, or 0
// with the current project left as it was.
int ResizePage(int width, int height, int mode);

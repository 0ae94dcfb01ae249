// The kind and size of an image or project file.
#pragma once

// -1 when the file cannot be read. Otherwise the kind of the file, with its
// width and height in *w, *h when known (0 when not). Kinds: 0 unknown, 1 PNG.
int GetSize(char const* path, int* w, int* h);

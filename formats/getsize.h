// The kind and size of an image file, with the user's warning.
#pragma once

// The kind (see formats/imageinfo.h) with the size from the file-information
// cache; -1 after a warning when the file does not exist or is of no known kind.
int GetSize(char const* path, int* width, int* height);

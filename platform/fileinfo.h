// What the file browser knows of image files.
#pragma once

class cWString;

// Width, height and depth (bits a pixel) of an image file; negative when the
// file is no image.
// Stand-in: until the file-information cache exists the file is read each time.
int GetCacheFileInfo(cWString const& path, int* width, int* height, int* depth);

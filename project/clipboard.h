// The application clipboard: one typed item (copied images, layers or keys) and
// the function that releases it. Interface thread only.
#pragma once

enum : int { kClipImages = 1, kClipLayers = 2, kClipKeys = 4 };

// Releases the item held and holds the new one. 1; 0 when no holder can be made
// (the new data is then released with its own function).
int ACBPutData(int type, void (*free)(void*), void* data);
// The type held (0 when empty) / the data (null when empty).
int ACBGetType();
void* ACBGetData();
// Releases the item held (at exit).
void ACBFree();

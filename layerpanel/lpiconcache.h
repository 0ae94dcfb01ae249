// Icons of layer images for the thumbnail strips, kept by the identity of the
// image's pixels (renewed whenever they change), so that a strip draws again
// without reading images. The cache holds at most its budget of memory, the
// least recently used icons going first. User-interface thread only.
#pragma once

#include <cstddef>

class cLayer;
struct RGBABlock;

namespace nLayerPanel {

// Size of an icon whose longer side is `size` pixels, of a w x h image shown
// with pixel aspect ratio (the other side in proportion, at least 1).
void IconSize(int w, int h, double ratio, int size, int* iw, int* ih);

// The icon of the layer's image at frame (clamped into its range) at `size`
// pixels with the project's pixel aspect; owned by the cache and valid until
// the next call. Null for a layer without images, when memory runs out, or when
// a quit cut the read of the icon short (nothing is kept then).
RGBABlock const* CachedLayerIcon(cLayer* layer, int frame, int size);

void SetIconCacheBudget(std::size_t bytes);
std::size_t IconCacheBudget();
// Icons and bytes held; icons made since the start (cache misses).
int IconCacheCount();
std::size_t IconCacheBytes();
long IconCacheMade();
void ClearIconCache();

} // namespace nLayerPanel

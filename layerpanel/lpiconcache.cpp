#include "layerpanel/lpiconcache.h"

#include "core/auid.h"
#include "core/savebreak.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

namespace nLayerPanel {

namespace {

struct cKey {
    unsigned char id[16];
    int w, h;
    bool operator==(cKey const& o) const { return w == o.w && h == o.h && std::memcmp(id, o.id, 16) == 0; }
};

struct cKeyHash {
    std::size_t operator()(cKey const& k) const
    {
        std::size_t h = 1469598103934665603ull;
        for (unsigned char b : k.id)
            h = (h ^ b) * 1099511628211ull;
        return h ^ (static_cast<std::size_t>(k.w) << 20) ^ static_cast<std::size_t>(k.h);
    }
};

struct cEntry {
    cKey key;
    RGBABlock* icon;
};

struct cCache {
    std::list<cEntry> order; // most recently used first
    std::unordered_map<cKey, std::list<cEntry>::iterator, cKeyHash> index;
    std::size_t bytes = 0;
    std::size_t budget = std::size_t(16) << 20;
    long made = 0;

    ~cCache() { Clear(); }
    static std::size_t Bytes(RGBABlock const* b) { return static_cast<std::size_t>(b->width) * b->height * 4; }
    void Drop(std::list<cEntry>::iterator it)
    {
        bytes -= Bytes(it->icon);
        rgbablock_free(it->icon);
        index.erase(it->key);
        order.erase(it);
    }
    // Oldest first, keeping the most recent icon whatever its size.
    void Trim()
    {
        while (bytes > budget && order.size() > 1)
            Drop(std::prev(order.end()));
    }
    void Clear()
    {
        while (!order.empty())
            Drop(std::prev(order.end()));
    }
};

cCache& Cache()
{
    static cCache cache;
    return cache;
}

} // namespace

void IconSize(int w, int h, double ratio, int size, int* iw, int* ih)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        ratio = 1.0;
    size = std::max(size, 1);
    double const dw = std::max(w, 1), dh = std::max(h, 1) * ratio;
    double x = size, y = size;
    if (dw > dh)
        y = std::trunc(dh * size / dw);
    else
        x = std::trunc(dw * size / dh);
    *iw = x < 1.0 ? 1 : static_cast<int>(x);
    *ih = y < 1.0 ? 1 : static_cast<int>(y);
}

RGBABlock const* CachedLayerIcon(cLayer* layer, int frame, int size)
{
    if (!layer || layer->Stop() < layer->Start())
        return nullptr;
    frame = std::clamp(frame, layer->Start(), layer->Stop());
    cAuid const id = layer->DataID(frame);
    if (!id.Valid())
        return nullptr;
    double const ratio = layer->mProject ? layer->mProject->mPixelRatio : 1.0;
    cKey key;
    for (int i = 0; i < 16; ++i)
        key.id[i] = id.Byte(i);
    IconSize(layer->mWidth, layer->mHeight, ratio, size, &key.w, &key.h);
    cCache& c = Cache();
    if (auto found = c.index.find(key); found != c.index.end()) {
        c.order.splice(c.order.begin(), c.order, found->second);
        return found->second->icon;
    }
    // The image's stored icon, scaled: no need to read the whole image.
    RGBABlock* icon = AllocBlock(key.w, key.h);
    if (!icon)
        return nullptr;
    // An icon whose read a quit cut short is not kept: the next draw asks again.
    // One that fails with no stop fails for good and is kept as it came.
    cLoadBreakMark const mark;
    if (!layer->GetIcon(frame, icon) && !mark.Whole()) {
        rgbablock_free(icon);
        return nullptr;
    }
    ++c.made;
    c.order.push_front(cEntry{key, icon});
    c.index.emplace(key, c.order.begin());
    c.bytes += cCache::Bytes(icon);
    c.Trim();
    return icon;
}

void SetIconCacheBudget(std::size_t bytes)
{
    Cache().budget = bytes;
    Cache().Trim();
}

std::size_t IconCacheBudget()
{
    return Cache().budget;
}

int IconCacheCount()
{
    return static_cast<int>(Cache().order.size());
}

std::size_t IconCacheBytes()
{
    return Cache().bytes;
}

long IconCacheMade()
{
    return Cache().made;
}

void ClearIconCache()
{
    Cache().Clear();
}

} // namespace nLayerPanel

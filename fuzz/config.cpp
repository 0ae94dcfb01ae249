// Configuration files: the sectioned text of preferences, presets and trees.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/point3d.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

int CountEntry(cWString const&, cWString const& key, cWString const& value, void* data)
{
    *static_cast<long*>(data) += key.Length() + value.Length();
    return 0;
}

std::string Saved(cFileConfig& config)
{
    cFileMemory out;
    cError::Delete(config.SaveFile(&out));
    out.Close();
    return std::string(reinterpret_cast<char const*>(out.Data()), std::size_t(out.Size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    cError* error = config.LoadFile(&in);
    cError::Delete(error);
    long total = 0;
    config.Enum(cWString(), CountEntry, &total);
    (void)config.Get(L"Main", L"a", 0);
    (void)config.Get(L"Main", L"a", 0.0);
    (void)config.Get(L"Main", L"a", cPoint3D());
    (void)config.GetPixel(L"Main", L"a", 0);

    // What is saved loads back and saves the same.
    std::string const once = Saved(config);
    cFileConfig again;
    cFileMemory back(reinterpret_cast<unsigned char const*>(once.data()), static_cast<long long>(once.size()));
    cError* reload = again.LoadFile(&back);
    if (reload) {
        cError::Delete(reload);
        std::abort();
    }
    if (Saved(again) != once)
        std::abort();
    return 0;
}

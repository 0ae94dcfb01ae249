// Configuration files: the sectioned text of preferences, presets and trees.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/point3d.h"

#include <cstdint>
#include <cstdlib>
#include <string>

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

// Loads text that the program saved: no error.
void Reload(cFileConfig& config, std::string const& text)
{
    cFileMemory in(reinterpret_cast<unsigned char const*>(text.data()), static_cast<long long>(text.size()));
    if (cError* error = config.LoadFile(&in)) {
        cError::Delete(error);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    cError* error = config.LoadFile(&in);
    bool const damaged = error != nullptr;
    cError::Delete(error);
    long total = 0;
    config.Enum(cWString(), CountEntry, &total);
    (void)config.Get(L"Main", L"a", 0);
    (void)config.Get(L"Main", L"a", 0.0);
    (void)config.Get(L"Main", L"a", cPoint3D());
    (void)config.GetPixel(L"Main", L"a", 0);

    // What is saved loads back and saves the same (what a damaged file left, from
    // its second save on).
    std::string const once = Saved(config);
    cFileConfig again;
    Reload(again, once);
    std::string const twice = Saved(again);
    if (!damaged && twice != once)
        std::abort();
    cFileConfig third;
    Reload(third, twice);
    if (Saved(third) != twice)
        std::abort();
    return 0;
}

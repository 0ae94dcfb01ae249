#include "playback/formatregistry.h"

#include "playback/fileformat.h"

#include <memory>
#include <vector>

namespace nFileFormat {

namespace {

struct cEntry {
    cAuid id;
    cWString name;
    cFormat const* format;
};

std::vector<std::unique_ptr<cEntry>>& Entries()
{
    static std::vector<std::unique_ptr<cEntry>> entries;
    return entries;
}

} // namespace

void cRegistry::Register(cAuid const& id, cWString const& name, cFormat const* format)
{
    if (!format)
        return;
    auto& entries = Entries();
    if (entries.empty())
        entries.reserve(16);
    entries.push_back(std::make_unique<cEntry>(cEntry{id, name, format}));
}

cFormat const* cRegistry::LocateForVideo(cFileSystemPath const& path, cFormat const* previous)
{
    auto const& entries = Entries();
    std::size_t start = 0;
    if (previous)
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->format == previous) {
                start = i + 1;
                break;
            }
    for (std::size_t i = start; i < entries.size(); ++i) {
        cFormat const* f = entries[i]->format;
        if (f->HasVideoLoader() && f->CanLoadVideo(path))
            return f;
    }
    return nullptr;
}

int cRegistry::Count()
{
    return int(Entries().size());
}

} // namespace nFileFormat

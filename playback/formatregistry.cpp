/*
 * Keeps an ordered list of formats and finds the first whose video loader accepts a path. Order is
 * priority: the movie format is entered when the list is first used, and Register appends behind
 * it.
 */
#include "playback/formatregistry.h"

#include "playback/fileformat.h"
#include "playback/formatquicktime.h"

#include <memory>
#include <vector>

namespace nFileFormat {

namespace {

struct cEntry {
    cAuid id;
    cWString name;
    // Not owned: the registry never deletes it, so the format must outlive its entry.
    cFormat const* format;
};

std::vector<std::unique_ptr<cEntry>>& Entries()
{
    static std::vector<std::unique_ptr<cEntry>> entries = [] {
        std::vector<std::unique_ptr<cEntry>> own;
        own.reserve(16);
        cFormat const* movies = cFormatQuickTime::Registered();
        own.push_back(std::make_unique<cEntry>(cEntry{movies->ID(), movies->Name(), movies}));
        return own;
    }();
    return entries;
}

} // namespace

void cRegistry::Register(cAuid const& id, cWString const& name, cFormat const* format)
{
    if (!format)
        return;
    Entries().push_back(std::make_unique<cEntry>(cEntry{id, name, format}));
}

cFormat const* cRegistry::LocateForVideo(cFileSystemPath const& path, cFormat const* previous)
{
    auto const& entries = Entries();
    std::size_t start = 0;
    // Passing the last result back continues the search behind it: a match at index 0 starts at 1.
    // A format not in the list starts from the beginning again, and the last entry leaves nothing
    // to try, giving null.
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

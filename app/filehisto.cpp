/*
 * Keeps the history as a linked list whose head is the most recent path. Start-up fills it from
 * the preferences, each recorded path goes to its head, and closing writes it back in the same
 * order while freeing it.
 */
#include "app/filehisto.h"

#include "app/prefs.h"
#include "core/printf.h"
#include "core/vllist.h"

namespace {

constexpr int kStoredEntries = 64;

struct cHistoEntry {
    // Must stay the first member: EntryOf casts a link's address straight to the entry.
    VLListEntry links = {nullptr, nullptr};
    cWString path;
};

VLListHeader sgFileHisto = {nullptr, nullptr};

cHistoEntry* EntryOf(VLListEntry* e)
{
    return reinterpret_cast<cHistoEntry*>(e);
}

cWString Key(int i)
{
    return cPrintf(L"Project %d", i);
}

} // namespace

void FileHistoSet(cWString const& path)
{
    for (VLListEntry* e = sgFileHisto.mFirst; e; e = e->mNext) {
        if (ICompare(EntryOf(e)->path, path) == 0) {
            VLListRemoveEntry(&sgFileHisto, e);
            VLListInsertDebut(&sgFileHisto, e);
            return;
        }
    }
    cHistoEntry* entry = new cHistoEntry;
    entry->path = path;
    VLListInsertDebut(&sgFileHisto, &entry->links);
}

cWString FileHistoEnum(int n)
{
    if (n < 0)
        return cWString();
    VLListEntry* e = sgFileHisto.mFirst;
    for (; e && n > 0; --n)
        e = e->mNext;
    return e ? EntryOf(e)->path : cWString();
}

void FileHistoInit()
{
    for (int i = 0;; ++i) {
        cWString const path = LoadPrefString(L"FileHisto", Key(i), cWString());
        if (path.IsEmpty())
            break;
        cHistoEntry* entry = new cHistoEntry;
        entry->path = path;
        // Key 0 is the most recent, so appending rebuilds the order; inserting at the head would
        // reverse it.
        VLListInsertFin(&sgFileHisto, &entry->links);
    }
}

void FileHistoClose()
{
    int i = 0;
    while (VLListEntry* e = sgFileHisto.mFirst) {
        cHistoEntry* entry = EntryOf(e);
        // Entries past the limit are not stored, but they are still unlinked and freed below.
        if (i < kStoredEntries)
            SavePrefString(L"FileHisto", Key(i++), entry->path);
        VLListRemoveEntry(&sgFileHisto, e);
        delete entry;
    }
}

void FileHistoClear()
{
    while (VLListEntry* e = sgFileHisto.mFirst) {
        VLListRemoveEntry(&sgFileHisto, e);
        delete EntryOf(e);
    }
}

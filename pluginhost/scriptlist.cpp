/*
 * Owns the entries of both script lists and moves the user list to and from list files. Entries
 * are made and changed in AddQuorvelFile; scripts read from a folder or list file reach it through
 * AddQuorvelScript, which finds the mode in the script's header. Removal goes through
 * RemoveQuorvel, which also clears CurrentQuorvel and EditQuorvel when they point at the entry.
 */
#include "pluginhost/scriptlist.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/fileutils.h"
#include "core/mbstring.h"
#include "formats/imagefilename.h"
#include "pluginhost/pluginhostreaders.h"
#include "pluginhost/scriptdir.h"
#include "pluginhost/scriptheader.h"

#include <cstdio>
#include <string>

Quorvel* CurrentQuorvel = nullptr;
Quorvel* EditQuorvel = nullptr;

namespace {

// Each entry is allocated on its own, so a pointer to it stays valid while the vector grows or
// other entries are erased; only its own removal ends it.
QuorvelList sgQuorvelListGlobal;
QuorvelList sgQuorvelListBin;

cWString const kAgcSection(L"Commands");

cWString AgcKey(char const* stem, int n)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", stem, n);
    return cWString(key, cWString::eDefault);
}

cFileSystemPath AgcPath(char const* utf8)
{
    return cFileSystemPath(cWString(utf8, cWString::eUTF8));
}

} // namespace

QuorvelList& QuorvelEntries(int list)
{
    return list == 0 ? sgQuorvelListGlobal : sgQuorvelListBin;
}

int QuorvelCount(int list)
{
    return int(QuorvelEntries(list).size());
}

Quorvel* QuorvelAt(int list, int n)
{
    QuorvelList& entries = QuorvelEntries(list);
    return n >= 0 && n < int(entries.size()) ? entries[std::size_t(n)].get() : nullptr;
}

int QuorvelIndex(int list, Quorvel const* entry)
{
    // Compares addresses without reading the entry, so it can be asked about one that is already
    // gone.
    QuorvelList const& entries = QuorvelEntries(list);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].get() == entry)
            return int(i);
    return -1;
}

void RemoveQuorvel(int list, int n)
{
    Quorvel* entry = QuorvelAt(list, n);
    if (!entry)
        return;
    // Nothing keeps pointing at a freed entry.
    if (CurrentQuorvel == entry)
        CurrentQuorvel = nullptr;
    if (EditQuorvel == entry)
        EditQuorvel = nullptr;
    // Erasing frees the entry and moves later ones down by one, so indexes after n change.
    QuorvelList& entries = QuorvelEntries(list);
    entries.erase(entries.begin() + n);
}

void FreeQuorvelList(int list)
{
    // Goes through RemoveQuorvel so the selected and edited pointers are cleared, and from the end
    // so nothing has to shift.
    while (QuorvelCount(list) > 0)
        RemoveQuorvel(list, QuorvelCount(list) - 1);
}

void AddQuorvelFile(char const* name, int mode, int list, int editing)
{
    if (!name)
        return;
    if (editing == 1) {
        // With no entry being edited, the call does nothing and does not fall back to adding.
        if (EditQuorvel) {
            EditQuorvel->name = name;
            EditQuorvel->mode = mode;
        }
    } else if (editing == 0) {
        auto entry = std::make_unique<Quorvel>();
        entry->name = name;
        entry->mode = mode;
        QuorvelEntries(list == 0 ? 0 : 1).push_back(std::move(entry));
    }
}

namespace {

// Whether path names a list file that can be read; warns when not.
bool AgcReadable(char const* path)
{
    if (path && nOS::nFileUtils::Type(AgcPath(path)) == 3)
        return true;
    WarnFileErreur(path ? path : "");
    return false;
}

} // namespace

int ReadAGCFile(char const* path)
{
    if (!AgcReadable(path))
        return 0;
    cFileConfig file(AgcPath(path));
    // Stops at the first gap: with Cmd0, Cmd1 and Cmd3 present, two entries are read. The mode
    // comes from each script's header and not from "Fonc", and a script without a header is
    // skipped.
    for (int n = 0;; ++n) {
        cWString const value = file.Get(kAgcSection, AgcKey("Cmd", n), cWString());
        if (value.IsEmpty())
            break;
        AddQuorvelScript(cMBString(value, cWString::eDefault).Chars(), 1, 0);
    }
    return 1;
}

int LoadAGCList(char const* path)
{
    // Tested here although ReadAGCFile tests again, because the old list is freed before that
    // call.
    if (!AgcReadable(path))
        return 0;
    FreeQuorvelList(1);
    return ReadAGCFile(path);
}

int WriteAGCFile(char const* path)
{
    if (!path || !*path)
        return 0;
    cFileConfig file(AgcPath(path));
    // A shorter list must not leave the keys of a longer one behind.
    file.DeleteSection(kAgcSection);
    for (int n = 0; n < QuorvelCount(1); ++n) {
        Quorvel const* entry = QuorvelAt(1, n);
        // The encoding must match the one ReadAGCFile uses, or names outside ASCII would not come
        // back the same.
        file.Set(kAgcSection, AgcKey("Cmd", n), cWString(entry->name.c_str(), cWString::eDefault));
        file.Set(kAgcSection, AgcKey("Fonc", n), cWString(std::to_string(entry->mode).c_str(), cWString::eDefault));
    }
    // A failed save hands over an error object, which has to be deleted here.
    if (cError* e = file.SaveFile()) {
        cError::Delete(e);
        return 0;
    }
    return 1;
}

// A list of scripts read, then written again under its name (the list the
// configuration keeps is read at the start and written at the end).
cSettingsReader ScriptListReader()
{
    // Both callbacks use the user list itself as their work space and leave it empty, so entries
    // held there before are lost.
    return cSettingsReader{
        "script list", "[Commands]\n", [](std::string const& folder) { return PlaceIn(folder, "scripts.agc"); },
        [](char const* path) {
            // Read into the bin's list, as the bin's load does, and written back
            // (the cross judges the file left).
            FreeQuorvelList(1);
            if (ReadAGCFile(path))
                (void)WriteAGCFile(path);
            FreeQuorvelList(1);
        },
        [](char const* path) {
            FreeQuorvelList(1);
            AddQuorvelFile("first.qrv", 0, 1, 0);
            AddQuorvelFile("second.qrv", 2, 1, 0);
            (void)WriteAGCFile(path); // a file not written fails the cross
            FreeQuorvelList(1);
        }};
}

void ScanQuorvelFile()
{
    std::string folder = QuorvelDir();
    cArray<cWString> names;
    if (!nOS::nFileUtils::Directory(AgcPath(folder.c_str()), names))
        return;
    // An empty folder gets no slash, which would turn the names into paths from the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // List 0 is not cleared first, so a second scan without FreeQuorvelList(0) adds the scripts
    // again.
    for (int i = 0; i < names.Count(); ++i) {
        if (!nOS::nFileUtils::CompareExtension(names[i], cWString(L".qrv")))
            continue;
        std::string const path = folder + cMBString(names[i], cWString::eUTF8).Chars();
        AddQuorvelScript(path.c_str(), 0, 0);
    }
}

/*
 * Reads folders with opendir and stat and keeps the result as a tree in which entries own lists
 * and lists own entries. Directory fills a folder's list through DoEntry, and NextEntry walks a
 * path one component at a time, listing folders as it reaches them. Deleting an entry or a list
 * takes the sub-tree with it, so pointers below a folder die on a refresh, Close(true) or Remove.
 */
#include "platform/direntry.h"

#include "core/fileutils.h"
#include "core/mbstring.h"
#include "platform/namepattern.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using cEntry = cDirectoryTree::cEntry;

std::string System(cWString const& text)
{
    // The result is copied into a std::string because the converter is a temporary, whose buffer
    // ends with this statement.
    return cMBString(text, cWString::eUTF8).Chars();
}

std::string Join(std::string const& folder, std::string const& name)
{
    // The root already ends in a slash: "/" and "usr" give "/usr", while "/usr" and "lib" give
    // "/usr/lib".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// A name that stays inside its folder: not empty, no "/", not "." or "..".
bool PlainName(cWString const& name)
{
    if (name.IsEmpty() || name.Search(0, name.Length(), L'/') >= 0)
        return false;
    return Compare(name, L".") != 0 && Compare(name, L"..") != 0;
}

void SortEntries(std::vector<cEntry*>& entries)
{
    std::sort(entries.begin(), entries.end(),
              [](cEntry const* a, cEntry const* b) { return CmpEntry(a, b) < 0; });
}

void SortList(cDirectoryTree* list)
{
    std::vector<cEntry*> entries(list->entries.Items(), list->entries.Items() + list->entries.Count());
    SortEntries(entries);
    for (size_t i = 0; i < entries.size(); ++i)
        list->entries[static_cast<int>(i)] = entries[i];
}

// rename without replacing what is at the target.
bool RenameNoReplace(char const* from, char const* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    // These two errors can mean that the kernel or file system lacks the flag; others, such as
    // EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st;
    // lstat, so that a dangling link at the target also counts as something there.
    if (::lstat(to, &st) == 0)
        return false;
    return ::rename(from, to) == 0;
}

} // namespace

cEntry::~cEntry()
{
    delete children;
    if (icon && icon->free)
        icon->free(icon);
}

cDirectoryTree::~cDirectoryTree()
{
    for (int i = 0; i < entries.Count(); ++i)
        delete entries[i];
}

cEntry* cDirectoryTree::Root()
{
    cMacOSX_Entry* root = new cMacOSX_Entry;
    root->name = root->path = root->matchName = root->filePath = cWString(L"/");
    // Without kRemovable, Remove refuses the root; its null owner is where upward walks end.
    root->flags = cEntry::kDirectory;
    return root;
}

int CmpEntry(cEntry const* a, cEntry const* b)
{
    bool const aFolder = a->flags & cEntry::kDirectory, bFolder = b->flags & cEntry::kDirectory;
    if (aFolder != bFolder)
        return aFolder ? -1 : 1;
    return ICompare(a->name, b->name);
}

cMacOSX_Entry::~cMacOSX_Entry()
{
    if (flags & kDirectory)
        flags &= ~kOpen;
}

cMacOSX_Entry* cMacOSX_Entry::DoEntry(cDirectoryTree* list, char const* folder, char const* name)
{
    if (!folder || !name || !*name || std::strchr(name, '/'))
        return nullptr;
    std::string const full = Join(folder, name);
    struct stat st;
    if (::stat(full.c_str(), &st) != 0)
        return nullptr;
    bool const isFolder = S_ISDIR(st.st_mode);
    if (isFolder && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0))
        return nullptr;
    cMacOSX_Entry* entry = new cMacOSX_Entry;
    // Whether a folder has sub-folders is unknown until it is listed, so it is assumed here and
    // Directory corrects it.
    entry->flags = isFolder ? (kDirectory | kHasSubDirectories | kRemovable) : (kFile | kRemovable);
    entry->name = entry->matchName = cWString(name, cWString::eUTF8);
    entry->path = entry->filePath = cWString(full.c_str(), cWString::eUTF8);
    // The entry only points to its list; the caller must append it, or nothing owns it.
    entry->owner = list;
    return entry;
}

cDirectoryTree* cMacOSX_Entry::Directory(bool refresh)
{
    if (!(flags & kDirectory))
        return nullptr;
    if (children) {
        if (!refresh)
            return children;
        delete children;
        // Cleared at once, because opendir may fail below and the destructor would otherwise
        // delete the old list again.
        children = nullptr;
    }
    std::string const folder = System(filePath);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return nullptr;
    // Made only after the folder opened, so children stays null on failure and the next call tries
    // again.
    children = new cDirectoryTree(this);
    std::vector<cEntry*> gathered;
    bool subFolders = false;
    while (dirent* member = ::readdir(dir)) {
        if (cMacOSX_Entry* entry = DoEntry(children, folder.c_str(), member->d_name)) {
            gathered.push_back(entry);
            subFolders = subFolders || (entry->flags & kDirectory);
        }
    }
    ::closedir(dir);
    SortEntries(gathered);
    for (cEntry* entry : gathered)
        children->entries.Append(entry);
    if (subFolders)
        flags |= kHasSubDirectories;
    else
        flags &= ~kHasSubDirectories;
    return children;
}

cWString cMacOSX_Entry::ResolveLink()
{
    return cWString();
}

RGBABlock* cMacOSX_Entry::Icon(bool)
{
    return icon;
}

void cMacOSX_Entry::Icon(RGBABlock* block)
{
    // Setting the same icon again must not free it; null releases the old one and clears kHasIcon.
    if (icon && icon != block && icon->free)
        icon->free(icon);
    icon = block;
    if (block)
        flags |= kHasIcon;
    else
        flags &= ~kHasIcon;
}

bool cMacOSX_Entry::MatchPatterns(cArray<cWString> const& patterns)
{
    if (patterns.Count() == 0)
        return true;
    for (int i = 0; i < patterns.Count(); ++i)
        if (MatchPattern(patterns[i]))
            return true;
    return false;
}

bool cMacOSX_Entry::MatchPattern(cWString const& pattern)
{
    // "*.*" means everything here, also names without a dot such as "Makefile".
    if (pattern.IsEmpty() || Compare(pattern, L"*.*") == 0)
        return true;
    return Match(matchName, pattern);
}

void cMacOSX_Entry::Close(bool freeChildren)
{
    if (!(flags & kDirectory))
        return;
    if (freeChildren) {
        delete children;
        children = nullptr;
    }
    flags &= ~kOpen;
}

void cMacOSX_Entry::Open()
{
    if (flags & kDirectory)
        flags |= kOpen;
}

cArrayPtr<cEntry> cMacOSX_Entry::FindChilds(cWString const&)
{
    return cArrayPtr<cEntry>();
}

cArrayPtr<cEntry> cMacOSX_Entry::NextEntry(cWString path, cWString& rest)
{
    cArrayPtr<cEntry> result;
    // Repeats until nothing is replaced, so that longer runs of slashes also shrink to one.
    while (path._GSub(L"//", 2, L"/", 1) > 0) {
    }
    if (path.Length() > 0 && path[0] == L'/') {
        rest = path.From(1);
        cEntry* root = this;
        // Each step goes from the entry to its list and on to the folder listed, until an entry
        // without a list.
        while (root->owner && root->owner->owner)
            root = root->owner->owner;
        result.Append(root);
        return result;
    }
    cWString first;
    int const slash = path.Search(0, path.Length(), L'/');
    if (slash >= 0) {
        first = path.Before(slash);
        rest = path.After(slash);
    } else {
        first = path; // the last component
        rest = cWString();
    }
    cEntry* found = nullptr;
    if (Compare(first, L"..") == 0) {
        found = owner ? owner->owner : nullptr; // none for the root, rest as split
    } else if (Compare(first, L".") == 0) {
        found = this;
    } else {
        if (cDirectoryTree* list = Directory(false))
            for (int i = 0; i < list->entries.Count() && !found; ++i)
                if (Compare(list->entries[i]->name, first) == 0)
                    found = list->entries[i];
        // With no such child, rest keeps the whole path left, so a caller can tell which component
        // failed.
        if (!found)
            rest = path;
    }
    if (found)
        result.Append(found);
    return result;
}

cWString cMacOSX_Entry::Merge(cWString const& child)
{
    return cWString(Join(System(filePath), System(child)).c_str(), cWString::eUTF8);
}

cEntry* cMacOSX_Entry::NewDirectory(cWString const& child)
{
    if (!(flags & kDirectory) || !PlainName(child))
        return nullptr;
    std::string const folder = System(filePath);
    ::mkdir(Join(folder, System(child)).c_str(), 0777);
    // A folder not listed yet is listed now; one already listed keeps one entry
    // per name.
    cDirectoryTree* list = children ? children : Directory(false);
    if (!list)
        return nullptr;
    // A list made just above may already hold the new folder, so look before adding.
    for (int i = 0; i < list->entries.Count(); ++i)
        if (Compare(list->entries[i]->name, child) == 0)
            return list->entries[i];
    // mkdir's own result is not read: the stat in this call decides, and a folder that was not
    // made gives null.
    cMacOSX_Entry* entry = DoEntry(list, folder.c_str(), System(child).c_str());
    if (!entry)
        return nullptr;
    list->entries.Append(entry);
    if (entry->flags & kDirectory)
        flags |= kHasSubDirectories;
    SortList(list);
    return entry;
}

bool cMacOSX_Entry::Rename(cWString const& newName)
{
    if (!PlainName(newName))
        return true;
    std::string const from = System(filePath);
    std::string::size_type const slash = from.find_last_of('/');
    if (slash == std::string::npos || slash + 1 == from.size())
        return true;
    // "/home/a.txt" and "b.txt" give "/home/b.txt": the slash is at 5, and six characters are
    // kept.
    std::string const to = from.substr(0, slash + 1) + System(newName);
    RenameNoReplace(from.c_str(), to.c_str());
    return true;
}

bool cMacOSX_Entry::Remove()
{
    if (!(flags & kRemovable))
        return false;
    nOS::nFileUtils::Remove(System(filePath).c_str(), true);
    // Taken out of the list first, or the list's destructor would delete it a second time. After
    // the delete neither this method nor the caller may touch the entry.
    if (owner)
        owner->entries.RemoveFirst(this);
    delete this;
    return true;
}

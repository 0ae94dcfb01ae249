// A lazily listed tree of the file system, for the file browser.
//
// An entry is a file or folder; a folder's list of entries (cDirectoryTree) is
// made when it is first listed and owned by the folder's entry. Listings follow
// links (an entry is what its link points to), leave out "." and "..", and are
// sorted folders first, then by name without case. Paths are UTF-8 POSIX paths.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

#include <cstdint>

struct RGBABlock;

class cDirectoryTree {
public:
    class cEntry {
    public:
        enum eFlags : uint32_t {
            kDirectory = 1u << 0,
            kFile = 1u << 1,          // anything that is not a folder
            kLink = 1u << 2,          // never set: listings follow links
            kHasSubDirectories = 1u << 17,
            kOpen = 1u << 18,         // shown expanded
            kHasIcon = 1u << 19,
            kRemovable = 1u << 20,    // every listed entry; not the root
        };

        cEntry() = default;
        cEntry(cEntry const&) = delete;
        cEntry& operator=(cEntry const&) = delete;
        // Destroys the children list (and so the sub-tree) and the icon.
        virtual ~cEntry();

        // The folder's children, listed when there are none yet or on refresh (the
        // old list is destroyed first); null for a file or an unreadable folder.
        virtual cDirectoryTree* Directory(bool refresh) = 0;
        virtual cWString ResolveLink() = 0;
        virtual RGBABlock* Icon(bool) = 0;
        // Takes the icon over; the old one is released by its own free function.
        virtual void Icon(RGBABlock* icon) = 0;
        // True for an empty list, or when one pattern is empty, "*.*" or matches.
        virtual bool MatchPatterns(cArray<cWString> const& patterns) = 0;
        // True for an empty pattern or "*.*", else Match(matchName, pattern).
        virtual bool MatchPattern(cWString const& pattern) = 0;
        virtual void Close(bool freeChildren) = 0;
        virtual void Open() = 0;
        virtual cArrayPtr<cEntry> FindChilds(cWString const& pattern) = 0;
        // One step along a path: at most one entry (the root for a leading "/",
        // else the child named by the first component, ".." the parent, "." this
        // entry); rest receives what is left of the path.
        virtual cArrayPtr<cEntry> NextEntry(cWString path, cWString& rest) = 0;
        // The file path + "/" + name.
        virtual cWString Merge(cWString const& name) = 0;
        // Creates a sub-folder of a listed folder and its entry; null when it
        // cannot be seen afterwards.
        virtual cEntry* NewDirectory(cWString const& name) = 0;
        // Renames the file or folder within its folder; the entry's texts stay.
        virtual bool Rename(cWString const& name) = 0;
        // Only with kRemovable: deletes the file or folder (links are removed, never
        // followed), takes the entry out of its list and destroys it; true.
        virtual bool Remove() = 0;

        cDirectoryTree* owner = nullptr; // the list holding this entry; null for the root
        cWString name;                   // last component
        cWString path;                   // full path
        cWString matchName;              // the name, for the patterns
        cWString filePath;               // the full path, for the file operations
        cWString extra[5];
        uint32_t flags = 0;
        cDirectoryTree* children = nullptr; // owned; null until listed
        RGBABlock* icon = nullptr;          // owned
    };

    explicit cDirectoryTree(cEntry* folder) : owner(folder) {}
    cDirectoryTree(cDirectoryTree const&) = delete;
    cDirectoryTree& operator=(cDirectoryTree const&) = delete;
    // Destroys every entry, and with them their sub-trees.
    virtual ~cDirectoryTree();

    // A new entry for "/", not listed.
    static cEntry* Root();

    cEntry* owner;              // the folder listed
    cArrayPtr<cEntry> entries;  // owned
    intptr_t reserved = 0;
};

// Folders first, then by name without case (ICompare).
int CmpEntry(cDirectoryTree::cEntry const* a, cDirectoryTree::cEntry const* b);

class cMacOSX_Entry : public cDirectoryTree::cEntry {
public:
    ~cMacOSX_Entry() override;

    // The entry of a folder's member (folder and name in UTF-8), read following
    // links; null when its status cannot be read, for "." and "..", and for
    // names that hold a "/".
    static cMacOSX_Entry* DoEntry(cDirectoryTree* list, char const* folder, char const* name);

    cDirectoryTree* Directory(bool refresh) override;
    cWString ResolveLink() override;
    RGBABlock* Icon(bool) override;
    void Icon(RGBABlock* icon) override;
    bool MatchPatterns(cArray<cWString> const& patterns) override;
    bool MatchPattern(cWString const& pattern) override;
    void Close(bool freeChildren) override;
    void Open() override;
    cArrayPtr<cEntry> FindChilds(cWString const& pattern) override;
    cArrayPtr<cEntry> NextEntry(cWString path, cWString& rest) override;
    cWString Merge(cWString const& name) override;
    cEntry* NewDirectory(cWString const& name) override;
    bool Rename(cWString const& name) override;
    bool Remove() override;
};

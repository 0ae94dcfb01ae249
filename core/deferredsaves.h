// Saves put in place later and elsewhere: while a cDeferSaves lives on a thread,
// the saves made there that stop on the break (images and movies, core/safesave.h)
// are committed but for their rename. The new file, written whole, flushed to disk
// and closed, waits in the cDeferredSaves, locked as a save in progress (no other
// save's cleaner takes it), until Put renames it over its target, from any thread,
// or the holder's end removes it. So frames written at once on several threads
// reach their names in order.
#pragma once

#include <string>
#include <vector>

class cDeferredSaves {
public:
    cDeferredSaves() = default;
    // Removes the files not put in place.
    ~cDeferredSaves();
    cDeferredSaves(cDeferredSaves const&) = delete;
    cDeferredSaves& operator=(cDeferredSaves const&) = delete;

    // Renames the files over their targets, in the order they were saved, and
    // flushes their folders to disk (with `folders`, adds them there for a later
    // SyncSaveFolders instead). False when one cannot be put (its target is no
    // longer one a save replaces, or the rename fails): it tells the user as a
    // failed save does, and the rest are removed.
    [[nodiscard]] bool Put(std::vector<std::string>* folders = nullptr);
    // Removes the files not put in place.
    void Drop();
    bool Empty() const { return mFiles.empty(); }

    // For the save's commit: a new file, closed, waiting for its rename (given:
    // the name the save was given; path: its target; lock: a descriptor of it
    // that holds its lock, which the holder closes).
    void Add(std::string given, std::string path, std::string temp, int lock);

private:
    struct cFile {
        std::string given, path, temp;
        int lock = -1;
    };
    std::vector<cFile> mFiles;
};

// While one lives on a thread, the saves made there wait in `into`.
class cDeferSaves {
public:
    explicit cDeferSaves(cDeferredSaves& into);
    ~cDeferSaves();
    cDeferSaves(cDeferSaves const&) = delete;
    cDeferSaves& operator=(cDeferSaves const&) = delete;

    // Where the saves of this thread wait now; null when they are put in place at once.
    static cDeferredSaves* Here();

private:
    cDeferredSaves* mOuter;
};

// The folder that holds path.
[[nodiscard]] std::string SaveFolderOf(std::string const& path);
// Flushes each folder to disk once (the renames put in place there are kept).
void SyncSaveFolders(std::vector<std::string> const& folders);

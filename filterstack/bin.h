// Bins: a folder holding a user's saved objects of one kind with the index
// "bin.bin" that lists them, and the abstract item of a bin.
#pragma once

#include "core/auid.h"
#include "core/filesystempath.h"
#include "core/wstring.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class cBin;
class cFileConfig;
struct RGBABlock;

class cBinable {
public:
    cBinable(cAuid const& binable, cAuid const& classID, cAuid const& instance, cWString const& name, cBin* bin);
    virtual ~cBinable() = default;
    cBinable(cBinable const&) = delete;
    cBinable& operator=(cBinable const&) = delete;

    virtual RGBABlock const* Icon(bool large) const = 0;
    virtual cWString Info() const = 0;
    virtual cBinable* Duplicate(cBin* bin, cAuid const& instance) const = 0;
    [[nodiscard]] virtual bool LoadFrom(cWString const& path) = 0;
    [[nodiscard]] virtual bool SaveAs(cWString const& path) = 0;
    // Deletes whatever the item stored in the bin's index.
    virtual bool RemoveFromFile(cFileConfig* index) = 0;

    cAuid const& BinableAUID() const { return mBinable; }
    cAuid const& ClassAUID() const { return mClass; }
    cAuid const& InstanceAUID() const { return mInstance; }
    cWString const& Name() const { return mName; }
    void Name(cWString const& name) { mName = name; }
    cBin* Bin() const { return mBin; }

private:
    cAuid mBinable;
    cAuid mClass;
    cAuid mInstance;
    cWString mName;
    cBin* mBin;
};

class cBin {
public:
    // Opens the bin in folder, creating the folder and an empty index when
    // missing, and reads the items of the index. Without a folder (the root)
    // the bin lives in memory and never writes.
    cBin(cAuid const& id, cWString const& name, cFileSystemPath const& folder);
    // Deletes the index (unsaved), then the items.
    virtual ~cBin();
    cBin(cBin const&) = delete;
    cBin& operator=(cBin const&) = delete;

    // Writes the index; false when it was not written. A bin without a folder
    // keeps its index in memory only: nothing to write, true.
    [[nodiscard]] bool Save();
    // Takes the item and saves the index. When the index cannot be written the
    // bin stays as it was (the item's data taken out again and the item
    // deleted), the user is warned and the answer is false.
    bool Add(cBinable* item);
    // Takes the item out with its data and saves the index; the caller then
    // deletes it. When the index cannot be written the bin stays as it was
    // (item and data kept), the user is warned and the answer is false.
    bool Remove(cBinable* item);

    cAuid const& ID() const { return mID; }
    cWString const& Name() const { return mName; }
    cFileSystemPath const& Folder() const { return mFolder; }
    cFileSystemPath IndexPath() const;
    std::vector<cBinable*> const& Items() const { return mItems; }
    int Count() const { return int(mItems.size()); }
    cBinable* Item(int i) const { return mItems[std::size_t(i)]; }
    // The first item of that instance identifier, or null; through an index, so
    // that finding every item of a big bin costs about its size.
    cBinable* FindInstance(cAuid const& instance) const;
    cFileConfig* Index() const { return mIndex; }

private:
    bool HasFolder() const { return mFolder.Count() > 0; }
    void Read();

    cAuid mID;
    cWString mName;
    cFileSystemPath mFolder;
    std::vector<cBinable*> mItems;
    cFileConfig* mIndex;
    // The first item of each instance identifier (its 16 bytes); built on the
    // first lookup after the items changed.
    mutable std::unordered_map<std::string, cBinable*> mByInstance;
    mutable bool mIndexed = false;
};

/*
 * Keeps a list of saved objects in step with an index file in the bin's folder. Opening a bin
 * reads the index and rebuilds each item through cBinableRegistry; Add and Remove change the list
 * and write the whole index back through Save. Both work as transactions: they copy the index
 * first, and put both copy and list back when the file cannot be written. The item vector is the
 * master: key numbers are positions in it, and the instance lookup is a cache rebuilt from it. The
 * last function supplies a sample index, a read and a write for this format.
 */
#include "filterstack/bin.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/fileutils.h"
#include "core/unreadconfig.h"
#include "core/savefailure.h"
#include "filterstack/binregistry.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/filterstackreaders.h"
#include "filterstack/stack.h"
#include "filterstack/keyname.h"

#include <algorithm>

using nFilterStack::KeyName;

namespace {

wchar_t const kSection[] = L"Bin";

std::string InstanceKey(cAuid const& id)
{
    // Sized at 16 from the start, so zero bytes count as part of the key and do not end it.
    std::string key(16, '\0');
    for (int i = 0; i < 16; ++i)
        key[std::size_t(i)] = char(id.Byte(i));
    return key;
}

} // namespace

// Keeps the bin pointer without owning the bin and does not enter the bin's list; Add or Read does
// that.
cBinable::cBinable(cAuid const& binable, cAuid const& classID, cAuid const& instance, cWString const& name, cBin* bin)
    : mBinable(binable), mClass(classID), mInstance(instance), mName(name), mBin(bin)
{
}

cBin::cBin(cAuid const& id, cWString const& name, cFileSystemPath const& folder)
    : mID(id), mName(name), mFolder(folder), mIndex(nullptr)
{
    // Without a folder the index starts empty and there is nothing to read.
    if (!HasFolder()) {
        mIndex = new cFileConfig();
        return;
    }
    if (!mFolder.Exists())
        nOS::nFileUtils::MkDir(mFolder, true, 0777);
    cFileSystemPath const path = IndexPath();
    if (!path.Exists()) {
        // A first index is written at once so that the file exists before it is opened below. A
        // failure here is dropped; a later Save answers for itself.
        cFileConfig empty(path);
        cError::Delete(empty.SaveFile());
    }
    mIndex = new cFileConfig(path);
    Read();
}

cBin::~cBin()
{
    delete mIndex;
    for (cBinable* item : mItems)
        delete item;
}

cFileSystemPath cBin::IndexPath() const
{
    cFileSystemPath path(mFolder);
    path += L"bin.bin";
    return path;
}

// Runs once, from the constructor, after mIndex is set. Numbers may have gaps: with entries 000
// and 002 present, both load, as positions 0 and 1, and the next Save numbers them 000 and 001.
void cBin::Read()
{
    // The items whose keys are there, by number: "Count" is written for older
    // readers and never followed.
    for (int i : mIndex->NumbersPresent(kSection, L"binableauid_")) {
        cAuid const binable = mIndex->Get(kSection, KeyName("BinableAUID_%03d", i), cAuid());
        if (!binable.Valid())
            continue;
        cAuid const classID = mIndex->Get(kSection, KeyName("ClassAUID_%03d", i), cAuid());
        if (!classID.Valid())
            continue;
        cWString const instanceKey = KeyName("InstanceAUID_%03d", i);
        // Asked separately because Get would answer a missing key with the default identifier,
        // which could not be told from a stored one.
        if (!mIndex->Exists(kSection, instanceKey))
            continue;
        cAuid const instance = mIndex->Get(kSection, instanceKey, cAuid());
        cBinable* item = cBinableRegistry::New(binable, classID, instance, this);
        if (!item)
            continue;
        item->Name(mIndex->Get(kSection, KeyName("Name_%03d", i), L"Binable"));
        mItems.push_back(item);
    }
}

bool cBin::Save()
{
    // The items replace those that were there: none of their keys stays behind.
    for (wchar_t const* stem : {L"name_", L"binableauid_", L"classauid_", L"instanceauid_"})
        mIndex->DeleteNumberedKeys(kSection, stem);
    mIndex->Set(kSection, L"Count", Count());
    for (int i = 0; i < Count(); ++i) {
        cBinable const* item = mItems[size_t(i)];
        mIndex->Set(kSection, KeyName("Name_%03d", i), item->Name());
        mIndex->Set(kSection, KeyName("BinableAUID_%03d", i), item->BinableAUID());
        mIndex->Set(kSection, KeyName("ClassAUID_%03d", i), item->ClassAUID());
        mIndex->Set(kSection, KeyName("InstanceAUID_%03d", i), item->InstanceAUID());
    }
    if (!HasFolder())
        return true; // the index lives in memory only
    cError* error = mIndex->SaveFile();
    cError::Delete(error);
    return error == nullptr;
}

cBinable* cBin::FindInstance(cAuid const& instance) const
{
    if (!mIndexed) {
        mByInstance.clear();
        // try_emplace leaves an existing entry alone, so of two items with the same identifier the
        // earlier in the list is found.
        for (cBinable* item : mItems)
            mByInstance.try_emplace(InstanceKey(item->InstanceAUID()), item);
        mIndexed = true;
    }
    auto const at = mByInstance.find(InstanceKey(instance));
    return at == mByInstance.end() ? nullptr : at->second;
}

// Ownership passes with the call: after a failed save the item is already deleted, and the caller
// must not touch it.
bool cBin::Add(cBinable* item)
{
    mIndexed = false;
    if (!item)
        return false;
    cFileConfig before;
    // Copied before Save, which deletes and rewrites the numbered keys in memory even when the
    // file then cannot be written.
    before = *mIndex;
    mItems.push_back(item);
    if (Save())
        return true;
    // Fetched before the assignment below overwrites the index object it comes from.
    int const err = mIndex->SaveError();
    *mIndex = before;
    mItems.pop_back();
    // Whatever the item stored in the index before Add is in the copy too, so it is taken out
    // after the copy is put back, and before the item is deleted.
    item->RemoveFromFile(mIndex);
    delete item;
    // An index not read whole was said when it was read.
    if (!SaidNotReadWhole(*mIndex))
        WarnSaveFailed(IndexPath().Chars(), err);
    return false;
}

bool cBin::Remove(cBinable* item)
{
    mIndexed = false;
    auto const at = std::find(mItems.begin(), mItems.end(), item);
    if (at == mItems.end())
        return false;
    // Kept as a number because erase invalidates the iterator. Removing position 1 of three moves
    // the last item from 002 to 001, so a failed save must put the item back at exactly this
    // place.
    size_t const position = size_t(at - mItems.begin());
    cFileConfig before;
    // Taken before RemoveFromFile, so that putting it back also restores the item's own data.
    before = *mIndex;
    mItems.erase(at);
    item->RemoveFromFile(mIndex);
    if (Save())
        return true;
    int const err = mIndex->SaveError();
    *mIndex = before;
    mItems.insert(mItems.begin() + long(position), item);
    if (!SaidNotReadWhole(*mIndex))
        WarnSaveFailed(IndexPath().Chars(), err);
    return false;
}

// A bin's index, read when the bin opens and written again as it is kept.
cSettingsReader BinIndexReader()
{
    return cSettingsReader{
        "bin index", "[Bin]\nCount=0\n", [](std::string const& folder) { return PlaceIn(folder, "bin/bin.bin"); },
        [](char const* path) {
            cFileSystemPath const index(cWString(path, cWString::eUTF8));
            // The bin takes the folder, not the file; IndexPath adds "bin.bin" again.
            cBin bin(cAuid(), cWString(L"Bin"), index.Path());
            (void)bin.Save(); // the cross judges the file left
        },
        [](char const* path) {
            // Two stored stacks of a blur each, as the stack panel stores them.
            cFileSystemPath const index(cWString(path, cWString::eUTF8));
            cBin bin(cAuid(), cWString(L"Bin"), index.Path());
            cAuid const blur("32960854-bc40-11d7-95d8-00105aafaaab", nullptr);
            for (int i = 0; i < 2; ++i) {
                nFilterStack::cStack stack(cWString(L"stack"));
                if (nFilterStack::cFilter* filter =
                        nFilterStack::cFilterRegistry::New(blur, cAuid(true, "<AUTO>"), &stack, nullptr))
                    stack.AddFilter(filter);
                // Each Add writes the index, so the file is saved once per stack. The bin owns the
                // item from here.
                bin.Add(new nFilterStack::cFilterStackBinable(&stack, &bin));
            }
        }};
}

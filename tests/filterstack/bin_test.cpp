/*
 * Runs bins, their index files and the registries behind them against real folders on disk. Most
 * tests write an index through one bin, then read it with a second bin or a plain cFileConfig, so
 * what is checked is what reached the file. Where a test edits an index by hand, it must save the
 * edit before making the next bin, which reads the index as it is constructed. Items go into a bin
 * as raw pointers; after a successful Remove the caller holds the item again and deletes it.
 * Registrations outlast a single test, so tests that change them use fresh identifiers or put the
 * entries back.
 */
#include "stackfixture.h"

#include "core/error.h"
#include "core/unreadconfig.h"
#include "core/warn.h"
#include "filterstack/bin.h"
#include "filterstack/binregistry.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filterstackbinable.h"

#include "tests/support/heard.h"
#include "tests/support/notreadwhole.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace nStackTest;

namespace {

// Test items: nothing of their own in the index.
class cPlainItem : public cBinable {
public:
    using cBinable::cBinable;
    RGBABlock const* Icon(bool) const override { return nullptr; }
    cWString Info() const override { return Name(); }
    cBinable* Duplicate(cBin*, cAuid const&) const override { return nullptr; }
    bool LoadFrom(cWString const&) override { return false; }
    bool SaveAs(cWString const&) override { return false; }
    // Drops the section named after the instance, and reports success also when there is no such
    // section.
    bool RemoveFromFile(cFileConfig* index) override
    {
        index->DeleteSection(InstanceAUID().WString());
        return true;
    }
};

cAuid const kPlainItem("0d1e5e00-0000-4000-8000-0000000000c1", "test");

// The registry calls this for an index entry with the plain item's identifier. The instance
// identifier is passed through as read, so an item keeps its identity from one bin object to the
// next.
cBinable* NewPlainItem(cAuid const& binable, cAuid const& classID, cAuid const& instance, cWString const& name,
                       cBin* bin)
{
    return new cPlainItem(binable, classID, instance, name, bin);
}

void RegisterPlainItem()
{
    // SetUp runs before each test, but a local static is initialised once, so the class is
    // registered once per process. The comma expression only gives the void call a value to store.
    static bool const done = (cBinableRegistry::Register(kPlainItem, cWString(L"Plain"), NewPlainItem), true);
    (void)done;
}

// Each item gets an instance identifier made on the spot, as sections in the index are found by
// it.
cBinable* Plain(cBin* bin, wchar_t const* name)
{
    return new cPlainItem(kPlainItem, kTestClassA, cAuid(true, "<AUTO>"), cWString(name), bin);
}

// The test framework builds a new fixture for each test, so each starts with its own temporary
// folder and an empty list of heard messages.
class Bins : public ::testing::Test {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        RegisterPlainItem();
        RegisterTestFilters();
    }
    // Reads the file's raw text and not a bin's copy of it, so it shows what was really written.
    std::string Index() const { return FileText(dir.path + "/bin/bin.bin"); }
    // The fixture only names this folder. It does not exist until a bin, or the test itself,
    // creates it.
    cFileSystemPath Folder() const { return cFileSystemPath(dir.W("bin")); }

    cTempDir dir;
};

TEST_F(Bins, NewFolderGetsAnIndexAndAddsRenumber)
{
    {
        cBin bin(kTestBin, cWString(L"Test"), Folder());
        EXPECT_TRUE(std::filesystem::exists(dir.path + "/bin/bin.bin"));
        EXPECT_EQ(bin.Count(), 0);
        ASSERT_TRUE(bin.Add(Plain(&bin, L"one")));
        std::string const text = Index();
        EXPECT_NE(text.find("count=1"), std::string::npos);
        // The file's text has its keys in lower case, while Get and Set are given names such as
        // Name_002 and still reach them.
        for (char const* key : {"name_000=one", "binableauid_000=", "classauid_000=", "instanceauid_000="})
            EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    // Entry 001 names an unknown item class, entry 002 has no name.
    cFileConfig index(cFileSystemPath(dir.W("bin/bin.bin")));
    // The count is raised to take in the two entries added by hand. Entry 000 is the good one left
    // by the first bin.
    index.Set(L"Bin", L"Count", 3);
    index.Set(L"Bin", L"BinableAUID_001", cAuid(true, "<AUTO>"));
    index.Set(L"Bin", L"ClassAUID_001", kTestClassA);
    index.Set(L"Bin", L"InstanceAUID_001", cAuid(true, "<AUTO>"));
    index.Set(L"Bin", L"BinableAUID_002", kPlainItem);
    index.Set(L"Bin", L"ClassAUID_002", kTestClassA);
    index.Set(L"Bin", L"InstanceAUID_002", cAuid(true, "<AUTO>"));
    // The edits must be on disk before the next bin is made, as it reads the file and not this
    // object.
    cError::Delete(index.SaveFile());

    cBin bin(kTestBin, cWString(L"Test"), Folder());
    // The entry of unknown class is dropped. The nameless one is kept under the default name
    // Binable.
    ASSERT_EQ(bin.Count(), 2);
    EXPECT_EQ(bin.Item(0)->Name(), cWString(L"one"));
    EXPECT_EQ(bin.Item(1)->Name(), cWString(L"Binable"));
    // Adding writes the whole index anew and closes the gap: one is 000, Binable moves from 002 to
    // 001, and three becomes 002.
    ASSERT_TRUE(bin.Add(Plain(&bin, L"three")));
    cFileConfig again(cFileSystemPath(dir.W("bin/bin.bin")));
    EXPECT_EQ(again.Get(L"Bin", L"Count", 0), 3);
    EXPECT_EQ(again.Get(L"Bin", L"Name_002", L""), cWString(L"three"));
    EXPECT_EQ(again.Get(L"Bin", L"BinableAUID_001", cAuid()), kPlainItem);
}

TEST_F(Bins, TheItemsAreThoseListedWhateverTheCount)
{
    {
        cBin bin(kTestBin, cWString(L"Test"), Folder());
        for (wchar_t const* name : {L"a", L"b", L"c", L"d"})
            bin.Add(Plain(&bin, name));
        // Item 1 is b. Once it is removed, c and d move up to 001 and 002, so no 003 key may
        // remain.
        cBinable* second = bin.Item(1);
        ASSERT_TRUE(bin.Remove(second));
        delete second;
        cFileConfig index(cFileSystemPath(dir.W("bin/bin.bin")));
        EXPECT_EQ(index.Get(L"Bin", L"Count", 0), 3);
        EXPECT_EQ(index.Get(L"Bin", L"Name_001", L""), cWString(L"c"));
        // The index holds the items and nothing of the one removed.
        EXPECT_FALSE(index.Exists(L"Bin", L"Name_003"));
        EXPECT_FALSE(index.Exists(L"Bin", L"InstanceAUID_003"));
    }
    // A count that is no count of theirs neither drops nor makes up an item.
    for (int count : {2147483647, -1, 0, 1}) {
        SCOPED_TRACE(count);
        // Each round changes only the count, so the entries a, c and d stay listed and must all be
        // found, whether the count is huge, negative, zero or too small.
        cFileConfig index(cFileSystemPath(dir.W("bin/bin.bin")));
        index.Set(L"Bin", L"Count", count);
        cError::Delete(index.SaveFile());
        cBin bin(kTestBin, cWString(L"Test"), Folder());
        ASSERT_EQ(bin.Count(), 3);
        EXPECT_EQ(bin.Item(2)->Name(), cWString(L"d"));
    }
}

// An index with a line it cannot hold is read without the line, said once, and
// never written over.
TEST_F(Bins, AnIndexNotReadWholeIsSaidOnceAndKept)
{
    // The length is given because the text holds a zero byte, at which a plain conversion would
    // stop. It is 6 bytes for the first line, 8 for the second, then the zero and a line end, 16
    // in all.
    std::string const text = std::string("[Bin]\nCount=0\n\0\n", 16);
    std::filesystem::create_directories(dir.path + "/bin");
    std::ofstream(dir.path + "/bin/bin.bin", std::ios::binary) << text;
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    cNotReadWholeNotices notices;
    // Two bins read the same damaged index, yet only one message is expected.
    for (int i = 0; i < 2; ++i) {
        cBin bin(kTestBin, cWString(L"Test"), Folder());
        EXPECT_EQ(bin.Count(), 0);
    }
    ASSERT_EQ(heard.Said().size(), 1u);
    EXPECT_NE(heard.Said()[0].find("bin/bin.bin"), std::string::npos) << heard.Said()[0];
    cBin bin(kTestBin, cWString(L"Test"), Folder());
    // Writing the index would lose the line that could not be read, so the add is refused and the
    // file stays the same byte for byte.
    EXPECT_FALSE(bin.Add(Plain(&bin, L"lost")));
    EXPECT_EQ(Index(), text);
}

TEST_F(Bins, FailedWriteWarnsAndKeepsTheBin)
{
    cBin bin(kTestBin, cWString(L"Test"), Folder());
    ASSERT_TRUE(bin.Add(Plain(&bin, L"kept")));
    std::string const before = Index();
    // A folder in the index's place: no write can replace it.
    std::filesystem::remove(dir.path + "/bin/bin.bin");
    std::filesystem::create_directory(dir.path + "/bin/bin.bin");
    // A failed add leaves the bin as it was before the call, and so does a failed remove: the same
    // item is still at place 0. Each failure gives one warning, hence the two heard below.
    EXPECT_FALSE(bin.Add(Plain(&bin, L"lost")));
    EXPECT_EQ(bin.Count(), 1);
    cBinable* kept = bin.Item(0);
    EXPECT_FALSE(bin.Remove(kept));
    EXPECT_EQ(bin.Count(), 1);
    EXPECT_EQ(bin.Item(0), kept);
    EXPECT_EQ(mHeard.Said().size(), 2u);
    std::filesystem::remove(dir.path + "/bin/bin.bin");
    // With the obstacle gone, saving gives the earlier text again, so the refused item left
    // nothing behind in the index held in memory.
    EXPECT_TRUE(bin.Save());
    EXPECT_EQ(Index(), before);
}

TEST_F(Bins, WithoutAFolderTheBinKeepsItsItemsInMemory)
{
    cBin bin(kTestBin, cWString(L"Memory"), cFileSystemPath());
    ASSERT_TRUE(bin.Add(Plain(&bin, L"one")));
    ASSERT_TRUE(bin.Add(Plain(&bin, L"two")));
    ASSERT_EQ(bin.Count(), 2);
    // With an empty path the bin still keeps an index, in memory, and numbers its entries as it
    // would in a file.
    EXPECT_EQ(bin.Index()->Get(L"Bin", L"Name_001", L""), cWString(L"two"));
    cBinable* first = bin.Item(0);
    ASSERT_TRUE(bin.Remove(first));
    delete first;
    ASSERT_EQ(bin.Count(), 1);
    EXPECT_EQ(bin.Item(0)->Name(), cWString(L"two"));
    // Having nowhere to write is no failure here, so no warning is given.
    EXPECT_TRUE(mHeard.Said().empty());
}

TEST_F(Bins, RegistriesFindFirstEntries)
{
    // Registrations last for the process: each run takes an identifier of its own.
    static int runs = 0;
    char text[40];
    // The last twelve digits grow by 0x100 per run: d1, 1d1, 2d1. The text is 36 characters and
    // its ending zero, which fits the 40.
    std::snprintf(text, sizeof text, "0d1e5e00-0000-4000-8000-%012x", 0xd1 + 0x100 * runs++);
    cAuid const id(text, "test");
    EXPECT_EQ(cBinRegistry::Locate(id), nullptr);
    // The registered function has no captures and outlives this test, so the folder it reads must
    // be static. It is set anew on each run.
    static std::string folder;
    folder = dir.path + "/registered";
    cBinRegistry::Register(id, cWString(L"Reg"), [](cAuid const& binId, cWString const& name) {
        return new cBin(binId, name, cFileSystemPath(cWString(folder.c_str(), cWString::eUTF8)));
    });
    cBin* bin = cBinRegistry::Locate(id);
    ASSERT_NE(bin, nullptr);
    // The bin is made at the first request and then kept; a second request returns the same
    // object.
    EXPECT_EQ(cBinRegistry::Locate(id), bin);

    // Filters: the class identifier in any case; the first entry stays in force.
    cStack stack(cWString(L"s"));
    cFilter* f = cFilterRegistry::New(cAuid("0D1E5E00-0000-4000-8000-00000000000A", "test"), cAuid(), &stack, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ClassAUID(), kTestClassA);
    EXPECT_EQ(f->Stack(), &stack);
    // The filter knows its stack but was not added to it, so it has to be deleted here.
    delete f;
    EXPECT_EQ(cFilterRegistry::New(cAuid(), cAuid(), nullptr, nullptr), nullptr);
    tFilterFactory const first = cFilterRegistry::FactoryOf(kTestClassA);
    // Registering a class a second time changes neither the name nor the factory in force.
    cFilterRegistry::Register(kTestClassA, cWString(L"Again"), NewAddFilter);
    EXPECT_EQ(cFilterRegistry::NameOf(kTestClassA), cWString(L"TestParams"));
    EXPECT_EQ(cFilterRegistry::FactoryOf(kTestClassA), first);
    // The class's entries as they were.
    cFilterRegistry::Unregister(kTestClassA);
    // Other tests in the process use this class, so it is registered again with the factory saved
    // above.
    cFilterRegistry::Register(kTestClassA, cWString(L"TestParams"), first);
}

// Three filters with values and keys.
void Fill(cStack& stack)
{
    AutoCreateKey = 0;
    auto* a = new cParamFilter(&stack);
    auto* b = new cAddFilter(&stack, 0, true);
    auto* c = new cParamFilter(&stack);
    stack.AddFilter(a);
    stack.AddFilter(b);
    stack.AddFilter(c);
    a->amount->Value(2.5);
    MoveTo(a, 4);
    // Turns on keys for level at time 4, with its starting value of 50. The 80 set at time 9
    // becomes the second key, and ExpectSame looks for both.
    a->level->KeysStateKButton();
    MoveTo(a, 9);
    a->level->Value(80);
    c->angle->Value(45);
    c->Active(false);
    c->UserName(cWString(L"Second"));
}

void ExpectSame(cStack const& made, cStack const& original)
{
    ASSERT_EQ(made.FilterCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(made.Filter(i)->ClassAUID(), original.Filter(i)->ClassAUID());
        // Copied filters need identifiers of their own, because sections are named by them and two
        // copies may share one index.
        EXPECT_NE(made.Filter(i)->InstanceAUID(), original.Filter(i)->InstanceAUID());
        EXPECT_EQ(made.Filter(i)->Active(), original.Filter(i)->Active());
        EXPECT_EQ(made.Filter(i)->UserName(), original.Filter(i)->UserName());
    }
    // The casts rest on the order in Fill, where places 0 and 2 hold cParamFilter.
    auto* a = static_cast<cParamFilter*>(made.Filter(0));
    auto* c = static_cast<cParamFilter*>(made.Filter(2));
    EXPECT_DOUBLE_EQ(a->amount->Value(), 2.5);
    EXPECT_EQ(a->level->KeyCount(), 2);
    EXPECT_DOUBLE_EQ(a->level->ValueTime(4), 50);
    EXPECT_DOUBLE_EQ(a->level->ValueTime(9), 80);
    EXPECT_DOUBLE_EQ(c->angle->Value(), 45);
}

TEST_F(Bins, StacksSaveLoadAndGoThroughTheStackBin)
{
    cStack original(cWString(L"orig"));
    Fill(original);

    cFileConfig config;
    ASSERT_TRUE(original.Save(&config, L"Stack", dir.W()));
    // The stack's section lists its filters by instance identifier, counted from 00, so Filter_01
    // is the second.
    EXPECT_EQ(config.Get(L"Stack", L"Filter_01", L""), original.Filter(1)->InstanceAUID().WString());
    cStack loaded(cWString(L"loaded"));
    ASSERT_TRUE(loaded.Load(&config, L"Stack", dir.W(), false));
    ExpectSame(loaded, original);

    cBin bin(kTestBin, cWString(L"Stacks"), Folder());
    auto* item = new cFilterStackBinable(&original, &bin);
    item->Name(cWString(L"Three"));
    ASSERT_TRUE(bin.Add(item));
    {
        cBin reread(kTestBin, cWString(L"Stacks"), Folder());
        ASSERT_EQ(reread.Count(), 1);
        // The cast shows that the item was built again as its own class from the identifier in the
        // index.
        auto* again = dynamic_cast<cFilterStackBinable*>(reread.Item(0));
        ASSERT_NE(again, nullptr);
        eStackContent content;
        std::unique_ptr<cStack> made = again->NewStack(&content);
        EXPECT_EQ(content, eStackContent::kFilters);
        EXPECT_EQ(made->Name(), cWString(L"Three"));
        ExpectSame(*made, original);
    }
    // Deleting the item removes its section and those of its filters.
    cWString const filterSection = bin.Index()->Get(item->InstanceAUID().WString(), L"Filter_02", L"");
    // The section's name has to be fetched before the removal, as the list that holds it goes with
    // the item.
    EXPECT_TRUE(bin.Index()->Exists(filterSection));
    ASSERT_TRUE(bin.Remove(item));
    EXPECT_FALSE(bin.Index()->Exists(filterSection));
    EXPECT_FALSE(bin.Index()->Exists(item->InstanceAUID().WString()));
    delete item;

    // An empty stack and outside counts: nothing, and the count is not followed.
    cStack empty(cWString(L"e"));
    // This item is not added to the bin, yet its section is already in the bin's index, with a
    // count of 0. It stays with the test, which deletes it.
    auto* none = new cFilterStackBinable(&empty, &bin);
    EXPECT_EQ(bin.Index()->Get(none->InstanceAUID().WString(), L"Count", -1), 0);
    bin.Index()->Set(none->InstanceAUID().WString(), L"Count", 2147483647);
    eStackContent content;
    EXPECT_EQ(none->NewStack(&content)->FilterCount(), 0);
    EXPECT_EQ(content, eStackContent::kEmpty);
    delete none;
    // A stack that lists more filters than it holds is damaged: the filters stay.
    config.Set(L"Stack", L"Count", 4);
    // The second filter now points to a section that does not exist, and the count of 4 exceeds
    // the three listed. The load fails before the three filters already in the stack are given up.
    config.Set(L"Stack", L"Filter_01", cAuid(true, "<AUTO>"));
    EXPECT_FALSE(loaded.Load(&config, L"Stack", dir.W(), false));
    EXPECT_EQ(loaded.FilterCount(), 3);
    // A missing section counts as an empty stack and not as damage: the load succeeds and the old
    // filters go.
    ASSERT_TRUE(loaded.Load(&config, L"Missing", dir.W(), false));
    EXPECT_EQ(loaded.FilterCount(), 0);
}

TEST_F(Bins, FilterPresetsSaveToFilesAndApply)
{
    AutoCreateKey = 0;
    cBin bin(kTestBin, cWString(L"Presets"), Folder());
    cParamFilter filter(nullptr);
    filter.amount->Value(6.0);
    // Two presets of one filter take the same name, from its class, but separate identifiers and
    // so separate sections.
    auto* first = new cFilterBinable(&filter, &bin);
    auto* second = new cFilterBinable(&filter, &bin);
    EXPECT_NE(first->InstanceAUID(), second->InstanceAUID());
    EXPECT_EQ(first->Name(), cWString(L"TestParams"));
    ASSERT_TRUE(bin.Add(first));
    ASSERT_TRUE(bin.Add(second));

    // A new filter that has not seen the value, so the 6.0 can only come from the preset.
    cParamFilter target(nullptr);
    EXPECT_TRUE(first->ApplyTo(&target));
    EXPECT_DOUBLE_EQ(target.amount->Value(), 6.0);
    EXPECT_FALSE(first->Duplicate(&bin, cAuid()));
    EXPECT_EQ(first->Icon(true), nullptr);

    std::string const file = dir.path + "/preset.bin";
    // The file stands apart from the bin's index and keeps the preset in a section named Filter,
    // which LoadFrom reads back.
    ASSERT_TRUE(first->SaveAs(dir.W("preset.bin")));
    EXPECT_NE(FileText(file).find("[Filter]"), std::string::npos);
    EXPECT_TRUE(first->LoadFrom(dir.W("preset.bin")));
    EXPECT_FALSE(first->LoadFrom(dir.W("missing.bin")));

    ASSERT_TRUE(bin.Remove(second));
    // Only the removed preset's section goes. The other one, made from the same filter, keeps its
    // own.
    EXPECT_FALSE(bin.Index()->Exists(second->InstanceAUID().WString()));
    delete second;
    EXPECT_TRUE(bin.Index()->Exists(first->InstanceAUID().WString()));
}

} // namespace

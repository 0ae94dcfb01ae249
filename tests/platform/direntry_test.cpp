/*
 * Checks a directory tree against real files in a fresh temporary folder. Entry makes an entry
 * without an owner, which acts as the root of its tree; Directory lists its contents on request
 * and keeps the list as children, and a listed entry points back to its list. The tests walk,
 * create, rename and remove through these entries and compare both the lists and the disk.
 * Pointers taken from a list are good only while that list and its entries exist, so the
 * unique_ptr from Entry must outlive them.
 */
#include "core/mbstring.h"
#include "platform/direntry.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using cEntry = cDirectoryTree::cEntry;

namespace {

class DirectoryTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-dir-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so mRoot takes the pattern only after the
        // call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // A test may have removed the folder already; with the error code a failure is reported
        // instead of thrown.
        fs::remove_all(mRoot, ec);
    }
    std::string Path(std::string const& name) const { return mRoot + "/" + name; }
    void File(std::string const& name, std::string const& bytes = "x") const
    {
        std::ofstream(Path(name)) << bytes;
    }
    void Folder(std::string const& name) const { fs::create_directories(Path(name)); }
    // An entry for the test folder, as a listing would have made it.
    std::unique_ptr<cEntry> Entry() const
    {
        fs::path p(mRoot);
        cEntry* e = cMacOSX_Entry::DoEntry(nullptr, p.parent_path().c_str(), p.filename().c_str());
        return std::unique_ptr<cEntry>(e);
    }

    std::string mRoot;
};

std::string Text(cWString const& s)
{
    // The text is copied into a std::string before the temporary cMBString ends.
    return cMBString(s, cWString::eUTF8).Chars();
}

std::vector<std::string> Names(cDirectoryTree const* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->entries.Count(); ++i)
        names.push_back(Text(list->entries[i]->name));
    return names;
}

} // namespace

TEST_F(DirectoryTree, ListingsAreSortedFoldersFirstWithoutCase)
{
    File("b");
    Folder("A");
    File("a.txt");
    File("C");
    Folder("z-folder/inner");
    File("\u00e9t\u00e9 photo.png");
    std::unique_ptr<cEntry> folder = Entry();
    ASSERT_NE(folder, nullptr);
    cDirectoryTree* list = folder->Directory(false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->owner, folder.get());
    // Plain byte order would put C before a.txt; here case is ignored, and z-folder still comes
    // before the files.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "z-folder", "a.txt", "b", "C",
                                                      "\u00e9t\u00e9 photo.png"}));
    EXPECT_TRUE(folder->flags & cEntry::kHasSubDirectories);

    cEntry* a = list->entries[0];
    // A holds no sub-folder, yet carries the mark: until a folder has been listed itself, the mark
    // only says that it may have some.
    EXPECT_EQ(a->flags, cEntry::kDirectory | cEntry::kHasSubDirectories | cEntry::kRemovable);
    EXPECT_EQ(a->owner, list);
    EXPECT_EQ(Text(a->path), Path("A"));
    EXPECT_EQ(Text(a->filePath), Path("A"));
    EXPECT_EQ(Text(a->matchName), "A");
    cEntry* b = list->entries[3];
    EXPECT_EQ(b->flags, cEntry::kFile | cEntry::kRemovable);
    EXPECT_EQ(b->Directory(false), nullptr);

    // Listing again gives the same list; a refresh lists anew.
    EXPECT_EQ(folder->Directory(false), list);
    File("0-new");
    // From here the test reads fresh and no longer touches list, a or b, since a refresh makes new
    // entries.
    cDirectoryTree* fresh = folder->Directory(true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Names(fresh).size(), 7u);
    EXPECT_EQ(Names(fresh)[2], "0-new");

    // A folder with no sub-folders clears the mark when listed.
    cEntry* inner = fresh->entries[1]->Directory(false)->entries[0];
    EXPECT_TRUE(inner->flags & cEntry::kHasSubDirectories);
    ASSERT_NE(inner->Directory(false), nullptr);
    EXPECT_FALSE(inner->flags & cEntry::kHasSubDirectories);

    // Open and close; closing with freeing drops the children.
    folder->Open();
    EXPECT_TRUE(folder->flags & cEntry::kOpen);
    folder->Close(false);
    EXPECT_FALSE(folder->flags & cEntry::kOpen);
    EXPECT_NE(folder->children, nullptr);
    // fresh and inner pointed into the dropped children and must not be used after this.
    folder->Close(true);
    EXPECT_EQ(folder->children, nullptr);

    // An unreadable folder lists as null.
    std::unique_ptr<cEntry> gone = Entry();
    fs::remove_all(mRoot);
    EXPECT_EQ(gone->Directory(true), nullptr);
    EXPECT_EQ(gone->children, nullptr);
}

TEST_F(DirectoryTree, LinksAreListedAsWhatTheyPointToAndNeverFollowedOnRemove)
{
    Folder("tree/sub");
    Folder("outside");
    File("outside/keep.txt");
    File("tree/sub/file");
    fs::create_directory_symlink(Path("outside"), Path("tree/link-to-outside"));
    fs::create_directory_symlink(Path("outside"), Path("tree/sub/deep-link"));
    fs::create_symlink(Path("nowhere"), Path("tree/dangling"));

    std::unique_ptr<cEntry> top = Entry();
    cDirectoryTree* list = top->Directory(false);
    ASSERT_NE(list, nullptr);
    cEntry* tree = list->entries[1];
    ASSERT_EQ(Text(tree->name), "tree");
    cDirectoryTree* inTree = tree->Directory(false);
    ASSERT_NE(inTree, nullptr);
    // The dangling link has no status to read and is left out.
    ASSERT_EQ(Names(inTree), (std::vector<std::string>{"link-to-outside", "sub"}));
    cEntry* link = inTree->entries[0];
    // A link to a folder is marked as a folder and not as a link, so Directory can list through
    // it.
    EXPECT_EQ(link->flags & (cEntry::kDirectory | cEntry::kLink), cEntry::kDirectory);
    ASSERT_NE(link->Directory(false), nullptr);
    EXPECT_EQ(Names(link->children), (std::vector<std::string>{"keep.txt"}));

    // Removing the link removes the link only.
    EXPECT_TRUE(link->Remove());
    // symlink_status looks at the link itself; a plain exists would follow it and ask about the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("tree/link-to-outside"))));
    EXPECT_TRUE(fs::exists(Path("outside/keep.txt")));
    // Remove also takes the entry out of its owner's list, so link must not be used after this.
    EXPECT_EQ(Names(inTree), (std::vector<std::string>{"sub"}));

    // Removing a folder with a link inside leaves what the link points to.
    EXPECT_TRUE(tree->Remove());
    // The folder goes although its dangling link was never listed, so the removal has to work from
    // the disk and not from the entries.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("tree"))));
    EXPECT_TRUE(fs::exists(Path("outside/keep.txt")));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"outside"}));

    // The root may not be removed.
    std::unique_ptr<cEntry> root(cDirectoryTree::Root());
    EXPECT_FALSE(root->Remove());
}

TEST_F(DirectoryTree, PathsAreWalkedOneComponentAtATime)
{
    Folder("usr/lib");
    std::unique_ptr<cEntry> top = Entry();
    ASSERT_NE(top->Directory(false), nullptr);
    cEntry* usr = top->children->entries[0];
    ASSERT_NE(usr->Directory(false), nullptr);
    cEntry* lib = usr->children->entries[0];

    // NextEntry takes one step and hands back the rest of the path for the next call: from top,
    // usr/lib/ gives usr and lib/. A leading slash goes to the root of this tree, here top and not
    // the system's root, and repeated slashes count as one. The rest can change even when nothing
    // is found, as for ../x.
    struct Case {
        cEntry* from;
        wchar_t const* path;
        cEntry* result; // null: nothing
        wchar_t const* rest;
    } const cases[] = {
        {lib, L"//usr//lib/", top.get(), L"usr/lib/"}, // the root of this tree
        {top.get(), L"usr/lib/", usr, L"lib/"},
        {top.get(), L"usr//lib/", usr, L"lib/"},
        {usr, L"lib/x", lib, L"x"},
        {usr, L"lib", lib, L""},                      // the last component
        {top.get(), L"Usr/lib/", nullptr, L"Usr/lib/"}, // names compare with case
        {lib, L"../", usr, L""},
        {lib, L"./more", lib, L"more"},
        {top.get(), L"../x", nullptr, L"x"},          // the root has no parent; ".." is used up
    };
    for (Case const& c : cases) {
        // The start text differs from the expected rests, so a rest left unwritten shows.
        cWString rest(L"unchanged");
        cArrayPtr<cEntry> found = c.from->NextEntry(cWString(c.path), rest);
        std::string const label = Text(cWString(c.path));
        if (c.result) {
            ASSERT_EQ(found.Count(), 1) << label;
            EXPECT_EQ(found[0], c.result) << label;
        } else {
            EXPECT_EQ(found.Count(), 0) << label;
        }
        EXPECT_EQ(Text(rest), Text(cWString(c.rest))) << label;
    }
    // The star is no wildcard here: top has the child usr, and still nothing matches.
    EXPECT_EQ(top->FindChilds(L"*").Count(), 0);
    EXPECT_EQ(Text(usr->Merge(L"x.png")), Path("usr/x.png"));
    std::unique_ptr<cEntry> root(cDirectoryTree::Root());
    // The root's path already ends in a slash, so no second one is added.
    EXPECT_EQ(Text(root->Merge(L"tmp")), "/tmp");
    EXPECT_EQ(Text(root->name), "/");
    EXPECT_EQ(root->flags, cEntry::kDirectory);
    EXPECT_EQ(Text(root->ResolveLink()), "");
}

TEST_F(DirectoryTree, NewFoldersRenamesAndIcons)
{
    File("a.png", "image");
    File("taken.png", "other");
    Folder("m");
    std::unique_ptr<cEntry> top = Entry();
    cDirectoryTree* list = top->Directory(false);
    ASSERT_NE(list, nullptr);

    cEntry* made = top->NewDirectory(L"Lower");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(fs::is_directory(Path("Lower")));
    // NewDirectory puts the entry into the existing list at its sorted place, so Lower comes
    // before m and the files move down.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Lower", "m", "a.png", "taken.png"}));
    EXPECT_EQ(made->owner, list);
    // An existing folder keeps its one entry; names that leave the folder make nothing.
    EXPECT_EQ(top->NewDirectory(L"m"), list->entries[1]);
    for (wchar_t const* bad : {L"", L".", L"..", L"x/y", L"../escape"})
        EXPECT_EQ(top->NewDirectory(bad), nullptr) << Text(cWString(bad));
    EXPECT_FALSE(fs::exists(Path("x")));
    EXPECT_FALSE(fs::exists(mRoot + "/../escape"));
    EXPECT_EQ(list->entries.Count(), 4);
    EXPECT_EQ(list->entries[2]->NewDirectory(L"no"), nullptr); // a file

    // Renaming moves the file and leaves the entry's texts as they were.
    cEntry* png = list->entries[2];
    EXPECT_TRUE(png->Rename(L"b.png"));
    EXPECT_TRUE(fs::exists(Path("b.png")));
    EXPECT_FALSE(fs::exists(Path("a.png")));
    EXPECT_EQ(Text(png->filePath), Path("a.png"));
    EXPECT_EQ(Text(png->name), "a.png");
    // It never replaces what is there, nor leaves the folder.
    cEntry* taken = list->entries[3];
    // Rename answers true here although the file stays, so the outcome has to be checked on the
    // disk.
    EXPECT_TRUE(taken->Rename(L"b.png"));
    EXPECT_TRUE(fs::exists(Path("taken.png")));
    std::ifstream in(Path("b.png"));
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "image");
    EXPECT_TRUE(taken->Rename(L"../taken.png"));
    EXPECT_TRUE(fs::exists(Path("taken.png")));

    // Icons: a new one replaces and frees the old one.
    RGBABlock* first = AllocBlock(4, 4);
    top->Icon(first);
    // The entry owns the block it is given, so first must not be used once the next icon is set.
    EXPECT_EQ(top->Icon(true), first);
    EXPECT_TRUE(top->flags & cEntry::kHasIcon);
    top->Icon(AllocBlock(2, 2));
    EXPECT_EQ(top->Icon(false)->width, 2);
    top->Icon(nullptr);
    EXPECT_EQ(top->Icon(false), nullptr);
    EXPECT_FALSE(top->flags & cEntry::kHasIcon);
    top->Icon(AllocBlock(3, 3)); // freed with the entry
}

// The file browser without its window: patterns, built-in and cached icons,
// sorting, measures, typed paths, choosing and the history.
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/loadimage.h"
#include "formats/pngfile.h"
#include "formats/sixrn.h"
#include "platform/namepattern.h"
#include "project/imagecachecontrol.h"
#include "projectfile/builtinicons.h"
#include "projectfile/fileicon.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cEntry = cDirectoryTree::cEntry;

cWString W(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

std::string U(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

void Save6rn(std::string const& path, int w, int h)
{
    RGBABlock block(w, h, true);
    ASSERT_EQ(Sauve6rn(path.c_str(), &block), 0);
}

void SetTime(std::string const& path, long seconds)
{
    struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// The image disk cache that holds the icons, for one test.
struct DiskCache {
    DiskCache()
    {
        SetCacheMemSize(std::int64_t(1) << 24);
        EXPECT_EQ(InitCaches(), 1);
    }
    ~DiskCache()
    {
        CloseCacheFileIcon();
        FreeCacheFile();
    }
};

// The names of the current folder's entries in list order.
std::vector<std::string> Names(cFileBrowser& b)
{
    std::vector<std::string> names;
    cDirectoryTree* list = b.mCurrent->Directory(false);
    b.Sort(list);
    for (int i = 0; i < list->entries.Count(); ++i)
        names.push_back(U(list->entries[i]->name));
    return names;
}

// A browser whose current folder is the given one, the window not open.
struct Browsing {
    explicit Browsing(std::string const& folder)
    {
        cFileBrowser::UseSystemBrowser(false);
        b.EnterPath(W(folder));
    }
    cFileBrowser b;
};

} // namespace

TEST(FileBrowserPatterns, DefaultListAndMatches)
{
    std::unique_ptr<cArray<cFileBrowser::cPattern>> list(cFileBrowser::cPattern::DefaultPatterns());
    ASSERT_EQ(list->Count(), 25);
    EXPECT_EQ(U((*list)[6].name), "FLC \\ FLI");
    EXPECT_EQ(Compare((*list)[0].pattern, (*list)[24].pattern), 0);
    auto pattern = [&](int i) { return (*list)[i].pattern; };
    struct Case {
        char const* name;
        int pattern;
        bool match;
    } const cases[] = {
        {"SHOT.TGA", 20, true},     {"shot.tga", 20, true},   {"shot.tga.bak", 20, true}, {"hdvst", 20, true},
        {"shot.tgx", 20, false},    {"cinema.txt", 1, true},  {"a.dip", 5, true},         {"b.deep", 5, true},
        {"a.dip;b.txt", 5, false} , {"a.dip", 22, true},      {"b.deep", 22, true},       {"README", 0, true},
        {"img1.png", -1, true},     {"img10.png", -1, false}, {"scene.vlm", 23, true},    {"scene.qen", 1, true},
    };
    for (Case const& c : cases) {
        cWString const p = c.pattern >= 0 ? pattern(c.pattern) : cWString(L"img?.png");
        EXPECT_EQ(Match(W(c.name), p), c.match) << c.name << " " << U(p);
    }
    // Empty and "*.*" match every name without an expression.
    std::unique_ptr<cEntry> root(cDirectoryTree::Root());
    EXPECT_TRUE(root->MatchPattern(cWString()));
    EXPECT_TRUE(root->MatchPattern(L"*.*"));

    // Every kind the list names shows its files: each extension in a pattern
    // ("(ext)" alternatives and ".ext" parts) takes a file of that extension.
    for (int i = 1; i < list->Count() - 1; ++i) {
        std::string const text = U(pattern(i));
        int named = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::size_t end = at;
            if (text[at] == '(' || (text[at] == '.' && at + 1 < text.size() && text[at + 1] != '(')) {
                end = text.find_first_of(");|", at + 1);
                if (end == std::string::npos)
                    end = text.size();
                std::string const name = "frame 01." + text.substr(at + 1, end - at - 1);
                EXPECT_TRUE(Match(W(name), pattern(i))) << name << " " << text;
                ++named;
            }
        }
        EXPECT_GT(named, 0) << text;
    }
}

// Every pattern the program gives a browser of its own takes the files it names,
// those joined by ";" included, and nothing else.
TEST(FileBrowserPatterns, ThePatternsOfThePanelsTakeTheirFiles)
{
    struct Case {
        wchar_t const* pattern;
        char const* takes;
        char const* leaves;
    } const cases[] = {
        {L"*.vlm;*.plx;*.qen", "scene.vlm scene.PLX old.qen", "scene.vlm.bak notes.txt"}, // Save Project As
        {L"*.bin", "bin.bin", "a.akf"},                                                       // bins, custom panels
        {L"*.bin;*.akf", "bin.bin keys.akf", "keys.akf~"},                                  // keyframe presets
        {L"*.bin;*.set", "bin.bin old.set", "old.settings"},                                // particle presets
        {L"*.cfg", "keys.cfg", "keys.cfgx"},
        {L"*.gui", "guides.gui", "guides.txt"},
        {L"*.acv", "sharpen.acv", "sharpen.prf"},
        {L"*.prf", "curve.prf", "curve.grd"},
        {L"*.grd", "rainbow.grd", "rainbow.pal"},
        {L"*.opm", "soft.opm", "soft.prf"},
        {L"*.akf", "keys.akf", "keys.mot"},
        {L"*.trk", "track.trk", "track.akf"},
        {L"*.mot", "motion.mot", "motion.trk"},
        {L"*.qrv", "startup.qrv", "startup.agc"},
        {L"*.agc", "list.agc", "list.qrv"},
    };
    for (Case const& c : cases) {
        std::istringstream takes(c.takes), leaves(c.leaves);
        for (std::string name; takes >> name;)
            EXPECT_TRUE(Match(W(name), cWString(c.pattern))) << name << " " << U(cWString(c.pattern));
        for (std::string name; leaves >> name;)
            EXPECT_FALSE(Match(W(name), cWString(c.pattern))) << name << " " << U(cWString(c.pattern));
    }
}

TEST(FileBrowserIcons, BuiltInPicturesAreFreshCopies)
{
    struct Maker {
        RGBABlock* (*make)();
        int w, h;
    } const makers[] = {{IconFile, 26, 32},   {IconFileBad, 26, 32},    {IconFileImage, 26, 32}, {IconFileMovie, 26, 32},
                        {IconFileUnknow, 26, 32}, {IconFolder, 32, 27}, {IconLink, 32, 27}};
    for (Maker const& m : makers) {
        RGBABlock* a = m.make();
        RGBABlock* b = m.make();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->width, m.w);
        EXPECT_EQ(a->height, m.h);
        EXPECT_EQ(0, std::memcmp(a->pixels, b->pixels, std::size_t(m.w * m.h) * 4));
        // Opaque in the middle, stored as alpha first.
        EXPECT_EQ(nPixel::Alpha(a->pixels[(m.h / 2) * m.w + m.w / 2]), 255u);
        rgbablock_free(a);
        EXPECT_EQ(nPixel::Alpha(b->pixels[(m.h / 2) * m.w + m.w / 2]), 255u);
        // The cut-off corner of a page, or the space beside the folder's tab.
        EXPECT_EQ(b->pixels[m.w - 1], 0u);
        rgbablock_free(b);
    }
}

TEST(FileBrowserIcons, CachedIconsAreMadeOnRequest)
{
    DiskCache cache;
    TempFolder folder;
    std::string const still = folder / "still.6rn";
    Save6rn(still, 40, 20);
    EXPECT_EQ(GereLoadIcon((folder / "readme.txt").c_str(), 0), nullptr);
    // Mode 2 answers only for paths the cache holds, and makes no entry.
    cWString const never = W(folder / "never.6rn");
    EXPECT_EQ(GetCacheFileIcon(never, 2), nullptr);
    cFileIcon::smLock().Lock();
    EXPECT_EQ(FindCacheFileIcon(never, false), nullptr);
    cFileIcon::smLock().Unlock();
    // Mode 0 answers from the cache only; mode 1 makes the icon, then mode 0 copies it.
    EXPECT_EQ(GetCacheFileIcon(W(still), 0), nullptr);
    RGBABlock* made = GetCacheFileIcon(W(still), 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 128);
    EXPECT_EQ(made->height, 64);
    RGBABlock* copy = GetCacheFileIcon(W(still), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, made);
    EXPECT_EQ(copy->width, 128);
    rgbablock_free(made);
    rgbablock_free(copy);
}

namespace {

// A PNG whose chunk after the header has a type no PNG may have ("gAM" and 0).
void SaveDamagedPng(std::string const& path)
{
    RGBABlock block(4, 4, true);
    ASSERT_EQ(SavePNG32(path.c_str(), &block), 1);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 33u);
    bytes.insert(33, std::string("\0\0\0\4gAM\0\0\0\xAF\xC8\x12\x34\x56\x78", 16));
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// A folder's listing tests its files and makes their icons without a word about
// a damaged one (its entry shows the bad-file icon); opening that file says why.
TEST(FileBrowserIcons, AListingSaysNothingOfADamagedFileItsOpeningDoes)
{
    DiskCache cache;
    TempFolder folder;
    std::string const bad = folder / "badcrc.png";
    SaveDamagedPng(bad);
    cHeard heard;
    ImageInfo info;
    GetCacheFileFastInfo(W(bad), &info); // its name says PNG
    EXPECT_FALSE(GetCacheFileFullInfo(W(bad), &info));
    EXPECT_EQ(GetCacheFileIcon(W(bad), 1), nullptr);
    EXPECT_EQ(GereLoadIcon(bad.c_str(), 0), nullptr);
    EXPECT_TRUE(heard.Said().empty()) << heard.Said().front();

    RGBABlock image(4, 4, true);
    EXPECT_LT(GereLoad2(bad.c_str(), &image, -1), 0);
    // Once: the header's damage, found before anything of its size is made.
    EXPECT_EQ(heard.Said().size(), 1u);
}

TEST(FileBrowserText, BytePrint)
{
    struct Case {
        long long bytes;
        char const* text;
    } const cases[] = {{-5, "-5 B"},
                       {999, "999 B"},
                       {1000, "1.0 KB"},
                       {1999, "1.9 KB"}, // truncated, never rounded up
                       {95142, "95 KB"},
                       {192044, "192 KB"},
                       {999999, "999 KB"},
                       {1048576, "1.0 MB"},
                       {1234567, "1.2 MB"},
                       {999999999, "999 MB"},
                       {2500000000LL, "2.5 GB"},
                       {1000000000000LL, "1.0 TB"},
                       {1234567890123LL, "1.2 TB"},
                       {9223372036854775807LL, "9223372 TB"}};
    for (Case const& c : cases)
        EXPECT_EQ(U(BytePrint(c.bytes)), c.text) << c.bytes;
}

TEST(FileBrowserSort, ModesOrderFilesAndKeepFoldersAToZ)
{
    TempFolder folder;
    ::mkdir((folder / "b").c_str(), 0755);
    ::mkdir((folder / "a").c_str(), 0755);
    folder.WriteFile("x.txt", std::string(300, 'x'));
    folder.WriteFile("y.txt", std::string(100, 'y'));
    folder.WriteFile("z.txt", std::string(200, 'z'));
    SetTime(folder / "x.txt", 1000000);
    SetTime(folder / "y.txt", 3000000);
    SetTime(folder / "z.txt", 2000000);
    Browsing run(folder.Path());
    cFileBrowser& b = run.b;
    ASSERT_EQ(U(b.mCurrent->filePath), folder.Path());
    struct Case {
        int mode;
        std::vector<std::string> order;
    } const cases[] = {
        {4, {"a", "b", "z.txt", "y.txt", "x.txt"}},
        {3, {"a", "b", "x.txt", "y.txt", "z.txt"}},
        {9, {"a", "b", "y.txt", "z.txt", "x.txt"}},  // newest first
        {10, {"a", "b", "x.txt", "z.txt", "y.txt"}},
        {11, {"a", "b", "x.txt", "z.txt", "y.txt"}}, // largest first
        {12, {"a", "b", "y.txt", "z.txt", "x.txt"}},
    };
    for (Case const& c : cases) {
        b.mSortMode = c.mode;
        EXPECT_EQ(Names(b), c.order) << c.mode;
    }
    // Counts: larger first with ties Z to A; smaller first with ties A to Z.
    cDirectoryTree* list = b.mCurrent->Directory(false);
    for (int i = 0; i < list->entries.Count(); ++i) {
        std::string const n = U(list->entries[i]->name);
        list->entries[i]->extra[0] = n == "x.txt" ? L"1" : L"30";
    }
    b.mSortMode = 5;
    EXPECT_EQ(Names(b), (std::vector<std::string>{"a", "b", "z.txt", "y.txt", "x.txt"}));
    b.mSortMode = 6;
    EXPECT_EQ(Names(b), (std::vector<std::string>{"a", "b", "x.txt", "y.txt", "z.txt"}));
    // A list already in the browser's mode is left as it stands.
    std::swap(list->entries[2], list->entries[4]);
    EXPECT_EQ(Names(b), (std::vector<std::string>{"a", "b", "z.txt", "y.txt", "x.txt"}));
}

TEST(FileBrowserSort, TypesAndScannedIcons)
{
    DiskCache cache;
    TempFolder folder;
    Save6rn(folder / "still.6rn", 8, 8);
    folder.WriteFile("notes.txt", "text");
    folder.WriteFile("broken.png", "not a png");
    Browsing run(folder.Path());
    cFileBrowser& b = run.b;
    b.mSortMode = 1;
    EXPECT_EQ(Names(b), (std::vector<std::string>{"broken.png", "still.6rn", "notes.txt"}));
    cDirectoryTree* list = b.mCurrent->Directory(false);
    cEntry* still = nullptr;
    for (int i = 0; i < list->entries.Count(); ++i)
        if (U(list->entries[i]->name) == "still.6rn")
            still = list->entries[i];
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(cFileBrowser::GetIconType(still), 10);
    EXPECT_EQ(cFileBrowser::GetIconResolution(still), 64);
    RGBABlock* icon = GetCacheFileIcon(still->filePath, 1);
    rgbablock_free(icon);
    EXPECT_EQ(cFileBrowser::GetIconType(still), 100000);
    b.mSortMode = 2;
    b.mSortMode = 1;
    list->reserved = 0;
    EXPECT_EQ(Names(b).back(), "still.6rn");
}

TEST(FileBrowserView, ContentHeights)
{
    TempFolder folder;
    ::mkdir((folder / "empty").c_str(), 0755);
    ::mkdir((folder / "seven").c_str(), 0755);
    for (int i = 0; i < 7; ++i)
        folder.WriteFile("seven/f" + std::to_string(i) + ".txt", "x");
    folder.WriteFile("seven/other.dat", "x");
    Browsing run(folder / "empty");
    cFileBrowser& b = run.b;
    b.mCurrent->Directory(false);
    EXPECT_EQ(b.ViewHeight(b.mCurrent), 1);
    b.EnterPath(W(folder / "seven"));
    b.mCurrent->Directory(false);
    b.Pattern(cWString(L"*.txt"));
    EXPECT_EQ(b.ViewHeight(b.mCurrent), 1 + 18 * 7);
    b.mViewMode = 1;
    b.mViewWidth = 400;
    EXPECT_EQ(b.ViewHeight(b.mCurrent), 385);
    b.mViewWidth = 100; // narrower than a cell: one column
    EXPECT_EQ(b.CellsAcross(), 1);
    EXPECT_EQ(b.ViewHeight(b.mCurrent), 1 + 128 * 7);
    // The pattern's name comes from the list when its text is there.
    b.Pattern(cWString(L"*.png"));
    EXPECT_EQ(U(b.Pattern().name), "PNG");
    b.Pattern(cWString(L"*.xyz"));
    EXPECT_EQ(U(b.Pattern().name), "*.xyz");
}

namespace {

// pictures/shot.png, other/, and a file beside them.
struct Tree {
    Tree()
    {
        ::mkdir((folder / "pictures").c_str(), 0755);
        ::mkdir((folder / "other").c_str(), 0755);
        folder.WriteFile("pictures/shot.png", "png");
        folder.WriteFile("top.png", "png");
    }
    TempFolder folder;
};

} // namespace

TEST(FileBrowserPaths, TypedPathsAndChoosing)
{
    Tree tree;
    std::string const base = tree.folder.Path();
    struct Case {
        char const* start;   // folder made current first
        char const* typed;
        bool forLoad;
        bool entered;        // what EnterPath answers
        char const* chosen;  // after OK; null for no choice
    } const cases[] = {
        {"", "pictures/shot.png", true, true, "pictures/shot.png"},
        {"pictures", "shot.png", true, false, "pictures/shot.png"},
        {"pictures", "new.png", false, false, "pictures/new.png"},
        {"pictures", "new.png", true, false, nullptr},
        {"pictures", "../other", true, true, nullptr},
    };
    for (Case const& c : cases) {
        cFileBrowser b;
        b.EnterPath(W(base + "/" + c.start));
        b.mForLoad = c.forLoad;
        EXPECT_EQ(b.EnterPath(W(c.typed)), c.entered) << c.typed;
        b.mNameText = W(c.typed);
        b.mResult = false;
        b.Okay();
        EXPECT_EQ(b.mResult, c.chosen != nullptr) << c.typed;
        if (c.chosen) {
            EXPECT_EQ(U(b.Path()), base + "/" + c.chosen);
        }
        if (std::string(c.typed) == "../other") {
            EXPECT_EQ(U(b.mCurrent->filePath), base + "/other");
        }
    }
    // "/" makes the root current and expanded.
    cFileBrowser b;
    b.EnterPath(W(base + "/pictures"));
    EXPECT_TRUE(b.EnterPath(L"/"));
    EXPECT_EQ(b.mCurrent, b.mRoot);
    EXPECT_TRUE(b.mRoot->flags & cEntry::kOpen);
    // A chosen path the 8-bit buffers cannot hold is given as nothing.
    b.mChosenPath = W("/" + std::string(5000, 'a'));
    EXPECT_STREQ(b.GetPath(), "");
}

TEST(FileBrowserPaths, OneOkChoosesATypedFullPathWhoseFolderExists)
{
    Tree tree;
    std::string const base = tree.folder.Path();
    struct Case {
        char const* typed;   // below the base folder, typed as a full path
        bool forLoad;
        char const* chosen;  // null for no choice
        char const* current; // the folder shown after the OK
    } const cases[] = {
        {"pictures/new.vlm", false, "pictures/new.vlm", "pictures"},
        {"pictures/shot.png", false, "pictures/shot.png", "pictures"},
        {"pictures/shot.png", true, "pictures/shot.png", "pictures"},
        // A folder alone, or a name in a folder that is not there: the OK only moves.
        {"pictures", false, nullptr, "pictures"},
        {"missing/new.vlm", false, nullptr, ""},
        {"pictures/new.vlm", true, nullptr, "pictures"},
    };
    for (Case const& c : cases) {
        cFileBrowser b;
        b.EnterPath(W(base + "/other"));
        b.mForLoad = c.forLoad;
        b.mNameText = W(base + "/" + c.typed);
        b.mResult = false;
        b.Okay();
        EXPECT_EQ(b.mResult, c.chosen != nullptr) << c.typed << " " << c.forLoad;
        if (c.chosen) {
            EXPECT_EQ(U(b.Path()), base + "/" + c.chosen) << c.typed;
        }
        std::string const current = *c.current ? base + "/" + c.current : base;
        EXPECT_EQ(U(b.mCurrent->filePath), current) << c.typed << " " << c.forLoad;
    }
}

TEST(FileBrowserPaths, HistoryBackAndForward)
{
    Tree tree;
    std::string const base = tree.folder.Path();
    cFileBrowser b;
    for (char const* f : {"pictures", "other", ""}) {
        b.EnterPath(W(base + "/" + f));
        b.HistoAdd(b.mCurrent);
    }
    b.HistoAdd(b.mCurrent); // the same folder again adds nothing
    ASSERT_EQ(b.mHistory.Count(), 3);
    b.HistoPrev();
    EXPECT_EQ(U(b.mCurrent->filePath), base + "/other");
    b.HistoPrev();
    EXPECT_EQ(U(b.mCurrent->filePath), base + "/pictures");
    b.HistoPrev(); // nothing before the first
    EXPECT_EQ(b.mHistoryPos, 0);
    b.HistoNext();
    EXPECT_EQ(U(b.mCurrent->filePath), base + "/other");
    b.HistoPrev();
    b.EnterPath(W(base));
    b.HistoAdd(b.mCurrent);
    ASSERT_EQ(b.mHistory.Count(), 2);
    EXPECT_EQ(b.mHistoryPos, 1);
    b.HistoNext(); // nothing after the last
    EXPECT_EQ(b.mHistoryPos, 1);
}

TEST(FileBrowserCalls, ModesAndPatterns)
{
    FileBrowser_SetMode(5);
    EXPECT_EQ(FileBrowser_GetMode(), 1);
    FileBrowser_SetMode(0);
    EXPECT_EQ(FileBrowser_GetMode(), 0);
    // Without a display the desktop's dialog cannot run: the own browser does,
    // headless it is cancelled, the buffer stays, and callers are not told that
    // a dialog asked before replacing.
    cFileBrowser b;
    FileBrowser_SetFileExtension(&b, L"*.pal");
    EXPECT_EQ(U(b.Pattern().name), "*.pal");
    FileBrowser_SetMode(1);
    EXPECT_FALSE(cFileBrowser::UseSystemBrowser());
}

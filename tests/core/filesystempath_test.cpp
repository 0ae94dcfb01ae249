/*
 * Checks how cFileSystemPath cuts text into components, joins them again, edits and compares them,
 * and how the well-known folders follow from environment variables; the last test covers matching
 * of name endings. The path tests work on text alone and create no files. Most are tables run
 * through one loop, with the input printed on failure so that the case can be found.
 */
#include "core/intern/filesystemos.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/wstring.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>

// An enumeration whose values are every int (fixed underlying type int): casting
// any number to it is defined.
template <typename E>
constexpr bool kHoldsEveryInt = requires(int i) { E{i}; };

namespace {

// Takes the low byte of each character, so text outside ASCII comes out as raw bytes rather than
// UTF-8.
std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

// Goes through the wide text. Tests concerned with the cached UTF-8 text call Chars() instead.
std::string Text(cFileSystemPath const& p)
{
    return Narrow(p.WString());
}

cFileSystemPath P(wchar_t const* text)
{
    return cFileSystemPath(cWString(text));
}

} // namespace

TEST(FileSystemPath, Parsing)
{
    // One separator at the start and one at the end are ignored, but an empty component between
    // two separators counts: "/a//b/" gives "a", "" and "b". Backslashes separate as well, "." and
    // ".." stay as they are, and "C:" is an ordinary component. Printing puts a slash before each
    // component, so a relative text comes back as absolute.
    struct Case {
        wchar_t const* text;
        char const* printed;
        int count;
    } const cases[] = {
        {L"/a/b", "/a/b", 2},
        {L"a/b", "/a/b", 2},
        {L"/a//b/", "/a//b", 3},
        {L"/", "/", 0},
        {L"", "/", 0},
        {L"C:\\dir\\x", "/C:/dir/x", 3},
        {L"\\a\\b", "/a/b", 2},
        {L"/a/./../b", "/a/./../b", 4},
    };
    for (Case const& c : cases) {
        cFileSystemPath p = P(c.text);
        EXPECT_EQ(Text(p), c.printed) << Narrow(cWString(c.text));
        EXPECT_EQ(p.Count(), c.count) << Narrow(cWString(c.text));
        EXPECT_EQ(p.FileSystem(), cFileSystem::DefaultFileSystem());
    }
    EXPECT_EQ(P(L"/a//b/")[1].Length(), 0);
    EXPECT_EQ(P(L"/a/b"), P(L"a/b"));
    EXPECT_EQ(Text(cFileSystemPath()), "/");
}

TEST(FileSystemPath, AppendingAndDropping)
{
    cFileSystemPath p = P(L"/a");
    EXPECT_STREQ(p.Chars(), "/a");
    // Appended text is split at slashes only. "b/c" adds two components, while "x\y" below adds
    // one that contains the backslash, giving four in all.
    p += L"b/c";
    EXPECT_STREQ(p.Chars(), "/a/b/c") << "the cached text follows the change";
    p += cWString(L"x\\y");
    EXPECT_EQ(p.Count(), 4);
    EXPECT_EQ(Text(p), "/a/b/c/x\\y");
    p += L"";
    EXPECT_EQ(p.Count(), 4);
    // Here a leading slash does count: appending "/b" adds an empty component and then "b", unlike
    // the same text given to the constructor.
    EXPECT_EQ(Text(P(L"/a") + L"/b"), "/a//b");
    EXPECT_EQ(Text(P(L"/a") + cWString(L"q")), "/a/q");

    // Both forms of -- drop the last component, first "x\y" and then "c". On the root they do
    // nothing.
    p--;
    --p;
    EXPECT_STREQ(p.Chars(), "/a/b");
    cFileSystemPath root;
    --root;
    EXPECT_EQ(root.Count(), 0);

    // The copy has its own components, so appending to it must leave p as it was.
    cFileSystemPath copy(p);
    copy += L"z";
    EXPECT_EQ(Text(p), "/a/b");
    auto const& sameCopy = copy;
    copy = sameCopy; // self-assignment changes nothing
    EXPECT_EQ(Text(copy), "/a/b/z");
    copy = p;
    EXPECT_EQ(copy, p);
}

TEST(FileSystemPath, ContainingFolder)
{
    // Path() drops the last component and also leaves out empty ones: "/a//b/c" is held as "a",
    // "", "b", "c" and yields "/a/b". The root is its own parent.
    struct Case {
        wchar_t const* path;
        char const* parent;
    } const cases[] = {
        {L"/a/b/c", "/a/b"},
        {L"/a", "/"},
        {L"/", "/"},
        {L"/a//b/c", "/a/b"}, // an empty component vanishes
    };
    for (Case const& c : cases)
        EXPECT_EQ(Text(P(c.path).Path()), c.parent) << Narrow(cWString(c.path));
}

TEST(FileSystemPath, ReadingExtensions)
{
    // The extension starts after the last dot of the last component. A name that ends in a dot
    // gives empty text for both forms, just like a name without a dot, and ".profile" is extension
    // from its first character on. The root has no last component and answers with empty text.
    struct Case {
        wchar_t const* path;
        char const* ext;
        char const* dotExt;
        char const* last;
    } const cases[] = {
        {L"/d/archive.tar.gz", "gz", ".gz", "archive.tar.gz"},
        {L"/d/README", "", "", "README"},
        {L"/d/name.", "", "", "name."},
        {L"/d/.profile", "profile", ".profile", ".profile"},
        {L"/", "", "", ""},
    };
    for (Case const& c : cases) {
        cFileSystemPath p = P(c.path);
        EXPECT_EQ(Narrow(p.Extension()), c.ext) << Text(p);
        EXPECT_EQ(Narrow(p.DotExtension()), c.dotExt) << Text(p);
        EXPECT_EQ(Narrow(p.LastComponent()), c.last) << Text(p);
    }
}

TEST(FileSystemPath, SettingExtensions)
{
    enum Op { kExt, kDotExt, kRemove };
    // Setting replaces what follows the last dot, or adds a dot if there is none, so "a." becomes
    // "a.png" and not "a..png". DotExtension takes its dot from the argument and replaces from the
    // old dot on, which turns ".profile" into ".png". The root has no name to change and stays as
    // it is.
    struct Case {
        wchar_t const* path;
        Op op;
        wchar_t const* arg;
        char const* result;
    } const cases[] = {
        {L"/d/file", kExt, L"png", "/d/file.png"},
        {L"/d/a.b.txt", kExt, L"png", "/d/a.b.png"},
        {L"/d/a.", kExt, L"png", "/d/a.png"},
        {L"/d/file", kDotExt, L".png", "/d/file.png"},
        {L"/d/a.b.txt", kDotExt, L".png", "/d/a.b.png"},
        {L"/d/.profile", kDotExt, L".png", "/d/.png"},
        {L"/d/a.b.txt", kRemove, L"", "/d/a.b"},
        {L"/d/file", kRemove, L"", "/d/file"},
        {L"/", kExt, L"png", "/"},
        {L"/", kDotExt, L".png", "/"},
        {L"/", kRemove, L"", "/"},
    };
    for (Case const& c : cases) {
        cFileSystemPath p = P(c.path);
        (void)p.Chars(); // the cache must be dropped by the change
        switch (c.op) {
        case kExt: p.Extension(cWString(c.arg)); break;
        case kDotExt: p.DotExtension(cWString(c.arg)); break;
        case kRemove: p.RemoveExtension(); break;
        }
        EXPECT_STREQ(p.Chars(), c.result) << Narrow(cWString(c.path)) << " op " << c.op;
    }
}

TEST(FileSystemPath, Equality)
{
    // Equality includes which file system object a path belongs to, so the same text on two
    // objects differs. A path hands back the very pointer it was given, so that object must
    // outlive the path.
    cFileSystemOS other;
    EXPECT_NE(P(L"/a/b"), cFileSystemPath(cWString(L"/a/b"), &other));
    EXPECT_EQ(cFileSystemPath(cWString(L"/a/b"), &other).FileSystem(), &other);
    EXPECT_NE(P(L"/a/B"), P(L"/a/b"));
    EXPECT_NE(P(L"/a/b"), P(L"/a/b/c"));
    // The components are compared, not the text as it was typed: a missing leading slash or
    // backslashes as separators make no difference, but case does.
    EXPECT_EQ(P(L"/a/b/c"), P(L"a\\b\\c"));
}

TEST(FileSystemPath, SystemTextIsUtf8)
{
    // U+00E9 takes two bytes in UTF-8 and U+20AC takes three. The hyphen also ends the first hex
    // escape.
    cFileSystemPath p = P(L"/tmp/caf\xE9-\x20AC");
    EXPECT_STREQ(p.Chars(), "/tmp/caf\xC3\xA9-\xE2\x82\xAC");
}

TEST(FileSystemPath, WellKnownFolders)
{
    {
        ScopedEnv home("HOME", "/home/someone");
        ScopedEnv tmp("TMPDIR", "/var/tmp/x");
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg/here");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kHome).Chars(), "/home/someone");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kTemporary).Chars(), "/var/tmp/x");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kApplicationData).Chars(), "/cfg/here");
        // The configuration tree is the application-data text followed by the name.
        cWString root = nOS::nFileUtils::ApplicationDataFolder() + L"velmora";
        // ApplicationDataFolder() ends in a slash, so a name can be added directly: "/cfg/here/"
        // and "velmora" make two folders and a last component.
        EXPECT_STREQ(cFileSystemPath(root).Chars(), "/cfg/here/velmora");
        // A value that names no folder gives the root. The check below keeps this cast defined:
        // without a fixed underlying type, 9 could lie outside the range of the enumeration.
        EXPECT_STREQ(cFileSystemPath(static_cast<cFileSystemPath::eWhere>(9)).Chars(), "/");
        EXPECT_TRUE(kHoldsEveryInt<cFileSystemPath::eWhere>);
    }
    {
        ScopedEnv home("HOME", "/home/someone");
        ScopedEnv tmp("TMPDIR", nullptr);
        // A relative value is treated as if the variable were not set, so the folder falls back to
        // .config below HOME.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kTemporary).Chars(), "/tmp");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kApplicationData).Chars(), "/home/someone/.config");
        EXPECT_EQ(Narrow(nOS::nFileUtils::ApplicationDataFolder()), "/home/someone/.config/");
    }
    {
        ScopedEnv home("HOME", "/home/someone/");
        ScopedEnv tmp("TMPDIR", "relative");
        // A slash already at the end is not doubled.
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg/");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kTemporary).Chars(), "/tmp");
        EXPECT_EQ(Narrow(nOS::nFileUtils::ApplicationDataFolder()), "/cfg/");
    }
    {
        // Without HOME the home folder is the root, and .config then sits directly below it.
        ScopedEnv home("HOME", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kHome).Chars(), "/");
        EXPECT_STREQ(cFileSystemPath(cFileSystemPath::kApplicationData).Chars(), "/.config");
    }
}

TEST(FileUtils, CompareExtension)
{
    // The ending is compared with the tail of the name, and its dot is a character like the
    // others. "png" is shorter than ".png" and cannot match, while an empty ending matches.
    struct Case {
        wchar_t const* name;
        wchar_t const* ending;
        bool match;
    } const cases[] = {
        {L"Image.PNG", L".png", true},
        {L"png", L".png", false},
        {L"a.ini", L".INI", true},
        {L"x", L"", true},
        {L"photo.jpeg", L".jpg", false},
        {L"caf\xC9.txt", L"\xE9.txt", false}, // only A to Z fold
    };
    for (Case const& c : cases)
        EXPECT_EQ(nOS::nFileUtils::CompareExtension(cWString(c.name), cWString(c.ending)), c.match)
            << Narrow(cWString(c.name)) << " / " << Narrow(cWString(c.ending));
}

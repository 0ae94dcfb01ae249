#include "core/auid.h"
#include "core/intern/configindex.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/mbstring.h"
#include "core/unreadconfig.h"
#include "core/warn.h"
#include "core/point2d.h"
#include "core/point3d.h"

#include "stringprint.h"
#include "filelimit.h"
#include "tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/notreadwhole.h"
#include "tests/support/savebreakpoll.h"
#include "tests/support/strictutf8.h"

#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Reads a configuration from bytes; the error (or null) of the load goes to *error.
void LoadText(cFileConfig& config, std::string const& text, std::string* error = nullptr)
{
    cFileMemory stream(reinterpret_cast<unsigned char const*>(text.data()),
                       static_cast<long long>(text.size()));
    cError* e = config.LoadFile(&stream);
    if (error)
        *error = e ? e->Message() : "";
    cError::Delete(e);
}

// The bytes SaveFile(cFileBase*) writes.
std::string SavedText(cFileConfig& config)
{
    cFileMemory stream;
    cError* e = config.SaveFile(&stream);
    EXPECT_EQ(e, nullptr);
    cError::Delete(e);
    stream.Close();
    return std::string(reinterpret_cast<char const*>(stream.Data()),
                       static_cast<size_t>(stream.Size()));
}

cFileSystemPath PathOf(std::string const& text)
{
    return cFileSystemPath(cWString(text.c_str(), cWString::eUTF8));
}

} // namespace

TEST(FileConfig, SavesSortedNonEmptyEntriesInNormalForm)
{
    cFileConfig config;
    LoadText(config, "[Main]\nb=2\na=1\nc=\n[Empty]\n");
    EXPECT_EQ(SavedText(config), "[Main]\na=1\nb=2\n\n[Empty]\n\n");

    // Keys set one by one stay in the order given until sorted.
    cFileConfig made;
    made.Set(L"Main", L"b", 2);
    made.Set(L"Main", L"a", 1);
    EXPECT_EQ(SavedText(made), "[Main]\nb=2\na=1\n\n");
    made.Sort();
    EXPECT_EQ(SavedText(made), "[Main]\na=1\nb=2\n\n");

    // What a file brought is in key order, before what was set after it, also
    // in a copy.
    cFileConfig read;
    LoadText(read, "[Main]\nd=4\nb=2\n");
    read.Set(L"Main", L"c", 3);
    read.Set(L"Main", L"a", 1);
    cFileConfig copy;
    copy = read;
    EXPECT_EQ(SavedText(copy), "[Main]\nb=2\nd=4\nc=3\na=1\n\n");
    EXPECT_EQ(SavedText(read), "[Main]\nb=2\nd=4\nc=3\na=1\n\n");
}

TEST(FileConfig, ReadsLinesAsTheFormatSays)
{
    cFileConfig config;
    std::string error;
    LoadText(config,
             "free text before the first header\n"
             "  [Main]\r\n"
             "Key = Value\n"
             "=x\n"
             "lead=   spaced  \n"
             "; not a comment\n"
             "[Tools] \n"
             "k=v\n",
             &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(config.Get(L"main", L"key ", L"?"), cWString(L"Value"));
    EXPECT_EQ(config.Get(L"main", L"key", L"?"), cWString(L"?"));
    EXPECT_EQ(config.Get(L"main", L"", L"?"), cWString(L"x"));
    EXPECT_EQ(config.Get(L"main", L"lead", L"?"), cWString(L"spaced  "));
    EXPECT_TRUE(config.Exists(L"Main", L"; not a comment"));
    // The name of a header runs up to its bracket: what follows is no part of it.
    EXPECT_EQ(config.Get(L"Tools", L"k", L"?"), cWString(L"v"));
    EXPECT_FALSE(config.Exists(L"Tools]", L"k"));
    EXPECT_EQ(SavedText(config),
              "[Main]\n=x\nkey =Value\nlead=spaced  \n\n[Tools]\nk=v\n\n");
}

// Lines ended by a carriage return alone (the old Mac's), by a line feed, or by
// both read alike, in one file too; a header's name is what stands between its
// brackets (one that holds a bracket too); what is written back reads as it was
// read.
TEST(FileConfig, EveryLineEndAndEveryHeaderReadsAsWritten)
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/default config/config.ini", std::ios::binary);
    std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(shipped.find("[Main]"), std::string::npos);
    std::string const lines = shipped + "[Rel9]\nk=cr\n[After]x\nafter=junk\n[Two] ;c\nj=2\n[a]b]\nin=bracket\n";
    auto ended = [&](std::string const& end) {
        std::string text;
        for (char c : lines)
            text += c == '\n' ? end : std::string(1, c);
        return text;
    };
    cFileConfig unix;
    LoadText(unix, lines);
    std::string const saved = SavedText(unix);
    EXPECT_EQ(unix.Get(L"Main", L"SaveConfig", 0), 1);
    EXPECT_EQ(unix.Get(L"Rel9", L"k", L"none"), cWString(L"cr"));
    EXPECT_EQ(unix.Get(L"Two", L"j", 0), 2);
    EXPECT_EQ(unix.Get(L"a]b", L"in", L"none"), cWString(L"bracket"));
    EXPECT_EQ(saved.find("[After]]"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(";c"), std::string::npos) << saved;
    for (std::string const end : {"\r", "\r\n", "\n\r\n\r"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\r\n" ? "CR LF" : "mixed");
        TempFolder folder;
        folder.WriteFile("config.ini", ended(end));
        cFileConfig config(PathOf(folder / "config.ini"));
        EXPECT_TRUE(config.ReadWhole());
        EXPECT_EQ(config.Get(L"Main", L"SaveConfig", 0), 1);
        EXPECT_EQ(config.Get(L"Rel9", L"k", L"none"), cWString(L"cr"));
        EXPECT_EQ(config.Get(L"After", L"after", L"none"), cWString(L"junk"));
        EXPECT_EQ(config.Get(L"a]b", L"in", L"none"), cWString(L"bracket"));
        EXPECT_EQ(SavedText(config), saved);
        // Saved by name and read again, nothing changes.
        config.Set(L"Main", L"SaveConfig", 1);
        cError* e = config.SaveFile();
        EXPECT_EQ(e, nullptr);
        cError::Delete(e);
        EXPECT_EQ(folder.ReadFile("config.ini"), saved);
        cFileConfig again(PathOf(folder / "config.ini"));
        EXPECT_EQ(SavedText(again), saved);
    }
    // A line feed after a carriage return that ends the block read before it.
    std::string const split = "[Main]\nlong=" + std::string(65536 - 13, 'x') + "\r\nnext=1\n";
    ASSERT_EQ(split[65536 - 1], '\r');
    cFileConfig across;
    LoadText(across, split);
    EXPECT_EQ(across.Get(L"Main", L"next", 0), 1);
    EXPECT_EQ(across.EntryCount(L"Main"), 2);
}

TEST(FileConfig, FormatErrors)
{
    std::string lines32;
    for (int i = 0; i < 32; ++i)
        lines32 += "comment\n";

    cFileConfig late;
    std::string error;
    LoadText(late, lines32 + "[Main]\na=1\n", &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(late.Get(L"Main", L"a", 0), 1);

    cFileConfig none;
    LoadText(none, lines32 + "\n[Main]\na=1\n", &error);
    EXPECT_EQ(error, "File format error, no section found");
    EXPECT_FALSE(none.Exists(L"Main"));

    // A header without its bracket is skipped with the entries under it; the
    // sections before and after it are read.
    cFileConfig broken;
    LoadText(broken, "[A]\nb=2\na=1\n[B\nc=3\n[C]\nd=4\n", &error);
    EXPECT_EQ(error, "File format error");
    EXPECT_EQ(broken.Get(L"A", L"a", 0), 1);
    EXPECT_EQ(broken.Get(L"C", L"d", 0), 4);
    EXPECT_EQ(broken.SkippedLines(), 2);
    EXPECT_FALSE(broken.ReadWhole());
    EXPECT_EQ(SavedText(broken), "[A]\na=1\nb=2\n\n[C]\nd=4\n\n");
}

TEST(FileConfig, LoadingLeavesTheStreamAfterItsText)
{
    // A configuration inside a larger stream ends at a 0 byte.
    std::string bytes = std::string("[S]\nk=v\n") + '\0' + "tail";
    cFileMemory stream(reinterpret_cast<unsigned char const*>(bytes.data()),
                       static_cast<long long>(bytes.size()));
    cFileConfig config;
    EXPECT_EQ(config.LoadFile(&stream), nullptr);
    EXPECT_EQ(config.Get(L"S", L"k", L""), cWString(L"v"));
    char rest[8] = {};
    EXPECT_EQ(stream.Read(rest, 8), 4);
    EXPECT_STREQ(rest, "tail");
}

TEST(FileConfig, TypedValues)
{
    cFileConfig config;
    LoadText(config, "[T]\nnum=12abc\nword=abc\nempty=\nyes=YES\non=On\ntwo=2\nno=no\noff=OFF\n"
                     "zero=0\nnumber= 42\nthree=1 2 3\nbad=x 5\n");
    const struct {
        const wchar_t* key;
        int asInt;
        bool asBool;
    } cases[] = {
        {L"num", 12, true},    {L"word", 0, false}, {L"empty", -7, true}, {L"yes", 0, true},
        {L"on", 0, true},      {L"two", 2, true},   {L"no", 0, false},    {L"off", 0, false},
        {L"zero", 0, false},   {L"number", 42, true}, {L"missing", -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cMBString(c.key).Chars());
        EXPECT_EQ(config.Get(L"T", c.key, -7), c.asInt);
        EXPECT_EQ(config.Get(L"T", c.key, true), c.asBool);
    }
    // Text: an empty value is the empty text; a missing one the default.
    EXPECT_EQ(config.Get(L"T", L"empty", L"def"), cWString(L""));
    EXPECT_EQ(config.Get(L"T", L"missing", L"def"), cWString(L"def"));
    EXPECT_EQ(config.Get(L"T", L"missing", "latin\xA4"), cWString(L"latin\x20AC"));
    EXPECT_EQ(config.Get(L"T", L"empty", 2.5), 2.5);

    cPoint3D p = config.Get(L"T", L"three", cPoint3D(9, 9, 9));
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.z, 3.0);
    cPoint2D q = config.Get(L"T", L"bad", cPoint2D(9, 9));
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);

    config.Set(L"T", L"d", 1.23456789);
    EXPECT_EQ(config.GetReference(L"T", L"d"), cWString(L"1.23457"));
    EXPECT_EQ(config.Get(L"T", L"d", 0.0), 1.23457);
    config.Set(L"T", L"tiny", 1e-5);
    EXPECT_EQ(config.GetReference(L"T", L"tiny"), cWString(L"1e-05"));
    config.Set(L"T", L"p", cPoint2D(0.5, -2));
    EXPECT_EQ(config.GetReference(L"T", L"p"), cWString(L"0.5 -2"));
    config.Set(L"T", L"b", false);
    EXPECT_EQ(config.GetReference(L"T", L"b"), cWString(L"0"));

    config.SetPixel(L"T", L"px", nPixel::Make(128, 10, 20, 30));
    EXPECT_EQ(config.GetReference(L"T", L"px"), cWString(L"10 20 30 128"));
    EXPECT_EQ(config.GetPixel(L"T", L"px", 0), nPixel::Make(128, 10, 20, 30));
    config.Set(L"T", L"px3", L"10 20 300");
    EXPECT_EQ(config.GetPixel(L"T", L"px3", 0), nPixel::Make(0, 10, 20, 300 & 0xff));

    cAuid id(true, "<AUTO>");
    config.Set(L"T", L"id", id);
    EXPECT_TRUE(config.Get(L"T", L"id", cAuid()) == id);
    config.Set(L"T", L"id", config.GetReference(L"T", L"id") + L"0");
    EXPECT_FALSE(config.Get(L"T", L"id", cAuid()).Valid());
}

TEST(FileConfig, NumbersIgnoreTheUserLocale)
{
    // A locale whose decimal separator is a comma, built for this test.
    TempFolder folder;
    std::string source = "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                         "END LC_NUMERIC\n";
    for (const char* category : {"LC_CTYPE", "LC_COLLATE", "LC_MONETARY", "LC_TIME", "LC_MESSAGES"})
        source += std::string(category) + "\ncopy \"POSIX\"\nEND " + category + "\n";
    folder.WriteFile("comma.src", source);
    std::string command = "localedef -c -i " + (folder / "comma.src") + " -f ANSI_X3.4-1968 " +
                          (folder / "comma") + " >/dev/null 2>&1";
    (void)std::system(command.c_str()); // warns of the categories left out
    ScopedEnv path("LOCPATH", folder.Path().c_str());
    locale_t german = newlocale(LC_ALL_MASK, "comma", static_cast<locale_t>(0));
    if (!german)
        GTEST_SKIP() << "no locale with a decimal comma can be built here";
    locale_t previous = uselocale(german);

    cFileConfig config;
    config.Set(L"N", L"d", 2.5);
    config.Set(L"N", L"p", cPoint3D(0.25, 1.5, -3.75));
    const cWString d = config.GetReference(L"N", L"d");
    const cWString p = config.GetReference(L"N", L"p");
    const double back = config.Get(L"N", L"d", 0.0);
    const cPoint3D q = config.Get(L"N", L"p", cPoint3D());

    uselocale(previous);
    freelocale(german);
    EXPECT_EQ(d, cWString(L"2.5"));
    EXPECT_EQ(p, cWString(L"0.25 1.5 -3.75"));
    EXPECT_EQ(back, 2.5);
    EXPECT_EQ(q.y, 1.5);
}

TEST(FileConfig, NamesAndKeysIgnoreCase)
{
    cFileConfig config;
    config.Set(L"Main", L"MixedKey", L"1");
    EXPECT_EQ(config.Get(L"MAIN", L"mixedkey", L""), cWString(L"1"));
    EXPECT_TRUE(config.Exists(L"main", L"MIXEDKEY"));
    EXPECT_EQ(SavedText(config), "[Main]\nmixedkey=1\n\n");
    EXPECT_FALSE(cFileConfig().Exists(L""));

    // Two sections of one name: lookups find the first, both are written, and
    // deleting the name deletes both.
    cFileConfig twice;
    LoadText(twice, "[A]\nx=1\n[a]\nx=2\n");
    EXPECT_EQ(twice.Get(L"a", L"x", 0), 1);
    EXPECT_EQ(SavedText(twice), "[A]\nx=1\n\n[a]\nx=2\n\n");
    twice.DeleteSection(L"A");
    EXPECT_FALSE(twice.Exists(L"a"));
    EXPECT_TRUE(twice.Changed());
}

namespace {

// A setter called with the key moved in or given by reference.
using KeySetter = std::function<void(cFileConfig&, cWString&, bool)>;

template <class Set>
KeySetter Both(Set set)
{
    return [set](cFileConfig& c, cWString& key, bool move) {
        if (move)
            set(c, std::move(key));
        else
            set(c, std::as_const(key));
    };
}

} // namespace

TEST(FileConfig, AKeyMadeForTheCallIsKeptRatherThanCopied)
{
    // Every setter, given a key string of its own: a new entry holds that very
    // string, lower-cased; the text written is that of keys given by reference.
    std::vector<KeySetter> const setters = {
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), cWString(L"text")); }),
        Both([](cFileConfig& c, auto&& k) { cWString const v(L"kept"); c.Set(L"S", std::forward<decltype(k)>(k), v); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), L"wide"); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), "narrow"); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), 42); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), 0.25); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), true); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), cPoint2D(1, 2)); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), cPoint3D(1, 2, 3)); }),
        Both([](cFileConfig& c, auto&& k) { c.Set(L"S", std::forward<decltype(k)>(k), cAuid("0d1e5e00-0000-4000-8000-000000000001", "t")); }),
        Both([](cFileConfig& c, auto&& k) { c.SetPixel(L"S", std::forward<decltype(k)>(k), nPixel::Make(4, 1, 2, 3)); }),
    };
    cFileConfig moved, copied;
    for (std::size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(i);
        std::wstring const name = L"Key " + std::to_wstring(i) + L" X";
        cWString key(name.c_str());
        cStrRep const* const rep = key.Rep();
        setters[i](moved, key, true);
        cWString const& stored = moved.GetReference(L"S", cWString(name.c_str()));
        ASSERT_FALSE(stored.IsEmpty());
        struct cFind {
            std::wstring lower;
            cStrRep const* rep = nullptr;
        } find{L"key " + std::to_wstring(i) + L" x"};
        moved.Enum(L"S", [](cWString const&, cWString const& k, cWString const&, void* data) {
            auto* f = static_cast<cFind*>(data);
            if (std::wstring(k.Chars()) == f->lower)
                f->rep = k.Rep();
            return 0;
        }, &find);
        EXPECT_EQ(find.rep, rep);

        cWString same(name.c_str());
        setters[i](copied, same, false);
        // Set again: the value is replaced, the entry stays.
        cWString again(name.c_str());
        setters[i](moved, again, true);
        EXPECT_EQ(moved.EntryCount(L"S"), int(i) + 1);
    }
    EXPECT_EQ(SavedText(moved), SavedText(copied));
}

namespace fileconfigstore {

int CountEntry(cWString const&, cWString const&, cWString const&, void* data)
{
    ++*static_cast<int*>(data);
    return 0;
}

int EntryCount(cFileConfig& config, cWString const& section)
{
    int count = 0;
    config.Enum(section, CountEntry, &count);
    return count;
}

} // namespace fileconfigstore

TEST(FileConfig, SortedLookupFindsEveryKey)
{
    // Binary search over sections of every size from 0 to 40 entries.
    for (int n = 0; n <= 40; ++n) {
        std::string text = "[S]\n";
        for (int i = n - 1; i >= 0; --i)
            text.append("k").append(std::to_string(i * 2)).append("=").append(std::to_string(i)) += '\n';
        cFileConfig config;
        LoadText(config, text);
        for (int i = 0; i < n; ++i) {
            cWString key = cWString(L"K") + std::to_string(i * 2).c_str();
            EXPECT_EQ(config.Get(L"S", key, -1), i) << n;
            EXPECT_EQ(config.Get(L"S", key + L"x", -1), -1) << n;
        }
        EXPECT_EQ(config.Get(L"S", L"k", -1), -1);
        EXPECT_EQ(config.Get(L"S", L"z", -1), -1);
        // Setting a key that is there changes it where it stands, sorted or not.
        for (bool sorted : {true, false}) {
            if (!sorted)
                config.Add(L"S", L"added", L"1");
            for (int i = 0; i < n; ++i)
                config.Set(L"S", cWString(L"K") + std::to_string(i * 2).c_str(), i + (sorted ? 1000 : 2000));
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(config.Get(L"S", cWString(L"k") + std::to_string(i * 2).c_str(), -1),
                          i + (sorted ? 1000 : 2000))
                    << n;
            EXPECT_EQ(fileconfigstore::EntryCount(config, L"S"), n + (sorted ? 0 : 1)) << n;
        }
    }
    // A key read more than once (a damaged file) is the first read, sorted or not: at the
    // ends and in the middle of sections of 3 to 12 entries.
    for (int n = 3; n <= 12; ++n)
        for (int twice : {0, n / 2, n - 1}) {
            std::string text = "[S]\n";
            for (int i = 0; i < n; ++i) {
                text.append("k").append(std::to_string(10 + i)).append("=").append(std::to_string(i)) += '\n';
                if (i == twice)
                    for (int copy = 1; copy <= 3; ++copy)
                        text.append("K").append(std::to_string(10 + i)).append("=").append(std::to_string(100 * copy)) +=
                            '\n';
            }
            cFileConfig config;
            LoadText(config, text);
            cWString const key = cWString(L"k") + std::to_string(10 + twice).c_str();
            EXPECT_EQ(config.Get(L"S", key, -1), twice) << n << " " << twice;
            config.Sort();
            EXPECT_EQ(config.Get(L"S", key, -1), twice) << n << " " << twice << " sorted";
            // Setting it changes the first read and adds nothing.
            config.Set(L"S", key, 7);
            EXPECT_EQ(config.Get(L"S", key, -1), 7) << n << " " << twice;
            EXPECT_EQ(fileconfigstore::EntryCount(config, L"S"), n + 3) << n << " " << twice;
        }
}

namespace {

struct EnumLog {
    int calls = 0;
    int stopAt = 0;
    std::string keys;
};

int DeleteAll(cWString const&, cWString const&, cWString const&, void* data)
{
    ++static_cast<EnumLog*>(data)->calls;
    return -1;
}

int StopAt(cWString const& section, cWString const& key, cWString const&, void* data)
{
    EnumLog* log = static_cast<EnumLog*>(data);
    log->keys += cMBString(section).Chars();
    log->keys += cMBString(key).Chars();
    return ++log->calls == log->stopAt ? 5 : 0;
}

} // namespace

TEST(FileConfig, Enum)
{
    cFileConfig config;
    LoadText(config, "[A]\na=1\nb=2\nc=3\nd=4\n[B]\ne=5\n");
    EnumLog stop;
    stop.stopAt = 3;
    EXPECT_EQ(config.Enum(L"a", StopAt, &stop), 5);
    EXPECT_EQ(stop.calls, 3);
    EXPECT_EQ(stop.keys, "aaabac");

    EnumLog all;
    EXPECT_EQ(config.Enum(L"", StopAt, &all), 0);
    EXPECT_EQ(all.keys, "abcde");

    EnumLog deleted;
    EXPECT_FALSE(config.Changed());
    EXPECT_EQ(config.Enum(L"A", DeleteAll, &deleted), 0);
    EXPECT_EQ(deleted.calls, 4);
    EXPECT_TRUE(config.Changed());
    EXPECT_EQ(SavedText(config), "[A]\n\n[B]\ne=5\n\n");
}

// A sort asked for during a walk (directly, or by a load into the same
// configuration) moves nothing under it: every entry is visited once, and the
// section is in key order once the walk is over.
TEST(FileConfig, SortingDuringAWalkMovesNothingUnderIt)
{
    struct cWalk {
        cFileConfig* config;
        bool load;
        std::string keys;
        static int Visit(cWString const&, cWString const& key, cWString const&, void* data)
        {
            auto* walk = static_cast<cWalk*>(data);
            walk->keys += cMBString(key).Chars();
            if (key == cWString(L"a"))
                return -1; // leaves a hole before the walk's place
            if (key == cWString(L"b")) {
                walk->config->Set(L"S", L"0", 1); // the section is no longer sorted
                if (walk->load)
                    LoadText(*walk->config, "[T]\nk=1\n");
                else
                    walk->config->Sort();
            }
            return 0;
        }
    };
    for (bool load : {false, true}) {
        cFileConfig config;
        LoadText(config, "[S]\na=1\nb=2\nc=3\nd=4\ne=5\n");
        cWalk walk{&config, load, {}};
        EXPECT_EQ(config.Enum(L"S", cWalk::Visit, &walk), 0);
        EXPECT_EQ(walk.keys, "abcde0") << load;
        EXPECT_EQ(SavedText(config).substr(0, 24), "[S]\n0=1\nb=2\nc=3\nd=4\ne=5\n") << load;
    }
}

// Configuration files are UTF-8, names and keys included, and read back the
// same; an older file's Latin-1 bytes (no valid UTF-8) read as those characters.
TEST(FileConfig, FilesAreUtf8)
{
    TempFolder folder;
    cFileSystemPath const path = PathOf(folder / "config.ini");
    struct cCase {
        wchar_t const* key;
        wchar_t const* value;
        char const* line;
    };
    cCase const cases[] = {
        {L"\xA3", L"none", "\xC2\xA3=none"},
        {L"\x20AC", L"caf\xE9", "\xE2\x82\xAC=caf\xC3\xA9"},
        {L"shift \xE9", L"\x1F600 \x7F", "shift \xC3\xA9=\xF0\x9F\x98\x80 \x7F"},
        {L"ctrl z", L"Undo", "ctrl z=Undo"},
        {L"s", L"a\xD800z", "s=a z"}, // no scalar value: a blank
    };
    {
        cFileConfig config(path);
        for (cCase const& c : cases)
            config.Set(L"Keyboard \xC5", c.key, c.value);
        ASSERT_EQ(config.SaveFile(), nullptr);
    }
    std::string expected = "[Keyboard \xC3\x85]\n";
    for (cCase const& c : cases)
        expected.append(c.line) += '\n';
    EXPECT_EQ(folder.ReadFile("config.ini"), expected + "\n");

    cFileConfig back(path);
    EXPECT_TRUE(back.Exists(L"Keyboard \xC5"));
    for (cCase const& c : cases)
        EXPECT_EQ(back.Get(L"Keyboard \xC5", c.key, L"missing"),
                  c.key == cWString(L"s") ? cWString(L"a z") : cWString(c.value))
            << c.line;

    // An older file in Latin-1; a byte that would begin a sequence but is not
    // followed by one is itself, and overlong forms are no UTF-8.
    folder.WriteFile("old.ini", "[Keyboard]\n\xA3=none\n\xE9t\xE9=\xC3\n\xC3(=\xC0\xAF\xE2\x82\n");
    cFileConfig old(PathOf(folder / "old.ini"));
    EXPECT_EQ(old.Get(L"Keyboard", L"\xA3", L""), cWString(L"none"));
    EXPECT_EQ(old.Get(L"Keyboard", L"\xE9t\xE9", L""), cWString(L"\xC3"));
    EXPECT_EQ(old.Get(L"Keyboard", L"\xC3(", L""), cWString(L"\xC0\xAF\xE2\x82"));
    // Written again, it is UTF-8.
    old.SetPixel(L"Keyboard", L"x", 0);
    EXPECT_EQ(SavedText(old), "[Keyboard]\n\xC2\xA3=none\n\xC3\x83(=\xC3\x80\xC2\xAF\xC3\xA2\xC2\x82\n"
                              "\xC3\xA9t\xC3\xA9=\xC3\x83\nx=0 0 0 0\n\n");
}

// A file name that is no UTF-8 keeps its bytes (as U+DC80..U+DCFF) through a
// save and a load, beside the Latin-1 text of an older file.
TEST(FileConfig, FileNamesThatAreNoUtf8ComeBackWhole)
{
    TempFolder folder;
    cFileSystemPath const path = PathOf(folder / "config.ini");
    std::string const bytes = "/home/u/caf\xE9 \x80\xFF.png";
    cWString const name(bytes.c_str(), cWString::eUTF8);
    ASSERT_EQ(name[11], 0xDCE9);
    {
        cFileConfig config(path);
        config.Set(L"FileHisto", L"file0", name);
        config.Set(L"FileHisto", L"\xDC80", L"key");
        ASSERT_EQ(config.SaveFile(), nullptr);
    }
    std::string const written = folder.ReadFile("config.ini");
    EXPECT_TRUE(StrictUtf8(written)) << written;
    EXPECT_NE(written.find("file0=/home/u/caf\\u{DCE9} \\u{DC80}\\u{DCFF}.png\n"), std::string::npos) << written;
    cFileConfig back(path);
    EXPECT_TRUE(back.ReadWhole());
    cWString const read = back.Get(L"FileHisto", L"file0", L"");
    EXPECT_EQ(read, name);
    EXPECT_EQ(std::string(cMBString(read, cWString::eUTF8).Chars()), bytes);
    EXPECT_EQ(back.Get(L"FileHisto", L"\xDC80", L""), cWString(L"key"));
    // A Latin-1 "\xED" not followed by that pattern is still itself.
    folder.WriteFile("old.ini", "[A]\nk=\xED\xB2z \xED\xB2\n");
    EXPECT_EQ(cFileConfig(PathOf(folder / "old.ini")).Get(L"A", L"k", L""), cWString(L"\xED\xB2z \xED\xB2"));
}

TEST(FileConfig, AValueNeverBreaksItsLine)
{
    cFileConfig config;
    config.Set(L"Main", L"text", L"one\ntwo\r\nthree");
    config.Set(L"Main", L"odd\nkey", L"x");
    config.Set(L"Sec\ntion", L"k", L"\x20AC\r");
    // Line feeds and carriage returns are written as their code, in a value as
    // in a key or name, and read back as themselves.
    std::string const text = SavedText(config);
    EXPECT_EQ(text, "[Main]\ntext=one\\u{A}two\\u{D}\\u{A}three\nodd\\u{A}key=x\n\n[Sec\\u{A}tion]\n"
                    "k=\xE2\x82\xAC\\u{D}\n\n");
    cFileConfig read;
    LoadText(read, text);
    EXPECT_EQ(read.Get(L"Main", L"text", L""), cWString(L"one\ntwo\r\nthree"));
    EXPECT_EQ(read.Get(L"Main", L"odd\nkey", L""), cWString(L"x"));
    EXPECT_EQ(read.Get(L"Sec\ntion", L"k", L""), cWString(L"\x20AC\r"));

    // Long values (beyond any fixed line buffer) come back whole.
    cFileConfig longer;
    cWString big;
    for (int i = 0; i < 20000; ++i)
        big += static_cast<wchar_t>(L'a' + i % 26);
    big += static_cast<wchar_t>(0xE9);
    longer.Set(L"L", L"big", big);
    longer.Set(L"L", L"after", L"1");
    cFileConfig back;
    LoadText(back, SavedText(longer));
    EXPECT_EQ(back.GetReference(L"L", L"big"), big);
    EXPECT_EQ(back.Get(L"L", L"after", 0), 1);
}

// Whatever a name, key or value holds, the saved file is strict UTF-8, is read
// whole and gives it back, and saves the same.
TEST(FileConfig, WhatIsWrittenReadsBackTheSame)
{
    std::wstring longText;
    for (int i = 0; i < cStrRep::kMaxLength; ++i)
        longText += static_cast<wchar_t>(i % 3 == 0 ? L'=' : i % 3 == 1 ? 0x1F600 : L'[');
    cWString const longest(longText.data(), int(longText.size()));
    ASSERT_EQ(longest.Length(), cStrRep::kMaxLength);
    struct cCase {
        char const* what;
        cWString text;
        cWString asValue; // what a value holding it reads back as
    };
    auto text = [](wchar_t const* s, int n) { return cWString(s, n); };
    cCase const cases[] = {
        {"[ first", L"[key", L"[key"},
        {"] and [ inside", L"a]b[c]", L"a]b[c]"},
        {"= first and inside", L"=a=b=", L"=a=b="},
        {"; first", L";x", L";x"},
        {"quotes", L"\"q\" 'r'", L"\"q\" 'r'"},
        {"blanks first and last", L" \t x \t", L" \t x \t"},
        {"only blanks", L"   ", L"   "},
        {"carriage returns", L"\ra\rb\r", L"\ra\rb\r"},
        {"line feeds", L"\na\nb\n", L"\na\nb\n"},
        {"tabs", L"\ta\tb\t", L"\ta\tb\t"},
        {"other controls and separators", L"\x01\x1B\x7F\x85\x2028\xFEFF\v\f end", L"\x01\x1B\x7F\x85\x2028\xFEFF\v\f end"},
        {"a byte-order mark first", L"\xFEFFx", L"\xFEFFx"},
        {"beyond the first plane", L"\x1F600\x10FFFF", L"\x1F600\x10FFFF"},
        {"backslashes and the escape's own form", L"\\u{41}\\ \\u{ \\u{110000} u{5C}\\",
         L"\\u{41}\\ \\u{ \\u{110000} u{5C}\\"},
        {"0 first and inside", text(L"\0a\0b", 4), text(L"\0a\0b", 4)},
        {"a lone byte as Latin-1 and as a name's byte", L"\xC3 \xDCC3 \xED\xA0", L"\xC3 \xDCC3 \xED\xA0"},
        {"65,535 characters", longest, longest},
    };
    for (cCase const& c : cases) {
        // The text as a section name, as a key (the value marks which) and as a value.
        cWString const key = c.text.IsEmpty() ? cWString(L"k") : c.text;
        cFileConfig config;
        config.Set(c.text, L"k", L"name");
        config.Set(L"S", key, L"key");
        config.Set(L"S", L"v", c.text);
        config.Set(L"S", L"after", L"1");
        config.Sort(); // as a file read is
        std::string const once = SavedText(config);
        EXPECT_TRUE(StrictUtf8(once)) << c.what;
        cFileConfig back;
        std::string error;
        LoadText(back, once, &error);
        EXPECT_EQ(error, "") << c.what;
        EXPECT_TRUE(back.ReadWhole()) << c.what;
        cWString lowerKey(key);
        lowerKey.Downcase();
        int found = 0;
        struct cSeen {
            cWString key;
            int* found;
        } seen{lowerKey, &found};
        back.Enum(L"S", [](cWString const&, cWString const& k, cWString const& v, void* data) {
            auto* s = static_cast<cSeen*>(data);
            // Compared whole, 0 characters included.
            if (v == cWString(L"key") && k.Length() == s->key.Length() &&
                std::wmemcmp(k.Chars(), s->key.Chars(), std::size_t(k.Length())) == 0)
                ++*s->found;
            return 0;
        }, &seen);
        EXPECT_EQ(found, 1) << c.what;
        cWString const value = back.GetReference(L"S", L"v");
        EXPECT_TRUE(value.Length() == c.asValue.Length() &&
                    std::wmemcmp(value.Chars(), c.asValue.Chars(), std::size_t(value.Length())) == 0)
            << c.what;
        EXPECT_EQ(back.Get(L"S", L"after", 0), 1) << c.what;
        EXPECT_EQ(back.Get(c.text, L"k", L""), cWString(L"name")) << c.what;
        EXPECT_EQ(SavedText(back), once) << c.what;
    }

    // The longest line: a key and a value of the most characters, each of the
    // longest escape.
    std::wstring const bytes(std::size_t(cStrRep::kMaxLength), wchar_t(0xDC80));
    cWString const mostEscaped(bytes.data(), int(bytes.size()));
    cFileConfig widest;
    widest.Set(L"S", mostEscaped, mostEscaped);
    cFileConfig widestBack;
    std::string widestError;
    LoadText(widestBack, SavedText(widest), &widestError);
    EXPECT_EQ(widestError, "");
    EXPECT_EQ(widestBack.GetReference(L"S", mostEscaped), mostEscaped);

    // What no UTF-8 can hold is a blank, kept at a value's start.
    cFileConfig blank;
    blank.Set(L"S", L"v", L"\xD800x");
    cFileConfig blankBack;
    LoadText(blankBack, SavedText(blank));
    EXPECT_EQ(blankBack.Get(L"S", L"v", L""), cWString(L" x"));

    // Older files read as they always did: bytes of the written patterns that are
    // not one of them are Latin-1, and a byte-order mark starts nothing.
    cFileConfig old;
    LoadText(old, "[A]\nk=\xED\xA0z \xED\xA1\xBF \xED\xA0\xBE\n");
    EXPECT_EQ(old.Get(L"A", L"k", L""), cWString(L"\xED\xA0z \xED\xA1\xBF \xED\xA0\xBE"));

    // An escape by hand: any character by its code, in either case; what is no
    // escape of a character stays as it is.
    cFileConfig hand;
    LoadText(hand, "[A]\na=\\u{20}x\\u{e9}\\u{1F600}\nb=\\u{} \\u{D800} \\u{1234567} \\u{41\n");
    EXPECT_EQ(hand.Get(L"A", L"a", L""), cWString(L" x\xE9\x1F600"));
    EXPECT_EQ(hand.Get(L"A", L"b", L""), cWString(L"\\u{} \\u{D800} \\u{1234567} \\u{41"));
}

// A file an older version wrote, its escapes the surrogate pattern of U+D800 plus
// the code: read as before, written again as strict UTF-8 that reads the same.
TEST(FileConfig, TheOlderEscapesStillRead)
{
    cFileConfig old;
    std::string error;
    LoadText(old, "[Convolution\xED\xA0\x8A" "2]\nmat_0=\xED\xA0\xA0" "0 0 1\nodd\xED\xA0\xBDkey=\xED\xA0\x80x\n"
                  "\xED\xA1\x9Bk=v\xED\xB3\xA9\n", &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(old.ReadWhole());
    EXPECT_EQ(old.Get(L"Convolution\n2", L"mat_0", L""), cWString(L" 0 0 1"));
    EXPECT_EQ(old.Get(L"Convolution\n2", L"odd=key", L""), cWString(L"\0x", 2));
    EXPECT_EQ(old.Get(L"Convolution\n2", L"[k", L""), cWString(L"v\xDCE9"));
    std::string const again = SavedText(old);
    EXPECT_TRUE(StrictUtf8(again)) << again;
    EXPECT_EQ(again, "[Convolution\\u{A}2]\n\\u{5B}k=v\\u{DCE9}\nmat_0=\\u{20}0 0 1\nodd\\u{3D}key=\\u{0}x\n\n");
}

// A UTF-8 byte-order mark at the start is skipped: the first header is read.
TEST(FileConfig, AByteOrderMarkIsSkipped)
{
    for (std::string const& start : {std::string("\xEF\xBB\xBF"), std::string()}) {
        cFileConfig config;
        std::string error;
        LoadText(config, start + "[Mine]\nkey=precious\n", &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(config.Get(L"Mine", L"key", L""), cWString(L"precious"));
        EXPECT_EQ(SavedText(config), "[Mine]\nkey=precious\n\n");
    }
    // Only at the start: elsewhere its bytes are text.
    cFileConfig inside;
    LoadText(inside, "[Mine]\n\xEF\xBB\xBFkey=1\n");
    EXPECT_EQ(inside.Get(L"Mine", L"\xFEFFkey", 0), 1);
}

// A read that fails part-way leaves a file that was not read whole.
TEST(FileConfig, AReadErrorIsNoEnd)
{
    class cFailingStream : public cFileMemory {
    public:
        using cFileMemory::cFileMemory;
        int Read(void* buffer, int n) override
        {
            if (mFailed)
                return -1;
            mFailed = true;
            return cFileMemory::Read(buffer, std::min(n, 12));
        }

    private:
        bool mFailed = false;
    };
    std::string const text = "[Mine]\nkey=precious\nlater=1\n";
    cFailingStream stream(reinterpret_cast<unsigned char const*>(text.data()), static_cast<long long>(text.size()));
    cFileConfig config;
    cError* e = config.LoadFile(&stream);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Message(), "Cannot read file");
    cError::Delete(e);
    EXPECT_FALSE(config.ReadWhole());
}

// A line the reader cannot hold is skipped and said; the rest of the file is read,
// and a file not read whole is never written over.
TEST(FileConfig, DamagedLinesAreSkippedAndTheFileIsKept)
{
    std::string const eAcute = "\xC3\xA9";
    std::string longAcute;
    for (int i = 0; i < 70000; ++i)
        longAcute += eAcute;
    struct cCase {
        char const* what;
        std::string line;
    } const cases[] = {
        {"a value of 70,000 characters", "long=" + std::string(70000, 'x')},
        {"a line of 70,000 accented letters", "long=" + longAcute},
        {"a line past any buffer", "long=" + std::string(1100000, 'x')},
        {"a line that starts with a 0 byte", std::string("\0long=1", 7)},
        {"a 0 byte inside a line", std::string("lo\0ng=1", 8)},
    };
    for (cCase const& c : cases) {
        TempFolder folder;
        std::string const text = "[Before]\nk=1\n" + c.line + "\n[After]\nmine=precious\nx=a\r\n";
        folder.WriteFile("config.ini", text);
        cFileConfig config(PathOf(folder / "config.ini"));
        EXPECT_EQ(config.Get(L"Before", L"k", 0), 1) << c.what;
        EXPECT_EQ(config.Get(L"After", L"mine", L"none"), cWString(L"precious")) << c.what;
        // The carriage return and line feed that end the line go.
        EXPECT_EQ(config.Get(L"After", L"x", L""), cWString(L"a")) << c.what;
        EXPECT_FALSE(config.Exists(L"Before", L"long")) << c.what;
        EXPECT_EQ(config.SkippedLines(), 1) << c.what;
        EXPECT_FALSE(config.ReadWhole()) << c.what;

        cError* e = config.ReloadFile();
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_STREQ(e->Message(), "File format error");
        cError::Delete(e);

        // Changed or not, the file stays as it was.
        config.Set(L"Before", L"k", 2);
        e = config.SaveFile();
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_STREQ(e->FunctionName(), "SaveFile");
        cError::Delete(e);
        EXPECT_NE(config.SaveChange(), nullptr);
        EXPECT_TRUE(config.Changed());
        EXPECT_EQ(folder.ReadFile("config.ini"), text) << c.what;
        EXPECT_EQ(CountEntries(folder.Path()), 1);

        // Made anew by the caller, it may be written.
        config.CleanAll();
        config.Set(L"New", L"k", 1);
        EXPECT_EQ(config.SaveFile(), nullptr) << c.what;
        EXPECT_EQ(folder.ReadFile("config.ini"), "[New]\nk=1\n\n");
    }

    // Something at the name that cannot be read is not written over either.
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    cFileConfig fifo(PathOf(folder / "fifo.ini"));
    EXPECT_FALSE(fifo.ReadWhole());
    fifo.Set(L"A", L"b", 1);
    cError* e = fifo.SaveFile();
    EXPECT_NE(e, nullptr);
    cError::Delete(e);
    struct stat st;
    ASSERT_EQ(::lstat((folder / "fifo.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // Nor is a link to nothing replaced by a file.
    ASSERT_EQ(::symlink("nowhere.ini", (folder / "link.ini").c_str()), 0);
    cFileConfig link(PathOf(folder / "link.ini"));
    EXPECT_FALSE(link.ReadWhole());
    link.Set(L"A", L"b", 1);
    e = link.SaveFile();
    EXPECT_NE(e, nullptr);
    cError::Delete(e);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.ini"));
    // A missing file is whole: there is nothing to lose.
    EXPECT_TRUE(cFileConfig(PathOf(folder / "none.ini")).ReadWhole());

    // A text inside a larger stream still ends at a 0 byte that starts a line.
    cFileConfig embedded;
    std::string error;
    LoadText(embedded, "[S]\nk=" + std::string(70000, 'x') + "\nj=2\n", &error);
    EXPECT_EQ(error, "File format error");
    EXPECT_EQ(embedded.Get(L"S", L"j", 0), 2);
}

// A file not read whole is said once, and only once the program's texts are
// there: files read before wait until then.
TEST(FileConfig, AFileNotReadWholeIsSaidOnce)
{
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    std::vector<std::string>& said = heard.Said();
    cNotReadWholeNotices notices(cNotReadWholeNotices::kLater);
    TempFolder folder;
    folder.WriteFile("early.ini", "[A]\n[B\n");
    folder.WriteFile("late.ini", std::string("[A]\n\0\n", 6));
    folder.WriteFile("whole.ini", "[A]\nk=1\n");
    for (int i = 0; i < 2; ++i)
        SayIfNotReadWhole(cFileConfig(PathOf(folder / "early.ini")));
    EXPECT_TRUE(said.empty());
    StartSayingNotReadWhole();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(folder / "early.ini"), std::string::npos) << said[0];
    for (char const* name : {"early.ini", "late.ini", "whole.ini", "late.ini"})
        SayIfNotReadWhole(cFileConfig(PathOf(folder / name)));
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[1].find(folder / "late.ini"), std::string::npos) << said[1];
}

// A quit stops the read of a large file by its name within a few thousand
// lines; the file is then neither said nor written over.
TEST(FileConfig, APendingQuitStopsTheReadAndKeepsTheFile)
{
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    cNotReadWholeNotices notices;
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    folder.WriteFile("config.ini", text);
    {
        cScopedSaveBreak quit(0);
        cFileConfig whole(PathOf(folder / "config.ini"));
        EXPECT_TRUE(whole.ReadWhole());
        EXPECT_EQ(whole.Get(L"S39999", L"k", 0), 39999);
        EXPECT_GE(quit.Polls(), 80000 / 4096);
    }
    cScopedSaveBreak quit(3);
    cFileConfig config(PathOf(folder / "config.ini"));
    EXPECT_EQ(quit.Polls(), 3);
    EXPECT_TRUE(config.ReadStopped());
    EXPECT_FALSE(config.ReadWhole());
    EXPECT_FALSE(config.Exists(L"S39999", L"k"));
    EXPECT_TRUE(heard.Said().empty());
    config.Set(L"S0", L"k", 5);
    cError* e = config.SaveFile();
    EXPECT_NE(e, nullptr);
    cError::Delete(e);
    EXPECT_EQ(folder.ReadFile("config.ini"), text);
    // Made anew by the caller, it is the caller's again.
    config.CleanAll();
    EXPECT_FALSE(config.ReadStopped());
}

TEST(FileConfig, SaveAndReloadThroughTheDisk)
{
    TempFolder folder;
    cFileSystemPath path = PathOf(folder / "a/b/prefs.ini");
    {
        cFileConfig config(path); // missing file: empty
        EXPECT_FALSE(config.Changed());
        config.Set(L"Main", L"Zeta", 3);
        config.Set(L"Main", L"alpha", L"x");
        EXPECT_EQ(config.SaveChange(), nullptr); // creates a/b
        EXPECT_FALSE(config.Changed());
        EXPECT_EQ(config.SaveChange(), nullptr);
    }
    EXPECT_EQ(folder.ReadFile("a/b/prefs.ini"), "[Main]\nzeta=3\nalpha=x\n\n");

    // Reloading counts as a change, and saving writes the normal form.
    folder.WriteFile("a/b/prefs.ini", "# comment\n[Main]\nB = 1\nA=2\nC=\n");
    cFileConfig config(path);
    EXPECT_EQ(config.Get(L"Main", L"a", 0), 2);
    EXPECT_EQ(config.ReloadFile(), nullptr);
    EXPECT_TRUE(config.Changed());
    EXPECT_EQ(config.SaveChange(), nullptr);
    EXPECT_EQ(folder.ReadFile("a/b/prefs.ini"), "[Main]\na=2\nb =1\n\n");

    cFileConfig missing(PathOf(folder / "none.ini"));
    cError* e = missing.ReloadFile();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Message(), "Cannot open file");
    EXPECT_STREQ(e->FunctionName(), "LoadFile");
    cError::Delete(e);
}

TEST(FileConfig, SaveFollowsASymbolicLinkAndKeepsAccessBits)
{
    TempFolder folder;
    folder.WriteFile("real.ini", "[Old]\n\n");
    ::chmod((folder / "real.ini").c_str(), 0640);
    ASSERT_EQ(::symlink("real.ini", (folder / "link.ini").c_str()), 0);
    cFileConfig config(PathOf(folder / "link.ini"));
    config.Set(L"New", L"k", 1);
    EXPECT_EQ(config.SaveFile(), nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(folder.ReadFile("real.ini"), "[Old]\n\n[New]\nk=1\n\n");
    struct stat st;
    ASSERT_EQ(::stat((folder / "real.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file gets the access bits the creation mask leaves.
    mode_t mask = ::umask(027);
    cFileConfig fresh(PathOf(folder / "fresh.ini"));
    fresh.Set(L"A", L"b", 1);
    EXPECT_EQ(fresh.SaveFile(), nullptr);
    ::umask(mask);
    ASSERT_EQ(::stat((folder / "fresh.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file that holds the configuration's text already is not written again; one that
// differs, even by a byte at its end, is replaced.
TEST(FileConfig, SaveLeavesAFileThatHoldsTheTextAlone)
{
    TempFolder folder;
    cFileConfig config(PathOf(folder / "prefs.ini"));
    config.Set(L"Main", L"a", 1);
    ASSERT_EQ(config.SaveFile(), nullptr);
    struct stat before, after;
    ASSERT_EQ(::stat((folder / "prefs.ini").c_str(), &before), 0);
    ASSERT_EQ(config.SaveFile(), nullptr);
    ASSERT_EQ(::stat((folder / "prefs.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    const std::string text = folder.ReadFile("prefs.ini");
    for (const std::string& other : {text + "x", text.substr(0, text.size() - 1), std::string()}) {
        folder.WriteFile("prefs.ini", other);
        ASSERT_EQ(config.SaveFile(), nullptr);
        EXPECT_EQ(folder.ReadFile("prefs.ini"), text) << other;
    }
    config.Set(L"Main", L"a", 2);
    ASSERT_EQ(config.SaveFile(), nullptr);
    EXPECT_EQ(folder.ReadFile("prefs.ini"), "[Main]\na=2\n\n");
}

namespace {

// A stream that takes only its first `room` bytes.
class cShortStream : public cFileMemory {
public:
    explicit cShortStream(int room) : mRoom(room) {}
    int Write(void const* buffer, int n) override
    {
        int take = std::min(n, mRoom);
        mRoom -= take;
        return cFileMemory::Write(buffer, take);
    }

private:
    int mRoom;
};

} // namespace

TEST(FileConfig, FailedSavesAreReportedAndLoseNothing)
{
    cFileConfig config;
    config.Set(L"Main", L"k", L"value");
    cShortStream stream(5);
    cError* e = config.SaveFile(&stream);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->FunctionName(), "SaveFile");
    cError::Delete(e);

    // A file-size limit makes the disk writes fail: the old file stays whole, no
    // temporary file is left, and the configuration still counts as changed.
    TempFolder folder;
    folder.WriteFile("prefs.ini", "[Old]\nk=1\n\n");
    cFileConfig big(PathOf(folder / "prefs.ini"));
    big.Set(L"Main", L"text", std::string(4000, 'x').c_str());
    {
        FileSizeLimit small(1000);
        e = big.SaveChange();
    }
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->ClassName(), "cFileConfig");
    cError::Delete(e);
    EXPECT_TRUE(big.Changed());
    EXPECT_EQ(folder.ReadFile("prefs.ini"), "[Old]\nk=1\n\n");
    EXPECT_EQ(CountEntries(folder.Path()), 1);

    // A folder that cannot be made: "Cannot open file".
    folder.WriteFile("plain", "");
    cFileConfig nowhere(PathOf(folder / "plain/sub/prefs.ini"));
    nowhere.Set(L"A", L"b", 1);
    e = nowhere.SaveFile();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Message(), "Cannot open file");
    cError::Delete(e);
    EXPECT_TRUE(nowhere.Changed());
}

TEST(FileConfig, AssignmentCopiesDeeply)
{
    cFileConfig a;
    LoadText(a, "[S]\nk=1\n");
    cFileConfig b;
    b.Set(L"Other", L"x", 1);
    b = a;
    EXPECT_TRUE(b.Changed());
    EXPECT_FALSE(b.Exists(L"Other"));
    a.Set(L"S", L"k", 2);
    EXPECT_EQ(b.Get(L"S", L"k", 0), 1);
    b.CleanAll();
    EXPECT_FALSE(b.Exists(L"S"));
    EXPECT_EQ(a.Get(L"S", L"k", 0), 2);
}

// Keys and sections are found through an index: a section of N keys and a file
// of N / 2 sections are written, read, changed and emptied with work about
// linear in N (the steps the indexes and compactions count; a walk per lookup
// would count none, and a poor index many more at 2N than at N), and the index
// answers as a walk would: the first entry of a key and the first section of a
// name. The work of one size: its steps and its lookups.
namespace {

struct cWork {
    std::uint64_t steps = 0;
    std::uint64_t lookups = 0;
};

cWork ManyKeysAndSections(int const kKeys)
{
    cWork work;
    std::uint64_t const before = ConfigWorkSteps();
    auto key = [kKeys](int i) { return cWString(L"Key") + std::to_string(i * 7919 % kKeys).c_str(); };
    cFileConfig config;
    for (int i = 0; i < kKeys; ++i)
        config.Set(L"Big", key(i), i);
    // A second entry of every tenth key, and a second value through Set.
    for (int i = 0; i < kKeys; i += 10)
        config.Add(L"big", key(i), cWString(std::to_string(-i - 1).c_str(), cWString::eDefault));
    for (int i = 0; i < kKeys; i += 2)
        config.Set(L"BIG", key(i), i + 1);
    for (int i = 0; i < kKeys; ++i)
        EXPECT_EQ(config.Get(L"Big", key(i), -1), i % 2 ? i : i + 1) << i;
    EXPECT_EQ(fileconfigstore::EntryCount(config, L"Big"), kKeys + kKeys / 10);
    work.lookups += 2 * kKeys + kKeys / 10 + kKeys / 2;

    // Deleting the first entry of a key leaves its second one first.
    struct cDrop {
        static int Firsts(cWString const&, cWString const&, cWString const& value, void*)
        {
            return value.ToInt() >= 0 ? -1 : 0;
        }
    };
    EXPECT_EQ(config.Enum(L"Big", cDrop::Firsts, nullptr), 0);
    EXPECT_EQ(fileconfigstore::EntryCount(config, L"Big"), kKeys / 10);
    for (int i = 0; i < kKeys; ++i)
        EXPECT_EQ(config.Get(L"Big", key(i), 1), i % 10 ? 1 : -i - 1) << i;
    config.Set(L"Big", key(10), 5);
    EXPECT_EQ(config.Get(L"Big", key(10), 0), 5);
    work.lookups += kKeys + 2;

    // Sections: the first of a name is found; deleting the name deletes all.
    int const kSections = kKeys / 2;
    auto name = [](int i) { return cWString(L"Section") + std::to_string(i).c_str(); };
    for (int i = 0; i < kSections; ++i)
        config.Set(name(i), L"k", i);
    std::string text = "[section7]\nk=-7\n";
    for (int i = 0; i < kSections; ++i)
        text += "[SECTION" + std::to_string(i) + "]\nk=" + std::to_string(-i) + "\n";
    cFileConfig loaded;
    LoadText(loaded, SavedText(config) + text);
    for (int i = 0; i < kSections; ++i)
        EXPECT_EQ(loaded.Get(name(i), L"K", -1), i) << i;
    for (int i = 0; i < kSections; i += 2)
        loaded.DeleteSection(name(i));
    for (int i = 0; i < kSections; ++i)
        EXPECT_EQ(loaded.Get(name(i), L"k", 1), i % 2 ? i : 1) << i;
    EXPECT_EQ(loaded.Get(L"Big", key(20), 0), -21);
    work.lookups += 3 * kSections + kSections / 2;
    work.steps = ConfigWorkSteps() - before;
    return work;
}

} // namespace

TEST(FileConfig, ManyKeysAndSectionsCostAboutTheirNumber)
{
    cWork const n = ManyKeysAndSections(20000);
    cWork const twice = ManyKeysAndSections(40000);
    ASSERT_FALSE(HasFailure());
    // Every lookup goes through an index and costs a few steps whatever the size.
    EXPECT_GE(n.steps, n.lookups);
    EXPECT_LT(n.steps, 8 * n.lookups);
    EXPECT_LT(twice.steps, 8 * twice.lookups);
    EXPECT_LT(double(twice.steps), 2.5 * double(n.steps));
}

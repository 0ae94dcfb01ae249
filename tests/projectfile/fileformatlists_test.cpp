// The lists of this folder against the rows of the file formats: the savers'
// list is the rows that are written, under their names, each kind with a saver
// of its own; the file browser's list names the rows and shows their files.
#include "projectfile/filepattern.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
#include "projectfile/savers.h"

#include "core/mbstring.h"
#include "formats/fileformat.h"
#include "platform/namepattern.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace nFileFormatLists {

std::string U(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

cWString W(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

TEST(FileFormatLists, TheSaversAreTheRowsThatAreWrittenUnderTheirNames)
{
    cSaverInfoList const& savers = FileSaverList();
    std::set<int> listed;
    for (int i = 0; i < savers.Count(); ++i) {
        int const kind = savers[i]->ID();
        SCOPED_TRACE(kind);
        EXPECT_TRUE(listed.insert(kind).second) << "listed twice";
        cFileFormat const* const f = FileFormatOf(kind);
        ASSERT_NE(f, nullptr) << "a saver of no row";
        ASSERT_NE(f->saverName, nullptr);
        EXPECT_STREQ(savers[i]->MBName(), f->saverName);
        EXPECT_NE(f->writer, eWriter::kNobody) << "offered, never written";
        EXPECT_TRUE(ModeWritten(kind) || f->writer == eWriter::kModule);
        // Each kind its own saver: every kind but DEEP's is no DEEP saver.
        std::unique_ptr<cFileFormatSaver> saver(savers[i]->NewSaver());
        EXPECT_EQ(dynamic_cast<cSaverDeep*>(saver.get()) != nullptr, kind == nFileKind::kDeep);
    }
    for (cFileFormat const& f : FileFormats()) {
        bool const offered = f.saverName && (f.kind != nFileKind::kMovie || cSaverQT::Available());
        EXPECT_EQ(listed.count(f.kind), offered ? 1u : 0u) << f.kind;
        if (f.writer == eWriter::kHere || f.writer == eWriter::kMovies) {
            EXPECT_TRUE(ModeWritten(f.kind)) << f.kind;
        }
    }
}

TEST(FileFormatLists, TheBrowserNamesTheRowsAndShowsTheirFiles)
{
    std::unique_ptr<cArray<cFileBrowserPattern>> list(cFileBrowserPattern::DefaultPatterns());
    int const n = list->Count();
    ASSERT_GE(n, 4);
    EXPECT_EQ(U((*list)[0].pattern), "*");
    EXPECT_EQ(U((*list)[n - 1].pattern), "*");
    cWString const allImages = (*list)[1].pattern;
    std::map<std::string, cFileFormat const*> byName;
    for (cFileFormat const& f : FileFormats())
        if (f.browserName) {
            EXPECT_TRUE(byName.emplace(f.browserName, &f).second) << f.browserName << ": one name, two rows";
        }
    std::set<cFileFormat const*> shown;
    for (int i = 2; i < n - 1; ++i) {
        std::string const name = U((*list)[i].name);
        SCOPED_TRACE(name);
        auto const at = byName.find(name);
        ASSERT_NE(at, byName.end()) << "a line of no row";
        cFileFormat const& f = *at->second;
        shown.insert(&f);
        for (char const* const* e = f.extensions; *e; ++e) {
            EXPECT_TRUE(Match(W(std::string("shot") + *e), (*list)[i].pattern)) << *e << " in " << U((*list)[i].pattern);
            EXPECT_TRUE(Match(W(std::string("SHOT") + *e), (*list)[i].pattern)) << *e;
        }
        // The line shows no file of another row.
        for (cFileFormat const& other : FileFormats())
            if (&other != &f && other.extensions[0] && !HasFormatExtension(f, other.extensions[0])) {
                EXPECT_FALSE(Match(W(std::string("shot") + other.extensions[0]), (*list)[i].pattern))
                    << other.extensions[0] << " in " << U((*list)[i].pattern);
            }
    }
    for (cFileFormat const& f : FileFormats()) {
        SCOPED_TRACE(f.kind);
        EXPECT_EQ(shown.count(&f), f.browserName ? 1u : 0u) << "a name the browser does not show";
        // All images shows every file a line shows and every file the program reads.
        if (f.browserName || f.read)
            for (char const* const* e = f.extensions; *e; ++e) {
                EXPECT_TRUE(Match(W(std::string("shot") + *e), allImages)) << *e;
            }
    }
}

} // namespace nFileFormatLists

// The roads by which the program saves a file by name, for tests that cross
// them with what can go wrong: every entry of the saver list saved as the
// image of the current mode, as the export of an image and as a sequence,
// and the project save. The fixture holds a small project, the writers'
// hooks, and keeps the warnings said.
#pragma once

#include "../project/packfixture.h"
#include "quantizehooks.h"
#include "../tools/shippedtexts.h"
#include "tests/support/heard.h"
#include "tests/support/specialfiles.h"

#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "playback/moviecompression.h"
#include "project/himage.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "projectfile/filesaver.h"
#include "projectfile/projectsave.h"
#include "projectfile/saveblock.h"
#include "projectfile/saverlist.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nSaveRoads {

inline cWString W(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

inline int ReadOneFrame(MovieSequence* s, int n, RGBABlock* block)
{
    if (n != 0 || n >= s->mFrameCount)
        return 0;
    for (int i = 0; i < block->width * block->height; ++i)
        block->pixels[i] = nPixel::Make(255, std::uint8_t(i * 7), 90, std::uint8_t(200 - i));
    return 1;
}

// A sequence of one frame: stills write it under the plain name, movies as a
// movie of one frame.
struct OneFrame : MovieSequence {
    OneFrame()
    {
        mWidth = 6;
        mHeight = 4;
        mFrameCount = 1;
        mFrameRate = 25;
        mPixelAspect = 1;
        mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(ReadOneFrame(s, n, b) != 0); };
    }
};

// One way of saving by name: the save, true when it succeeded.
struct cRoad {
    std::string what;
    std::string name; // the file's name, as the writer names it
    std::function<bool(std::string const& path)> save;
};

class SaveRoads : public PackTest {
protected:
    // The warnings; the questions answered with the second button.
    cHeard mHeard{cHeard::kWarnings | cHeard::kQuestions};
    std::vector<std::string>& mWarnings = mHeard.Warnings();

    void SetUp() override
    {
        PackTest::SetUp();
        // The palettes and mappings the 8-bit writers ask for.
        cFormatsHooks formats;
        SetQuantizerHooks(formats);
        SetFormatsHooks(formats);
        // Movies are made with the codec chosen, without asking.
        av_log_set_level(AV_LOG_QUIET);
        SetMovieCompression(cMovieCompression());
        mMode = GetFileMode();
        ASSERT_NE(MultiProject_NewEx(6, 4, "first", 25.0, 1.0, 0, 0), nullptr);
        for (int i = 0; i < HImage.page->width * HImage.page->height; ++i)
            HImage.page->pixels[i] = nPixel::Make(255, std::uint8_t(30 * i), 120, 40);
    }
    void TearDown() override
    {
        SetFileMode(mMode);
        SetFormatsHooks(cFormatsHooks());
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        PackTest::TearDown();
    }

    // The roads of every entry of the saver list, and the project save.
    std::vector<cRoad> Roads()
    {
        std::vector<cRoad> roads;
        cSaverInfoList const& list = FileSaverList();
        for (int i = 0; i < list.Count(); ++i) {
            cSaverInfo const* info = list[i];
            int const id = info->ID();
            std::unique_ptr<cFileFormatSaver> namer(info->NewSaver());
            namer->FileName(W("pic"));
            std::string const name = cMBString(namer->FileName(), cWString::eUTF8).Chars();
            std::string const format = info->MBName();
            roads.push_back({format + " image in its mode", name, [id](std::string const& path) {
                                 SetFileMode(id);
                                 return GereSaveBlock(path.c_str(), HImage.page) == 0;
                             }});
            roads.push_back({format + " export of an image", name, [info](std::string const& path) {
                                 std::unique_ptr<cFileFormatSaver> saver(info->NewSaver());
                                 saver->FileName(W(path));
                                 return saver->Open() && saver->Save(HImage.page, 1.0) && saver->Close();
                             }});
            roads.push_back({format + " sequence", name, [info](std::string const& path) {
                                 std::unique_ptr<cFileFormatSaver> saver(info->NewSaver());
                                 saver->FileName(W(path));
                                 OneFrame frames;
                                 return saver->Open() && saver->Save(&frames) && saver->Close();
                             }});
        }
        roads.push_back({"project", "pic.vlm", [](std::string const& path) {
                             return SaveProject(cFileSystemPath(W(path))) == 1;
                         }});
        return roads;
    }

    // What the folder holds: names, kinds and the bytes of files.
    static std::string Listing(std::string const& folder)
    {
        std::string listing;
        for (auto const& item : std::filesystem::directory_iterator(folder)) {
            listing += item.path().filename().string() + ":" + std::to_string(nSpecialFiles::TypeBits(item.path()));
            if (item.is_regular_file() && !item.is_symlink())
                listing += ":" + std::to_string(std::filesystem::file_size(item.path()));
            listing += " ";
        }
        return listing;
    }

    ShippedTexts mTexts;
    int mMode = 0;
};

} // namespace nSaveRoads

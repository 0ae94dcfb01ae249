// Every reader of the program's own settings-like files, as the program lists
// them (core/settingsreaders.h), given a file of its kind with a line it cannot
// read: the file is said once, with its name, however often it is read, and it
// is left byte for byte, whatever the program writes of it afterwards.
#include "app/configmanager.h"
#include "app/custompanelhooksinstall.h"
#include "app/pluginhooks.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/settingsreaders.h"
#include "core/unreadconfig.h"
#include "custompanels/panelhooks.h"
#include "pluginhost/hosthooks.h"

#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/support/strictutf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace nSettingsReaders {

std::string gPlugins;

std::string ReadAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(std::string const& path, std::string const& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class SettingsFiles : public SaidTest {
protected:
    SettingsFiles() : SaidTest(cHeard::kWarnings | cHeard::kQuestions | cHeard::kNotices) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        // The configuration files are those of a tree of the test's own.
        std::filesystem::create_directories(mFolder / "Resources");
        cConfigManager::Instance()->Initialize(cFileSystemPath(cWString((mFolder / "Resources").c_str(), cWString::eUTF8)),
                                               cWString((mFolder / "tree").c_str(), cWString::eUTF8));
        gPlugins = Home() + "/Plugins";
        std::filesystem::create_directories(gPlugins);
        cCustomPanelHooks panels;
        panels.configHome = [] { return cFileSystemPath(cWString(Home().c_str(), cWString::eUTF8)); };
        SetCustomPanelHooks(panels);
        cHostHooks host;
        host.pluginsDir = [] { return gPlugins.c_str(); };
        SetHostHooks(host);
        ASSERT_NE(OpenStackPanelProject(6, 4, "readers"), nullptr);
        // As the program does once its texts are loaded (after the configuration's start).
        ForgetSaidNotReadWhole();
        StartSayingNotReadWhole();
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        ForgetSaidNotReadWhole();
        InstallPlugInHooks();
        InstallCustomPanelHooks();
        cConfigManager::DeleteInstance();
        SaidTest::TearDown();
    }

    ShippedTexts mTexts;
};

TEST_F(SettingsFiles, AFileNotReadWholeIsSaidOnceAndLeftAsItWas)
{
    ASSERT_TRUE(mTexts.Loaded());
    // Every reader the sources define (ReaderLists).
    std::vector<cSettingsReader> const& readers = ::SettingsReaders();
    // A line holding a 0 byte, which no configuration line may hold.
    std::string const damaged("lost=\0line\n", 11);
    for (std::size_t i = 0; i < readers.size(); ++i) {
        cSettingsReader const& reader = readers[i];
        SCOPED_TRACE(reader.name);
        std::string const path = reader.place(mFolder / ("reader" + std::to_string(i)));
        ASSERT_FALSE(path.empty());
        std::optional<std::string> before;
        if (std::filesystem::exists(path))
            before = ReadAll(path);
        std::string const bytes = std::string(reader.text) + damaged;
        WriteAll(path, bytes);
        Said().clear();
        reader.use(path.c_str());
        reader.use(path.c_str());
        std::string text = GetLocalString(70900);
        text.replace(text.find("%s"), 2, path);
        EXPECT_EQ(Said(), std::vector<std::string>{text});
        EXPECT_EQ(ReadAll(path), bytes);
        if (before)
            WriteAll(path, *before);
        else
            std::filesystem::remove(path);
    }
}

// Every reader given a file of its kind past the bound of a settings file: it is
// said once, in words of that bound, and left as it was.
TEST_F(SettingsFiles, AFilePastTheBoundIsSaidOnceAsSuchAndLeftAsItWas)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::vector<cSettingsReader> const& readers = ::SettingsReaders();
    std::string const bound = "larger than " + std::to_string(nLimits::kSettingsFileBytes >> 20) + " MiB";
    for (std::size_t i = 0; i < readers.size(); ++i) {
        cSettingsReader const& reader = readers[i];
        SCOPED_TRACE(reader.name);
        std::string const path = reader.place(mFolder / ("reader" + std::to_string(i)));
        ASSERT_FALSE(path.empty());
        std::optional<std::string> before;
        if (std::filesystem::exists(path))
            before = ReadAll(path);
        // The kind's lines, then blank room past the bound (a sparse file).
        WriteAll(path, reader.text);
        auto const size = std::uintmax_t(nLimits::kSettingsFileBytes) + 1;
        std::filesystem::resize_file(path, size);
        auto const written = std::filesystem::last_write_time(path);
        Said().clear();
        reader.use(path.c_str());
        ASSERT_EQ(Said().size(), 1u) << testing::PrintToString(Said());
        EXPECT_NE(Said()[0].find(bound), std::string::npos) << Said()[0];
        EXPECT_NE(Said()[0].find(path), std::string::npos) << Said()[0];
        EXPECT_EQ(std::filesystem::file_size(path), size);
        EXPECT_EQ(std::filesystem::last_write_time(path), written);
        if (before)
            WriteAll(path, *before);
        else
            std::filesystem::remove(path);
        ForgetSaidNotReadWhole();
        StartSayingNotReadWhole();
    }
}

// Every reader given its file with the escape an older version wrote (a value's
// leading blank in the surrogate pattern): what the program writes back is
// strict UTF-8, whichever writer it is (presets, custom panels, bins,
// templates, gradients, curves ...).
TEST_F(SettingsFiles, WhatTheProgramWritesBackIsStrictUtf8)
{
    std::vector<cSettingsReader> const& readers = ::SettingsReaders();
    std::vector<std::string> written;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        cSettingsReader const& reader = readers[i];
        SCOPED_TRACE(reader.name);
        std::string const path = reader.place(mFolder / ("reader" + std::to_string(i)));
        std::optional<std::string> before;
        if (std::filesystem::exists(path))
            before = ReadAll(path);
        std::string bytes = reader.text;
        std::string::size_type const equal = bytes.find('=');
        if (equal == std::string::npos)
            continue;
        bytes.insert(equal + 1, "\xED\xA0\xA0");
        WriteAll(path, bytes);
        Said().clear();
        reader.use(path.c_str());
        std::string const after = ReadAll(path);
        if (after != bytes) {
            written.emplace_back(reader.name);
            EXPECT_TRUE(StrictUtf8(after)) << after;
        }
        if (before)
            WriteAll(path, *before);
        else
            std::filesystem::remove(path);
    }
    // The writers of settings files that the program writes again when it reads them.
    EXPECT_GE(written.size(), 5u) << testing::PrintToString(written);
    RecordProperty("writtenBack", testing::PrintToString(written));
}

} // namespace nSettingsReaders

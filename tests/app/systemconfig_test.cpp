/*
 * Reads and writes single keys of the system.ini of the configuration in use, checking both the
 * returned text and the bytes on disk. A read returns the characters placed before the terminator
 * and takes the caller's default when the key is missing or empty. Steps within a test build on
 * each other, since later reads see what earlier writes left in the file.
 */
#include "app/configmanager.h"
#include "app/systemconfig.h"

#include "configfixture.h"

#include <cstring>
#include <string>

using SystemConfig = ConfigTreeTest;

TEST_F(SystemConfig, ReadsAndWritesOneKeyOnDisk)
{
    Start();
    char buffer[512];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"language", L"english", buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "model");
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"x.loc", buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "x.loc");

    // The write reaches the file at once, in UTF-8; it reads back as 8-bit text.
    EXPECT_EQ(WriteSystemConfigString(L"Startup", L"language", L"fran\xE7" L"ais"), 1);
    EXPECT_EQ(Read(Root() + "/default/system.ini"), "[Startup]\nlanguage=fran\xC3\xA7" "ais\n\n");
    // Section and key match whatever their case. The length is 8, not the 9 bytes stored, because
    // the two UTF-8 bytes of one letter become one.
    EXPECT_EQ(ReadSystemConfigString(L"startup", L"LANGUAGE", L"english", buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "fran\xE7" "ais");

    // An empty stored value reads as the default.
    Write(Root() + "/default/system.ini", "[Startup]\nlocfile=\n");
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"x.loc", buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "x.loc");

    // The file of the configuration in use.
    cConfigManager::Instance()->UseConfig(L"other");
    ASSERT_TRUE(WriteSystemConfigString(L"Startup", L"temp", L"/scratch/"));
    EXPECT_EQ(Read(Root() + "/other/system.ini"), "[Startup]\nlanguage=model\ntemp=/scratch/\n\n");
}

TEST_F(SystemConfig, LongValuesAreCutAndTerminated)
{
    Start();
    std::wstring wide(600, L'a');
    ASSERT_TRUE(WriteSystemConfigString(L"Startup", L"locfile", wide.c_str()));
    char buffer[512];
    std::memset(buffer, 'x', sizeof(buffer));
    // Of 600 letters, 511 fit, leaving the last byte for the terminator.
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"", buffer, sizeof buffer), 511);
    EXPECT_EQ(buffer[511], 0);
    EXPECT_EQ(std::strlen(buffer), 511u);

    std::memset(buffer, 'x', sizeof(buffer));
    // A size of 1 has room for the terminator alone.
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"", buffer, 1), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"", nullptr, 10), 0);
}

// Every way the core opens a file by name takes only a regular file, without
// waiting, checked on the open descriptor: a folder, FIFO, device or socket is
// refused with an error that says what it is, a file this process may not read
// with the system's own (never as a missing name), and what stands at the name
// is left as it was.
#include "core/error.h"
#include "core/intern/filebasic.h"
#include "core/fileconfig.h"
#include "core/fiofile.h"
#include "core/filesystempath.h"
#include "core/openregular.h"
#include "core/warnfile.h"

#include "tempfolder.h"
#include "tests/support/modebits.h"
#include "tests/support/specialfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using nSpecialFiles::eKind;

cFileSystemPath PathOf(std::string const& text)
{
    return cFileSystemPath(cWString(text.c_str(), cWString::eUTF8));
}

// What a refusal says, from errno and the kind refused.
std::string Said(int err)
{
    switch (err) {
    case ENOENT: return "missing";
    case EACCES: return "not allowed";
    case EISDIR: return RefusedFileKind() == S_IFDIR ? "folder" : "folder?";
    case kNotARegularFile:
        switch (RefusedFileKind()) {
        case S_IFIFO: return "FIFO";
        case S_IFCHR: return "device";
        case S_IFSOCK: return "socket";
        default: return "special of no kind";
        }
    default: return std::strerror(err);
    }
}

// What the openers that give errno answer for a name: "open" or what the
// refusal says.
std::string DescriptorAnswers(std::string const& name, bool create = true)
{
    std::string answers;
    auto note = [&answers](char const* opener, std::string const& what) {
        answers += std::string(opener) + ": " + what + "\n";
    };
    for (int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_CREAT}) {
        if (!create && (flags & O_CREAT))
            continue;
        errno = 0;
        int const fd = OpenRegularFile(name.c_str(), flags);
        note("descriptor", fd >= 0 ? "open" : Said(errno));
        if (fd >= 0)
            ::close(fd);
    }
    errno = 0;
    std::FILE* file = FOpenRegularFile(name.c_str(), "rb");
    note("stdio", file ? "open" : Said(errno));
    if (file)
        std::fclose(file);
    errno = 0;
    note("readable", ReadableFile(name.c_str()) ? "yes" : Said(errno));
    errno = 0;
    note("not readable", NotAReadableFile(name.c_str()) ? Said(errno) : "no");
    errno = 0;
    FIOFile* fio = FIOOpenFile(name.c_str(), kFIORead);
    note("project file", fio ? "open" : Said(errno));
    OSClose(fio);
    return answers;
}

// What the openers that answer an error record say: the same for every name
// they cannot open.
std::string StreamAnswers(std::string const& name)
{
    std::string answers;
    cFileBasic stream;
    for (cError* error : {stream.OpenRead(PathOf(name)), stream.OpenReadWrite(PathOf(name)),
                          stream.OpenWrite(PathOf(name))}) {
        answers += std::string("stream: ") + (error ? error->Message() : "open") + "\n";
        cError::Delete(error);
        stream.Close();
    }
    cFileConfig config(PathOf(name));
    cError* error = config.LoadFile();
    answers += std::string("configuration: ") + (error ? error->Message() : "open") + "\n";
    cError::Delete(error);
    return answers;
}

std::string Repeated(std::string const& what)
{
    return "descriptor: " + what + "\ndescriptor: " + what + "\ndescriptor: " + what + "\nstdio: " + what +
           "\nreadable: " + what + "\nnot readable: " + what + "\nproject file: " + what + "\n";
}

class NotAFile : public testing::TestWithParam<eKind> {};

} // namespace

TEST_P(NotAFile, IsRefusedForWhatItIsAtOnceAndStaysAsItWas)
{
    eKind const kind = GetParam();
    TempFolder folder;
    std::string const name = folder / "name";
    int socketFd = -1;
    if (!nSpecialFiles::Make(kind, name, &socketFd))
        GTEST_SKIP() << "cannot make a " << nSpecialFiles::Name(kind) << " here";
    int const type = nSpecialFiles::TypeBits(name);
    std::string answers, streams;
    bool waited = false;
    {
        nSpecialFiles::cFifoRelease release(name);
        answers = DescriptorAnswers(name);
        streams = StreamAnswers(name);
        waited = release.Released();
    }
    EXPECT_FALSE(waited) << "waited on the " << nSpecialFiles::Name(kind);
    EXPECT_EQ(answers, Repeated(nSpecialFiles::Name(kind)));
    // The openers with an error record say that they cannot open it, as for
    // any name they cannot (those that create a file, one that cannot be made).
    std::string const missing = folder / "missing/name";
    EXPECT_EQ(streams, StreamAnswers(missing)) << nSpecialFiles::Name(kind);
    EXPECT_EQ(nSpecialFiles::TypeBits(name), type);
    if (socketFd >= 0)
        ::close(socketFd);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile,
                         testing::Values(eKind::kFolder, eKind::kFifo, eKind::kDevice, eKind::kSocket),
                         [](testing::TestParamInfo<eKind> const& info) {
                             return std::string(info.param == eKind::kFolder   ? "Folder"
                                                : info.param == eKind::kFifo   ? "Fifo"
                                                : info.param == eKind::kDevice ? "Device"
                                                                               : "Socket");
                         });

TEST(OpenRegular, AMissingNameIsMissingAndAFileThatMayNotBeReadIsNot)
{
    TempFolder folder;
    EXPECT_EQ(DescriptorAnswers(folder / "missing", false), "descriptor: missing\ndescriptor: missing\n"
                                                            "stdio: missing\nreadable: missing\nnot readable: no\n"
                                                            "project file: missing\n");
    // A missing name: ENOENT everywhere, and NotAReadableFile says no (nothing stands there).
    std::string const missing = folder / "missing";
    errno = 0;
    EXPECT_LT(OpenRegularFile(missing.c_str(), O_RDONLY), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(NotAReadableFile(missing.c_str()));
    EXPECT_EQ(CannotReadText(ENOENT), 2367);

    std::string const secret = folder / "secret";
    folder.WriteFile("secret", "private");
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    nSpecialFiles::cModeBitsHold bits;
    if (!bits.Holds())
        GTEST_SKIP() << "this process reads files whatever their access bits";
    for (int flags : {O_RDONLY, O_RDWR}) {
        errno = 0;
        EXPECT_LT(OpenRegularFile(secret.c_str(), flags), 0);
        EXPECT_EQ(errno, EACCES) << flags;
        EXPECT_EQ(RefusedFileKind(), mode_t(0));
    }
    errno = 0;
    EXPECT_TRUE(NotAReadableFile(secret.c_str()));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(CannotReadText(errno), 2380);
}

TEST(OpenRegular, EachRefusalHasTheTextThatSaysWhatItIs)
{
    TempFolder folder;
    struct Case {
        eKind kind;
        int text;
    } const cases[] = {{eKind::kFolder, 2375}, {eKind::kFifo, 2376}, {eKind::kDevice, 2377}, {eKind::kSocket, 2378}};
    for (Case const& c : cases) {
        std::string const name = folder / nSpecialFiles::Name(c.kind);
        int socketFd = -1;
        if (!nSpecialFiles::Make(c.kind, name, &socketFd))
            continue;
        errno = 0;
        EXPECT_FALSE(ReadableFile(name.c_str()));
        EXPECT_EQ(CannotReadText(errno), c.text) << nSpecialFiles::Name(c.kind);
        if (socketFd >= 0)
            ::close(socketFd);
    }
    // A looping link is neither missing nor of a kind: the file cannot be read.
    std::string const loop = folder / "loop";
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    errno = 0;
    EXPECT_FALSE(ReadableFile(loop.c_str()));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(CannotReadText(errno), 2366);
    // A successful open forgets the last refusal.
    folder.WriteFile("plain", "plain");
    EXPECT_TRUE(ReadableFile((folder / "plain").c_str()));
    EXPECT_EQ(RefusedFileKind(), mode_t(0));
}

namespace {

std::string gSwapName, gSwapWith;
int gSwaps = 0;

// Puts gSwapWith over gSwapName once the name has been opened and checked.
void SwapAfterTheCheck(char const* path)
{
    if (gSwapName != path)
        return;
    ++gSwaps;
    std::rename(gSwapWith.c_str(), gSwapName.c_str());
}

} // namespace

// What an open by name hands back is the file it checked: a name that comes to
// stand for another file or a FIFO right after the check does not change what
// is read through the descriptor.
TEST(OpenRegular, TheDescriptorReadsTheFileCheckedWhateverTheNameBecomes)
{
    TempFolder folder;
    for (bool const fifo : {false, true}) {
        folder.WriteFile("name", "checked");
        gSwapName = folder / "name";
        gSwapWith = folder / "other";
        if (fifo)
            ASSERT_TRUE(nSpecialFiles::Make(eKind::kFifo, gSwapWith));
        else
            folder.WriteFile("other", "another file");
        gSwaps = 0;
        SetOpenedRegularFileHook(SwapAfterTheCheck);
        int const fd = OpenRegularFile(gSwapName.c_str(), O_RDONLY);
        SetOpenedRegularFileHook(nullptr);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(gSwaps, 1);
        EXPECT_EQ(nSpecialFiles::TypeBits(gSwapName), fifo ? int(S_IFIFO) : int(S_IFREG));
        char text[32] = {};
        EXPECT_EQ(::read(fd, text, sizeof text - 1), 7);
        EXPECT_STREQ(text, "checked");
        // Blocking again, as asked without O_NONBLOCK.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        ::close(fd);
        ::unlink(gSwapName.c_str());
    }
}

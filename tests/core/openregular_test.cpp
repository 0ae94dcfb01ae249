// Every way the core opens a file by name takes only a regular file, without
// waiting: a folder, FIFO, device or socket fails as a missing name does, and
// is left as it was.
#include "core/error.h"
#include "core/filebasic.h"
#include "core/fileconfig.h"
#include "core/fiofile.h"
#include "core/filesystempath.h"
#include "core/openregular.h"

#include "tempfolder.h"
#include "tests/support/specialfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using nSpecialFiles::eKind;

cFileSystemPath PathOf(std::string const& text)
{
    return cFileSystemPath(cWString(text.c_str(), cWString::eUTF8));
}

// What each opener answers for a name: "open" or the failure it gives.
std::string Answers(std::string const& name)
{
    std::string answers;
    auto note = [&answers](char const* opener, std::string const& what) {
        answers += std::string(opener) + ": " + what + "\n";
    };
    for (int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_CREAT}) {
        errno = 0;
        int const fd = OpenRegularFile(name.c_str(), flags);
        note("descriptor", fd >= 0 ? "open" : std::to_string(errno));
        if (fd >= 0)
            ::close(fd);
    }
    std::FILE* file = FOpenRegularFile(name.c_str(), "rb");
    note("stdio", file ? "open" : std::to_string(errno));
    if (file)
        std::fclose(file);
    cFileBasic stream;
    for (cError* error : {stream.OpenRead(PathOf(name)), stream.OpenReadWrite(PathOf(name)),
                          stream.OpenWrite(PathOf(name))}) {
        note("stream", error ? error->Message() : "open");
        cError::Delete(error);
        stream.Close();
    }
    FIOFile* fio = FIOOpenFile(name.c_str(), kFIORead);
    note("project file", fio ? "open" : std::to_string(errno));
    OSClose(fio);
    cFileConfig config(PathOf(name));
    cError* error = config.LoadFile();
    note("configuration", error ? error->Message() : "open");
    cError::Delete(error);
    return answers;
}

class NotAFile : public testing::TestWithParam<eKind> {};

} // namespace

TEST_P(NotAFile, OpensAsAMissingNameAndStaysAsItWas)
{
    eKind const kind = GetParam();
    TempFolder folder;
    std::string const name = folder / "name";
    int socketFd = -1;
    if (!nSpecialFiles::Make(kind, name, &socketFd))
        GTEST_SKIP() << "cannot make a " << nSpecialFiles::Name(kind) << " here";
    int const type = nSpecialFiles::TypeBits(name);
    std::string answers;
    {
        nSpecialFiles::cFifoRelease release(name);
        answers = Answers(name);
    }
    // The missing name's answers, but for the openers that create a file.
    std::string const missing = folder / "missing/name";
    EXPECT_EQ(answers, Answers(missing)) << nSpecialFiles::Name(kind);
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

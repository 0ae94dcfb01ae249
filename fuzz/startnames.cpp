// Names of files from outside: the command line's list of start files (split,
// and put back together by AddStartFile) and the names of files dropped on the
// window. The input is names separated by line feeds; the first byte chooses
// whether they come as dropped names or as start files.
#include "app/droppedfiles.h"
#include "app/startfiles.h"
#include "core/mbstring.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "platform/intuimessage.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Printable(std::string const& name)
{
    for (unsigned char c : name)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFuzzBytes in(data, size);
    bool const dropped = in.Byte() & 1;
    std::string const text(reinterpret_cast<char const*>(in.Data()), in.Size());
    std::vector<std::string> names;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t const end = std::min(text.find('\n', at), text.size());
        names.push_back(text.substr(at, end - at).c_str());
        at = end + 1;
    }
    if (dropped) {
        std::vector<char const*> paths;
        for (std::string const& n : names)
            if (!n.empty())
                paths.push_back(n.c_str());
        char* list = PackFileList(paths.data(), int(paths.size()));
        if (!list)
            return 0;
        for (char* name = list; *name; name += std::strlen(name) + 1) {
            std::string const before = name;
            char* restore = nullptr;
            char const* path = DroppedFileName(name, &restore);
            if (std::strlen(path) > before.size())
                __builtin_trap();
            if (restore)
                *restore = '"';
            if (before != name)
                __builtin_trap();
        }
        std::free(list);
        return 0;
    }
    // The list as the command line fills it, and read back as start-up reads it.
    sgImageStart = cWString();
    std::vector<std::string> kept;
    for (std::string const& n : names)
        if (AddStartFile(n.c_str()))
            kept.push_back(n);
    cMBString const list(sgImageStart, cWString::eUTF8);
    std::vector<std::string> const back = SplitStartFiles(list.Chars());
    bool printable = true;
    for (std::string const& n : kept)
        printable = printable && Printable(n);
    if (printable && back != kept)
        __builtin_trap();
    SplitStartFiles(text.c_str());
    sgImageStart = cWString();
    return 0;
}

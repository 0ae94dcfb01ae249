// The desktop file chooser's answer: its exit status (the first byte) and what it
// wrote, taken as the browser takes the chosen path.
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "platform/systemfiledialog.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFuzzBytes in(data, size);
    int const code = in.Byte() % 4;
    std::string path;
    int const answer =
        SystemFileDialogAnswer(code, std::string(reinterpret_cast<char const*>(in.Data()), in.Size()), &path);
    if (answer != 1)
        return 0;
    if (path.empty() || path.find('\n') != std::string::npos)
        __builtin_trap();
    cWString const chosen(path.c_str(), cWString::eUTF8);
    cMBString const back(chosen, cWString::eUTF8);
    cFileSystemPath const file(chosen);
    cMBString const name(file.LastComponent(), cWString::eUTF8);
    cMBString const ext(file.DotExtension(), cWString::eUTF8);
    (void)back.Length();
    (void)file.Path().Chars();
    (void)name.Length();
    (void)ext.Length();
    return 0;
}

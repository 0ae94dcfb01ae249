// The project file reader. The input is the chunks of a project form; the
// harness puts the form's header before them, so every input reaches the
// chunk reader. The stack panel exists, so that the stack chunk is read too.
#include "fuzzblock.h"
#include "fuzzcache.h"
#include "fuzzinput.h"
#include "filterstack/gui/stackgui.h"
#include "formats/byteorder.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/sourceclip.h"
#include "projectfile/loadproject.h"
#include "requester/toolkithooks.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

cFuzzFile* gFile = nullptr;

void Setup()
{
    FuzzImageCache(std::int64_t(256) << 20);
    // No work gauge: its text would load the fonts, whose state lives for the process.
    cToolkitHooks hooks;
    hooks.gaugeShown = [] { return 0; };
    SetToolkitHooks(hooks);
    nFilterStack::InitStackGUI();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gFile = new cFuzzFile;
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFuzzFile& file = *gFile;
    if (size > (1u << 20))
        return 0;
    std::vector<std::uint8_t> form(12 + size);
    std::memcpy(form.data(), "FORM", 4);
    PutBE32(form.data() + 4, std::int32_t(4 + size));
    std::memcpy(form.data() + 8, "VLMP", 4);
    if (size)
        std::memcpy(form.data() + 12, data, size);
    if (cMultiProject* project = LoadProjectEx(file.Write(form.data(), form.size()).c_str()))
        MultiProject_Delete(project);
    cPackAnimParent::DeleteList();
    return 0;
}

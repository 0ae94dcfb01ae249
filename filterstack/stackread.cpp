#include "filterstack/stackread.h"

#include "core/auid.h"
#include "core/error.h"
#include "core/filebase.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filesystempath.h"
#include "core/openregular.h"
#include "core/warnfile.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/keyname.h"
#include "filterstack/sectioncount.h"
#include "filterstack/stack.h"

#include <cerrno>

namespace nFilterStack {

namespace {

cWString const kStackSection(L"Stack");
cWString const kFilterSection(L"Filter");
// "The stack file %s cannot be read."
constexpr int kUnreadableStack = 10100;
// "The file %s holds no filter stack."
constexpr int kNoStackInFile = 70100;
// "The stack file %s holds no filter of this program."
constexpr int kNoKnownFilter = 70101;

} // namespace

std::unique_ptr<cStack> ReadStackAside(cFileConfig* config, cWString const& section, cWString const& folder,
                                       cWString const& name, eStackContent* content)
{
    auto stack = std::make_unique<cStack>(name);
    *content = eStackContent::kNoStack;
    if (!config || !config->Exists(section) || !config->Exists(section, cWString(L"Count")))
        return stack;
    // "Count" is outside data: a stack lists each filter it counts, beside the count.
    int const count = config->Get(section, cWString(L"Count"), -1);
    if (count < 0 || count >= SectionEntryCount(config, section))
        return stack;
    for (int i = 0; i < count; ++i)
        if (!config->Exists(section, KeyName("Filter_%02d", i)))
            return stack;
    for (int i = 0; i < count; ++i) {
        cWString const id = config->Get(section, KeyName("Filter_%02d", i), cAuid()).WString();
        cAuid const classId = config->Get(id, cWString(L"ClassAUID"), cAuid());
        if (cFilter* filter = cFilterRegistry::New(classId, cAuid(id, "instance"), stack.get(), config)) {
            cFileSystemPath path(folder);
            path += id;
            filter->Load(config, path, id);
            stack->AddFilter(filter);
        }
    }
    *content = count == 0 ? eStackContent::kEmpty
               : stack->FilterCount() > 0 ? eStackContent::kFilters
                                          : eStackContent::kNoKnownFilter;
    return stack;
}

std::unique_ptr<cStack> ReadFilterAside(cFileConfig* config, cWString const& folder, cWString const& name,
                                        eStackContent* content)
{
    auto stack = std::make_unique<cStack>(name);
    cWString const& section = kFilterSection;
    *content = eStackContent::kNoStack;
    if (!config || !config->Exists(section, cWString(L"ClassAUID")))
        return stack;
    cAuid const classId = config->Get(section, cWString(L"ClassAUID"), cAuid());
    if (cFilter* filter = cFilterRegistry::New(classId, cAuid(true, "<AUTO>"), stack.get(), config)) {
        filter->Load(config, cFileSystemPath(folder), section);
        stack->AddFilter(filter);
    }
    *content = stack->FilterCount() > 0 ? eStackContent::kFilters : eStackContent::kNoKnownFilter;
    return stack;
}

std::unique_ptr<cStack> ReadStackFile(cFileSystemPath const& path, cWString const& name, bool presets)
{
    // What cannot be read as a file (missing, a folder, FIFO, device, not allowed)
    // is told as what it is.
    if (!ReadableFile(path.Chars())) {
        WarnCannotRead(path.Chars(), errno);
        return nullptr;
    }
    cFileBase* stream = path.FileSystem()->Open(path, cFileSystem::kModeRead);
    if (!stream) {
        WarnFile(kUnreadableStack, path.Chars());
        return nullptr;
    }
    cFileConfig config;
    cError* const error = config.LoadFile(stream);
    delete stream;
    bool const whole = error == nullptr;
    cError::Delete(error);
    bool const preset = presets && config.Exists(kFilterSection);
    int text = 0;
    eStackContent content = eStackContent::kNoStack;
    std::unique_ptr<cStack> stack;
    if (!preset && !config.Exists(kStackSection))
        text = kNoStackInFile;
    else if (!whole)
        text = kUnreadableStack;
    else if (preset)
        stack = ReadFilterAside(&config, path.WString(), name, &content);
    else
        stack = ReadStackAside(&config, kStackSection, path.WString(), name, &content);
    if (!text && content == eStackContent::kNoStack)
        text = kNoStackInFile;
    else if (!text && content == eStackContent::kNoKnownFilter)
        text = kNoKnownFilter;
    if (text) {
        WarnFile(text, path.Chars());
        return nullptr;
    }
    return stack;
}

} // namespace nFilterStack

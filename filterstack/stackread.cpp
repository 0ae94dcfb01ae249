#include "filterstack/stackread.h"

#include "core/auid.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/openregular.h"
#include "core/unreadconfig.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filterstackreaders.h"
#include "filterstack/keyname.h"
#include "filterstack/stack.h"
#include "platform/quitflag.h"

#include <cerrno>
#include <string>
#include <vector>

namespace nFilterStack {

namespace {

cWString const kStackSection(L"Stack");
cWString const kFilterSection(L"Filter");
cWString const kClassKey(L"ClassAUID");

} // namespace

std::unique_ptr<cStack> ReadStackAside(cFileConfig* config, cWString const& section, cWString const& folder,
                                       cWString const& name, eStackContent* content)
{
    auto stack = std::make_unique<cStack>(name);
    *content = eStackContent::kNoStack;
    if (!config || !config->Exists(section) || !config->Exists(section, cWString(L"Count")))
        return stack;
    // The filters are those the stack lists ("Filter_00" ...), each with its
    // section and class: "Count" marks a stack and is never followed.
    std::vector<int> const listed = config->NumbersPresent(section, L"filter_");
    if (listed.size() > std::size_t(nLimits::kStackFilters)) {
        *content = eStackContent::kTooMany;
        return stack;
    }
    *content = eStackContent::kDamaged;
    std::vector<cWString> ids;
    ids.reserve(listed.size());
    for (int i : listed) {
        ids.push_back(config->Get(section, KeyName("Filter_%02d", i), cAuid()).WString());
        if (!config->Exists(ids.back(), kClassKey))
            return stack;
    }
    for (cWString const& id : ids) {
        // Making a filter costs a little; many of them are stopped by a quit.
        if (QuitPending()) {
            *content = eStackContent::kStopped;
            return std::make_unique<cStack>(name);
        }
        cAuid const classId = config->Get(id, kClassKey, cAuid());
        if (cFilter* filter = cFilterRegistry::New(classId, cAuid(id, "instance"), stack.get(), config)) {
            cFileSystemPath path(folder);
            path += id;
            // The count passed the limit above: the stack takes each filter.
            if (!stack->AddFilter(filter)) {
                delete filter;
                continue;
            }
            (void)filter->Load(config, path, id); // made of the section's class
        }
    }
    // A quit that stopped the last filter's reading leaves a filter read in part.
    if (QuitPending()) {
        *content = eStackContent::kStopped;
        return std::make_unique<cStack>(name);
    }
    *content = ids.empty() ? eStackContent::kEmpty
               : stack->FilterCount() > 0 ? eStackContent::kFilters
                                          : eStackContent::kNoKnownFilter;
    return stack;
}

cLoadRefusal StackRefusal(eStackContent content, bool stored)
{
    switch (content) {
    case eStackContent::kFilters:
    case eStackContent::kEmpty:
    case eStackContent::kStopped:
        break;
    case eStackContent::kNoStack:
        // A stored stack without its section was damaged in the bin's index; a
        // file without one is of another kind.
        return stored ? RefuseDamaged(eRefusalDetail::kStoredStackDamaged) : RefuseUnknownKind(eRefusalDetail::kNoStack);
    case eStackContent::kDamaged:
        return RefuseDamaged(stored ? eRefusalDetail::kStoredStackDamaged : eRefusalDetail::kStackDamaged);
    case eStackContent::kTooMany:
        return RefuseDamaged(eRefusalDetail::kTooManyFilters, nLimits::kStackFilters);
    case eStackContent::kNoKnownFilter:
        return RefuseUnknownKind(stored ? eRefusalDetail::kNoKnownStoredFilter : eRefusalDetail::kNoKnownFilter);
    }
    return {};
}

void WarnStackNotTaken(eStackContent content, char const* name, bool stored)
{
    WarnLoadRefusal(StackRefusal(content, stored), name);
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
        (void)filter->Load(config, cFileSystemPath(folder), section); // made of the section's class
        if (!stack->AddFilter(filter))
            delete filter;
    }
    *content = stack->FilterCount() > 0 ? eStackContent::kFilters : eStackContent::kNoKnownFilter;
    return stack;
}

std::unique_ptr<cStack> ReadStackFile(cFileSystemPath const& path, cWString const& name, bool presets)
{
    // What cannot be read as a file (missing, a folder, FIFO, device, not allowed)
    // is told as what it is.
    if (!ReadableFile(path.Chars())) {
        WarnLoadRefusal(RefuseNotAFile(errno), path.Chars());
        return nullptr;
    }
    if (SaidPastTheBound(path.Chars()))
        return nullptr;
    // Read as every configuration file is: a line it cannot hold is skipped, and
    // said once the stack is taken.
    cFileConfig config(path, cFileConfig::eRead::kUnsaid);
    if (config.ReadFailed()) {
        WarnLoadRefusal(RefuseNotAFile(EIO), path.Chars());
        return nullptr;
    }
    bool const preset = presets && config.Exists(kFilterSection);
    eStackContent content = eStackContent::kNoStack;
    std::unique_ptr<cStack> stack;
    if (preset)
        stack = ReadFilterAside(&config, path.WString(), name, &content);
    else
        stack = ReadStackAside(&config, kStackSection, path.WString(), name, &content);
    if (content != eStackContent::kFilters && content != eStackContent::kEmpty) {
        WarnStackNotTaken(content, path.Chars(), false);
        return nullptr;
    }
    SayIfNotReadWhole(config);
    return stack;
}

// A stack file loaded (a script's, the panel's, the bin menu's import).
cSettingsReader StackFileReader()
{
    return cSettingsReader{
        "stack file",
        "[Stack]\nCount=1\nFilter_00=11111111-2222-3333-4444-555555555555\n"
        "[11111111-2222-3333-4444-555555555555]\nClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n",
        [](std::string const& folder) { return PlaceIn(folder, "stack.stk"); },
        [](char const* path) {
            // Read as the stack panel reads one; the cross judges the reading.
            (void)ReadStackFile(cFileSystemPath(cWString(path, cWString::eUTF8)), cWString(L"stack"), true);
        },
        [](char const* path) {
            // Two blurs, as the stack panel exports them.
            cStack stack(cWString(L"stack"));
            cAuid const blur("32960854-bc40-11d7-95d8-00105aafaaab", nullptr);
            for (int i = 0; i < 2; ++i)
                if (cFilter* filter = cFilterRegistry::New(blur, cAuid(true, "<AUTO>"), &stack, nullptr))
                    stack.AddFilter(filter);
            cFileSystemPath const file(cWString(path, cWString::eUTF8));
            cFileConfig config(file, cFileConfig::eRead::kNone);
            (void)stack.Save(&config, kStackSection, file.WString()); // keys in memory: true
            cError::Delete(config.SaveFile());
        }};
}

} // namespace nFilterStack

#include "filterstack/binpopup.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/savefailure.h"
#include "core/textnumber.h"
#include "core/unreadconfig.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "filterstack/bin.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filters/presetfiles.h"
#include "filterstack/filterstackreaders.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/stack.h"
#include "filterstack/stackread.h"
#include "keyframes/keyframehooks.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textrequest.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <strings.h>
#include <string>
#include <vector>

using nFilterStack::cFilter;
using nFilterStack::cStack;
using nFilterStack::cStackGUI;

namespace {

// The pattern of the shared file browser's last use; empty until then.
cWString sgBrowserPattern;

// The stack panel frozen, its lines hidden, for the life of the scope.
class cPanelFrozen {
public:
    cPanelFrozen() : mPanel(nFilterStack::GetCurrentStackGUI())
    {
        if (mPanel) {
            mPanel->LockRefresh();
            mPanel->HideAll();
        }
    }
    ~cPanelFrozen()
    {
        if (mPanel) {
            mPanel->ShowAll();
            mPanel->UnlockRefresh();
        }
    }
    cPanelFrozen(cPanelFrozen const&) = delete;
    cPanelFrozen& operator=(cPanelFrozen const&) = delete;

private:
    cStackGUI* mPanel;
};

bool IsClass(cFilter* filter, char const* name)
{
    nFilterStack::cRegisteredFilter const* line = nFilterStack::FindRegisteredFilter(name);
    return filter && line && filter->ClassAUID() == cAuid(line->classId, line->name);
}

// A path longer than the extension that ends in it, in any case.
bool HasExtension(cWString const& path, char const* ext)
{
    cMBString const text(path, cWString::eUTF8);
    size_t const n = std::strlen(ext);
    return size_t(text.Length()) > n && strcasecmp(text.Chars() + text.Length() - n, ext) == 0;
}

cWString Local(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

bool ChooseFile(cWString& path, cWString const& pattern, int title, bool save)
{
    sgBrowserPattern = pattern;
    return nKeyframeHooks::ChooseFile(path, pattern, GetLocalString(title), save ? 1 : 0) != 0;
}

} // namespace

cBinGUI::cBinGUI(cBin* bin, cFunctor1<cBinable*> const& activate, cFunctor0r<cBinable*> const& getObject,
                 cFunctor0 const& extra)
    : mBin(bin), mActivate(activate), mGetObject(getObject), mExtra(extra)
{
}

cWString cBinGUI::DefaultName() const
{
    return Local(30810);
}

cWString cBinGUI::ProposedName() const
{
    cWString const base = DefaultName();
    // -1000000000 means none.
    constexpr long long kNone = -1000000000;
    long long best = kNone;
    for (int i = 0; mBin && i < mBin->Count(); ++i) {
        cWString const& name = mBin->Item(i)->Name();
        if (name.Length() < base.Length() || std::wcsncmp(name.Chars(), base.Chars(), size_t(base.Length())) != 0)
            continue;
        // The rest read as a decimal number, leading blanks skipped; an item
        // with nothing after the default name does not count.
        wchar_t const* rest = name.Chars() + base.Length();
        while (*rest == L' ' || *rest == L'\t')
            ++rest;
        std::string narrow;
        for (wchar_t const* c = rest; *c > 0 && *c < 128; ++c)
            narrow += char(*c);
        char const* end = nullptr;
        long long const n = TextLong(narrow.c_str(), &end);
        if (end != narrow.c_str())
            best = std::max(best, std::min(n, static_cast<long long>(INT_MAX) - 1));
    }
    long long const number = best == kNone ? 1 : best + 1;
    char text[32];
    std::snprintf(text, sizeof text, " %lld", number);
    return base + cWString(text, cWString::eDefault);
}

bool cBinGUI::AddNamed(cWString const& name)
{
    if (!mBin)
        return false;
    cBinable* item = GetObject();
    if (!item)
        return false;
    item->Name(name);
    return mBin->Add(item);
}

void cBinGUI::Add()
{
    // 999 characters and the end.
    char text[1000];
    cMBString const proposal(ProposedName());
    std::snprintf(text, sizeof text, "%s", proposal.Chars());
    if (HTextRequest(GetLocalString(30800), text, int(sizeof text)) != 0)
        return;
    AddNamed(cWString(text, cWString::eDefault));
}

cBinPopupGUI::cBinPopupGUI(cBin* bin, cFunctor1<cBinable*> const& activate, cFunctor0r<cBinable*> const& getObject,
                           cWString const& defaultName)
    : cBinGUI(bin, activate, getObject, cFunctor0()), mDefaultName(defaultName)
{
}

cBinPopupGUI::cBinPopupGUI(cBin* bin, cFunctor1<cBinable*> const& activate, cFunctor0r<cBinable*> const& getObject,
                           cFunctor0 const& extra, cWString const& defaultName)
    : cBinGUI(bin, activate, getObject, extra), mDefaultName(defaultName)
{
}

void cBinPopupGUI::BuildMenu(PopTool& pop) const
{
    if (mExtra.IsSet()) {
        pop.AddLine(GetLocalString(30820), kExtra, 0, nullptr);
        pop.AddSeparator();
    }
    pop.AddLine(GetLocalString(30821), kAdd, 0, nullptr);
    pop.AddLine(GetLocalString(30822), kImport, 0, nullptr);
    pop.AddLine(GetLocalString(30823), kExport, 0, nullptr);
    pop.AddSeparator();
    int const count = mBin ? mBin->Count() : 0;
    if (count == 0)
        return;
    // Names sorted; each line keeps the id of its item's position.
    std::vector<std::pair<std::string, int>> lines;
    for (int i = 0; i < count; ++i)
        lines.emplace_back(cMBString(mBin->Item(i)->Name()).Chars(), i);
    std::stable_sort(lines.begin(), lines.end(), [](auto const& a, auto const& b) {
        return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
    });
    pop.PushPath(GetLocalString(30825));
    for (auto const& line : lines)
        pop.AddLine(line.first.c_str(), kDeleteBase + line.second, kPopNotPath, nullptr);
    pop.PopPath();
    pop.AddSeparator();
    for (auto const& line : lines)
        pop.AddLine(line.first.c_str(), kApplyBase + line.second, kPopNotPath, nullptr);
}

void cBinPopupGUI::OpenPopup(cStack* stack, cFilter* filter)
{
    PopTool pop;
    BuildMenu(pop);
    if (Pop* chosen = PopUp(pop.GetPop(), 0))
        Choose(chosen->id, stack, filter);
}

void cBinPopupGUI::Choose(int id, cStack* stack, cFilter* filter)
{
    int const count = mBin ? mBin->Count() : 0;
    if (id == kAdd) {
        Add();
    } else if (id == kImport) {
        Import(stack, filter);
    } else if (id == kExport) {
        Export(stack, filter);
    } else if (id == kExtra) {
        mExtra();
    } else if (id >= kApplyBase && id < kDeleteBase && id - kApplyBase < count) {
        if (cStackGUI* panel = nFilterStack::GetCurrentStackGUI())
            panel->InstallMeta(nullptr);
        cPanelFrozen frozen;
        Activate(mBin->Item(id - kApplyBase));
    } else if (id >= kDeleteBase && id - kDeleteBase < count) {
        cBinable* item = mBin->Item(id - kDeleteBase);
        if (mBin->Remove(item))
            delete item;
    }
}

void cBinPopupGUI::Import(cStack* stack, cFilter* filter)
{
    cWString pattern(L"*.bin");
    if (IsClass(filter, "KeyFramer"))
        pattern = cWString(L"*.bin;*.akf");
    else if (IsClass(filter, "Particles"))
        pattern = cWString(L"*.bin;*.set");
    cWString path;
    if (!ChooseFile(path, pattern, 30830, false))
        return;
    ImportFrom(path, stack, filter);
}

namespace {

// A stack file, or a filter preset file as a stack of its filter, read aside and
// taken by the stack only when it is one worth taking: otherwise the warning says
// why and the stack stays as it was.
bool ImportStack(cFileSystemPath const& file, cStack* stack)
{
    std::unique_ptr<cStack> read = nFilterStack::ReadStackFile(file, stack->Name(), true);
    if (!read)
        return false;
    cPanelFrozen frozen;
    stack->LockRefresh();
    stack->TakeFilters(read.get());
    stack->UnlockRefresh();
    return true;
}

} // namespace

// The bin menu's import of a stack file into the effect stack panel's stack.
cPanelLoad ImportStackLoad()
{
    return cPanelLoad{"stack from the bin menu", [](char const* path) {
        nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
        return panel && panel->Stack() && ImportStack(cFileSystemPath(cWString(path, cWString::eUTF8)), panel->Stack())
                   ? 1
                   : 0;
    }};
}

void cBinPopupGUI::ImportFrom(cWString const& path, cStack* stack, cFilter* filter)
{
    if (stack && !filter) {
        ImportStack(cFileSystemPath(path), stack);
        return;
    }
    bool const akf = IsClass(filter, "KeyFramer") && HasExtension(path, ".akf");
    bool const set = IsClass(filter, "Particles") && HasExtension(path, ".set");
    // A key frame or particle set file: one that cannot be read as a file says what
    // the name is, one that holds none says so; either leaves the filter as it was.
    if (akf || set) {
        cMBString const name(path, cWString::eUTF8);
        if (!ReadableFile(name.Chars())) {
            WarnCannotRead(name.Chars(), errno);
            return;
        }
        if (SaidPastTheBound(name.Chars()))
            return;
        bool loaded = false;
        {
            cPanelFrozen frozen;
            loaded = akf ? nFilterStack::LoadAKFFile(filter, path) : nFilterStack::LoadSETFile(filter, path);
        }
        if (!loaded)
            HWarn(GetLocalString(30850));
        return;
    }
    // Not a file it may read (a folder, FIFO, device): refused before anything is
    // touched, with what a missing file gets.
    if (NotAReadableFile(cMBString(path, cWString::eUTF8).Chars())) {
        if (filter && !stack)
            HWarn(GetLocalString(30850));
        return;
    }
    cFileSystemPath const file(path);
    if (filter && !stack && SaidPastTheBound(file.Chars()))
        return;
    // Said not read whole only when taken: one that is refused says only that.
    cFileConfig config(file, cFileConfig::eRead::kUnsaid);
    bool const hasFilter = config.Exists(cWString(L"Filter"));
    if (filter && hasFilter) {
        cPanelFrozen frozen;
        cStack* owner = filter->Stack();
        if (owner)
            owner->LockRefresh();
        // A preset of another kind of filter changes nothing.
        bool const loaded = filter->Load(&config, file, L"Filter");
        if (owner)
            owner->UnlockRefresh();
        if (loaded)
            SayIfNotReadWhole(config);
        else
            HWarn(GetLocalString(30850));
    } else if (stack) {
        ImportStack(file, stack);
    } else if (filter) {
        HWarn(GetLocalString(30850));
    }
}

void cBinPopupGUI::Export(cStack* stack, cFilter* filter)
{
    cWString const pattern = sgBrowserPattern.IsEmpty() ? cWString(L"*.bin") : sgBrowserPattern;
    cWString path;
    if (!ChooseFile(path, pattern, 30831, true))
        return;
    ExportTo(path, stack, filter);
}

bool cBinPopupGUI::ExportTo(cWString const& path, cStack* stack, cFilter* filter)
{
    cFileSystemPath file(path);
    file.Extension(cWString(L"bin"));
    if (zorro(file) != 0)
        return false;
    cFileConfig config(file, cFileConfig::eRead::kNone);
    // Keys in memory: both answer true; the file's save answers below.
    if (filter)
        (void)filter->Save(&config, file, L"Filter");
    else if (stack)
        (void)stack->Save(&config, L"Stack", file.WString());
    cError* error = config.SaveFile();
    if (!error)
        return true;
    cError::Delete(error);
    WarnSaveFailed(file.Chars(), config.SaveError());
    return false;
}

// A filter preset the bin menu imports into a filter of its kind.
cSettingsReader FilterPresetReader()
{
    return cSettingsReader{
        "filter preset", "[Filter]\nClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n",
        [](std::string const& folder) { return PlaceIn(folder, "preset.bin"); },
        [](char const* path) {
            cAuid const negative("329c2edc-bc40-11d7-8638-00105aafaaab", nullptr);
            cFilter* filter = nFilterStack::cFilterRegistry::New(negative, cAuid(true, "<AUTO>"), nullptr, nullptr);
            if (!filter)
                return;
            cBinPopupGUI::ImportFrom(cWString(path, cWString::eUTF8), nullptr, filter);
            delete filter;
        },
        [](char const* path) {
            // A negative's settings, as the bin menu exports them.
            cAuid const negative("329c2edc-bc40-11d7-8638-00105aafaaab", nullptr);
            cFilter* filter = nFilterStack::cFilterRegistry::New(negative, cAuid(true, "<AUTO>"), nullptr, nullptr);
            if (!filter)
                return;
            cBinPopupGUI::ExportTo(cWString(path, cWString::eUTF8), nullptr, filter);
            delete filter;
        }};
}

/*
 * Finds bundles on disk, loads their code once and keeps a list of records through which the
 * plug-ins are called. MountDLL first searches that list, then PIInit loads the code through
 * LoadLibrary and OpenCode and fills a new record, and the plug-in's own open function decides
 * whether the record joins the list. FillCurrentPIInfo is run before plug-in code is entered,
 * because page size, pixel blocks and folder texts can change between calls. Records leave the
 * list only in FreeAllPlugIn, which also ends further mounting; the loaded code itself stays in
 * the process.
 */
#include "pluginhost/plugins.h"
#include "pluginhost/filteralias.h"

#include "core/fileutils.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "platform/fastsavedir.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/equalnocase.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/pifilterinfo.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Records in mount order, each allocated by PIInit with calloc and released with free after its
// plug-in is closed. The vector holds pointers, so a record keeps its address when others are
// added.
std::vector<PIFilterInfo*> sgGlobalFilterInfo;
bool sgClosed = false; // shut-down: nothing mounts any more

// Host-owned texts that the records point to.
std::string sgResourceText;
std::string sgTempText;

// The answer points into path itself and lives no longer than it. "a/b.bundle" gives "b.bundle",
// and "a/" gives an empty text.
char const* LastComponent(char const* path)
{
    char const* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string Join(std::string const& folder, std::string const& name)
{
    // Without this an empty folder would turn the name into "/name", a path from the root.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(std::string const& path)
{
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first symbol found under the spellings.
void* Resolve(void* bundle, std::initializer_list<char const*> names)
{
    for (char const* n : names)
        if (void* p = ::dlsym(bundle, n))
            return p;
    return nullptr;
}

template <class F> F Lazy(PIFilterInfo* info, ePIEntry entry, F& slot, char const* a, char const* b, char const* c)
{
    if (!info)
        return nullptr;
    // The mark is set even when no spelling is found, so a missing entry is searched once and then
    // stays null. It relies on PIInit's calloc having cleared marks and slots.
    if (!info->looked[entry] && info->bundle) {
        info->looked[entry] = true;
        slot = reinterpret_cast<F>(Resolve(info->bundle, {a, b, c}));
    }
    return slot;
}

// The plug-in code files loaded, by file: the loader knows each by the name it
// was loaded under, "/proc/<pid>/fd/N", so N stays open while the code is loaded
// (for the life of the program: code is never unloaded) and no other file can
// come to be loaded under that name.
struct cLoadedCode {
    dev_t device;
    ino_t inode;
    int fd;
    void* handle;
};
std::mutex sgLoadedLock;
std::vector<cLoadedCode> sgLoaded;

// Loads the code file at path: opened once, without waiting, only a regular file
// (the loader would wait on a FIFO), and the loader is given that descriptor
// (a dlopen of "/proc/self/fd/N" loads the file already opened), never the name
// again. The process's own number stands for "self" in the name the loader
// keeps, so that a debugger or a sanitizer's symbolizer, which reads the code
// from another process, finds the same file.
void* OpenCode(char const* path)
{
    int const fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Held from the search to the push, so that two threads cannot both miss the same file and
    // load it twice.
    std::lock_guard<std::mutex> hold(sgLoadedLock);
    // Device and inode identify the file whatever path led to it. On a match the new descriptor is
    // closed, since the loader's name refers to the first one.
    for (cLoadedCode const& c : sgLoaded)
        if (c.device == st.st_dev && c.inode == st.st_ino) {
            ::close(fd);
            return c.handle;
        }
    std::string const self = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
    // RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL
    // keeps the entry names, which the bundles share, from serving code loaded afterwards.
    void* handle = ::dlopen(self.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ::close(fd);
        return nullptr;
    }
    try {
        sgLoaded.push_back({st.st_dev, st.st_ino, fd, handle});
    } catch (std::bad_alloc const&) {
        // Kept open all the same: the loader knows the code by that name.
    }
    return handle;
}

void CopyName(char* to, char const* from)
{
    // The field holds at most 127 bytes: a longer name is cut there.
    std::size_t const n = strnlen(from, kPITextSize - 1);
    std::memcpy(to, from, n);
    to[n] = 0;
}

} // namespace

PIAboutProc EntryAbout(PIFilterInfo* i) { return Lazy(i, kEntryAbout, i->about, "_PI_About", "PI_About", "_PI_About@4"); }
PIParametersProc EntryParameters(PIFilterInfo* i)
{
    return Lazy(i, kEntryParameters, i->parameters, "_PI_Parameters", "PI_Parameters", "_PI_Parameters@8");
}
PIStartProc EntryStart(PIFilterInfo* i) { return Lazy(i, kEntryStart, i->start, "_PI_Start", "PI_Start", "_PI_Start@20"); }
PIWorkProc EntryWork(PIFilterInfo* i) { return Lazy(i, kEntryWork, i->work, "_PI_Work", "PI_Work", "_PI_Work@4"); }
PIFinishProc EntryFinish(PIFilterInfo* i) { return Lazy(i, kEntryFinish, i->finish, "_PI_Finish", "PI_Finish", "_PI_Finish@4"); }
PIMsgProc EntryMsg(PIFilterInfo* i) { return Lazy(i, kEntryMsg, i->msg, "_PI_Msg", "PI_Msg", "_PI_Msg@16"); }
PISequenceStartProc EntrySequenceStart(PIFilterInfo* i)
{
    return Lazy(i, kEntrySequenceStart, i->sequenceStart, "_PI_SequenceStart", "PI_SequenceStart",
                "_PI_SequenceStart@8");
}
PISequenceFinishProc EntrySequenceFinish(PIFilterInfo* i)
{
    return Lazy(i, kEntrySequenceFinish, i->sequenceFinish, "_PI_SequenceFinish", "PI_SequenceFinish",
                "_PI_SequenceFinish@4");
}

std::vector<PIFilterInfo*> const& MountedPlugIns()
{
    return sgGlobalFilterInfo;
}

int InitFilters()
{
    std::string const dir = nHost::PluginsDir();
    cFileSystemPath const folder(cWString(dir.c_str(), cWString::eUTF8));
    cArray<cWString> names;
    nOS::nFileUtils::Directory(folder, names);
    // The count covers the whole folder, not just bundles, so the percentage below may jump: entry
    // 3 of 8 shows 37%, and 100% is not reached.
    int const n = names.Count();
    for (int i = 0; i < n; ++i) {
        cMBString const entry(names[i], cWString::eUTF8);
        std::string const path = Join(dir, entry.Chars());
        char const* dot = std::strrchr(entry.Chars(), '.');
        if (!dot || !EqualNoCase(dot, ".bundle"))
            continue;
        char text[4200];
        std::snprintf(text, sizeof text, "Plugins %02d%%: %s", i * 100 / n, entry.Chars());
        nHost::StartupText(text);
        // The result is ignored on purpose of the loop: a bundle that cannot be mounted does not
        // stop the ones after it.
        MountDLL(path.c_str());
    }
    MountDLL("quorvel.bundle");
    return 1;
}

int MountDLL(char const* name)
{
    if (!name)
        return 0;
    // Keeps a plug-in from being opened twice under the same name.
    if (PIFindPlugIn(name))
        return 1;
    std::string const resources = nHost::ResourceDir();
    // LoadLibrary looks only at the last component, so the spelling that succeeds matters for the
    // path kept in the record, which PIFindPlugIn compares first.
    std::string const tries[4] = {
        name,
        Join(resources, name),
        Join(Join(resources, "data"), name),
        Join(nHost::PluginsDir(), name),
    };
    PIFilterInfo* info = nullptr;
    for (std::string const& t : tries)
        if ((info = PIInit(t.c_str())))
            break;
    if (!info)
        return 0;
    // The plug-in may read its record during open, so the folder texts and page words have to be
    // in place before it.
    FillCurrentPIInfo(info);
    // A plug-in that answers 0 never reaches the list, so its close function is not called; only
    // the record is released.
    if (!info->open(&info->filter)) {
        FreeLibrary(info->bundle);
        std::free(info);
        return 0;
    }
    sgGlobalFilterInfo.push_back(info);
    return 1;
}

void* LoadLibrary(char const* name)
{
    if (!name || !*name)
        return nullptr;
    // Dropping the folders here is what confines loading to the two folders below; a name such as
    // "x/.." leaves ".." and is refused.
    std::string const bundle = LastComponent(name);
    if (bundle.empty() || bundle == "." || bundle == "..")
        return nullptr;
    // The code is "<base>.so" inside the bundle folder "<base>.bundle".
    std::string base = bundle;
    // Only the last extension goes: "a.b.bundle" gives "a.b". A dot in first place is part of the
    // name and stays.
    std::size_t const dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    std::string const folders[2] = {Join(nHost::ResourceDir(), "Plugins"), nHost::PluginsDir()};
    for (std::string const& folder : folders) {
        if (folder.empty())
            continue;
        std::string const path = Join(folder, bundle);
        if (!IsFolder(path))
            continue;
        std::string const code = Join(path, base + ".so");
        // A bundle whose code cannot be loaded from the resource folder still gets a chance in the
        // plug-ins folder.
        if (void* handle = OpenCode(code.c_str()))
            return handle;
    }
    return nullptr;
}

// Does nothing, so entry pointers and handles already given out stay valid.
int FreeLibrary(void*)
{
    return 0;
}

PIFilterInfo* PIInit(char const* name)
{
    if (sgClosed || !name)
        return nullptr;
    void* bundle = LoadLibrary(name);
    if (!bundle)
        return nullptr;
    // The zero fill matters: Lazy reads the looked marks, and optional entries not resolved below
    // must be null. Memory from calloc is also why records are released with free.
    auto* info = static_cast<PIFilterInfo*>(std::calloc(1, sizeof(PIFilterInfo)));
    if (!info)
        return nullptr;
    info->bundle = bundle;
    info->open = reinterpret_cast<PIOpenProc>(Resolve(bundle, {"_PI_Open", "PI_Open", "_PI_Open@4"}));
    info->close = reinterpret_cast<PICloseProc>(Resolve(bundle, {"_PI_Close", "PI_Close", "_PI_Close@4"}));
    if (!info->open || !info->close) {
        FreeLibrary(bundle);
        std::free(info);
        return nullptr;
    }
    info->playPrevAnim = reinterpret_cast<PIPreviewProc>(Resolve(bundle, {"_PI_PlayPrevAnim", "PI_PlayPrevAnim"}));
    // The other two preview entries are looked up only when this one exists; otherwise they stay
    // null.
    if (info->playPrevAnim) {
        info->makePrevAnim = reinterpret_cast<PIPreviewProc>(Resolve(bundle, {"_PI_MakePrevAnim", "PI_MakePrevAnim"}));
        info->removePrevAnim =
            reinterpret_cast<PIPreviewProc>(Resolve(bundle, {"_PI_RemovePrevAnim", "PI_RemovePrevAnim"}));
    }
    PIFilter& f = info->filter;
    f.dispatcher = VLPICallBack;
    f.hostVersion = kPIHostVersion;
    f.hostRevision = kPIHostRevision;
    char version[512];
    nHost::Version(version);
    CopyName(f.hostName, version);
    CopyName(f.name, name);
    std::snprintf(info->path, sizeof info->path, "%s", name);
    cHostPage const page = nHost::Page();
    f.window = page.window;
    f.channels[0] = 1;
    f.channels[1] = 2;
    f.channels[2] = 3;
    f.channels[3] = 0;
    f.x0 = 0;
    f.y0 = 0;
    // Corners are inclusive, so a page 800 wide ends at 799.
    f.x1 = page.width - 1;
    f.y1 = page.height - 1;
    f.width = page.width;
    f.height = page.height;
    return info;
}

void FillCurrentPIInfo(PIFilterInfo* info)
{
    if (!info)
        return;
    // Both texts live in file-wide strings and the records hold bare pointers into them. Assigning
    // a new text may move its buffer, so a record must pass through here before its plug-in runs
    // again.
    PIFilter& f = info->filter;
    // The texts are copied only when they changed.
    if (sgResourceText != nHost::ResourceDir())
        sgResourceText = nHost::ResourceDir();
    if (sgTempText != FastSaveDir())
        sgTempText = FastSaveDir();
    f.resourceDir = sgResourceText.c_str();
    f.tempDir = sgTempText.c_str();
    cHostPage const page = nHost::Page();
    f.width = page.width;
    f.height = page.height;
    f.screenWidth = page.screenWidth;
    f.screenHeight = page.screenHeight;
    // A missing page of width 0 gives 0 here instead of -1, which keeps the clamp bounds in order.
    intptr_t const right = std::max<intptr_t>(page.width - 1, 0);
    intptr_t const bottom = std::max<intptr_t>(page.height - 1, 0);
    // The plug-in's rectangle survives as far as the page allows: when the page shrinks from 800
    // to 400 columns, 100 to 799 becomes 100 to 399.
    f.x0 = std::clamp<intptr_t>(f.x0, 0, right);
    f.x1 = std::clamp<intptr_t>(f.x1, 0, right);
    f.y0 = std::clamp<intptr_t>(f.y0, 0, bottom);
    f.y1 = std::clamp<intptr_t>(f.y1, 0, bottom);
    if (f.x0 > f.x1)
        std::swap(f.x0, f.x1);
    if (f.y0 > f.y1)
        std::swap(f.y0, f.y1);
    f.one = 1;
    f.image = reinterpret_cast<PIBlock*>(page.page);
    f.undo = reinterpret_cast<PIBlock*>(page.undo);
    int w = 0, h = 0;
    nHost::BrushSize(&w, &h);
    f.brushWidth = w;
    f.brushHeight = h;
    f.paper = reinterpret_cast<PIBlock*>(nHost::Paper());
}

PIFilterInfo* PIFindPlugIn(char const* name)
{
    if (!name)
        return nullptr;
    // The passes run from strict to loose, so an exact path wins over an earlier record that
    // merely shares the bundle name. For "/p/foo.bundle" the second pass accepts "foo.bundle" and
    // the third "foo".
    for (PIFilterInfo* info : sgGlobalFilterInfo)
        if (EqualNoCase(info->path, name))
            return info;
    for (PIFilterInfo* info : sgGlobalFilterInfo)
        if (EqualNoCase(LastComponent(info->path), name))
            return info;
    std::string withBundle(name);
    if (withBundle.size() > 990)
        withBundle.resize(990);
    withBundle += ".bundle";
    for (PIFilterInfo* info : sgGlobalFilterInfo)
        if (EqualNoCase(LastComponent(info->path), withBundle.c_str()))
            return info;
    return nullptr;
}

int Call_PIParameters(PIFilterInfo* info, char* line)
{
    PIParametersProc parameters = EntryParameters(info);
    if (!parameters)
        return 0;
    FillCurrentPIInfo(info);
    return parameters(&info->filter, line);
}

int RunDLL(char const* name, int x0, int y0, int x1, int y1, char* line)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    cHostPage const page = nHost::Page();
    // Tested before mounting, so a rectangle wholly off the page loads nothing.
    if (x1 < 0 || y1 < 0 || x0 >= page.width || y0 >= page.height)
        return 0;
    MountDLL(name);
    PIFilterInfo* info = PIFindPlugIn(name);
    if (!info)
        return 0;
    PIFilter& f = info->filter;
    intptr_t const kept[4] = {f.x0, f.y0, f.x1, f.y1};
    // On an 800 wide page, corners -10 and 5000 become 0 and 799.
    f.x0 = std::max(x0, 0);
    f.y0 = std::max(y0, 0);
    f.x1 = std::min(x1, page.width - 1);
    f.y1 = std::min(y1, page.height - 1);
    int const result = Call_PIParameters(info, line);
    // Without a line the clipped rectangle stays in the record for whatever the plug-in does next.
    if (line) {
        f.x0 = kept[0];
        f.y0 = kept[1];
        f.x1 = kept[2];
        f.y1 = kept[3];
    }
    return result;
}

int GoDLLAlias(char const* name, char* line)
{
    cHostPage const page = nHost::Page();
    return RunDLL(name, 0, 0, page.width - 1, page.height - 1, line);
}

int InfoDLL(char const* name)
{
    MountDLL(name);
    PIFilterInfo* info = PIFindPlugIn(name);
    if (!info)
        return 0;
    PIAboutProc about = EntryAbout(info);
    FillCurrentPIInfo(info);
    if (about)
        about(&info->filter);
    return 1;
}

void FreeAllPlugIn()
{
    // Set before the first close call, so a plug-in that asks for another while closing gets none.
    sgClosed = true;
    while (!sgGlobalFilterInfo.empty()) {
        PIFilterInfo* info = sgGlobalFilterInfo.front();
        // The record is refreshed and still listed while its plug-in closes; it is freed only
        // after it has left the list.
        FillCurrentPIInfo(info);
        info->close(&info->filter);
        sgGlobalFilterInfo.erase(sgGlobalFilterInfo.begin());
        FreeLibrary(info->bundle);
        std::free(info);
    }
    FreeFilterAliases();
}

std::vector<cWString> PluginsList()
{
    std::vector<cWString> names;
    for (PIFilterInfo* info : sgGlobalFilterInfo)
        if (!(info->filter.flags & kPIHidden))
            names.emplace_back(info->filter.name, cWString::eUTF8);
    return names;
}

cFileSystemPath PluginsFilename(cWString const& name)
{
    cMBString const wanted(name, cWString::eUTF8);
    // Compares the name in the plug-in's record, not the bundle's file name; with equal names the
    // one mounted first wins.
    for (PIFilterInfo* info : sgGlobalFilterInfo)
        if (EqualNoCase(info->filter.name, wanted.Chars()))
            return cFileSystemPath(cWString(info->path, cWString::eUTF8));
    return cFileSystemPath();
}

void ResetPlugInWorkArea()
{
    cHostPage const page = nHost::Page();
    // Discards the rectangles left by earlier runs, including those of hidden plug-ins.
    for (PIFilterInfo* info : sgGlobalFilterInfo) {
        info->filter.x0 = 0;
        info->filter.y0 = 0;
        info->filter.x1 = page.width - 1;
        info->filter.y1 = page.height - 1;
    }
}

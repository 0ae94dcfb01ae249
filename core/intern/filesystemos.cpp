/*
 * Serves file system requests from the operating system's disk. Queries and changes go straight to
 * nOS::nFileUtils and hand back its result, while Directory filters a listing and Open builds a
 * cFileBasic stream. The class adds no state of its own, and one shared instance is made during
 * static initialisation.
 */
#include "core/intern/filesystemos.h"

#include "core/array.h"
#include "core/error.h"
#include "core/intern/filebasic.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/wstring.h"

namespace {

// Made before the program's entry point runs, so that every path has it.
cFileSystem* const sgDefaultFileSystem = cFileSystem::DefaultFileSystem();

} // namespace

cFileSystem* cFileSystem::DefaultFileSystem()
{
    // Built on the first call, so a static initialiser that runs early still gets a constructed
    // object. Its storage is static: callers must not delete it.
    static cFileSystemOS sOS;
    return &sOS;
}

cFileSystemOS::cFileSystemOS()
    : cFileSystem(cAuid("5e1f0a43-8d2c-4b7e-9a61-3c0f7d2e8b15", "FileSystem OS"))
{
}

bool cFileSystemOS::Exists(cFileSystemPath const& path) const
{
    return nOS::nFileUtils::Exists(path);
}

int cFileSystemOS::Type(cFileSystemPath const& path) const
{
    return nOS::nFileUtils::Type(path);
}

long long cFileSystemOS::Size(cFileSystemPath const& path) const
{
    return nOS::nFileUtils::Size(path);
}

double cFileSystemOS::LastChange(cFileSystemPath const& path) const
{
    return nOS::nFileUtils::LastChange(path);
}

cWString cFileSystemOS::TimeString(cFileSystemPath const& path, char const* format) const
{
    return nOS::nFileUtils::TimeString(path, format);
}

bool cFileSystemOS::Remove(cFileSystemPath const& path)
{
    return nOS::nFileUtils::Remove(path, true);
}

bool cFileSystemOS::Copy(cFileSystemPath const& from, cFileSystemPath const& to)
{
    return nOS::nFileUtils::Copy(from, to);
}

bool cFileSystemOS::Move(cFileSystemPath const& from, cFileSystemPath const& to)
{
    return nOS::nFileUtils::Move(from, to);
}

bool cFileSystemOS::MkDir(cFileSystemPath const& path, bool parents, int bits)
{
    return nOS::nFileUtils::MkDir(path, parents, bits);
}

bool cFileSystemOS::CreateFile(cFileSystemPath const& path, long long size, int bits)
{
    return nOS::nFileUtils::MkFile(path, size, bits);
}

bool cFileSystemOS::Directory(cFileSystemPath const& path, cArray<cWString>& names,
                              eSorting, eContent content) const
{
    // Emptied before the listing, so a failure leaves no old names behind.
    names = cArray<cWString>();
    cArray<cWString> listed;
    if (!nOS::nFileUtils::Directory(path, listed))
        return false;
    for (int i = 0; i < listed.Count(); ++i) {
        cWString const& name = listed[i];
        if ((content & kContentNoDots) && (Compare(name, L".") == 0 || Compare(name, L"..") == 0))
            continue;
        // The test is on the leading dot alone, so "." and ".." go too, even without
        // kContentNoDots.
        if ((content & (kContentNoHidden | kContentNoHidden2)) && name.Length() > 0 && name[0] == L'.')
            continue;
        // Comes last because it needs the type of the full path: names dropped above cost no
        // look-up.
        if ((content & kContentNoFolders) && (path + name).Type() == kTypeFolder)
            continue;
        names.Append(name, 1);
    }
    return true;
}

cFileBase* cFileSystemOS::Open(cFileSystemPath const& path, eMode mode)
{
    cFileBasic* stream = new cFileBasic;
    cError* error = nullptr;
    switch (mode) {
    case kModeRead: error = stream->OpenRead(path); break;
    case kModeWrite: error = stream->OpenWrite(path); break;
    case kModeReadWrite: error = stream->OpenReadWrite(path); break;
    // Not null although nothing was opened, so a non-null result alone does not prove an open
    // stream.
    default: return stream;
    }
    // The error ends here with the stream; the caller sees only null, not the reason.
    if (error) {
        cError::Delete(error);
        delete stream;
        return nullptr;
    }
    return stream;
}

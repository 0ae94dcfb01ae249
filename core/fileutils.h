// System calls on files and folders, on paths given as cFileSystemPath.
#pragma once

class cFileSystemPath;
class cWString;
template <class T> class cArray;

namespace nOS::nFileUtils {

bool Exists(cFileSystemPath const& path);
// 0 nothing, 1 neither folder nor regular file, 2 folder, 3 regular file.
int Type(cFileSystemPath const& path);
long long Size(cFileSystemPath const& path);
// Modification time in seconds (with their fraction) since 1970-01-01 UTC; 0 when there is no entry.
double LastChange(cFileSystemPath const& path);
// A time of the entry (modification, else access, else status change) formatted
// with strftime in local time; empty when there is no entry.
cWString TimeString(cFileSystemPath const& path, char const* format);
// Removes a file, a symbolic link, or a folder with everything in it; links are
// removed, never followed. True when nothing is left (or nothing was there).
bool Remove(cFileSystemPath const& path, bool recursive);
// The same on a path given as UTF-8 text, taken as it is (a backslash is part of a name).
bool Remove(char const* path, bool recursive);
// Copies a file, or a folder with its folders and regular files; symbolic links
// inside a folder are not copied. True when everything copied succeeded.
bool Copy(cFileSystemPath const& from, cFileSystemPath const& to);
bool Move(cFileSystemPath const& from, cFileSystemPath const& to);
// Creates the folder (with parents, the missing folders above it first);
// true when the folder exists afterwards.
bool MkDir(cFileSystemPath const& path, bool parents, int bits);
// Creates a new file (never one that exists) and sets its position to size.
bool MkFile(cFileSystemPath const& path, long long size, int bits);
// Appends the names of the folder's entries, sorted by name, without "." and "..".
bool Directory(cFileSystemPath const& path, cArray<cWString>& names);
// The folder the configuration tree lives in: $XDG_CONFIG_HOME, else $HOME/.config,
// followed by "/".
cWString ApplicationDataFolder();
// Whether name ends with ending, letters A to Z compared without case.
bool CompareExtension(cWString const& name, cWString const& ending);

} // namespace nOS::nFileUtils

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/safesave.h"
#include "core/savefailure.h"
#include "core/warn.h"
#include "keyframes/filter16state.h"
#include "keyframes/filterreq.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keyframereaders.h"
#include "keyframes/keylist.h"
#include "keyframes/keysettings.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char const* Section(KeyList* l)
{
    return l->nameID ? l->nameID : "";
}

// Through the list's own file operation (a motion path's), into a new file
// beside the target that then replaces it: the old file stays whole until the
// new one is complete.
void SaveThrough(KeyList* l, std::string const& given)
{
    std::string file = given;
    std::string temp;
    int const fd = CreateSaveTemp(file, temp);
    if (fd < 0) {
        WarnSaveFailed(given.c_str(), errno);
        return;
    }
    struct stat st;
    mode_t mode;
    if (::stat(file.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t const mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool const chmodOk = ::fchmod(fd, mode) == 0;
    // The descriptor stays open, with its lock, until the file is renamed. The
    // operation warns itself when it cannot write.
    if (!chmodOk || l->fileSave(l, temp.c_str()) == 0) {
        ::unlink(temp.c_str());
        ::close(fd);
        return;
    }
    if (!SaveTargetReplaceable(file.c_str()) || ::rename(temp.c_str(), file.c_str()) != 0) {
        int const err = errno;
        ::unlink(temp.c_str());
        WarnSaveFailed(given.c_str(), err);
    }
    ::close(fd);
}

// Reads the key file into the list, through the list's own file operation (a
// motion path's) where it has one.
void LoadKeyFile(KeyList* l, std::string const& file)
{
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (NotAReadableFile(file.c_str()))
        return;
    if (l->fileLoad) {
        l->fileLoad(l, file.c_str());
        return;
    }
    cFileConfig store{cFileSystemPath(cWString(file.c_str(), cWString::eUTF8))};
    KeyListLoad(l, &store, Section(l));
}

} // namespace

// A key file the filter panels load into their key list.
cSettingsReader KeyFileReader()
{
    return cSettingsReader{
        "key file", "[Keys]\nKeyListNameID=Keys\n",
        [](std::string const& folder) { return PlaceIn(folder, "keys.akf"); },
        [](char const* path) {
            if (KeyList* l = NewKeyList("Keys", "Keys")) {
                LoadKeyFile(l, path);
                FreeKeyList(l);
            }
        },
        [](char const* path) {
            // Two parameters with two keys each, as a filter panel saves its list.
            KeyList* l = NewKeyList("Keys", "Keys");
            if (!l)
                return;
            l->ops.addparams(l, 7, "A", kKeyScalar, 0.25);
            l->ops.addparams(l, 9, "B", kKeyPoint, 1.0, 2.0, 3.0);
            for (double t : {12.0, 20.0}) {
                l->ops.changepos(l, t, 0);
                l->ops.setval(l, 7, t / 40);
                l->ops.setval(l, 9, t, 5.0, 6.0);
                kl_addkey(l, 7);
                kl_addkey(l, 9);
            }
            cFileConfig store(cFileSystemPath(cWString(path, cWString::eUTF8)), cFileConfig::eRead::kNone);
            KeyListSave(l, &store, Section(l));
            cError::Delete(store.SaveFile());
            FreeKeyList(l);
        }};
}

void SaveFiltersParams()
{
    cFilter16State& s = Filter16State();
    KeyList* l = s.keys;
    if (!l)
        return;
    cWString path = s.keyFilePath;
    if (!nKeyframeHooks::ChooseFile(path, cWString(L"*.akf"), GetLocalString(28981), 1))
        return;
    s.keyFilePath = path;
    std::string file = cMBString(path, cWString::eUTF8).Chars();
    if (file.empty())
        return;
    if (file.size() < 4 || strcasecmp(file.c_str() + file.size() - 4, ".akf") != 0)
        file += ".akf";
    cFileSystemPath const target(cWString(file.c_str(), cWString::eUTF8));
    if (zorro(target) != 0)
        return;
    if (l->fileSave) {
        SaveThrough(l, file);
        return;
    }
    cFileConfig store(target, cFileConfig::eRead::kNone);
    KeyListSave(l, &store, Section(l));
    if (cError* error = store.SaveFile()) {
        cError::Delete(error);
        WarnSaveFailed(file.c_str(), store.SaveError());
    }
}

void LoadFiltersParams()
{
    cFilter16State& s = Filter16State();
    KeyList* l = s.keys;
    if (!l)
        return;
    cWString path = s.keyFilePath;
    if (!nKeyframeHooks::ChooseFile(path, cWString(L"*.akf"), GetLocalString(28980), 0))
        return;
    s.keyFilePath = path;
    LoadKeyFile(l, cMBString(path, cWString::eUTF8).Chars());
}

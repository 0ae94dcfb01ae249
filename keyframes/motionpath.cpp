/*
 * Makes, lists, evaluates, copies and stores motion paths, each a KeyFrame owning a KeyList with
 * the same fifteen channels. The table kChannels drives creation, clearing and evaluation. Paths()
 * holds the listed paths, and sgCurrent is the current one or null; the destructor takes a path
 * out of both and tells the path manager. Keys go to the store or file given, while flags,
 * alignments and Size_Const go through the current configuration.
 */
#include "keyframes/motionpaths.h"

#include "core/array.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/savefailure.h"
#include "core/textnumber.h"
#include "core/uniqueid.h"
#include "core/unreadconfig.h"
#include "keyframes/autokey.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/keynotice.h"
#include "keyframes/keysettings.h"
#include "keyframes/pathmanager.h"
#include "project/himage.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr char kKind[] = "KeyFrames";

// The channels in the order they are made (and read by kf_getval).
struct cChannel {
    int id;
    int type;
    double value;
    int name;
};

// kf_getval walks the rows in this order and skips position and pen, which leaves 13 for
// ValKeyFrame::values. Moving a row shifts what callers find there: blur is values[11] because
// eleven such rows come before it.
constexpr cChannel kChannels[] = {
    {kPathPosition, kKeyPoint, 0.0, 25760},   {kPathRotationH, kKeyScalar, 0.0, 25733},
    {kPathRotationP, kKeyScalar, 0.0, 25734}, {kPathRotationB, kKeyScalar, 0.0, 25735},
    {kPathWidth, kKeyScalar, 1.0, 25736},     {kPathHeight, kKeyScalar, 1.0, 25737},
    {kPathPressure, kKeyScalar, 1.0, 25738},  {kPathAltitude, kKeyScalar, 1.0, 25739},
    {kPathAzimuth, kKeyScalar, 1.0, 25740},   {kPathFingerWheel, kKeyScalar, 1.0, 25741},
    {kPathSpeed, kKeyScalar, 1.0, 25749},     {kPathNoise, kKeyScalar, 0.0, 25742},
    {kPathBlur, kKeyScalar, 0.5, 25743},      {kPathOpacity, kKeyScalar, 1.0, 25744},
    {kPathPen, kKeyStepped, 1.0, 25745},
};

cArrayPtr<KeyFrame>& Paths()
{
    static cArrayPtr<KeyFrame> paths;
    return paths;
}

KeyFrame* sgCurrent = nullptr;

// Ties list and path together: kf_save finds the path through owner, and the list gets the path's
// file operations. Needed again whenever a path takes another list.
void MakePathList(KeyFrame* path, KeyList* list)
{
    path->list = list;
    list->owner = path;
    list->fileLoad = kf_load;
    list->fileSave = kf_save;
}

// Sets one channel to its default (the position at the centre of the page).
void SetDefault(KeyList* l, cChannel const& c, bool add)
{
    double const w = HImage.width * 0.5, h = HImage.height * 0.5;
    char const* name = GetLocalString(c.name);
    // The value arguments follow the channel type: three doubles for a point, one int for a
    // stepped channel, one double otherwise. Hence the casts of the table's double.
    switch (c.type) {
    case kKeyPoint:
        add ? l->ops.addparams(l, c.id, name, c.type, w, h, 0.0) : l->ops.setval(l, c.id, w, h, 0.0);
        break;
    case kKeyStepped:
        add ? l->ops.addparams(l, c.id, name, c.type, static_cast<int>(c.value))
            : l->ops.setval(l, c.id, static_cast<int>(c.value));
        break;
    default:
        add ? l->ops.addparams(l, c.id, name, c.type, c.value) : l->ops.setval(l, c.id, c.value);
        break;
    }
}

int PrefInt(cFileConfig* current, char const* section, wchar_t const* key, int def)
{
    if (!current)
        return def;
    // A missing or empty entry gives def; a longer text is cut to 255 characters before it is
    // read.
    cWString text = current->Get(cWString(section, cWString::eDefault), cWString(key), cWString());
    if (text.IsEmpty())
        return def;
    if (text.Length() > 255)
        text = cWString(text.Before(255));
    return TextInt(nKeyList::Narrow(text).c_str());
}

// A stepped value holds until the next key, so after a reversal a key must hold what used to lie
// on its other side. Keys 1, 0, 1 become 0, 1, 1: the first two differ from their successor and
// flip, the last has none and stays. Since the next key must still have its old value, the keys
// have to be visited from first to last.
int InvertUpDown(KeyParams*, KeyEntry* key, void*)
{
    if (KeyEntry* next = key->Next(); next && next->val.ival != key->val.ival)
        key->val.ival = 1 - key->val.ival;
    return 1;
}

} // namespace

KeyFrame::~KeyFrame()
{
    // The key list is freed last, so the path is still whole while the global list and the panel
    // let go of it.
    Paths().RemoveFirst(this);
    PMPathDestroyed(this);
    if (sgCurrent == this)
        sgCurrent = nullptr;
    FreeKeyList(list);
    list = nullptr;
}

KeyFrame* kfAllocKeyFrame(char const* name)
{
    KeyFrame* path = new (std::nothrow) KeyFrame();
    if (!path)
        return nullptr;
    path->id = GetUniqueID();
    path->getval = kf_getval;
    path->clear = kf_clear;
    path->copy = kf_copy;
    KeyList* list = NewKeyList(name, kKind);
    if (!list) {
        delete path;
        return nullptr;
    }
    {
        cNoAutoKey off;
        for (cChannel const& c : kChannels)
            SetDefault(list, c, true);
    }
    path->flags |= 0xD000;
    MakePathList(path, list);
    path->Size_Const = 1;
    return path;
}

KeyFrame* kfCreateKeyFrame(char const* name)
{
    KeyFrame* path = kfAllocKeyFrame(name);
    if (path)
        kfAddKeyFrameToList(path);
    return path;
}

void kfAddKeyFrameToList(KeyFrame* path)
{
    // Append a path once only: the destructor removes a single entry, and a second would be left
    // pointing at freed memory. kfCreateKeyFrame has already listed its path.
    if (path)
        Paths().Append(path);
}

int kfGetNumKeyFrame()
{
    return Paths().Count();
}

KeyFrame* kfEnumKeyFrame(int index)
{
    return index >= 0 && index < Paths().Count() ? Paths()[index] : nullptr;
}

KeyFrame* kfFindKeyFrameName(char const* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < Paths().Count(); ++i) {
        KeyList* l = Paths()[i]->list;
        if (l && l->name && std::strcmp(l->name, name) == 0)
            return Paths()[i];
    }
    return nullptr;
}

KeyFrame* kfGetCurrentPath()
{
    return sgCurrent;
}

void kfSetCurrentPath(KeyFrame* path)
{
    // Leaves the panel's display alone; PMPathChangeCurrent sets the path and shows its name.
    sgCurrent = path;
}

void FreeKeyFrameList()
{
    // The destructor unlists the path, which is what ends this loop.
    while (Paths().Count() > 0)
        delete Paths()[Paths().Count() - 1];
}

int kf_getval(KeyFrame* path, ValKeyFrame* out, double time)
{
    KeyList* l = path->list;
    l->ops.getvalpos(l, kPathPosition, time, out->position);
    int i = 0;
    for (cChannel const& c : kChannels)
        if (c.id != kPathPosition && c.id != kPathPen)
            l->ops.getvalpos(l, c.id, time, &out->values[i++]);
    // The result is that of the pen lookup alone.
    return l->ops.getvalpos(l, kPathPen, time, &out->pen);
}

void kf_clear(KeyFrame* path)
{
    KeyList* l = path->list;
    l->ops.lockrefresh(l);
    l->ops.changepos(l, 0.0, 0);
    for (cChannel const& c : kChannels)
        SetDefault(l, c, false);
    // Key 0 is removed until the call returns 0, as the next key then takes that number. Coming
    // after the defaults, this also removes a key that setting a value may have added.
    for (cChannel const& c : kChannels)
        while (l->ops.removekeynum(l, c.id, 0) != 0) {
        }
    l->ops.unlockrefresh(l);
}

KeyFrame* kf_copy(KeyFrame* path)
{
    KeyFrame* copy = kfCreateKeyFrame(path->list->name);
    if (!copy)
        return nullptr;
    KeyList* dup = path->list->ops.duplicate(path->list);
    if (!dup)
        return nullptr;
    // The list made with the new path gives way to the duplicate, and MakePathList makes the copy
    // its owner.
    FreeKeyList(copy->list);
    MakePathList(copy, dup);
    return copy;
}

void kfInvertUpDown(KeyFrame* path)
{
    KeyList* l = path->list;
    l->ops.lockrefresh(l);
    l->ops.enumkeys(l, kPathPen, InvertUpDown, nullptr, 0);
    // The owner hears of the changed keys at the unlock.
    nKeyList::RefreshStep(l, kPathPen);
    l->ops.unlockrefresh(l);
}

// --- files ------------------------------------------------------------------------------

int kf_save(KeyList* list, char const* file)
{
    if (!list || !file)
        return 0;
    cFileConfig store(cFileSystemPath(cWString(file, cWString::eUTF8)));
    // kf_load chooses the section in the same way, so a file is read back through a list with the
    // same nameID.
    char const* section = list->nameID ? list->nameID : kKind;
    KeyListSave(list, &store, section);
    if (auto* path = static_cast<KeyFrame*>(list->owner)) {
        if (cFileConfig* current = nKeyframeHooks::ConfigFile(nullptr)) {
            cWString const s(section, cWString::eDefault);
            char text[32];
            std::snprintf(text, sizeof text, "%ld", static_cast<long>(path->flags));
            current->Set(s, cWString(L"LockBits"), cWString(text, cWString::eDefault));
            current->Set(s, cWString(L"Align_H"), static_cast<int>(path->Align_H));
            current->Set(s, cWString(L"Align_P"), static_cast<int>(path->Align_P));
            current->Set(s, cWString(L"Align_B"), static_cast<int>(path->Align_B));
            current->Set(s, cWString(L"Size_Const"), static_cast<int>(path->Size_Const));
        }
    }
    if (cError* error = store.SaveFile()) {
        // The error object is done with here; the warning takes its reason from the store.
        cError::Delete(error);
        // A file not read whole was said when it was read.
        if (!SaidNotReadWhole(store))
            WarnSaveFailed(file, store.SaveError());
        return 0;
    }
    return 1;
}

KeyFrame* kfLoadKeyFrameFrom(cFileConfig* store, char const* section, char const* name)
{
    KeyFrame* path = kfCreateKeyFrame(name);
    if (!path)
        return nullptr;
    if (KeyListLoad(path->list, store, section) == 0) {
        // The path was listed at its creation, and the destructor unlists it, so a failed load
        // leaves no empty path behind.
        delete path;
        return nullptr;
    }
    // Read from the current configuration even when the keys come from another store. Missing
    // entries give 0, or 1 for Size_Const, in place of what kfAllocKeyFrame set.
    cFileConfig* current = nKeyframeHooks::ConfigFile(nullptr);
    path->flags = PrefInt(current, section, L"LockBits", 0);
    path->Align_H = PrefInt(current, section, L"Align_H", 0);
    path->Align_P = PrefInt(current, section, L"Align_P", 0);
    path->Align_B = PrefInt(current, section, L"Align_B", 0);
    path->Size_Const = PrefInt(current, section, L"Size_Const", 1);
    return path;
}

KeyFrame* kfLoadKeyFrame(cConfigPrefs* store, char const* section, char const* name)
{
    return kfLoadKeyFrameFrom(nKeyframeHooks::ConfigFile(store), section, name);
}

KeyFrame* kfNewKeyFrame(cConfigPrefs* store, char const* section, char const* name)
{
    return kfLoadKeyFrame(store, section, name);
}

void kf_load(KeyList* list, char const* file)
{
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (!list || !file || NotAReadableFile(file))
        return;
    cFileConfig store(cFileSystemPath(cWString(file, cWString::eUTF8)));
    // The path is named after the file, without folder and extension.
    char const* slash = std::strrchr(file, '/');
    // "paths/a.b.akf" gives "a.b", as only the last dot counts. A dot at the very start is kept,
    // so ".akf" stays whole.
    std::string name = slash ? slash + 1 : file;
    if (std::size_t const dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    // The given list supplies just the section name: the keys go into a new path, and the current
    // path changes only when that one could be read.
    if (KeyFrame* path = kfLoadKeyFrameFrom(&store, list->nameID ? list->nameID : kKind, name.c_str()))
        PMPathChangeCurrent(path);
}

// Key files (".akf"): the motion path channels of a key list saved in the
// "KeyFrames" section of a configuration file; their keys replace those of
// nine of the key framer's parameters.
#include "filterstack/binpopup.h"
#include "filterstack/filters/keyframer/keyframer.h"

#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/unreadconfig.h"
#include "filterstack/filters/presetfiles.h"
#include "filterstack/filterstackreaders.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/keysettings.h"

#include <cmath>

namespace nFilterStack {

namespace {

struct cChannel {
    int id;
    char const* name;
    int type;
};

// The motion path channels, in the order their keys are taken.
constexpr cChannel kChannels[] = {{-65557, "Position", 5}, {-65541, "H", 1},      {-65542, "P", 1},
                                  {-65543, "B", 1},        {-65545, "Width", 1},  {-65546, "Height", 1},
                                  {-65554, "Noise", 1},    {-65555, "MBlur", 1},  {-65556, "Opacity", 1}};

bool FiniteKey(KeyEntry const* k, int type)
{
    if (!std::isfinite(k->pos))
        return false;
    if (type == 5)
        return std::isfinite(k->val.xyz[0]) && std::isfinite(k->val.xyz[1]) && std::isfinite(k->val.xyz[2]);
    return std::isfinite(k->val.dval);
}

// Removes the keys whose position or value is not finite.
void DropBadKeys(KeyList* l, cChannel const& channel)
{
    KeyParams* p = l->ops.getkeyparam(l, channel.id);
    if (!p)
        return;
    bool bad = false;
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        k->sel = FiniteKey(k, channel.type) ? 0 : 1;
        bad = bad || k->sel;
    }
    if (bad)
        l->ops.removekey(l, channel.id);
}

} // namespace

bool cFSFKeyFramer::LoadAKFFile(cWString const& path)
{
    cWString const section(L"KeyFrames");
    // Said not read whole only when taken: one that is refused says only that.
    cFileConfig file{cFileSystemPath(path), cFileConfig::eRead::kUnsaid};
    if (!file.Exists(section))
        return false;
    KeyList* read = NewKeyList("KeyFrames", "KeyFrames");
    if (!read)
        return false;
    for (cChannel const& c : kChannels) {
        if (c.type == 5)
            kl_addparams(read, c.id, c.name, c.type, 0.0, 0.0, 0.0);
        else
            kl_addparams(read, c.id, c.name, c.type, 0.0);
    }
    if (!KeyListLoad(read, &file, "KeyFrames")) {
        FreeKeyList(read);
        return false;
    }
    for (cChannel const& c : kChannels)
        DropBadKeys(read, c);

    KeyList* keys = Keys();
    if (!keys) {
        FreeKeyList(read);
        return false;
    }
    cParameter* const receivers[] = {position, heading, pitch, bank, width, height, noise, blurLength, opacity};
    kl_lockrefresh(keys);
    for (int i = 0; i < 9; ++i)
        keys->ops.copyline(read, keys, kChannels[i].id, receivers[i]->MainKeyID());
    FreeKeyList(read);
    for (cParameter* percent : {static_cast<cParameter*>(width), static_cast<cParameter*>(height),
                                static_cast<cParameter*>(blurLength), static_cast<cParameter*>(opacity)}) {
        if (KeyParams* p = keys->ops.getkeyparam(keys, percent->MainKeyID()))
            for (KeyEntry* k = p->First(); k; k = k->Next())
            {
                k->val.dval *= 100.0;
                TouchKey(k);
            }
    }
    keys->ops.changepos(keys, keys->pos, 1);
    kl_unlockrefresh(keys);
    for (cParameter* p : receivers)
        p->KeysChanged();
    SayIfNotReadWhole(file);
    return true;
}

bool LoadAKFFile(cFilter* keyFramer, cWString const& path)
{
    auto* filter = dynamic_cast<cFSFKeyFramer*>(keyFramer);
    return filter && filter->LoadAKFFile(path);
}

// A key file the bin menu imports into a key framer.
cSettingsReader KeyFramerReader()
{
    return cSettingsReader{
        "key framer's key file", "[KeyFrames]\nKeyListNameID=KeyFrames\n",
        [](std::string const& folder) { return PlaceIn(folder, "keyframer.akf"); },
        // As the bin menu imports one, saying why it is not taken.
        [](char const* path) {
            cFSFKeyFramer keyFramer(nullptr);
            cBinPopupGUI::ImportFrom(cWString(path, cWString::eUTF8), nullptr, &keyFramer);
        }};
}

} // namespace nFilterStack

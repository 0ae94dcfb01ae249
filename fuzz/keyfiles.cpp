// Keyframe files (".akf") and keyframe list settings: a sectioned text whose
// entries hold parameters and key texts. The loaded keys must stay in order at
// finite positions, evaluate anywhere, save back, and export as motion files.
// The readers' answers are let go: the harness looks for faults, not results.
#include "fuzzblock.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/keysettings.h"
#include "keyframes/kxexport.h"
#include "keyframes/motionpaths.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Keys strictly ascending at finite positions.
void CheckOrder(KeyList* l)
{
    for (KeyParams* p = l->First(); p; p = p->Next())
        for (KeyEntry* k = p->First(); k; k = k->Next())
            if (!std::isfinite(k->pos) || (k->Next() && !(k->Next()->pos > k->pos)))
                std::abort();
}

void Evaluate(KeyList* l)
{
    for (KeyParams* p = l->First(); p; p = p->Next()) {
        double out[4];
        for (KeyEntry* k = p->First(); k; k = k->Next()) {
            l->ops.getvalpos(l, p->id, k->pos, out);
            l->ops.getvalpos(l, p->id, k->pos + 0.5, out);
            l->ops.gettension(l, p->id, 0, 1);
        }
    }
    l->ops.changepos(l, l->ops.getfirstkeypos(l, 0) - 1.0, 1);
    l->ops.changepos(l, l->ops.getlastkeypos(l, 0) + 1.0, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig store;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(store.LoadFile(&in));

    KeyList* l = NewKeyList("fuzz", "KeyFrames");
    for (int type = 0; type < 8; ++type)
        l->ops.addparams(l, type + 1, "p", type, 0, 0, 0, 0);
    KeyListLoad(l, &store, "KeyFrames");
    CheckOrder(l);
    Evaluate(l);
    (void)l->Load(&store, cWString(L"KeyFrames"));
    (void)l->LoadParam(&store, cWString(L"KeyFrames"), cWString(L"p2_"), 2);
    (void)l->LoadParam(&store, cWString(L"KeyFrames"), cWString(L"p6_"), 6);
    CheckOrder(l);
    Evaluate(l);
    cFileConfig saved;
    KeyListSave(l, &saved, "KeyFrames");
    l->SaveParam(&saved, cWString(L"KeyFrames"), cWString(L"p6_"), 6);
    FreeKeyList(l);

    if (KeyFrame* path = kfLoadKeyFrameFrom(&store, "KeyFrames", "fuzz")) {
        CheckOrder(path->list);
        cKxParam options;
        options.channels = 127;
        for (int group = 0; group < 7; ++group)
            (void)KXMotionText(path->list, group, options, 720, 576, 25);
        ValKeyFrame v;
        path->getval(path, &v, 3.0);
    }
    FreeKeyFrameList();
    return 0;
}

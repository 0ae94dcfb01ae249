#include "layerpanel/lpkeycommands.h"

#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpcurrent.h"
#include "layerpanel/lpstate.h"
#include "project/clipboard.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"

#include <algorithm>
#include <cmath>

namespace {



int SelectKeysOf(KeyList* list, int id, double lo, double hi, int all, int select)
{
    int set = 0;
    int const count = list->ops.getnumkeys(list, id);
    for (int k = 0; k < count; ++k) {
        double const pos = list->ops.getkeypos(list, id, k);
        if (pos > hi)
            break;
        if (pos < lo)
            continue;
        list->ops.setselkey(list, id, k, select);
        ++set;
        if (!all)
            break;
    }
    return set;
}

// Whether any key of the list is selected.
bool AnySelected(KeyList* list)
{
    for (int n = 0;; ++n) {
        int const id = list->ops.enumparams(list, n);
        if (!id)
            return false;
        if (list->ops.isselkeys(list, id))
            return true;
    }
}

// The nearest key position below (previous) or above the list's position.
bool NearestKey(KeyList* list, bool previous, double* found)
{
    bool any = false;
    double best = previous ? -1e300 : 1e300;
    for (int n = 0;; ++n) {
        int const id = list->ops.enumparams(list, n);
        if (!id)
            break;
        int const count = list->ops.getnumkeys(list, id);
        for (int k = 0; k < count; ++k) {
            double const pos = list->ops.getkeypos(list, id, k);
            if (previous ? (pos < list->pos && pos > best) : (pos > list->pos && pos < best)) {
                best = pos;
                any = true;
            }
        }
    }
    *found = best;
    return any;
}

int StepKey(int qualifiers, bool previous)
{
    KeyList* list = Filter16_GetKeyList();
    double pos;
    if (!list || !NearestKey(list, previous, &pos))
        return 0;
    if (qualifiers && !(ASelectType() == nLayerPanel::kSelKeys && AnySelected(list)))
        LPInitSelection(nLayerPanel::kSelKeys);
    return LPChangeCurrentKey(pos, qualifiers, 0);
}

} // namespace

int lp__SelectKeysPos(KeyList* list, double start, int parameter, double length, int all, int select)
{
    if (!list)
        return 0;
    double const lo = start - 0.001, hi = start + length + 0.001;
    int set = 0;
    list->ops.lockrefresh(list);
    if (parameter) {
        set = SelectKeysOf(list, parameter, lo, hi, all, select);
    } else {
        for (int n = 0;; ++n) {
            int const id = list->ops.enumparams(list, n);
            if (!id)
                break;
            set += SelectKeysOf(list, id, lo, hi, all, select);
        }
    }
    list->ops.unlockrefresh(list);
    return set;
}

int LPChangeCurrentKey(double position, int qualifiers, int parameter)
{
    KeyList* list = Filter16_GetKeyList();
    cMultiProject* project = cMultiProject::Current();
    if (!list || !project)
        return 0;
    double const previous = list->pos;
    list->ops.lockrefresh(list);
    Filter16_KeyChangePosition(position);
    if (cLayer* layer = project->mCurrentLayer) {
        double const f = std::clamp(std::trunc(position + 0.5), static_cast<double>(layer->Start()),
                                    static_cast<double>(std::max(layer->Start(), layer->Stop())));
        int const frame = static_cast<int>(f);
        if (frame != project->CurrentFrame())
            LPChangeCurrentLayer(layer, frame, -1);
    }
    if (qualifiers == -1) {
        LPInitSelection(nLayerPanel::kSelNone);
    } else if (qualifiers == 0) {
        LPInitSelection(nLayerPanel::kSelNone);
        LPInitSelection(nLayerPanel::kSelKeys);
        lp__SelectKeysPos(list, position, parameter, 0, 0, 1);
    } else if (qualifiers & 1) {
        LPInitSelection(nLayerPanel::kSelKeys);
        double const lo = std::min(previous, position);
        lp__SelectKeysPos(list, lo, parameter, std::fabs(position - previous), 1, 1);
    } else if (qualifiers & 2) {
        LPInitSelection(nLayerPanel::kSelKeys);
        lp__SelectKeysPos(list, position, parameter, 0, 1, 1);
    }
    list->ops.changepos(list, position, 1);
    list->ops.unlockrefresh(list);
    PURedrawInterface(false);
    return 1;
}

int LPPrevKey(int qualifiers)
{
    return StepKey(qualifiers, true);
}

int LPNextKey(int qualifiers)
{
    return StepKey(qualifiers, false);
}

int LPCreateKey()
{
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return 0;
    LPInitSelection(nLayerPanel::kSelNone);
    LPInitSelection(nLayerPanel::kSelKeys);
    list->ops.addkey(list, 0);
    Filter16_KeyChanged();
    return 0;
}

int LPRemoveKey()
{
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return 0;
    int const removed = list->ops.removekey(list, 0);
    Filter16_KeyChanged();
    LPInitSelection(nLayerPanel::kSelNone);
    return removed;
}

void clFreeCopyKeys(void* data)
{
    FreeKeyList(static_cast<KeyList*>(data));
}

int LPCopyKeys()
{
    KeyList* list = Filter16_GetKeyList();
    if (!list || ASelectType() != nLayerPanel::kSelKeys)
        return 0;
    KeyList* copy = list->ops.copy(list);
    if (!copy)
        return 0;
    return ACBPutData(kClipKeys, clFreeCopyKeys, copy);
}

int LPPasteKeys()
{
    KeyList* list = Filter16_GetKeyList();
    if (!list || ACBGetType() != kClipKeys)
        return 0;
    auto* source = static_cast<KeyList*>(ACBGetData());
    if (!source)
        return 0;
    if (ASelectType() == nLayerPanel::kSelKeys && !list->ops.isempty(list, 0))
        list->ops.removekey(list, 0);
    return list->ops.paste(list, source);
}

#include "layerpanel/dependencies.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/processlock.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "project/workgauge.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <vector>

namespace {

// The packed sequence that holds the layer's images, or null.
cPackAnim* Sequence(cLayer* layer)
{
    if (!layer)
        return nullptr;
    return layer->mType == kLayerStill ? layer->mStill : layer->mAnim;
}

// Clears every clip's use counter and counts the uses of the layer's images.
int TouchLayer(cLayer* layer)
{
    cPackAnim* seq = Sequence(layer);
    return seq ? seq->TouchParent() : 0;
}

int TouchProject(cMultiProject* project)
{
    int n = 0;
    if (project)
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            n += TouchLayer(l);
    return n;
}

// The clips touched since the counters were cleared, in list order.
std::vector<cPackAnimParent*> UsedClips()
{
    std::vector<cPackAnimParent*> used;
    cVoidArrayPtr& list = cPackAnimParent::ParentList();
    for (int i = 0; i < list.Count(); ++i) {
        auto* clip = static_cast<cPackAnimParent*>(list[i]);
        if (clip && clip->mTouched != 0)
            used.push_back(clip);
    }
    return used;
}

// The clip's path without its folders.
cWString FileName(cPackAnimParent const* clip)
{
    if (clip->mPath.IsEmpty())
        return cWString(GetLocalString(25091), cWString::eDefault);
    wchar_t const* path = clip->mPath.Chars();
    wchar_t const* name = path;
    for (wchar_t const* c = path; *c; ++c)
        if (*c == L'/')
            name = c + 1;
    return cWString(name);
}

Pop* ListPopup(int base)
{
    std::vector<cPackAnimParent*> const used = UsedClips();
    if (used.empty())
        return nullptr;
    PopTool pop;
    for (std::size_t k = 0; k < used.size(); ++k)
        if (!pop.AddLine(FileName(used[k]), base + static_cast<int>(k), kPopNotPath, nullptr))
            return nullptr;
    return PopToolGetPopAlloc(&pop);
}

// The k-th used clip's first-frame link and its use counter; null when there is none.
cPackAnimParent** UsedClip(int k, int* uses)
{
    std::vector<cPackAnimParent*> const used = UsedClips();
    if (k < 0 || k >= static_cast<int>(used.size()))
        return nullptr;
    *uses = used[static_cast<std::size_t>(k)]->mTouched;
    return used[static_cast<std::size_t>(k)]->GetLink(0);
}

// Preloads the clip's frames (every clip for null) in each layer from the top,
// under one gauge; a stop by the user ends the walk.
void PreloadLayers(cMultiProject* project, cLayer* only, cPackAnimParent** clip, int total)
{
    nWorkGauge::On(GetLocalString(1450));
    if (only) {
        if (cPackAnim* seq = Sequence(only))
            seq->Preload(clip, total);
    } else {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
            cPackAnim* seq = Sequence(l);
            if (seq && !seq->Preload(clip, total))
                break;
        }
    }
    nWorkGauge::Off();
}

} // namespace

Pop* GetLayerDependenciesPopup(cLayer* layer, int base)
{
    nOS::cLockGuard guard(cPackAnim::Lock());
    ParentClearTouch();
    TouchLayer(layer);
    return ListPopup(base);
}

Pop* GetDependenciesPopup(cMultiProject* project, int base)
{
    nOS::cLockGuard guard(cPackAnim::Lock());
    ParentClearTouch();
    TouchProject(project);
    return ListPopup(base);
}

void LoadLayerDependencies(cLayer* layer)
{
    nOS::cLockGuard guard(cPackAnim::Lock());
    ParentClearTouch();
    int const n = TouchLayer(layer);
    if (n > 0)
        PreloadLayers(nullptr, layer, nullptr, n);
}

void LoadProjectDependencies(cMultiProject* project)
{
    nOS::cLockGuard guard(cPackAnim::Lock());
    ParentClearTouch();
    int const n = TouchProject(project);
    if (n > 0)
        PreloadLayers(project, nullptr, nullptr, n);
}

void LoadLayerDependenciesPos(cLayer* layer, int k)
{
    nOS::cLockGuard guard(cPackAnim::Lock());
    ParentClearTouch();
    TouchLayer(layer);
    int n = 0;
    if (cPackAnimParent** clip = UsedClip(k, &n))
        PreloadLayers(nullptr, layer, clip, n);
}

void LoadProjectDependenciesPos(cMultiProject* project, int k)
{
    nOS::cLockGuard guard(cPackAnim::Lock());
    ParentClearTouch();
    TouchProject(project);
    int n = 0;
    if (cPackAnimParent** clip = UsedClip(k, &n))
        PreloadLayers(project, nullptr, clip, n);
}

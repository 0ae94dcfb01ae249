/*
 * Pairs canvas handles with their elements and remembers the context they were last added to, so
 * handles are deleted only through that context.
 */
#include "filterstack/filters/light/handlelist.h"

#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

void cHandleList::Add(cMetaHudContext* context, cMetaObject* handle, cParameter* element)
{
    context->AddObject(handle);
    mEntries.push_back({handle, element});
    mContext = context;
}

void cHandleList::Delete(cMetaContext* context)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    if (hud && hud == mContext) {
        for (cEntry const& entry : mEntries) {
            // Removal comes before deletion, so the context is not left pointing at a freed
            // handle.
            hud->RemoveObject(entry.handle);
            delete entry.handle;
        }
    }
    // Runs on a mismatch or a null context too: the entries are dropped but the handles stay
    // undeleted.
    Forget();
}

void cHandleList::Forget()
{
    mEntries.clear();
    mEntries.shrink_to_fit();
    mContext = nullptr;
    mBuilt = false;
}

void cHandleList::Stopped(cMetaContext const* context)
{
    if (context && context == mContext)
        Forget();
}

cParameter* cHandleList::ElementOf(cMetaObject const* handle) const
{
    for (cEntry const& entry : mEntries)
        if (entry.handle == handle)
            return entry.element;
    return nullptr;
}

} // namespace nFilterStack

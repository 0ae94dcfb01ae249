// The canvas handles a filter has put into a handle context, each with the
// element (parameter group) it belongs to, so that a touched handle finds its
// element. The context owns the handles; the list only remembers them.
#pragma once

#include <vector>

namespace nFilterStack {

class cMetaContext;
class cMetaHudContext;
class cMetaObject;
class cParameter;

class cHandleList {
public:
    // Adds the handle to the context and lists it with its element.
    void Add(cMetaHudContext* context, cMetaObject* handle, cParameter* element);
    // Takes every listed handle out of context and deletes it when context is
    // the one they were added to; the list is then empty, not built.
    void Delete(cMetaContext* context);
    // Empties the list without touching the handles (their context owns them).
    void Forget();
    // A context stops: when it holds the listed handles, it is about to delete them.
    void Stopped(cMetaContext const* context);
    // The element of a listed handle; null for any other.
    cParameter* ElementOf(cMetaObject const* handle) const;

    int Count() const { return static_cast<int>(mEntries.size()); }
    cMetaObject* Handle(int i) const { return mEntries[static_cast<size_t>(i)].handle; }
    bool Built() const { return mBuilt; }
    void Built(bool on) { mBuilt = on; }
    // The context the listed handles live in; null when none.
    cMetaContext* Context() const { return mContext; }

private:
    struct cEntry {
        cMetaObject* handle;
        cParameter* element;
    };
    std::vector<cEntry> mEntries;
    cMetaContext* mContext = nullptr;
    bool mBuilt = false;
};

} // namespace nFilterStack

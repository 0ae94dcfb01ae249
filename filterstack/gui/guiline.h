// The lines of the stack panel's tree: a line lays out and removes its own
// gadgets through a layout context; a group owns child lines shown one level
// deeper; a disclosable group shows its children only while disclosed; the
// top group shows its children last first, so the last lands at the top.
#pragma once

#include "core/array.h"

struct HReq;

namespace nHierarchicalGUI {

class cGUIContext;
class cGUIGroup;

class cGUILine {
public:
    // Only stores the parent: whoever makes the line adds it to the parent.
    explicit cGUILine(cGUIGroup* parent) : mParent(parent) {}
    virtual ~cGUILine() = 0;
    cGUILine(cGUILine const&) = delete;
    cGUILine& operator=(cGUILine const&) = delete;

    virtual void Show(cGUIContext&) {}
    virtual void Hide(cGUIContext&) {}
    // Climbs to the top, which lays the whole tree out again.
    virtual void Redraw();
    // Non-zero when the message was handled.
    virtual int AIMsg(HReq* req, int msg, void* data) = 0;

    cGUIGroup* Parent() const { return mParent; }

private:
    cGUIGroup* mParent;
};

class cGUIGroup : public cGUILine {
public:
    explicit cGUIGroup(cGUIGroup* parent) : cGUILine(parent) {}
    // Deletes the children.
    ~cGUIGroup() override;

    void Show(cGUIContext& ctx) override;
    void Hide(cGUIContext& ctx) override;
    // Offers the message to each child in order; 1 when one took it.
    int AIMsg(HReq* req, int msg, void* data) override;

    // Each redraws the group afterwards when redraw is set.
    virtual void AddChild(cGUILine* line, bool redraw);
    virtual void InsertChild(int index, cGUILine* line, bool redraw);
    // Takes the first occurrence out without deleting it.
    virtual void RemoveChild(cGUILine* line, bool redraw);
    virtual void DeleteAllChildren(bool redraw);

    cArrayPtr<cGUILine> const& Children() const { return mChildren; }

private:
    cArrayPtr<cGUILine> mChildren;
};

class cGUIDisclosable : public cGUIGroup {
public:
    explicit cGUIDisclosable(cGUIGroup* parent) : cGUIGroup(parent) {}

    // The header, then the children while disclosed.
    void Show(cGUIContext& ctx) override;
    // Removes the children shown by the last Show, whatever the flag says now.
    void Hide(cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;

    virtual void ShowSelf(cGUIContext& ctx) = 0;
    virtual void HideSelf(cGUIContext& ctx) = 0;
    virtual void ShowFinish(cGUIContext&) {}
    virtual void HideFinish(cGUIContext&) {}
    virtual int AIMsgSelf(HReq* req, int msg, void* data) = 0;

    bool Disclosed() const { return mDisclosed; }
    // A change redraws the parent when redraw is set; the same value does nothing.
    void Disclosed(bool disclosed, bool redraw);

private:
    bool mDisclosed = false;
    bool mShown = false;
};

class cGUITopReverse : public cGUIGroup {
public:
    cGUITopReverse() : cGUIGroup(nullptr) {}

    // Children from the last to the first, at the context's level.
    void Show(cGUIContext& ctx) override;
    void Hide(cGUIContext& ctx) override;
    // HideAll, then ShowAll.
    void Redraw() override;

    virtual void ShowAll() = 0;
    virtual void HideAll() = 0;
    virtual void LockRefresh() = 0;
    virtual void UnlockRefresh() = 0;
};

} // namespace nHierarchicalGUI

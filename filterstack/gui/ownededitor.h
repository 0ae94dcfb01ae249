// The editors a widget opens on its parameter's own curve or gradient belong
// to the widget: one at a time, brought to the front on a second press, and
// deleted with the widget. An editor tells its owner when it closes, also
// while it is being deleted, and may be deleted from that notice.
#pragma once

#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradienteditor.h"
#include "core/functor.h"

namespace nFilterStack {

// Deletes the editor (null does nothing) without its closing notice reaching
// the owner, which is forgetting it anyway.
template <class E>
void DeleteOwnedEditor(E*& editor)
{
    E* const gone = editor;
    editor = nullptr;
    if (!gone)
        return;
    gone->SetClosedCB(cFunctor0());
    delete gone;
}

inline void BringUp(cPanelProfileEditor* editor)
{
    editor->OpenEditProfile();
}

inline void BringUp(cPanelGradientEditor* editor)
{
    editor->OpenEditGradient();
}

template <class E>
class cOwnedEditor {
public:
    cOwnedEditor() = default;
    ~cOwnedEditor() { Delete(); }
    cOwnedEditor(cOwnedEditor const&) = delete;
    cOwnedEditor& operator=(cOwnedEditor const&) = delete;

    E* Get() const { return mEditor; }
    // Brings the open editor to the front, or opens one on value with the
    // owner's notices.
    template <class V>
    void Open(V* value, cFunctor0 modified, cFunctor0 changed, cFunctor0 closed)
    {
        if (mEditor) {
            BringUp(mEditor);
            return;
        }
        mEditor = new E(value);
        mEditor->SetModifiedCB(modified);
        mEditor->SetChangedCB(changed);
        mEditor->SetClosedCB(closed);
    }
    void Delete() { DeleteOwnedEditor(mEditor); }

private:
    E* mEditor = nullptr;
};

} // namespace nFilterStack

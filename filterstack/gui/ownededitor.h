// The editors a widget opens (curve, gradient) belong to the widget; an editor
// tells its owner when it closes, also while it is being deleted.
#pragma once

#include "core/functor.h"

namespace nFilterStack {

// Deletes the owned editor (null does nothing) without its closing notice
// reaching the owner, which is forgetting it anyway.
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

} // namespace nFilterStack

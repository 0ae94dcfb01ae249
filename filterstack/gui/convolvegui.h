// The convolution matrix widget: the parameter's name and a button that opens
// or closes the matrix editor, a small requester of its own with one field per
// weight laid out as the matrix, the middle row and column set apart. Every
// editor opens where the last one was closed.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterconvolve.h"

namespace nFilterStack {

// Where the next matrix editor opens.
extern int sgReqX;
extern int sgReqY;

// The editor's message function: hands the message to the widget kept in the
// requester's user data; 0 without one.
int AIEditFonc(HReq* req, int msg, void* data);

class cParameterConvolveMatrixDefaultGUI : public cSimpleParameterGUI<cConvolveMatrix, cParameterConvolveMatrix> {
public:
    cParameterConvolveMatrixDefaultGUI(cGroupGUI* group, cParameterConvolveMatrix* parameter);
    // Closes an open editor.
    ~cParameterConvolveMatrixDefaultGUI() override;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    // An open editor stays open.
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    // The editor's messages; always 1.
    virtual int AIMatrixMsg(HReq* req, int msg, void* data);

    // Opens the editor; none for an empty matrix or one wider than the screen.
    void OpenEdit();
    // A field's place in an editor of n × n fields.
    static int FieldX(int column, int n);
    static int FieldY(int row, int n);

    int OpenId() const { return mOpen; }
    HReq* Editor() const { return mEditor; }

private:
    int mLabel = -1;
    int mOpen = -1;
    int mSeparator = -1;
    HReq* mEditor = nullptr;
    int mEditorSize = 0; // the editor's fields are mEditorSize × mEditorSize
};

} // namespace nFilterStack

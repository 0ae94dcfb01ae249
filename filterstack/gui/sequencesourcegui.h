// The sequence source widget: the source popup (built-in spot, a footage
// file, an open project), for a file the browse button and the file's name,
// and, when asked for, the handle popup; the custom handle is placed on the
// canvas through a context the widget lends to the panel.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parametersource.h"

class PopTool;

namespace nFilterStack {

class cSetHandleMetaContext;

class cParameterSequenceSourceDefaultGUI : public cSimpleParameterGUI<cSequenceSource, cParameterSequenceSource> {
public:
    cParameterSequenceSourceDefaultGUI(cGroupGUI* parent, cParameterSequenceSource* p, bool handleRow);
    // Takes back and deletes an active placement context.
    ~cParameterSequenceSourceDefaultGUI() override;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    void DrawHandleType();
    // The placement context's report: 0 press, 1 drag, 2 release (written), 3 stopped.
    void HandleSet(cSequenceSource source, int code);

    // A line of the source popup; a negative one does nothing.
    void ChooseSource(int answer);
    // The browse button: a file chosen in the program's browser.
    void BrowseFile();
    static PopTool* BuildHandleMenu();
    void ChooseHandle(int answer);

    int SourceId() const { return mSource; }
    int FileButtonId() const { return mFileButton; }
    int FileNameId() const { return mFileName; }
    int HandleId() const { return mHandle; }
    cSetHandleMetaContext* Context() const { return mContext; }

private:
    // The file browser on the source's file; false when cancelled.
    bool AskFile(cWString& path) const;
    void EndPlacement();
    void FreeAborted();

    int mLabel = -1;
    int mSource = -1;
    int mFileButton = -1;
    int mFileName = -1;
    int mHandle = -1;
    int mHandleLabel = -1;
    int mSeparator = -1;
    bool mHandleRow;
    int mHeight = 60;
    cSetHandleMetaContext* mContext = nullptr;
    // A context the panel aborted, freed once its call has returned.
    cSetHandleMetaContext* mAborted = nullptr;
    bool mEnding = false;
};

} // namespace nFilterStack

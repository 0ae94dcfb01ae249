// The layer panel's module state: whether it is open, what is selected (layers,
// an image range of the current layer, or keys of the current key list), and
// the flags through which others ask it to redraw after the event. It always
// describes the current project. Interface thread only.
#pragma once

struct ASelect;
struct HReq;

namespace nLayerPanel {

// Selection types of the active-selection record.
enum { kSelNone = 0, kSelImages = 1, kSelLayers = 2, kSelKeys = 4 };

struct cState {
    HReq* req = nullptr;            // the open panel, null while closed
    int reqId = 0;                  // its requester id, to know it again
    ASelect* selection = nullptr;   // the panel's registered selection record
    int lSel = 0;                   // layers selected
    int iSel = 0;                   // an image range selected
    int kSel = 0;                   // keys selected
    int iSelStart = 0;              // range ends as the user set them
    int iSelStop = 0;
    unsigned char needRedrawInterface = 0;
    unsigned char needRedrawKeys = 0;
    unsigned char needRedrawDisplay = 1;
    unsigned char needRedrawStrip = 0; // the current layer's images changed: its time line once the buttons are up
    double soundPlayLength = 0.1;   // seconds played at each audio resync
    // Placement of the panel (kept by its preferences).
    int reqX = 100, reqY = 100;
    int windowW = 624, windowH = 209;
    int reqMode = 0;                // maximized when last closed
    // The current layer's row shows one line per animated parameter.
    int showFullKeyFrame = 0;
    // While set, the time lines show imageNum as the current frame (scrubbing).
    unsigned char useImageNum = 0;
    int imageNum = 0;
    // The drop marks a layer drag shows on up to two rows: 1 a line at the
    // top, 2 a line at the bottom, 3 the whole row.
    class cLayer* dropLayer[2] = {nullptr, nullptr};
    int dropMode[2] = {0, 0};
    int scrubStart = 0;             // scrub position at the press on the time bar
};

// The state; a panel that went without its closing message counts as closed.
cState& State();

} // namespace nLayerPanel

int ReturnLSel();
int ReturnISel();
int ReturnISelStart();
int ReturnISelStop();
void SetISelStart(int frame);
void SetISelStop(int frame);

// Makes type (0 none, 1 images, 2 layers, 4 keys) the panel's active selection.
void LPInitSelection(int type);
void LPInitSelectionKey();

// The selected image range of the current layer (modes 0 to 3); see the
// source for each mode. Clips the stored range to the layer first.
int LPGetImageSelection(int mode, int* start, int* stop);

// The active-selection actions of the panel's record.
void sel_unselect(ASelect* sel);
void sel_copy(ASelect* sel);
void sel_cut(ASelect* sel);
void sel_paste(ASelect* sel);
void sel_del(ASelect* sel);
void sel_all(ASelect* sel);

// One open project, the list of open projects and the current one.
#pragma once

#include "core/array.h"
#include "project/framerate.h"
#include "project/hudcontext.h"

#include <atomic>
#include <cstdint>
#include <string>

class cFileConfig;
class cLayer;
class cPackAnim;
class cPPreview;
class cRemoteControl;
class cAISoundSequence;
class cDisplayLut;
class cFileSystemPath;
class cOSPixelBlock;
struct ByteBlock;
struct VideoBlock;
struct VideoDevice;
struct MultiDisplay;
struct SelectionMask;
struct VLListHeader;

constexpr Pixel kDefaultBackground1 = 0xffffffffu; // opaque white
constexpr Pixel kDefaultBackground2 = 0x000000ffu; // opaque black

class cProxyFrameDescriptor;

class cMultiProject : public cHudContext {
public:
    enum { kNameSize = 4096 };
    // Background flags: plain colour 1, or a checkerboard of both colours.
    enum : int { kBackgroundColour = 0x4, kBackgroundChecker = 0x2000 };

    // Builds and lists a project (newest first) with one still layer; does not make
    // it current. A null or empty name gives the default name; a longer one is cut
    // to the field. Background settings come from the current project when there is one.
    // Without clearWork the work block is left unwritten: the caller writes it whole.
    // A frame rate outside nFrameRate's range, 0 included, is its default; a
    // first frame that SetFirstFrame refuses is 0.
    cMultiProject(int width, int height, char const* name, double frameRate, double pixelRatio,
                  int fieldOrder, int firstFrame, bool clearWork = true);
    ~cMultiProject() override;
    cMultiProject(cMultiProject const&) = delete;
    cMultiProject& operator=(cMultiProject const&) = delete;

    // The current project, or null.
    static cMultiProject* Current();
    // Makes the project current (1 at once when it is); then every requester
    // learns that a project was activated. True on success.
    bool Activate();
    // The project as an overlay context.
    cHudContext* HudContext() { return this; }
    // Open projects, newest first.
    static int ProjectCount();
    static cMultiProject* Project(int index);

    // The first free name "<text 28720>-NN" among the open projects (ignoring case).
    static cWString DefaultProjectName();
    // Memory of the layers' images plus a sixteenth.
    long long Size() const;
    // What frames show changed: counted in mEdits, and the preview proxy
    // checks its frames again.
    void ProxyTouch();
    // Every mark at or after frame moves by delta; a mark that would land before
    // frame is removed.
    void MoveMarks(int frame, int delta);
    // The effect stack panel's state kept while the project is not current.
    void SaveStack();
    void LoadStack();
    // Hooks before saving and after loading; they do nothing.
    void SaveConfig() {}
    void LoadConfig() {}
    // Whether the current image of the current layer may be painted.
    bool CurrentImageIsEditable() const;
    // Tells a recording in progress that the current image changed: one frame
    // is appended unless it is paused.
    void ImageChanged();

    // Live video from the current video input device, counted: the first
    // start runs the device, the last stop ends it; pauses are counted too.
    int StartVideo();
    int RunVideo();
    void StopVideo();
    void PauseVideo();
    void UnpauseVideo();
    bool VideoIsRunning() const { return mVideoStart != 0; }
    // The device's frame callback (its thread): the frame is copied unless one
    // is pending, video is paused or the frame is a lone second field.
    static int VideoCB(VideoBlock* frame, void* project);
    // After each event (main thread): a pending frame goes to the displays
    // that take video (flag 0x400000) as command 0x400000.
    void VideoMsgCB();

    // Records a movie at path, one frame per paint step, of the page image
    // (source 0) or of the composite (source 1). The movie is written beside
    // the path and takes its name when the recording stops. False (and a
    // warning) when it cannot be created.
    bool StartRecording(cFileSystemPath const& path, int source);
    void StopRecording();
    void PauseRecording() { mRecordPaused = 1; }
    void ResumeRecording() { mRecordPaused = 0; }
    bool IsRecording() const { return mRecordMovie != nullptr; }
    // The layers, top first.
    cLayer* FirstLayer() const;
    static cLayer* NextLayer(cLayer* layer);

    // The overlay: every drawing call reaches the overlays of all displays.
    void Clear() override;
    void DrawGrid(cPoint2D const& a, cPoint2D const& b, Pixel colour) override;
    void DrawDrawingDisk(Pixel colour) override;
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour) override;
    void DrawSpline(cPoint2D const& a, cPoint2D const& b, cPoint2D const& c,
                    Pixel colour) override;
    void DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour) override;
    void DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool filled) override;
    void DrawHandle(cPoint2D const& at, cPoint2D const& direction, eHandle kind, Pixel colour,
                    bool filled) override;
    void DrawText(cPoint2D const& at, cWString const& text, int size, Pixel colour,
                  bool centred) override;
    void DrawEllipse(cPoint2D const& centre, double a, double b, double c, Pixel colour,
                     bool filled) override;
    void DrawDisplaySegment(cPoint2D const& at, cPoint2D const& from, cPoint2D const& to,
                            Pixel colour) override;
    void DrawImage(RGBABlock const* image, cPoint2D const& p1, cPoint2D const& p2,
                   cPoint2D const& p3, cPoint2D const& p4, double opacity) override;
    // Conversions of the contact display's overlay; unchanged without one.
    cPoint2D ToHud(cPoint2D const& p) override;
    cPoint2D ToProject(cPoint2D const& p) override;
    cPoint2D HudRotation(cPoint2D const& v) override;
    cPoint2D HudInverseRotation(cPoint2D const& v) override;
    // The contact overlay's Pick; b - a without one.
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override;

    // Marks the overlay for a redraw at the next post-event pass.
    void RefreshHud();
    // Redraws one overlay: cleared, grid, stencil outline, plug-ins' overlays.
    void RefreshHud(cHudContext* hud);
    // The post-event pass: redraws the overlay when it was marked.
    void HudCB();
    // The tick: animates the selection outline, a slice of rows per tick.
    void TicksCB();
    // Redraws the project's whole display area.
    void RefreshDisplay();
    // Composites a rectangle into the work block and hands it to the displays.
    void RefreshArea(int x, int y, int w, int h, unsigned long flags);
    // While one field is edited, the other field's rows of the work block repeat it.
    void MergeFieldDisplay(int x, int y, int w, int h);
    // The field bits (0x10, 0x20) of the edited field.
    int FieldBits() const;
    // Composites a rectangle into the work block, field-merged; no display is refreshed.
    void GenerateDisplay(int x, int y, int w, int h);
    // A refresh rectangle cut to the project and widened by the row that repeats the
    // edited field; false when nothing remains.
    bool ClipRefresh(int& x, int& y, int& w, int& h) const;
    // The page's displayed pixels of a rectangle into the work block.
    void CompositeArea(int x, int y, int w, int h);
    // What makes up the displayed frame, for the preview proxy.
    void FrameDescriptor(int frame, cProxyFrameDescriptor& descriptor);

    // The number the time code gives frame 0.
    int FirstFrame() const { return mFirstFrame; }
    // The one way it changes: false, the number as it was, for one past the
    // frame numbers a project holds (FramesWithinLimit).
    [[nodiscard]] bool SetFirstFrame(long long first);
    // The frame the current layer shows and is edited at.
    int CurrentFrame() const { return mCurrentImage; }
    // The one way it changes: false, the frame as it was, for one past the frame
    // numbers a project holds (FramesWithinLimit).
    [[nodiscard]] bool SetCurrentFrame(long long frame);

    int mID;
    char mName[kNameSize];
    int mWidth;
    int mHeight;
    int mLayerCount = 0;
    cLayer* mCurrentLayer = nullptr;
    int mCurrentField = 0;
    double mPixelRatio;
    cFrameRate mFrameRate;
    int mFieldOrder;
    int mDisplayMode = 1;
    // The light-table setting of the canvas display ([Config] "LightTableMode").
    int mLightTableMode = 0;
    Pixel mBackground1 = kDefaultBackground1;
    Pixel mBackground2 = kDefaultBackground2;
    int mBackgroundFlags = kBackgroundColour;
    // The composite of the displayed frame, of the project's size.
    RGBABlock* mWork = nullptr;
    // Layers, top first.
    VLListHeader* mLayers = nullptr;
    // Undo and redo records, newest at the tail.
    VLListHeader* mUndoList = nullptr;
    VLListHeader* mRedoList = nullptr;
    // Thumbnail made when the project stops being current; may be null.
    RGBABlock* mIcon = nullptr;
    // Opacity of the live video over the display, 0 to 1.
    double mVideoOpacity = 1.0;
    int mTimeCodeMode = 0;
    void* mPanelData = nullptr;
    // The spare page kept while the project is not current (one image); may be null.
    cPackAnim* mSpareStore = nullptr;
    // The paint-undo sequence "Undo", of the project's size.
    cPackAnim* mUndoAnim = nullptr;
    // Displays, newest first.
    MultiDisplay* mDisplays = nullptr;
    int mDying = 0;
    // Paint undo: rectangles marked since the paint step was closed, and one byte
    // per 64 x 64 tile of the frame.
    int mDirtyTileCount = 0;
    unsigned char* mDirtyMap = nullptr;
    int mDirtyColumns = 0;
    int mDirtyRows = 0;
    // The stencil selection, made on first use; freed through its own function.
    SelectionMask* mSelection = nullptr;
    // The sound track (owned), its waveform preview (owned) and where it starts (s).
    cAISoundSequence* mSound = nullptr;
    ByteBlock* mSoundPreview = nullptr;
    double mSoundStart = 0.0;
    int mSoundToggle = 0;
    int mSoundPlayMode = 0;
    int mSavedChangeCount = 0;
    int mChangeCount = 0;
    // Changes of what the project shows, counted and never counted back:
    // painting (each wet area), each undo record, undo, redo and layer edit
    // (ProxyTouch). Whoever keeps something made from its pictures knows
    // from it when to make it again.
    std::uint64_t mEdits = 0;
    int mNotifiedChangeCount = 0;
    int mChangeNotice = 0;
    cPPreview* mProxy = nullptr;
    cRemoteControl* mRemote = nullptr;
    cDisplayLut* mDisplayLut = nullptr;
    unsigned char mActive = 0;
    int mAntsRow = 0;
    int mAntsPhase = 0;
    double mAntsNextTime = 0.0;
    unsigned char mOverlayDirty = 0;
    // The effect stack panel's state while not current, and further settings.
    cFileConfig* mStackSettings = nullptr;
    cFileConfig* mProjectSettings = nullptr;
    // The layer panel's marks (frame numbers).
    cArray<int> mMarks;

    // Live video.
    int mVideoStart = 0;
    std::atomic<int> mVideoPause{0};
    VideoDevice* mVideoDevice = nullptr;
    int mVideoInput = 0, mVideoMode = 0;
    void* mVideoHandle = nullptr;
    cOSPixelBlock* mVideoBlock = nullptr;
    std::atomic<bool> mVideoPending{false};
    bool mVideoMsgRegistered = false;
    // Recording.
    void* mRecordMovie = nullptr;
    int mRecordSource = 0;
    unsigned char mRecordPaused = 0;
    std::string mRecordTarget;

private:
    int mFirstFrame = 0;
    int mCurrentImage = 0;
};

// Makes a project current without loading its frame (start-up).
void MultiProject_SetCurrentDirect(cMultiProject* project);
// Drops the current project's stored spare page (the spare changed).
void MultiProject_SpareChange();
// Stores a new pixel ratio; a proxy is made again with its type.
void MultiProject_SetRatio(cMultiProject* project, double ratio);
// Every listed project that has a proxy gets a new one: of the type given, of
// type 0 (exit), or of its own type.
void ChangeProxies(int type);
void CloseProxies();
void ReInitProxies();
// The display colour settings changed: every project gets a new display table
// and its displays with flag 0x40000 get command 0x40000.
void MultiProject_GammaChanged();
// A new project, or null when its size is refused (ProjectSizeAllowed) or its
// work block cannot be made: then a warning says why (project/outsidesizes.h).
// Every entry that makes a project passes here.
// Without clearWork the work block is left unwritten: the caller writes it whole.
cMultiProject* MultiProject_Alloc(int width, int height, char const* name, double frameRate,
                                  double pixelRatio, int fieldOrder, int firstFrame, bool clearWork = true);
// The project at a position of the list (0 newest), or null.
cMultiProject* PUEnumProjects(int index);
// The project of an identifier (0: the current one), or null.
cMultiProject* PUFindProjectFromID(int id);
// The identifier of a project (null: the current one; 0 when there is none).
int PUGetProjectID(cMultiProject* project);
// The first listed project of that name, ignoring case; the current project is
// skipped unless includeCurrent.
cMultiProject* MultiProject_TestName(char const* name, int includeCurrent);
// Destroys a project that is not current (a dying one is left alone): 1; 0 for
// the current project.
int MultiProject_Delete(cMultiProject* project);

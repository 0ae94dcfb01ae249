// The internal movie player: plays a movie sequence in a modal requester of its
// own with play, pause and stop buttons, a loop toggle, a position slider, a
// frame number overlay and the movie's sound.
#pragma once

struct MovieSequence;
class cAISoundSequence;

// Plays the sequence and returns when the player is closed: 1, or 0 when the
// player cannot open or a frame cannot be read. The further arguments are not used.
int PlayMoviePreview(MovieSequence* sequence, int, int);
int PlayInterface(MovieSequence* sequence);

// The picture area (w x h) for a movie of width x height pixels of the given
// pixel aspect in a main window of mainW x mainH. A non-positive or non-finite
// aspect counts as 1. False for an empty movie.
bool PlayerPictureSize(int width, int height, double aspect, int mainW, int mainH, int& w, int& h);
// The requester's size for a picture area.
void PlayerRequesterSize(int w, int h, int& reqW, int& reqH);

// The picture area (w x h) after the requester was resized to newW x newH.
void PlayerResizedSize(int newW, int newH, int mainW, int mainH, int& w, int& h);
// Keeps a border drag's proposed inner rectangle (x, y, w, h) to the movie's
// aspect ratio (width / displayed height) and the size limits; the edge
// opposite the dragged one (edges: 2 left, 4 right, 8 top, 16 bottom) stays.
void PlayerResizing(int& x, int& y, int& w, int& h, int edges, double ratio, int mainW, int mainH);

// The player's state while it is open.
struct PlayParams {
    MovieSequence* sequence = nullptr;
    int current = -1;
    struct RGBABlock* frame = nullptr;    // owned
    double startOffset = 0.0;             // frames
    int state = 1;                        // 0 playing, 1 stopped, 2 paused
    int* result = nullptr;
    int displayW = 0, displayH = 0;
    struct RGBABlock* scaled = nullptr;   // owned
    int soundPlaying = 0;
    int resume = 0;
    struct PIDisplay* device = nullptr;   // locked outside display, or null
    double now = -1.0;                    // the clock; below 0 the real one
};

// One timer step of the player: which frame to show now, or -1 for none.
// Restarts the sound and the clock as playing every frame or looping asks.
int PlayerTickFrame(PlayParams* p, double now);

void LoadInternalPlayerPrefs();
void SaveInternalPlayerPrefs();

// The settings (section "InternalPlayer").
namespace nInternalPlayer {
int& ShowNum();
int& Loop();
int& AllFrame();
} // namespace nInternalPlayer

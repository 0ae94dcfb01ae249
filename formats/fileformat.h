// The file formats the program knows, one row each: the kind (the file kind of
// formats/imageinfo.h, the number of its save mode and of its saver), its names
// in the save-mode popup, the savers' list and the file browser, its extensions
// and the script's words for its save mode, what detects, reads and writes its
// files, and its save options. The detectors, the readers, the declared-size
// check, the save modes, the savers and the browser take a format's facts from
// its row, found by the kind.
#pragma once

#include "core/loadrefusal.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct RGBABlock;

// The kinds of the rows. Above 999 movies; below -100 formats of other
// programs that the file browser shows under a name of their own: no file test
// reports them, no save mode writes them (their files, if read at all, are read
// as another row's kind).
namespace nFileKind {
inline constexpr int kProject = 1;
inline constexpr int kIff = 2; // ILBM, PBM and RGB8 forms
inline constexpr int kTga = 3;
inline constexpr int kSixRn = 4;
inline constexpr int kJpeg = 5;
inline constexpr int kPpm = 6;
inline constexpr int kSun = 7;
inline constexpr int kBmp = 8;
inline constexpr int kPcx = 9;
inline constexpr int kSoftimage = 10; // written by a file-format module only
inline constexpr int kPng = 11;
inline constexpr int kPsd = 12;
inline constexpr int kModule = 15; // the first file-format module's (TIFF)
inline constexpr int kDeep = 1001; // DEEP stills and movies
inline constexpr int kFli = 1002;
inline constexpr int kGif = 1003;
inline constexpr int kAvi = 1005; // written by a file-format module only
inline constexpr int kRtv = 1007; // a video recorder's, neither read nor written
inline constexpr int kDps = 1008; // a video recorder's, neither read nor written
inline constexpr int kMovie = 1009; // the movies the movie system reads and writes
inline constexpr int kCineon = -101;
inline constexpr int kMpeg = -102; // read as the movie system's (kMovie)
inline constexpr int kPellux = -103; // another program's project files
inline constexpr int kVpb = -104;
inline constexpr int kSgi = -105;

// Whether files of the kind are movies.
constexpr bool IsMovie(int kind)
{
    return kind > 999;
}
} // namespace nFileKind

// What a still detector makes of a file.
enum class eDetected {
    kNo,    // not of the row's kind
    kYes,   // of the row's kind, with the size its header declares
    kMovie, // of the row's kind, which the movie test tells: no still detector is asked further
};

// Who writes the files of a save mode.
enum class eWriter {
    kNobody,
    kHere,   // the row's write
    kMovies, // the movie system, a movie of one frame
    kModule, // a file-format module (nothing is written without one)
};

// The options panel of a save mode.
enum class eModeOptions {
    kNone,
    kTga,       // the TGA options (formats hooks' configTGA)
    kQuickTime, // the movie system's compression (qtConfigureMovie)
    kModule,    // the module's own (pifileSelect)
};

struct cFileFormat {
    int kind;
    // Its line in the save-mode popup, its name in the savers' list and in the
    // file browser's list of kinds (null: none there).
    char const* modeName = nullptr;
    char const* saverName = nullptr;
    char const* browserName = nullptr;
    // With the dot, null-ended (never null). The file browser shows the names of
    // all of them; a name with one of them keeps it in a save of the mode.
    char const* const* extensions;
    // Whether a save in its mode gives a name its first extension (else the
    // module's extension of the mode, if any).
    bool savesExtension = true;
    // The script's words for its save mode ("vl_savemode tga"), null-ended,
    // each resolving to this row (never null).
    char const* const* words;
    // Whether a name with one of its extensions is taken for a still picture or
    // a project by its name alone (IsExtentionImageFile).
    bool stills = false;

    // A still of the kind and the size its header declares (a movie's is the
    // movie test's, formats/formatshooks.h); asked only of a name with one of
    // the extensions when byExtension. Null: no still detector.
    eDetected (*detect)(char const* path, int* width, int* height) = nullptr;
    bool byExtension = false;
    // Whether the first bytes (n of them) start as a file of the kind: one that
    // its detector then refuses is damaged, not of an unknown kind.
    bool (*signature)(unsigned char const* head, std::size_t n) = nullptr;
    // Reads the file into the block (the overlap of both), saying nothing; why
    // not. Null: no reader takes the kind.
    cLoadRefusal (*read)(char const* path, RGBABlock* block) = nullptr;
    // What of a file of the kind its reader does not read (none for a file it
    // reads), asked of every file of the kind; and what of a file of the kind
    // that no detector took (a detector that refuses what its reader does not
    // read), asked of every file no detector took.
    cLoadRefusal (*notRead)(char const* path) = nullptr;
    cLoadRefusal (*notReadUndetected)(char const* path) = nullptr;
    // The refusals of files of the kind that only this row gives, whose words
    // (after the speaker's name) name the format.
    std::span<eRefusalDetail const> details = {};
    // The name its reader and writer say their words after ("Tiff 6.0: ...";
    // null: none).
    char const* speaker = nullptr;
    // The fewest bytes of a file holding a picture of width x height at the
    // format's densest packing (null: its data has no bound); the fewest its
    // header makes the rows take (null: none more).
    std::uint64_t (*leastBytes)(std::uint64_t width, std::uint64_t height) = nullptr;
    std::uint64_t (*fileLeastBytes)(char const* path) = nullptr;
    // Movies: the fewest bytes each frame takes after the first (0: unknown).
    std::uint64_t frameBytes = 0;
    // The layers a file holds (null: one).
    int (*layerCount)(char const* path) = nullptr;

    // Who writes its files in its save mode; for kHere, the writer: the image
    // with the format's save settings, 0 or -1 after the warning that says why
    // (the file that was there is kept).
    eWriter writer = eWriter::kNobody;
    int (*write)(char const* path, RGBABlock const* image) = nullptr;
    // Whether a file of the mode, with its current settings, keeps an image's
    // alpha (alphaSaved: the alpha save mode keeps alpha). Null: as the writer
    // decides (a module's: alphaSaved; the movie system's: its codec).
    bool (*keepsAlpha)(bool alphaSaved) = nullptr;
    // The save-mode text of the mode: its word ("tga "; null: the mode's number
    // is given), then its current options (reply appends them to a text of size
    // bytes in all; null: none); and the reading of the options from the words
    // after the mode's word (null: none).
    char const* modeText = nullptr;
    void (*reply)(char* text, std::size_t size) = nullptr;
    void (*scanOptions)(char const* options) = nullptr;
    eModeOptions options = eModeOptions::kNone;
    // Whether its detector, its reader and the tests of what it does not read
    // keep nothing of their own between calls, so that files of the kind are read
    // on several threads at once; the others take turns (formats/intern/formatturn.h).
    bool atOnce = false;
};

// Every row, the stills' detectors in the order they are asked.
std::span<cFileFormat const> FileFormats();

// The row of the kind; null for none.
cFileFormat const* FileFormatOf(int kind);

// The row one of whose extensions the name ends with (any case); null for none.
cFileFormat const* FileFormatOfName(char const* name);

// The row one of whose words the text starts with (any case), and the word's
// length in *length where given; null for none.
cFileFormat const* FileFormatOfWord(char const* text, std::size_t* length = nullptr);

// Whether the name ends with one of the row's extensions (any case).
bool HasFormatExtension(cFileFormat const& format, char const* name);

// Reads on several threads at once: the rows whose detector and reader keep
// nothing of their own between calls (cFileFormat::atOnce) run at once; the
// others take one turn, one thread at a time (a file-format module, a movie
// library's tests), on one lock that a reader may take again for another file.
#pragma once

#include <mutex>

class cFormatTurn {
public:
    // Takes the turn unless atOnce.
    explicit cFormatTurn(bool atOnce);
    ~cFormatTurn();
    cFormatTurn(cFormatTurn const&) = delete;
    cFormatTurn& operator=(cFormatTurn const&) = delete;

private:
    bool const mHeld;
};

// Whether the row of the kind reads at once (false for none).
bool FormatReadsAtOnce(int kind);

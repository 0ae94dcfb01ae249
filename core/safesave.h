// Writing a file beside the one it replaces: the bytes go to a new file in the
// same folder (that of the file a symbolic link names), every write, the flush to
// disk and the close are checked, and only then is it renamed over the old one.
// The new file takes the old one's access bits, or those a new file gets. A
// failed or abandoned save removes the new file and leaves the old one as it was.
// Only a regular file or a missing name is replaced: a save onto a folder, FIFO,
// device or socket is refused (errno EISDIR for a folder, else EPERM) and leaves
// it as it was, and so is a file that this process may not write (EACCES, or
// EROFS on a read-only file system), as writing the file itself would be.
// A save made to stop on the break (kStopsOnBreak: images and movies) polls it
// at every write and wherever its writer calls Continue: a pending quit, and the
// user's stop when the save was created under a cUserStopScope (savebreak.h).
// Once it is raised the save fails as a write does (errno ECANCELED), and when
// the new file is removed the user is told that the save stopped and what was
// kept. Such a save is the user's save of a file: when it fails (the new file
// cannot be made, a write, the close or the rename fails) it tells the user
// once, naming the file and the reason (savefailure.h), and its writer says
// nothing more of it (Told). Made on a thread under a cDeferSaves
// (core/deferredsaves.h), such a save's Commit stops short of the rename.
#pragma once

#include "core/savebreak.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The target of a save: a symbolic link becomes the name of the file it names.
// False (errno set) when what the name holds may not be replaced.
bool ResolveSaveTarget(std::string& path);
// Whether a save may rename over path: nothing there (or a link to nothing), or a
// regular file this process may write. False sets errno.
[[nodiscard]] bool SaveTargetReplaceable(char const* path);

// Whether a save that gives the name it was given its format's extension may
// take that name: nothing there, or a regular file (a link followed). What is
// no regular file (a folder, FIFO, device or socket) is what the user named,
// not a stem to write a file beside: false, errno EISDIR for a folder, else EPERM.
[[nodiscard]] bool SaveStemAllowed(char const* name);

// The program's temporary file of a save, beside the file it replaces:
// "<name>.velmora-save-XXXXXX" (mkstemp's pattern). A save holds a lock on it
// from its making to its rename, so that one a killed save left behind is told
// apart.
[[nodiscard]] std::string SaveTempPattern(std::string const& path);

// Creates the temporary file of a save of path (locked, close-on-exec, its name in
// temp) after removing from its folder what killed saves left there, of any
// file: only regular files of this user in that pattern whose lock no save
// holds. path is first resolved (ResolveSaveTarget): the caller renames over it
// as it then is. The descriptor, or -1 (errno set).
int CreateSaveTemp(std::string& path, std::string& temp);

class cSafeSave {
public:
    enum eBreak { kRunsToTheEnd, kStopsOnBreak };

    // bufferSize bytes are gathered before each write.
    explicit cSafeSave(std::size_t bufferSize = 65536, eBreak onBreak = kRunsToTheEnd);
    ~cSafeSave();
    cSafeSave(cSafeSave const&) = delete;
    cSafeSave& operator=(cSafeSave const&) = delete;

    // Creates the new file; false (errno set) when it cannot be created.
    bool Create(char const* path);
    // Queues bytes; false once a write has failed or the save stopped.
    [[nodiscard]] bool Write(void const* data, std::size_t n);
    // For the loops of a writer between its writes (once a row): false once a
    // write has failed or the save stopped on the user break.
    bool Continue()
    {
        if (mOnBreak == kStopsOnBreak && !mStopped)
            PollBreak();
        return !mFailed;
    }
    // Whether the save stopped on the break (its failure is then no error of
    // the file).
    bool Stopped() const { return mStopped; }
    // Whether the user is told why the save failed, by the save itself: it
    // stopped on the break, or (a save that stops on the break) the file could
    // not be made, written or put in place. Writers then say nothing of their own.
    bool Told() const { return mStopped || mTold; }
    bool Byte(std::uint8_t b)
    {
        if (mFill == mBuffer.size() && !Flush())
            return false;
        mBuffer[mFill++] = b;
        return true;
    }
    // Writes out what is queued; false when the write fails (errno set).
    bool Flush();
    // Bytes written so far, queued ones included.
    std::uint64_t Tell() const { return mWritten + mFill; }
    // Overwrites n bytes already written at offset (after writing out the queue).
    bool Patch(std::uint64_t offset, void const* data, std::size_t n);
    // Flushes, closes and renames over the target; false (errno set) on failure,
    // the new file then removed.
    bool Commit();
    // Removes the new file; after a stop on the break, says so (once).
    void Abandon();
    // The new file's descriptor (-1 when none), for writers that write it
    // themselves; what they write bypasses the queue.
    int Descriptor() const { return mFd; }

private:
    void PollBreak();
    // Marks the save failed for err and, for the user's saves, tells why (once).
    void Fail(int err);

    int mFd = -1;
    bool mFailed = false;
    eBreak mOnBreak;
    bool mStopped = false;
    eSaveBreak mWhy = eSaveBreak::kNone;
    // The user's stop applies (the save was created under a cUserStopScope).
    bool mUserStops = false;
    bool mHadFile = false;
    bool mTold = false;
    // The name as given (told in a failure), the file it resolves to, the new file.
    std::string mGiven, mPath, mTemp;
    std::vector<std::uint8_t> mBuffer;
    std::size_t mFill = 0;
    std::uint64_t mWritten = 0;
};

// Automatic keys: while AutoCreateKey is not 0, setting a value of a keyframe
// list also makes a key at the current position. The keyframed filter panels
// toggle it; the shell keeps it in its preferences ("AutoCreateKey" of "Main").
#pragma once

extern int AutoCreateKey;

// Sets AutoCreateKey to 0 for the life of the scope, then gives it back.
class cNoAutoKey {
public:
    cNoAutoKey() : mSaved(AutoCreateKey) { AutoCreateKey = 0; }
    ~cNoAutoKey() { AutoCreateKey = mSaved; }
    cNoAutoKey(cNoAutoKey const&) = delete;
    cNoAutoKey& operator=(cNoAutoKey const&) = delete;

private:
    int mSaved;
};

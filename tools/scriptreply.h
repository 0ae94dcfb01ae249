// Replies of the tools' script commands: pieces appended to the caller's
// buffer, cut where it is full; numbers written in the C locale.
#pragma once

#include <string>

class cScriptReply {
public:
    // A null text or a size below 1: nothing is written.
    cScriptReply(char* text, int size) : mText(text), mSize(text && size > 0 ? size : 0)
    {
        if (mSize)
            mText[0] = 0;
    }
    void Add(char const* s)
    {
        if (!mSize || !s)
            return;
        while (*s && mLength < mSize - 1)
            mText[mLength++] = *s++;
        mText[mLength] = 0;
    }
    void Add(std::string const& s) { Add(s.c_str()); }

private:
    char* mText;
    int mSize;
    int mLength = 0;
};

// printf into a string, in the C locale (at most 511 bytes).
std::string ScriptFormat(char const* format, ...) __attribute__((format(printf, 1, 2)));

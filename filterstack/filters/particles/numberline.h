// Reading a line of numbers field by field as the old preset files wrote
// them: blanks between fields, numbers in the C locale whatever the user's
// locale is, read by the one reader (core/textnumber.h): a number beyond its
// field's range, infinity among them, is held to the range's nearer end; NaN
// is no number. Reading stops at the first field that is not a number; the
// fields after it keep what they held.
#pragma once

#include "core/textnumber.h"

#include <string>

namespace nFilterStack {

class cNumberLine {
public:
    explicit cNumberLine(std::string text) : mText(std::move(text)) {}

    // An int or a double; false, the value untouched, once a field failed.
    template <class T>
    [[nodiscard]] bool Read(T& value)
    {
        char const* at = mText.c_str() + mAt;
        if (mFailed || !TextNumber(at, value)) {
            mFailed = true;
            return false;
        }
        mAt = static_cast<size_t>(at - mText.c_str());
        return true;
    }

    // Reads the fields in order until one fails.
    template <class... T>
    void ReadAll(T&... fields)
    {
        (void)(Read(fields) && ...);
    }

private:
    std::string mText;
    size_t mAt = 0;
    bool mFailed = false;
};

} // namespace nFilterStack

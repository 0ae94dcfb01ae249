// Reading a line of numbers field by field as the old preset files wrote
// them: blanks between fields, numbers in the C locale whatever the user's
// locale is. Reading stops at the first field that is not a number; the
// fields after it keep what they held. Integers saturate at the int range,
// reals at the largest finite value; infinities and NaNs are not numbers.
#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace nFilterStack {

class cNumberLine {
public:
    explicit cNumberLine(std::string text) : mText(std::move(text)) {}

    // False, the value untouched, once a field failed.
    bool Read(int& value)
    {
        char const* start = Start();
        if (!start)
            return Fail();
        long long v = 0;
        auto const [end, error] = std::from_chars(start, Last(), v);
        if (end == start)
            return Fail();
        bool const negative = *start == '-';
        if (error == std::errc::result_out_of_range || v > std::numeric_limits<int>::max() ||
            v < std::numeric_limits<int>::min())
            value = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        else
            value = static_cast<int>(v);
        mAt = static_cast<size_t>(end - mText.data());
        return true;
    }

    bool Read(double& value)
    {
        char const* start = Start();
        if (!start)
            return Fail();
        double v = 0;
        auto const [end, error] = std::from_chars(start, Last(), v, std::chars_format::general);
        if (end == start)
            return Fail();
        if (error == std::errc::result_out_of_range) {
            std::string const field(start, end);
            bool const tiny = field.find("e-") != std::string::npos || field.find("E-") != std::string::npos;
            double const big = std::numeric_limits<double>::max();
            v = tiny ? 0.0 : (*start == '-' ? -big : big);
        } else if (!std::isfinite(v)) {
            return Fail();
        }
        value = v;
        mAt = static_cast<size_t>(end - mText.data());
        return true;
    }

    // Reads the fields in order until one fails.
    template <class... T>
    void ReadAll(T&... fields)
    {
        (void)(Read(fields) && ...);
    }

private:
    // The first character of the next field past blanks and one '+'; null at
    // the end or after a failure.
    char const* Start()
    {
        if (mFailed)
            return nullptr;
        while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt])))
            ++mAt;
        if (mAt < mText.size() && mText[mAt] == '+' && mAt + 1 < mText.size() && mText[mAt + 1] != '-')
            ++mAt;
        return mAt < mText.size() ? mText.data() + mAt : nullptr;
    }
    char const* Last() const { return mText.data() + mText.size(); }
    bool Fail()
    {
        mFailed = true;
        return false;
    }

    std::string mText;
    size_t mAt = 0;
    bool mFailed = false;
};

} // namespace nFilterStack

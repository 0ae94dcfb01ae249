// Text of the script interpreter: an owned 8-bit string and the text utilities
// of the language (number conversion, case folding outside quotes, time and
// date). Character classes are those of the "C" locale whatever the process's
// locale is.
#pragma once

#include "plugins/quorvel/qrvbudget.h"

#include <cstdint>
#include <string>
#include <string_view>

// Every text is at most nLimits::kScriptTextLength characters and counts in the
// interpreter's memory budget: a text that would grow past either throws
// QRVLimitError.
class QRVString {
public:
    using Chars = std::basic_string<char, std::char_traits<char>, QRVAllocator<char>>;

    QRVString() = default;
    QRVString(char const* text) : QRVString(std::string_view(text ? text : "")) {}
    QRVString(std::string_view text)
    {
        QRVCheckLength(text.size());
        mText.assign(text);
    }
    QRVString(std::string const& text) : QRVString(std::string_view(text)) {}
    QRVString(char const* text, std::size_t length) : QRVString(std::string_view(text, length)) {}

    QRVString& operator=(char const* text)
    {
        std::string_view const t(text ? text : "");
        QRVCheckLength(t.size());
        mText.assign(t);
        return *this;
    }
    QRVString& operator=(char c)
    {
        mText.assign(1, c);
        return *this;
    }
    QRVString& operator+=(std::string_view text)
    {
        QRVCheckLength(mText.size() + text.size());
        mText += text;
        return *this;
    }
    QRVString& operator+=(char const* text)
    {
        if (text)
            *this += std::string_view(text);
        return *this;
    }
    QRVString& operator+=(QRVString const& text) { return *this += text.Std(); }
    // Appending the zero character leaves the text unchanged.
    QRVString& operator+=(char c)
    {
        if (c) {
            QRVCheckLength(mText.size() + 1);
            mText += c;
        }
        return *this;
    }
    friend QRVString operator+(QRVString const& a, QRVString const& b)
    {
        QRVString sum;
        QRVCheckLength(a.mText.size() + b.mText.size());
        sum.mText.reserve(a.mText.size() + b.mText.size());
        sum.mText = a.mText;
        sum.mText += b.mText;
        return sum;
    }
    friend bool operator==(QRVString const& a, QRVString const& b) { return a.mText == b.mText; }
    friend bool operator==(QRVString const& a, char const* b) { return a.Std() == std::string_view(b ? b : ""); }

    // Characters i through j inclusive (0-based); empty when out of range.
    QRVString operator()(int i, int j) const;

    char const* c_str() const { return mText.c_str(); }
    int Length() const { return int(mText.size()); }
    bool Empty() const { return mText.empty(); }
    char operator[](int i) const { return mText[std::size_t(i)]; }
    std::string_view Std() const { return std::string_view(mText); }

    // Lower-cases every character outside quotes.
    void ToLowerCase();
    // Deletes every white-space character outside quotes.
    void RemoveSpaces();

private:
    Chars mText;
};

namespace QRVStringU {
// 1 when the whole text (white space around it allowed) is a number; the
// empty or blank text is the number 0.
int ToDouble(char const* text, double& value);
inline int ToDouble(QRVString const& text, double& value) { return ToDouble(text.c_str(), value); }
// "%g", without a final '.': the form a script prints.
void FromDouble(double value, QRVString& text);
QRVString FromDouble(double value);
// The value whole, as a host command receives it: a whole number below 2^63
// as its digits, any other as the shortest text that reads back as the same
// double ("0.1", "1e+300", "inf").
void FromDoubleExact(double value, QRVString& text);
// "%d %d %d": hour, minute, second of the local time.
QRVString Time();
// "%d %d %d %d %d %d": day, month, year, hour, minute, second.
QRVString Date();
} // namespace QRVStringU

// C-locale classes.
inline bool QRVIsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool QRVIsAlpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool QRVIsDigit(int c) { return c >= '0' && c <= '9'; }
inline bool QRVIsAlnum(int c) { return QRVIsAlpha(c) || QRVIsDigit(c); }
inline char QRVLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The name hash of the variable table.
std::int32_t hcode(char const* text);
inline std::int32_t hcode(QRVString const& text) { return hcode(text.c_str()); }

// strtod in the "C" locale.
double QRVStrtod(char const* text, char** end);
// The C "%.<d>f" form of value, d from 0 to 9.
QRVString QRVFixed(double value, int decimals);

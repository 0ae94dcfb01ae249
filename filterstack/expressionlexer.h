// The tokens of the colour factory's expression language, read from 8-bit text.
#pragma once

namespace n666BAD57::nSimpleExpressionVLM {

class cLexicalAnalyser {
public:
    enum eToken : int {
        kError = 0, kEOI, kNumber, kLiteral, kPlus, kMinus, kStar, kSlash, kPercent, kShiftLeft, kShiftRight,
        kOpen, kClose, kOpenBracket, kCloseBracket, kGreaterEqual, kGreater, kLessEqual, kLess, kNotEqual,
        kEqual, kNot, kTilde, kOrOr, kOr, kAndAnd, kAnd, kXor, kAssign, kMulAssign, kDivAssign, kModAssign,
        kAddAssign, kSubAssign, kShiftLeftAssign, kShiftRightAssign, kAndAssign, kOrAssign, kXorAssign,
        kSemicolon, kQuestion, kColon, kComma
    };
    static constexpr int kTextSize = 255;    // token text: 254 characters and the 0
    static constexpr int kLiteralSize = 256; // identifier: 255 characters and the 0

    explicit cLexicalAnalyser(char const* text);

    // The next token; past the end of the input, kError.
    eToken Token();
    // The current token's own text (what fits of it).
    char const* TokenText() const { return mText; }
    // The fixed text of a kind of token.
    char const* TokenText(eToken token) const;
    bool EndOfInput() const { return mEnd; }
    double Number() const { return mNumber; }
    char const* Literal() const { return mLiteral; }

private:
    void Take(char c);
    unsigned char Peek() const { return static_cast<unsigned char>(*mAt); }

    char const* mAt;
    bool mEnd = false;
    char mText[kTextSize] = {};
    int mTextLength = 0;
    double mNumber = 0;
    char mLiteral[kLiteralSize] = {};
};

} // namespace n666BAD57::nSimpleExpressionVLM

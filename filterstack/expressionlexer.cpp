#include "filterstack/expressionlexer.h"

namespace n666BAD57::nSimpleExpressionVLM {

namespace {

bool IsExprDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsExprLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

cLexicalAnalyser::cLexicalAnalyser(char const* text) : mAt(text ? text : "") {}

void cLexicalAnalyser::Take(char c)
{
    ++mAt;
    if (mTextLength < kTextSize - 1) {
        mText[mTextLength++] = c;
        mText[mTextLength] = 0;
    }
}

cLexicalAnalyser::eToken cLexicalAnalyser::Token()
{
    mText[0] = 0;
    mTextLength = 0;
    if (mEnd)
        return kError;
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')
        ++mAt;
    unsigned char const c = Peek();
    if (c == 0) {
        mEnd = true;
        return kEOI;
    }
    if (IsExprDigit(c)) {
        double v = 0;
        while (IsExprDigit(Peek())) {
            v = 10 * v + (Peek() - '0');
            Take(char(Peek()));
        }
        if (Peek() == '.') {
            Take('.');
            double f = 0.1;
            while (IsExprDigit(Peek())) {
                v += (Peek() - '0') * f;
                f /= 10;
                Take(char(Peek()));
            }
        }
        mNumber = v;
        return kNumber;
    }
    if (IsExprLetter(c) || c == '_') {
        int n = 0;
        while (IsExprLetter(Peek()) || IsExprDigit(Peek()) || Peek() == '_') {
            if (n < kLiteralSize - 1)
                mLiteral[n++] = char(Peek());
            Take(char(Peek()));
        }
        mLiteral[n] = 0;
        return kLiteral;
    }
    Take(char(c));
    if (c < 33 || c > 126)
        return kError;
    // The operator, extended by at most one more character (two for "<<=" and ">>=").
    auto next = [this](char want) {
        if (Peek() != static_cast<unsigned char>(want))
            return false;
        Take(want);
        return true;
    };
    switch (c) {
    case '!': return next('=') ? kNotEqual : kNot;
    case '%': return next('=') ? kModAssign : kPercent;
    case '&': return next('&') ? kAndAnd : next('=') ? kAndAssign : kAnd;
    case '(': return kOpen;
    case ')': return kClose;
    case '*': return next('=') ? kMulAssign : kStar;
    case '+': return next('=') ? kAddAssign : kPlus;
    case ',': return kComma;
    case '-': return next('=') ? kSubAssign : kMinus;
    case '/': return next('=') ? kDivAssign : kSlash;
    case ':': return kColon;
    case ';': return kSemicolon;
    case '<':
        if (next('<'))
            return next('=') ? kShiftLeftAssign : kShiftLeft;
        return next('=') ? kLessEqual : kLess;
    case '=': return next('=') ? kEqual : kAssign;
    case '>':
        if (next('>'))
            return next('=') ? kShiftRightAssign : kShiftRight;
        return next('=') ? kGreaterEqual : kGreater;
    case '?': return kQuestion;
    case '[': return kOpenBracket;
    case ']': return kCloseBracket;
    case '^': return next('=') ? kXorAssign : kXor;
    case '|': return next('|') ? kOrOr : next('=') ? kOrAssign : kOr;
    case '~': return kTilde;
    default: return kError;
    }
}

char const* cLexicalAnalyser::TokenText(eToken token) const
{
    static char const* const kTexts[] = {
        "<ERROR>", "<EOI>", "<number>", "<literal>", "+",  "-",  "*",  "/",   "%",   "<<", ">>", "(",  ")",  "[",
        "]",       ">=",    ">",        "<=",        "<",  "!=", "==", "!",   "~",   "||", "|",  "&&", "&",  "^",
        "=",       "*=",    "/=",       "%=",        "+=", "-=", "<<=", ">>=", "&=", "|=", "^=", ";",  "?",  ":",
        ","};
    int const i = token;
    return i >= 0 && i < int(sizeof kTexts / sizeof kTexts[0]) ? kTexts[i] : "<UNKNOWN>";
}

} // namespace n666BAD57::nSimpleExpressionVLM

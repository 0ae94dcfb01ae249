// Expressions: tokens, the postfix conversion and the evaluation on a value
// stack with the number and text views of every value.
#include "plugins/quorvel/qrvbridge.h"
#include "plugins/quorvel/qrvdepth.h"
#include "plugins/quorvel/qrvprogram.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

struct Spelling {
    char const* text;
    int kind;
};

// Two-character operators first: the longer one wins.
Spelling const kOperators[] = {
    {"**", kTokPow}, {"*=", kTokMulEq}, {"++", kTokInc}, {"+=", kTokAddEq}, {"--", kTokDec},
    {"-=", kTokSubEq}, {"/=", kTokDivEq}, {"<=", kTokLe}, {"<>", kTokNe}, {"==", kTokEq},
    {">=", kTokGe}, {"!=", kTokNe}, {"&&", kTokAnd}, {"&=", kTokAndEq}, {"||", kTokOr},
    {"|=", kTokOrEq}, {"+", kTokAdd}, {"-", kTokSub}, {"*", kTokMul}, {"/", kTokDiv},
    {"<", kTokLt}, {">", kTokGt}, {"=", kTokAssign}, {"&", kTokBitAnd}, {"|", kTokBitOr},
    {"!", kTokNot}, {",", kTokSeparator}, {"(", kTokOpen}, {")", kTokClose}, {"[", kTokOpen},
    {"]", kTokClose},
};

// Built-in functions, in the order they are tried.
Spelling const kFunctions[] = {
    {"sin(", kFnSin}, {"cos(", kFnCos}, {"tan(", kFnTan}, {"asin(", kFnAsin}, {"acos(", kFnAcos},
    {"atan(", kFnAtan}, {"sqr(", kFnSqr}, {"exp(", kFnExp}, {"log(", kFnLog}, {"log10(", kFnLog10},
    {"abs(", kFnAbs}, {"rnd(", kFnRnd}, {"pow(", kFnPow}, {"len(", kFnLen}, {"cut(", kFnCut},
    {"char(", kFnChar}, {"compare(", kFnCompare}, {"cmp(", kFnCmp}, {"concat(", kFnConcat},
    {"trunc(", kFnTrunc}, {"date", kFnDate}, {"time", kFnTime}, {"version", kFnVersion},
};

constexpr double kPi = 3.14159265358979323846;

bool IsValueKind(int kind)
{
    return kind == kTokNumber || kind == kTokString || kind == kTokLocal || kind == kTokGlobal;
}

// Whether a + or - after this token takes two operands.
bool AfterValue(int kind)
{
    // In a-1 the minus follows a value and subtracts; in (-1) or 2*-1 it follows a bracket or an
    // operator and is a sign.
    return kind == kTokNumber || kind == kTokLocal || kind == kTokGlobal || kind == kTokUserCall ||
           kind == kTokClose;
}

bool IsNameStart(int c) { return QRVIsAlpha(c) || c == '_'; }
// The dot belongs to a name, so tab.3 is read whole; varcomp builds that same name for the element
// tab(3).
bool IsNameChar(int c) { return QRVIsAlnum(c) || c == '_' || c == '.'; }

bool Blank(std::string_view text)
{
    for (char c : text)
        if (!QRVIsSpace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A double truncated to a 32-bit signed integer (wrapping, 0 for NaN).
std::int32_t ToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    // Inside this range the conversion to 64 bits is defined. The low 32 bits are then kept, so
    // 4294967297 gives 1 and 3000000000 gives -1294967296; larger magnitudes end at the 32-bit
    // bound of their sign.
    if (v >= -9.2e18 && v <= 9.2e18)
        return std::int32_t(std::uint32_t(std::uint64_t(std::int64_t(v))));
    return v < 0 ? INT32_MIN : INT32_MAX;
}

// a ** b: the product of ceil(b) factors a (b > 0). The repeated product is
// cut short once its value can no longer change but for the sign, and very
// long products finish with the library power.
double RepeatedPower(double a, double b)
{
    // The exponent is rounded up, so 2 ** 2.5 has three factors and gives 8.
    double const n = std::ceil(b); // number of factors, at least 1
    double r = a;
    double k = 1;
    constexpr double kLoop = 4096;
    // An infinite count is taken as even; fmod would give NaN for it, which compares unequal to 0
    // and would pass as odd.
    auto odd = [](double m) { return std::isinf(m) ? false : std::fmod(m, 2.0) != 0; };
    while (k < n) {
        if (r == 0 || std::isnan(r))
            return r;
        // With a at -1 and five factors, r is -1 and four flips are still due, so it stays -1.
        if (std::isinf(r) || std::fabs(a) == 1) {
            // Only the sign can change: one flip per factor a < 0 still due.
            double const left = n - k;
            return (a < 0 && odd(left)) ? -r : r;
        }
        // Bounds the loop: k factors are in r by now, and pow supplies the remaining ones at once.
        if (k >= kLoop)
            return r * std::pow(a, n - k);
        r *= a;
        k += 1;
    }
    return r;
}

// Text compared without regard to the case of A to Z.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (QRVLower(a[i]) != QRVLower(b[i]))
            return false;
    return true;
}

// Splits one expression text into tokens and settles what each name means: a user function, an
// element, a local or a global. mLocals may be null, and names are then looked up as globals. New
// globals go into the caller's own table. The bracket counts are kept for the first text asked
// about, hence one object for each text.
class Tokeniser {
public:
    Tokeniser(QRVHashTable<QRVVariable>& globals, QRVDynArray<QRVVariable>* locals,
              QRVDynArray<QRVFunctionName>& functions)
        : mGlobals(globals), mLocals(locals), mFunctions(functions)
    {
    }

    // separe: the tokens of text; 0 after queueing the message. Once for a
    // tokeniser.
    // s is the view of a QRVString: a zero byte follows it.
    int Separe(std::string_view s, std::vector<QRVToken>& out)
    {
        // The order of the tests matters: numbers come before operators, and built-in functions
        // before names, so sin( is read as the built-in even if a user function has that name.
        std::size_t i = 0;
        while (i < s.size()) {
            char const c = s[i];
            QRVToken t;
            if (c == '\'' || c == '"') {
                std::size_t const close = s.find(c, i + 1);
                if (close == std::string::npos) {
                    QRVQueue("ERROR: end of string unreachable.");
                    return 0;
                }
                t.kind = kTokString;
                t.text = QRVString(s.substr(i + 1, close - i - 1));
                i = close + 1;
            } else if (QRVIsDigit(c) || (c == '.' && i + 1 < s.size() && QRVIsDigit(s[i + 1]))) {
                char* end = nullptr;
                t.kind = kTokNumber;
                t.value = QRVStrtod(s.data() + i, &end);
                i = std::size_t(end - s.data());
            } else if (Spelling const* op = Match(s, i, kOperators)) {
                t.kind = op->kind;
                if (t.kind == kTokAdd || t.kind == kTokSub) {
                    bool const binary = !out.empty() && AfterValue(out.back().kind);
                    if (!binary)
                        t.kind = t.kind == kTokAdd ? kTokPlus : kTokMinus;
                }
                i += std::strlen(op->text);
            } else if (Spelling const* fn = MatchFunction(s, i)) {
                t.kind = fn->kind;
                std::size_t n = std::strlen(fn->text);
                // The bracket has to become a token of its own, or pol would have nothing to match
                // the closing one with.
                if (fn->text[n - 1] == '(')
                    --n; // the parenthesis is read next
                i += n;
            } else if (IsNameStart(static_cast<unsigned char>(c))) {
                std::size_t e = i + 1;
                while (e < s.size() && IsNameChar(static_cast<unsigned char>(s[e])))
                    ++e;
                QRVString name(s.substr(i, e - i));
                if (e < s.size() && (s[e] == '(' || s[e] == '[')) {
                    // A bracket right behind the name makes a call or an element. The argument
                    // count is part of the function's key, so f(1) and f(1,2) can be two
                    // functions; a name without a matching function becomes an element for
                    // varcomp.
                    int const args = Arguments(s, e);
                    if (args < 0) {
                        QRVQueue("ERROR: unmatched parenthesis.");
                        return 0;
                    }
                    t.function = FindFunction(name, args);
                    t.kind = t.function ? kTokUserCall : kTokNameCall;
                    if (!t.function)
                        t.text = name;
                } else if (int slot; mLocals && mLocals->Lookup(name, &slot)) {
                    // Locals are looked up before globals, so a local hides a global of its name.
                    // The token keeps the slot and no pointer, because each call has its own
                    // frame.
                    t.kind = kTokLocal;
                    t.slot = slot;
                } else {
                    t.kind = kTokGlobal;
                    QRVVariable* v = mGlobals.Lookup(name);
                    if (!v) {
                        mGlobals.Insert(QRVVariable(name, name));
                        v = mGlobals.Lookup(name);
                    }
                    // The token points at the table's own entry, so entries must keep their
                    // address for as long as converted expressions are used.
                    t.variable = v;
                }
                i = e;
            } else {
                QRVQueue("ERROR: unexpected char in an expression.");
                return 0;
            }
            out.push_back(std::move(t));
        }
        return 1;
    }

private:
    template <std::size_t N> static Spelling const* Match(std::string_view s, std::size_t i, Spelling const (&table)[N])
    {
        for (Spelling const& sp : table)
            if (s.compare(i, std::strlen(sp.text), sp.text) == 0)
                return &sp;
        return nullptr;
    }
    static Spelling const* MatchFunction(std::string_view s, std::size_t i)
    {
        for (Spelling const& sp : kFunctions) {
            std::size_t const n = std::strlen(sp.text);
            if (s.compare(i, n, sp.text) != 0)
                continue;
            // A spelling without a bracket, such as date, must not be cut out of a longer name:
            // the digit behind it leaves date1 a name.
            if (sp.text[n - 1] != '(' && i + n < s.size() && QRVIsAlnum(static_cast<unsigned char>(s[i + n])))
                continue;
            return &sp;
        }
        return nullptr;
    }
    // The arguments of the bracket part from s[open] (the commas directly in
    // it plus one, 0 for an empty pair), or -1 when it does not close with a
    // bracket of its kind before the text or a quoted text ends. Quoted text
    // is passed over whole. Found for every bracket of s in one pass, when
    // first asked.
    int Arguments(std::string_view s, std::size_t open)
    {
        if (!mCounted) {
            mCounted = true;
            mArguments.assign(s.size(), -1);
            struct Bracket {
                std::size_t at;
                int commas;
            };
            std::vector<Bracket> brackets;
            for (std::size_t i = 0; i < s.size(); ++i) {
                char const c = s[i];
                if (c == '\'' || c == '"') {
                    std::size_t const close = s.find(c, i + 1);
                    if (close == std::string::npos)
                        break; // the brackets open here never close
                    i = close;
                } else if (c == '(' || c == '[') {
                    brackets.push_back({i, 0});
                } else if (c == ',' && !brackets.empty()) {
                    ++brackets.back().commas;
                } else if ((c == ')' || c == ']') && !brackets.empty()) {
                    Bracket const b = brackets.back();
                    brackets.pop_back();
                    // In f(a,g(b,c)) the comma after a counts for the outer pair and the one after
                    // b for the inner, so both get 2 arguments. A pair of unlike brackets keeps
                    // the -1.
                    if ((s[b.at] == '(') == (c == ')'))
                        mArguments[b.at] = i == b.at + 1 ? 0 : b.commas + 1;
                }
            }
        }
        return mArguments[open];
    }
    QRVNode<QRVFunction>* FindFunction(QRVString const& name, int args)
    {
        QRVFunctionName const* f = mFunctions.Lookup(QRVFunctionKey(name, args));
        return f ? f->function : nullptr;
    }

    QRVHashTable<QRVVariable>& mGlobals;
    QRVDynArray<QRVVariable>* mLocals;
    QRVDynArray<QRVFunctionName>& mFunctions;
    std::vector<int> mArguments; // Arguments of every bracket of the text
    bool mCounted = false;
};

// cat: the concatenation tokens between a string constant and a value next to
// it, in one pass.
void Cat(std::vector<QRVToken>& tokens)
{
    auto joinsAfter = [](int k) {
        return k == kTokNumber || k == kTokString || k == kTokLocal || k == kTokGlobal || k == kTokClose;
    };
    auto joinsBefore = [](int k) {
        return k == kTokNumber || k == kTokString || k == kTokLocal || k == kTokGlobal || k == kTokOpen;
    };
    QRVToken join;
    join.kind = kTokConcat;
    std::vector<QRVToken> joined;
    joined.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        bool const text = tokens[i].kind == kTokString;
        // This looks at joined rather than at tokens: between two string constants the first has
        // already added the join, and a second one would lack an operand.
        if (text && !joined.empty() && joinsAfter(joined.back().kind))
            joined.push_back(join);
        bool const next = text && i + 1 < tokens.size() && joinsBefore(tokens[i + 1].kind);
        joined.push_back(std::move(tokens[i]));
        if (next)
            joined.push_back(join);
    }
    tokens.swap(joined);
}

} // namespace

// A lower level binds tighter. pol sends waiting operators to the output when their level is not
// above the new one's, so * at 4 is done before + at 5.
int QRVLevel(int kind)
{
    switch (kind) {
    case kTokOpen:
        // Higher than the other levels, so placing an operator does not pop an open bracket; its
        // closing one removes it.
        return 100;
    case kTokSeparator:
        // Above the operators' levels, so a comma first completes the argument before it.
        return 22;
    case kTokAdd:
    case kTokSub:
        return 5;
    case kTokMul:
    case kTokDiv:
        return 4;
    case kTokPow:
        return 3;
    case kTokLt:
    case kTokGt:
    case kTokLe:
    case kTokGe:
        return 7;
    case kTokEq:
    case kTokNe:
        return 8;
    case kTokBitAnd:
        return 9;
    case kTokBitOr:
        return 17;
    case kTokAnd:
        return 18;
    case kTokOr:
        return 19;
    case kTokAssign:
    case kTokAddEq:
    case kTokSubEq:
    case kTokMulEq:
    case kTokDivEq:
    case kTokAndEq:
    case kTokOrEq:
    case kTokInc:
    case kTokDec:
        return 21;
    default:
        return 2; // unary operators, functions, calls, concatenation
    }
}

// Converts text to postfix in out, with operators waiting in ops until one arrives that binds no
// tighter: 2+3*4 becomes 2 3 4 * +. A 0 leaves out empty. The spaces are taken out of the caller's
// own text.
int pol(QRVString& text, QRVHashTable<QRVVariable>& globals, QRVDynArray<QRVVariable>* locals,
        QRVDynArray<QRVFunctionName>& functions, QRVTokenList& out)
{
    out.Clear();
    text.RemoveSpaces();
    // Scratch lists kept from one conversion to the next.
    static std::vector<QRVToken> tokens;
    static std::vector<QRVToken> ops;
    tokens.clear();
    ops.clear();
    Tokeniser tokeniser(globals, locals, functions);
    if (!tokeniser.Separe(text.Std(), tokens))
        return 0;
    Cat(tokens);
    auto fail = [&] {
        out.Clear();
        return 0;
    };
    for (QRVToken& t : tokens) {
        if (IsValueKind(t.kind)) {
            out.Enqueue(std::move(t));
        } else if (t.kind == kTokOpen) {
            ops.push_back(t);
        } else if (t.kind == kTokClose) {
            while (!ops.empty() && ops.back().kind != kTokOpen) {
                out.Enqueue(std::move(ops.back()));
                ops.pop_back();
            }
            if (ops.empty())
                return fail();
            // The bracket goes, but a function before it stays in ops and leaves at the next
            // operator or at the end: sin(x)+1 becomes x sin 1 +.
            ops.pop_back();
        } else {
            int const level = QRVLevel(t.kind);
            // Equal levels are popped too, which groups from the left: 8-3-2 becomes 8 3 - 2 - and
            // gives 3.
            while (!ops.empty() && QRVLevel(ops.back().kind) <= level) {
                out.Enqueue(std::move(ops.back()));
                ops.pop_back();
            }
            ops.push_back(t);
        }
    }
    while (!ops.empty()) {
        if (ops.back().kind == kTokOpen)
            return fail();
        out.Enqueue(std::move(ops.back()));
        ops.pop_back();
    }
    return 1;
}

// Gives the variable behind a token, or null when there is none. A local's slot has a meaning only
// in a frame of the function it was converted for, and the pointer into the frame lasts no longer
// than the frame does.
QRVVariable* QRVProgram::VariableOf(QRVFrame& frame, QRVToken const& token)
{
    if (token.kind == kTokGlobal)
        return token.variable;
    if (token.kind == kTokLocal && token.slot >= 0 && token.slot < frame.Count())
        return &frame[token.slot];
    return nullptr;
}

QRVVariable* QRVProgram::Global(QRVString const& varName)
{
    if (QRVVariable* v = globals.Lookup(varName))
        return v;
    globals.Insert(QRVVariable(varName, varName));
    // Looked up again to return the table's own entry, not the temporary put in.
    return globals.Lookup(varName);
}

// Gives the number a token stands for, reading a text as a number where it can, or returns 0. The
// length of the texts read is added to mWork, where Worked finds it.
int QRVProgram::isreel(QRVFrame& frame, QRVToken const& token, double& value)
{
    switch (token.kind) {
    case kTokNumber:
        value = token.value;
        return 1;
    case kTokString:
        mWork += token.text.Length();
        // A blank string constant is no number, while a blank variable below counts as 0, so n+1
        // works while n is still empty.
        if (Blank(token.text.Std()))
            return 0;
        return QRVStringU::ToDouble(token.text, value);
    case kTokLocal:
    case kTokGlobal: {
        QRVVariable* v = VariableOf(frame, token);
        if (!v)
            return 0;
        if (v->type == kVarNumber) {
            value = v->value;
            return 1;
        }
        mWork += v->text.Length();
        if (Blank(v->text.Std())) {
            value = 0;
            return 1;
        }
        return QRVStringU::ToDouble(v->text, value);
    }
    default:
        return 0;
    }
}

// Makes no copy of a text that is already held: the pointer leads into the token, the variable or
// scratch, and is good only until that one changes. Null means that the token has no text.
QRVString const* QRVProgram::TextOf(QRVFrame& frame, QRVToken const& token, QRVString& scratch, bool exact)
{
    auto number = [&](double value) {
        if (exact)
            QRVStringU::FromDoubleExact(value, scratch);
        else
            QRVStringU::FromDouble(value, scratch);
        return &scratch;
    };
    QRVString const* text = nullptr;
    switch (token.kind) {
    case kTokNumber:
        return number(token.value);
    case kTokString:
        text = &token.text;
        break;
    case kTokLocal:
    case kTokGlobal: {
        QRVVariable* v = VariableOf(frame, token);
        if (!v)
            return nullptr;
        if (v->type == kVarNumber)
            return number(v->value);
        text = &v->text;
        break;
    }
    default:
        return nullptr;
    }
    mWork += text->Length();
    return text;
}

// Copies where TextOf points, which suits a caller that goes on to change variables.
int QRVProgram::ischaine(QRVFrame& frame, QRVToken const& token, QRVString& text)
{
    switch (token.kind) {
    case kTokNumber:
        QRVStringU::FromDouble(token.value, text);
        return 1;
    case kTokString:
        mWork += token.text.Length();
        text = token.text;
        return 1;
    case kTokLocal:
    case kTokGlobal: {
        QRVVariable* v = VariableOf(frame, token);
        if (!v)
            return 0;
        if (v->type == kVarNumber) {
            QRVStringU::FromDouble(v->value, text);
        } else {
            mWork += v->text.Length();
            text = v->text;
        }
        return 1;
    }
    default:
        return 0;
    }
}

namespace {

QRVToken NumberToken(double v)
{
    QRVToken t;
    t.kind = kTokNumber;
    t.value = v;
    return t;
}

QRVToken StringToken(QRVString text)
{
    QRVToken t;
    t.kind = kTokString;
    t.text = std::move(text);
    return t;
}

} // namespace

// A value that reads as a number is stored as one, so the text 007 becomes 7; other texts are
// stored as they are.
int QRVProgram::Assign(QRVFrame& frame, QRVVariable& var, QRVToken const& value)
{
    double v;
    if (isreel(frame, value, v)) {
        var.SetNumber(v);
        return 1;
    }
    QRVString scratch;
    QRVString const* text = TextOf(frame, value, scratch);
    if (!text)
        return 0;
    var.SetText(*text);
    return 1;
}

// Runs the postfix tokens on mStack. Nested evaluations, such as those of a called function's
// lines, share that stack, so what lies above base belongs to this one and is removed when it
// returns, with or without a result.
int QRVProgram::Evalue(QRVFrame& frame, QRVTokenList const& postfix, QRVToken& result)
{
    std::size_t const base = mStack.size();
    int separators = 0;
    // Worked(0) adds nothing itself; it lets the text work that Step has added to mWork lead to a
    // poll.
    for (QRVNode<QRVToken>* n = postfix.Head(); n; n = n->next)
        if (!Step(frame, n->value, base, separators) || !Worked(0)) {
            mStack.resize(base);
            return 0;
        }
    if (mStack.size() == base)
        return 0;
    result = std::move(mStack.back());
    mStack.resize(base);
    return 1;
}

// Adds to the work done since the last poll and asks for a user break once it reaches
// kQRVWorkPerPoll, so a single line busy with long texts can be stopped as well. Returns 0 only
// for a break.
int QRVProgram::Worked(std::size_t bytes)
{
    mWork += static_cast<long long>(bytes);
    if (mWork < kQRVWorkPerPoll)
        return 1;
    mWork = 0;
    if (!TestUserBreak())
        return 1;
    broken = 1;
    return 0;
}

// Accepts only a number held as such: a text 12 gives false here, where isreel would read it as
// 12.
bool QRVProgram::HeldNumber(QRVFrame& frame, QRVToken const& token, double& value)
{
    if (token.kind == kTokNumber) {
        value = token.value;
        return true;
    }
    QRVVariable const* v = VariableOf(frame, token);
    if (!v || v->type != kVarNumber)
        return false;
    value = v->value;
    return true;
}

int QRVProgram::Eval(QRVFrame& frame, QRVTokenList const& postfix, double& value)
{
    QRVToken result;
    return Evalue(frame, postfix, result) && isreel(frame, result, value);
}

// Carries out one token on the stack, mostly replacing operands by a result. separators counts the
// commas met until a function takes them: cut(s,2,3) arrives as s 2 , 3 , cut, so cut finds 2.
int QRVProgram::Step(QRVFrame& frame, QRVToken const& token, std::size_t base, int& separators)
{
    // Only this evaluation's own values count, or an operator short of operands would eat into
    // those of the expression around it.
    std::size_t const avail = mStack.size() - base;
    auto need = [&](std::size_t n) { return avail >= n; };
    switch (token.kind) {
    case kTokNumber:
    case kTokString:
    case kTokLocal:
    case kTokGlobal:
        // Variables are pushed as themselves, not as their values: an assignment needs its target,
        // and other operations read the variable when they run.
        mStack.push_back(token);
        return 1;
    case kFnDate:
        mStack.push_back(StringToken(QRVStringU::Date()));
        return 1;
    case kFnTime:
        mStack.push_back(StringToken(QRVStringU::Time()));
        return 1;
    case kFnVersion:
        mStack.push_back(StringToken("2.5"));
        return 1;
    case kTokSeparator:
        ++separators;
        return 1;
    case kTokConcat:
        separators = 0;
        return need(2) && concat(frame);
    case kFnLen:
        return need(1) && len(frame);
    case kFnSin:
    case kFnCos:
    case kFnTan:
    case kFnAsin:
    case kFnAcos:
    case kFnAtan:
    case kFnSqr:
    case kFnExp:
    case kFnLog:
    case kFnLog10:
    case kFnAbs:
    case kFnRnd:
    case kTokPlus:
    case kTokMinus:
    case kTokNot:
        return need(1) && unaire(frame, token.kind);
    case kTokAdd:
    case kTokSub:
    case kTokMul:
    case kTokDiv:
    case kTokPow:
    case kFnPow:
    case kTokLt:
    case kTokGt:
    case kTokLe:
    case kTokGe:
    case kTokEq:
    case kTokNe:
    case kTokBitAnd:
    case kTokBitOr:
    case kTokAnd:
    case kTokOr:
        return need(2) && binaire(frame, token.kind);
    case kTokAssign:
        return need(2) && egal_chaine(frame);
    case kTokAddEq:
    case kTokSubEq:
    case kTokMulEq:
    case kTokDivEq:
    case kTokAndEq:
    case kTokOrEq:
    case kTokInc:
    case kTokDec:
        return need(2) && binaire_avec_var(frame, token.kind);
    case kFnConcat:
    case kFnCompare:
    case kFnCmp:
    case kFnChar:
    case kFnTrunc: {
        if (separators != 1 || !need(2))
            return 0;
        separators = 0;
        switch (token.kind) {
        case kFnConcat:
            return concat(frame);
        case kFnChar:
            return car(frame);
        case kFnTrunc:
            return trunc(frame);
        default:
            return cmp(frame);
        }
    }
    case kFnCut:
        if (separators != 2 || !need(3))
            return 0;
        separators = 0;
        return cut(frame);
    case kTokUserCall: {
        separators = 0;
        int const p = token.function ? token.function->value.parameters : 0;
        return need(std::size_t(p)) && fonction(frame, token);
    }
    case kTokNameCall: {
        int const c = separators;
        separators = 0;
        // The commas part one more index than their number: t(2,3) has one comma and two indexes.
        return need(std::size_t(c) + 1) && varcomp(frame, token, c);
    }
    default:
        return 0;
    }
}

// Replaces the top value in place. Scripts give angles in degrees and the library takes radians,
// so sin(30) is worked out as the sine of 30 * kPi / 180, about 0.5.
int QRVProgram::unaire(QRVFrame& frame, int kind)
{
    double x;
    if (!isreel(frame, mStack.back(), x))
        return 0;
    double r;
    switch (kind) {
    case kFnSin:
        r = std::sin(x * kPi / 180);
        break;
    case kFnCos:
        r = std::cos(x * kPi / 180);
        break;
    case kFnTan:
        r = std::tan(x * kPi / 180);
        break;
    case kFnAsin:
        r = std::asin(x) * 180 / kPi;
        break;
    case kFnAcos:
        r = std::acos(x) * 180 / kPi;
        break;
    case kFnAtan:
        r = std::atan(x) * 180 / kPi;
        break;
    case kFnSqr:
        r = std::sqrt(x);
        break;
    case kFnExp:
        r = std::exp(x);
        break;
    case kFnLog:
        r = std::log(x);
        break;
    case kFnLog10:
        r = std::log10(x);
        break;
    case kFnAbs:
        r = std::fabs(x);
        break;
    case kFnRnd: {
        double const t = std::trunc(x);
        // Held within the int range first, because the cast is undefined outside it; NaN becomes
        // 0.
        int const n = std::isnan(t) ? 0 : t > INT32_MAX ? INT32_MAX : t < INT32_MIN ? INT32_MIN : int(t);
        // rnd(6) gives 0 to 5. A bound of 0 is answered apart, as a remainder by 0 is undefined.
        r = n == 0 ? 0 : double(std::rand() % n);
        break;
    }
    case kTokPlus:
        r = x;
        break;
    case kTokMinus:
        r = -x;
        break;
    default: // "!" has no operation
        return 0;
    }
    mStack.back() = NumberToken(r);
    return 1;
}

// The left operand lies under the right one. Both must read as numbers, so the texts 2 and 10
// compare by value and 2 < 10 gives 1; comparisons and logic give 1 or 0.
int QRVProgram::binaire(QRVFrame& frame, int kind)
{
    double a, b;
    if (!isreel(frame, mStack[mStack.size() - 2], a) || !isreel(frame, mStack.back(), b))
        return 0;
    double r;
    switch (kind) {
    case kTokAdd:
        r = a + b;
        break;
    case kTokSub:
        r = a - b;
        break;
    case kTokMul:
        r = a * b;
        break;
    case kTokDiv:
        if (b == 0)
            return 0;
        r = a / b;
        break;
    case kTokPow:
        if (b < 0)
            return 0;
        // The exponent 0 is answered here because RepeatedPower has at least one factor.
        r = b == 0 ? 1 : RepeatedPower(a, b);
        break;
    case kFnPow:
        r = std::pow(a, b);
        break;
    case kTokLt:
        r = a < b;
        break;
    case kTokGt:
        r = a > b;
        break;
    case kTokLe:
        r = a <= b;
        break;
    case kTokGe:
        r = a >= b;
        break;
    case kTokEq:
        r = a == b;
        break;
    case kTokNe:
        r = a != b;
        break;
    case kTokBitAnd:
        r = ToInt32(a) & ToInt32(b);
        break;
    case kTokBitOr:
        r = ToInt32(a) | ToInt32(b);
        break;
    case kTokAnd:
        // Both sides have been evaluated by now, effects included, so a first operand of 0 does
        // not spare the second.
        r = a == 0 ? 0 : (b != 0 ? 1 : 0);
        break;
    case kTokOr:
        r = a != 0 ? 1 : (b != 0 ? 1 : 0);
        break;
    default:
        return 0;
    }
    mStack.pop_back();
    mStack.back() = NumberToken(r);
    return 1;
}

// Stores the top value in the variable under it. The variable's token stays on the stack as the
// result, so (a=2)+1 gives 3.
int QRVProgram::egal_chaine(QRVFrame& frame)
{
    QRVVariable* var = VariableOf(frame, mStack[mStack.size() - 2]);
    if (!var)
        return 0;
    // A text made by the expression moves into the variable.
    QRVToken& value = mStack.back();
    double v;
    // A text that reads as a number goes on to Assign and is stored as a number.
    if (value.kind == kTokString && !isreel(frame, value, v)) {
        var->type = kVarText;
        var->text = std::move(value.text);
    } else if (!Assign(frame, *var, value)) {
        return 0;
    }
    mStack.pop_back();
    return 1;
}

// With n at 5, n+=2 stores 7 in n and leaves 7 on the stack as a plain number, not as the
// variable. A variable or operand that does not read as a number fails before anything is stored.
int QRVProgram::binaire_avec_var(QRVFrame& frame, int kind)
{
    QRVToken const& target = mStack[mStack.size() - 2];
    QRVVariable* var = VariableOf(frame, target);
    if (!var || kind == kTokInc || kind == kTokDec)
        return 0;
    double a, b;
    if (!isreel(frame, target, a) || !isreel(frame, mStack.back(), b))
        return 0;
    double r;
    switch (kind) {
    case kTokAddEq:
        r = a + b;
        break;
    case kTokSubEq:
        r = a - b;
        break;
    case kTokMulEq:
        r = a * b;
        break;
    case kTokDivEq:
        r = a / b;
        break;
    case kTokAndEq:
        r = ToInt32(a) & ToInt32(b);
        break;
    default:
        r = ToInt32(a) | ToInt32(b);
        break;
    }
    var->SetNumber(r);
    mStack.pop_back();
    mStack.back() = NumberToken(r);
    return 1;
}

int QRVProgram::concat(QRVFrame& frame)
{
    QRVString scratchA, scratchB;
    QRVToken& left = mStack[mStack.size() - 2];
    QRVString const* a = TextOf(frame, left, scratchA);
    QRVString const* b = TextOf(frame, mStack.back(), scratchB);
    if (!a || !b)
        return 0;
    if (left.kind == kTokString) {
        // A text of the stack grows in place.
        left.text += *b;
    } else {
        // A variable on the left gets a new text beside it, since joining must not change the
        // variable.
        QRVString joined = *a + *b;
        left = StringToken(std::move(joined));
    }
    mStack.pop_back();
    return 1;
}

int QRVProgram::len(QRVFrame& frame)
{
    QRVString scratch;
    QRVString const* s = TextOf(frame, mStack.back(), scratch);
    if (!s)
        return 0;
    // The length is read before the token is replaced, as s may point into that token.
    mStack.back() = NumberToken(s->Length());
    return 1;
}

// Serves both compare( and cmp(, and gives 1 for equal texts and 0 otherwise; ABC and abc count as
// equal.
int QRVProgram::cmp(QRVFrame& frame)
{
    QRVString scratchA, scratchB;
    QRVString const* a = TextOf(frame, mStack[mStack.size() - 2], scratchA);
    QRVString const* b = TextOf(frame, mStack.back(), scratchB);
    if (!a || !b)
        return 0;
    // Settled before the pop, since a and b may point into the stack.
    bool const equal = EqualNoCase(a->Std(), b->Std());
    mStack.pop_back();
    mStack.back() = NumberToken(equal ? 1 : 0);
    return 1;
}

// Positions count from 1 and both ends are included: cut("abcdef",2,4) takes substr(1, 3) and
// gives bcd.
int QRVProgram::cut(QRVFrame& frame)
{
    std::size_t const top = mStack.size() - 1;
    double i, j;
    QRVString scratch;
    QRVString const* s = nullptr;
    if (!isreel(frame, mStack[top], j) || !isreel(frame, mStack[top - 1], i) ||
        !(s = TextOf(frame, mStack[top - 2], scratch)))
        return 0;
    i = std::trunc(i);
    j = std::trunc(j);
    // Written as a negated condition, this also fails for a NaN position, which no comparison
    // accepts.
    if (!(i >= 1 && i <= j && j <= s->Length()))
        return 0;
    QRVString part(s->Std().substr(std::size_t(i) - 1, std::size_t(j - i) + 1));
    mStack.resize(top - 1);
    mStack.back() = StringToken(std::move(part));
    return 1;
}

// Picks one character by its position, counted from 1: char("abc",2) gives b. A position outside
// the text fails the line.
int QRVProgram::car(QRVFrame& frame)
{
    double n;
    QRVString scratch;
    QRVString const* s = nullptr;
    if (!isreel(frame, mStack.back(), n) || !(s = TextOf(frame, mStack[mStack.size() - 2], scratch)))
        return 0;
    n = std::trunc(n);
    if (!(n >= 1 && n <= s->Length()))
        return 0;
    QRVString one(s->Std().substr(std::size_t(n) - 1, 1));
    mStack.pop_back();
    mStack.back() = StringToken(std::move(one));
    return 1;
}

// The top value is the number of decimals, held to 0 to 9, so 12 is taken as 9. The result is the
// text made by QRVFixed, not a number.
int QRVProgram::trunc(QRVFrame& frame)
{
    double d, x;
    if (!isreel(frame, mStack.back(), d) || !isreel(frame, mStack[mStack.size() - 2], x))
        return 0;
    d = std::trunc(d);
    int const decimals = std::isnan(d) ? 0 : d < 0 ? 0 : d > 9 ? 9 : int(d);
    mStack.pop_back();
    mStack.back() = StringToken(QRVFixed(x, decimals));
    return 1;
}

// Takes the arguments off the stack, runs the function's lines in a new frame and pushes the value
// of slot 0. Those lines evaluate on mStack too and may make it move, so no reference into it may
// be held across Execute.
int QRVProgram::fonction(QRVFrame& frame, QRVToken const& call)
{
    if (!call.function)
        return 0;
    // Past the depth of every script running, the run stops as at a limit of
    // its values: at its main-program line, naming the bound.
    if (char const* bound = QRVEnterDepth(1))
        throw QRVLimitError(bound);
    // Gives the level back on every way out, exceptions included. It is made after QRVEnterDepth
    // has succeeded, so a refusal gives nothing back.
    struct Level {
        ~Level() { QRVLeaveDepth(1); }
    } level;
    QRVFunction const& fn = call.function->value;
    // The function's variables hold their names and empty texts.
    QRVFrame local(fn.variables);
    // Slot 0 carries the returned value, so a function without variables needs one too.
    if (local.Count() == 0)
        local.Append(QRVVariable());
    // The last argument is on top, so the slots are filled from the last parameter down: f(1,2)
    // puts 2 in slot 1 and then 1 in slot 0. Arguments that are locals are read in the caller's
    // frame.
    for (int k = fn.parameters - 1; k >= 0; --k) {
        if (!Assign(frame, local[k], mStack.back()))
            return 0;
        mStack.pop_back();
    }
    if (Execute(local, fn.line))
        return 0;
    QRVVariable& value = local[0];
    mStack.push_back(value.type == kVarNumber ? NumberToken(value.value) : StringToken(std::move(value.text)));
    return 1;
}

// Elements are globals with the indexes in their names: t(2,3) is the global t.2.3, added by
// Global when it is new. The token pushed is the variable itself, so an element can be assigned to
// like another name.
int QRVProgram::varcomp(QRVFrame& frame, QRVToken const& call, int separators)
{
    // With two indexes on top of a stack of 5 values and one comma, first is 3.
    std::size_t const first = mStack.size() - std::size_t(separators) - 1;
    QRVString varName = call.text;
    for (std::size_t k = first; k < mStack.size(); ++k) {
        QRVString scratch;
        // Numbers whole: the elements 1000000 and 1000001 are two.
        QRVString const* index = TextOf(frame, mStack[k], scratch, true);
        if (!index)
            return 0;
        varName += '.';
        varName += *index;
    }
    QRVToken t;
    t.kind = kTokGlobal;
    t.variable = Global(varName);
    mStack.resize(first);
    mStack.push_back(std::move(t));
    return 1;
}

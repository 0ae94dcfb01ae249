/*
 * Compiles assignment statements into stack code in a single pass, by recursive descent over the
 * lexer's tokens. Each ExpressionN handles one level of precedence and calls the next lower number
 * for its operands, so lower numbers bind tighter; Expression0 handles variables, numbers and
 * parentheses. Operands are emitted before their operator. The first error is printed and sets
 * mError, after which the parsing and emitting steps do nothing, so callers can unwind without
 * checking every call. mToken is the one token of lookahead, already read but not yet consumed.
 */
#include "filterstack/expressioncompiler.h"

#include "core/limits.h"

#include <cstdio>

namespace n666BAD57::nSimpleExpressionVLM {

using L = cLexicalAnalyser;
using P = cProgram;

cCompiler::cCompiler(cLexicalAnalyser& lexer) : mLexer(lexer) {}

// The format must take exactly one string; a fixed message goes through "%s".
void cCompiler::Fail(char const* format, char const* text)
{
    std::printf(format, text);
    std::fputc('\n', stdout);
    mError = true;
}

// After an error the token stays where it was, so the loops and tests that follow read nothing
// more.
void cCompiler::Advance()
{
    if (!mError)
        mToken = mLexer.Token();
}

void cCompiler::Emit(cProgram::eOpCode op)
{
    if (mError)
        return;
    if (mProgram->Emit(op) < 0)
        Fail("%s", "ERROR : PROGRAM TOO LONG");
}

// Bounds the parser's own recursion, which deep nesting in the text would otherwise drive without
// limit. A caller that gets true must lower mDepth again; one that gets false returns at once,
// with the error already set.
bool cCompiler::Enter()
{
    if (mDepth >= nLimits::kExpressionDepth) {
        if (!mError)
            Fail("%s", "ERROR : EXPRESSION TOO DEEP");
        return false;
    }
    ++mDepth;
    return true;
}

// Returns true on failure, also for a null program. Text without any token succeeds and gives a
// program holding just the STOP.
bool cCompiler::Compile(cProgram* program)
{
    if (!program)
        return true;
    mProgram = program;
    mError = false;
    mDepth = 0;
    mToken = mLexer.Token();
    bool failed = false;
    while (mToken != L::kEOI) {
        Assignment();
        // An error inside an assignment leaves at once, without a STOP; a missing semicolon goes
        // on to the code below the loop, which still ends the program with one.
        if (mError) {
            mProgram = nullptr;
            return true;
        }
        Expect(L::kSemicolon);
        if (mError) {
            failed = true;
            break;
        }
        while (mToken == L::kSemicolon)
            Advance();
    }
    mError = false;
    if (mProgram->Emit(P::kSTOP) < 0) {
        std::fputs("ERROR : PROGRAM TOO LONG\n", stdout);
        failed = true;
    } else if (failed) {
        std::fputs("SYNTAX ERROR\n", stdout);
    }
    mProgram = nullptr;
    return failed;
}

void cCompiler::Expect(cLexicalAnalyser::eToken token)
{
    if (mError)
        return;
    if (mToken != token) {
        std::printf("EXPECTED '%s', FOUND '%s'\n", mLexer.TokenText(token), mLexer.TokenText());
        mError = true;
        return;
    }
    Advance();
}

void cCompiler::Variable()
{
    if (mError)
        return;
    if (mToken != L::kLiteral) {
        Fail("ERROR : EXPECTED VARIABLE, FOUND '%s'", mLexer.TokenText());
        return;
    }
    // Only the first character of the literal names the variable. It is read before Advance, which
    // moves the lexer on to the next token.
    mVariable = mLexer.Literal()[0];
    if (!mError && mProgram->EmitVariable(mVariable) < 0)
        Fail("%s", "ERROR : PROGRAM TOO LONG");
    Advance();
}

void cCompiler::Assignment()
{
    Variable();
    if (mError)
        return;
    char const name = mVariable;
    struct cCompound {
        L::eToken token;
        P::eOpCode op;
    };
    static constexpr cCompound kCompound[] = {
        {L::kMulAssign, P::kMUL},        {L::kDivAssign, P::kDIV},         {L::kModAssign, P::kMOD},
        {L::kAddAssign, P::kADD},        {L::kSubAssign, P::kSUB},         {L::kShiftLeftAssign, P::kLSL},
        {L::kShiftRightAssign, P::kLSR}, {L::kAndAssign, P::kBAND},        {L::kOrAssign, P::kBOR},
        {L::kXorAssign, P::kBXOR}};
    if (mToken == L::kAssign) {
        Advance();
        Expression12();
        Emit(P::kSTORE);
        return;
    }
    // The target is emitted twice, once for the final STORE and once to be fetched: a += 2 gives
    // a, a, FETCH, 2, ADD, STORE.
    for (cCompound const& c : kCompound)
        if (mToken == c.token) {
            if (mProgram->EmitVariable(name) < 0)
                Fail("%s", "ERROR : PROGRAM TOO LONG");
            Emit(P::kFETCH);
            Advance();
            Expression12();
            Emit(c.op);
            Emit(P::kSTORE);
            return;
        }
    Fail("ERROR : EXPECTED ASSIGNMENT, FOUND '%s'", mLexer.TokenText());
}

// Parses an operand and, if one of the level's operators follows, parses the rest by calling the
// same level again. A chain therefore groups from the right: a - b - c emits its three operands,
// then SUB, SUB. Each link of the chain also costs one level of depth until it returns.
template <int N>
void cCompiler::Binary(void (cCompiler::*operand)(), void (cCompiler::*self)(), cOperator const (&ops)[N])
{
    if (mError)
        return;
    (this->*operand)();
    if (mError)
        return;
    for (cOperator const& o : ops)
        if (mToken == o.token) {
            Advance();
            if (!Enter())
                return;
            (this->*self)();
            --mDepth;
            Emit(o.op);
            return;
        }
}

void cCompiler::Expression12()
{
    if (mError)
        return;
    Expression11();
    if (mError || mToken != L::kQuestion)
        return;
    if (!Enter())
        return;
    Advance();
    // Count is taken before the emit, so it marks the BRNE itself, whose target is not known yet.
    int const branch = mProgram->Count();
    Emit(P::kBRNE);
    Expression12();
    int const jump = mProgram->Count();
    Emit(P::kJMP);
    // Done after the JMP is out, so that the branch lands beyond it, at the part after the colon.
    // With an error set the jump may never have been emitted, so there is nothing to patch.
    if (!mError)
        mProgram->FixGoto(branch);
    Expect(L::kColon);
    // Parsing the last part at this same level lets conditionals chain: a ? b : c ? d : e reads as
    // a ? b : (c ? d : e).
    Expression12();
    if (!mError)
        mProgram->FixGoto(jump);
    --mDepth;
}

void cCompiler::Expression11()
{
    // The right side is compiled with no branch around it, so both sides are evaluated whatever
    // the left one gives; the same holds for LAND.
    static constexpr cOperator kOps[] = {{L::kOrOr, P::kLOR}};
    Binary(&cCompiler::Expression10, &cCompiler::Expression11, kOps);
}

void cCompiler::Expression10()
{
    static constexpr cOperator kOps[] = {{L::kAndAnd, P::kLAND}};
    Binary(&cCompiler::Expression9, &cCompiler::Expression10, kOps);
}

void cCompiler::Expression9()
{
    static constexpr cOperator kOps[] = {{L::kOr, P::kBOR}};
    Binary(&cCompiler::Expression8, &cCompiler::Expression9, kOps);
}

void cCompiler::Expression8()
{
    static constexpr cOperator kOps[] = {{L::kXor, P::kBXOR}};
    Binary(&cCompiler::Expression7, &cCompiler::Expression8, kOps);
}

void cCompiler::Expression7()
{
    // Comparisons bind tighter than the bit operators, as in C: a & b == c reads as a & (b == c).
    static constexpr cOperator kOps[] = {{L::kAnd, P::kBAND}};
    Binary(&cCompiler::Expression6, &cCompiler::Expression7, kOps);
}

void cCompiler::Expression6()
{
    static constexpr cOperator kOps[] = {{L::kNotEqual, P::kNEQ}, {L::kEqual, P::kEQ}};
    Binary(&cCompiler::Expression5, &cCompiler::Expression6, kOps);
}

void cCompiler::Expression5()
{
    static constexpr cOperator kOps[] = {
        {L::kGreaterEqual, P::kGE}, {L::kGreater, P::kGT}, {L::kLessEqual, P::kLE}, {L::kLess, P::kLT}};
    Binary(&cCompiler::Expression4, &cCompiler::Expression5, kOps);
}

void cCompiler::Expression4()
{
    static constexpr cOperator kOps[] = {{L::kShiftLeft, P::kLSL}, {L::kShiftRight, P::kLSR}};
    Binary(&cCompiler::Expression3, &cCompiler::Expression4, kOps);
}

void cCompiler::Expression3()
{
    static constexpr cOperator kOps[] = {{L::kPlus, P::kADD}, {L::kMinus, P::kSUB}};
    Binary(&cCompiler::Expression2, &cCompiler::Expression3, kOps);
}

void cCompiler::Expression2()
{
    // 1 + 2 * 3 emits 1, 2, 3, MUL, ADD, because this level finishes the product before
    // Expression3 emits its sum.
    static constexpr cOperator kOps[] = {{L::kSlash, P::kDIV}, {L::kPercent, P::kMOD}, {L::kStar, P::kMUL}};
    Binary(&cCompiler::Expression1, &cCompiler::Expression2, kOps);
}

void cCompiler::Expression1()
{
    if (mError)
        return;
    // Remembered until the operand is out, so prefixes apply from the inside: -~a emits BNOT, then
    // UMINUS. A plus emits nothing.
    P::eOpCode op = P::kNone;
    switch (mToken) {
    case L::kPlus: break;
    case L::kMinus: op = P::kUMINUS; break;
    case L::kNot: op = P::kLNOT; break;
    case L::kTilde: op = P::kBNOT; break;
    default:
        Expression0();
        return;
    }
    Advance();
    if (!Enter())
        return;
    Expression1();
    --mDepth;
    if (op != P::kNone)
        Emit(op);
}

void cCompiler::Expression0()
{
    if (mError)
        return;
    switch (mToken) {
    case L::kLiteral:
        if (mProgram->EmitVariable(mLexer.Literal()[0]) < 0)
            Fail("%s", "ERROR : PROGRAM TOO LONG");
        // A variable alone stands for its place, as STORE needs it; FETCH turns it into the value.
        Emit(P::kFETCH);
        Advance();
        return;
    case L::kNumber:
        if (mProgram->EmitNumber(mLexer.Number()) < 0)
            Fail("%s", "ERROR : PROGRAM TOO LONG");
        Advance();
        return;
    case L::kOpen:
        Advance();
        // Parentheses restart at the loosest level, so each pair counts toward the depth limit.
        if (!Enter())
            return;
        Expression12();
        --mDepth;
        Expect(L::kClose);
        return;
    // The end of the text lands here too, so an assignment with nothing on its right side is an
    // error.
    default:
        Fail("%s", "ERROR : EXPECTED literal, integer OR '('");
        return;
    }
}

} // namespace n666BAD57::nSimpleExpressionVLM

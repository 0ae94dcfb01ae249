#include "filterstack/expressionprogram.h"

#include "core/limits.h"

#include <cmath>
#include <cstdio>

namespace n666BAD57::nSimpleExpressionVLM {

cEnvironment::cEnvironment() : mValues() {}

int cEnvironment::Index(char name)
{
    if (name >= 'a' && name <= 'z')
        return name - 'a';
    if (name >= 'A' && name <= 'Z')
        return 26 + (name - 'A');
    return -1;
}

double cEnvironment::Variable(char name) const
{
    int const i = Index(name);
    return i < 0 ? 0.0 : mValues[i];
}

void cEnvironment::Variable(char name, double value)
{
    int const i = Index(name);
    if (i >= 0)
        mValues[i] = value;
}

int cProgram::Emit(eOpCode op)
{
    if (Full())
        return -1;
    mCode[mCount] = cInstruction{op, 0, 0, -1};
    return mCount++;
}

int cProgram::EmitNumber(double value)
{
    int const i = Emit(kPUSH);
    if (i >= 0)
        mCode[i].number = value;
    return i;
}

int cProgram::EmitVariable(char name)
{
    int const i = Emit(kVAR);
    if (i >= 0)
        mCode[i].name = name;
    return i;
}

void cProgram::FixGoto(int index)
{
    if (index >= 0 && index < mCount)
        mCode[index].target = mCount;
}

std::int32_t cProgram::ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(value);
}

namespace {

// The variable a code on the stack names: int(code + 0.5) as a signed 8-bit character.
char VariableOf(double code)
{
    return char(static_cast<signed char>(static_cast<std::uint8_t>(cProgram::ToInt(code + 0.5) & 0xFF)));
}

double TruthOf(bool b)
{
    return b ? 1.0 : 0.0;
}

std::int32_t ShiftBits(std::int32_t a, std::int32_t count, bool left)
{
    int const n = count & 31;
    return left ? std::int32_t(std::uint32_t(a) << n) : a >> n;
}

} // namespace

void cProgram::Run(cEnvironment* environment) const
{
    double stack[kStackSize];
    int sp = 0;
    auto underflow = [] { std::fputs("STACK UNDERFLOW\n", stdout); };
    int pc = 0;
    while (pc >= 0 && pc < mCount) {
        cInstruction const& in = mCode[pc];
        ++pc;
        int const op = in.op;
        if (op < kNone || op > kJMP) {
            std::printf("ERROR : BAD OPCODE %d\n", op);
            return;
        }
        // Operands taken and results pushed, for the stack checks.
        int needs = 0, pushes = 0;
        switch (op) {
        case kPUSH: case kVAR: pushes = 1; break;
        case kFETCH: case kUMINUS: case kLNOT: case kBNOT: needs = 1; pushes = 1; break;
        case kSTORE: needs = 2; break;
        case kBRNE: case kBRE: needs = 1; break;
        case kNone: case kSTOP: case kJMP: break;
        default: needs = 2; pushes = 1; break;
        }
        if (sp < needs) {
            underflow();
            return;
        }
        if (sp - needs + pushes > kStackSize)
            return;
        switch (op) {
        case kNone:
            break;
        case kSTOP:
            return;
        case kPUSH:
            stack[sp++] = in.number;
            break;
        case kVAR:
            stack[sp++] = double(in.name);
            break;
        case kFETCH:
            stack[sp - 1] = environment ? environment->Variable(VariableOf(stack[sp - 1])) : 0.0;
            break;
        case kSTORE:
            if (environment)
                environment->Variable(VariableOf(stack[sp - 2]), stack[sp - 1]);
            sp -= 2;
            break;
        case kUMINUS:
            stack[sp - 1] = -stack[sp - 1];
            break;
        case kLNOT:
            stack[sp - 1] = TruthOf(stack[sp - 1] == 0);
            break;
        case kBNOT:
            stack[sp - 1] = double(~ToInt(stack[sp - 1]));
            break;
        case kBRNE:
        case kBRE: {
            double const t = stack[--sp];
            bool const zero = t == 0;
            if (op == kBRNE ? zero : !zero)
                pc = in.target;
            break;
        }
        case kJMP:
            pc = in.target;
            break;
        default: {
            double const a = stack[sp - 2], b = stack[sp - 1];
            double r = 0;
            switch (op) {
            case kADD: r = a + b; break;
            case kSUB: r = a - b; break;
            case kMUL: r = a * b; break;
            case kDIV: r = std::fabs(b) < 1e-10 ? 0.0 : a / b; break;
            case kMOD: r = std::fmod(a, b); break;
            case kLSL: r = ShiftBits(ToInt(a), ToInt(b), true); break;
            case kLSR: r = ShiftBits(ToInt(a), ToInt(b), false); break;
            case kLAND: r = TruthOf(a != 0 && b != 0); break;
            case kLOR: r = TruthOf(a != 0 || b != 0); break;
            case kBAND: r = ToInt(a) & ToInt(b); break;
            case kBOR: r = ToInt(a) | ToInt(b); break;
            case kBXOR: r = ToInt(a) ^ ToInt(b); break;
            case kGT: r = TruthOf(a > b); break;
            case kLT: r = TruthOf(a < b); break;
            case kGE: r = TruthOf(a >= b); break;
            case kLE: r = TruthOf(a <= b); break;
            case kEQ: r = TruthOf(a == b); break;
            case kNEQ: r = TruthOf(a != b); break;
            default: break;
            }
            stack[--sp - 1] = r;
            break;
        }
        }
    }
}

void cProgram::DebugPrint() const
{
    static char const* const kNames[] = {"",    "STOP", "PUSH", "VAR",  "FETCH", "STORE", "UMINUS", "LNOT",
                                         "BNOT", "ADD", "SUB",  "MUL",  "DIV",   "MOD",   "LSL",    "LSR",
                                         "LAND", "LOR", "BAND", "BOR",  "BXOR",  "GT",    "LT",     "GE",
                                         "LE",  "EQ",   "NEQ",  "BRNE", "BRE",   "JMP"};
    for (int i = 0; i < mCount && i < nLimits::kExpressionInstructions; ++i) {
        cInstruction const& in = mCode[i];
        int const op = in.op;
        if (op <= kNone || op > kJMP) {
            std::printf("ERROR : BAD OPCODE %d\n", op);
            return;
        }
        switch (op) {
        case kSTOP:
            std::printf("%3d : STOP\n", i);
            return;
        case kPUSH:
            std::printf("%3d : PUSH   %f\n", i, in.number);
            break;
        case kVAR:
            std::printf("%3d : VAR    %c\n", i, in.name);
            break;
        case kBRNE:
        case kBRE:
        case kJMP:
            std::printf("%3d : %-6s %d\n", i, kNames[op], in.target);
            break;
        default:
            std::printf("%3d : %s\n", i, kNames[op]);
            break;
        }
    }
}

} // namespace n666BAD57::nSimpleExpressionVLM

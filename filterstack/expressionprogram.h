// The machine of the colour factory's expression language: the variables a
// program reads and writes, and the program, a list of stack-machine
// instructions run any number of times.
#pragma once

#include "core/limits.h"

#include <cstdint>

namespace n666BAD57::nSimpleExpressionVLM {

// The variables a to z and A to Z, doubles, all 0 at first. Any other
// character reads 0 and cannot be written.
class cEnvironment {
public:
    cEnvironment();
    double Variable(char name) const;
    void Variable(char name, double value);

private:
    static int Index(char name);
    double mValues[52];
};

class cProgram {
public:
    enum eOpCode : std::int32_t {
        kNone = 0, kSTOP, kPUSH, kVAR, kFETCH, kSTORE, kUMINUS, kLNOT, kBNOT, kADD, kSUB, kMUL, kDIV, kMOD,
        kLSL, kLSR, kLAND, kLOR, kBAND, kBOR, kBXOR, kGT, kLT, kGE, kLE, kEQ, kNEQ, kBRNE, kBRE, kJMP
    };
    static constexpr int kStackSize = 1000;

    cProgram() = default;

    // Appends an instruction with the branch target -1; its index, or -1 when
    // the program is full (nothing is appended).
    int Emit(eOpCode op);
    int EmitNumber(double value);
    int EmitVariable(char name);
    // The branch at index gets the index of the next instruction to come.
    void FixGoto(int index);

    bool Full() const { return mCount >= nLimits::kExpressionInstructions; }
    int Count() const { return mCount; }

    // Runs from the first instruction to STOP, to a branch to -1 or past the
    // last instruction. A run that would take from an empty stack prints
    // "STACK UNDERFLOW" and ends; so does one that would overfill it.
    void Run(cEnvironment* environment) const;
    // One line per instruction on the standard output.
    void DebugPrint() const;

    // int(x): truncated toward zero, a NaN gives 0, values beyond 32 bits saturate.
    static std::int32_t ToInt(double value);

private:
    struct cInstruction {
        eOpCode op = kNone;
        double number = 0;
        char name = 0;
        std::int32_t target = -1;
    };
    cInstruction mCode[nLimits::kExpressionInstructions];
    std::int32_t mCount = 0;
};

} // namespace n666BAD57::nSimpleExpressionVLM

// Recursive descent over the expression language: statements "variable =
// expression;" (or a compound assignment), compiled into a program.
#pragma once

#include "filterstack/expressionlexer.h"
#include "filterstack/expressionprogram.h"

namespace n666BAD57::nSimpleExpressionVLM {

class cCompiler {
public:
    explicit cCompiler(cLexicalAnalyser& lexer);

    // The whole text into the program; true when an error was found (the
    // messages are on the standard output).
    bool Compile(cProgram* program);

    void Expect(cLexicalAnalyser::eToken token);
    void Variable();
    void Assignment();
    void Expression0();
    void Expression1();
    void Expression2();
    void Expression3();
    void Expression4();
    void Expression5();
    void Expression6();
    void Expression7();
    void Expression8();
    void Expression9();
    void Expression10();
    void Expression11();
    void Expression12();

private:
    struct cOperator {
        cLexicalAnalyser::eToken token;
        cProgram::eOpCode op;
    };
    // left (operator right)?, right of the same rule: operators group to the right.
    template <int N>
    void Binary(void (cCompiler::*operand)(), void (cCompiler::*self)(), cOperator const (&ops)[N]);
    void Advance();
    void Emit(cProgram::eOpCode op);
    void Fail(char const* format, char const* text);
    // Enters a nested level; false (and the error set) past the limit.
    bool Enter();

    cLexicalAnalyser& mLexer;
    cProgram* mProgram = nullptr;
    cLexicalAnalyser::eToken mToken = cLexicalAnalyser::kError;
    bool mError = false;
    int mDepth = 0;
    char mVariable = 0;
};

} // namespace n666BAD57::nSimpleExpressionVLM

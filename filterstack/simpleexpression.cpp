/*
 * Turns expression text into a heap-allocated program, runs it against an environment and deletes
 * it on request.
 */
#include "filterstack/simpleexpression.h"

#include "filterstack/expressioncompiler.h"

namespace n666BAD57::fSimpleExpressionVLM {

using namespace nSimpleExpressionVLM;

cProgram* Compile(char const* text, void (*)(char const*))
{
    cLexicalAnalyser lexer(text);
    cCompiler compiler(lexer);
    auto* program = new cProgram;
    compiler.Compile(program);
    return program;
}

// A null program is skipped and still returns 1, so the result does not tell success.
int Run(cProgram const* program, cEnvironment* environment)
{
    if (program)
        program->Run(environment);
    return 1;
}

void DeleteProgram(cProgram* program)
{
    delete program;
}

} // namespace n666BAD57::fSimpleExpressionVLM

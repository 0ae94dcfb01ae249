// One Quorvel script: its lines with their classification, its functions and
// global variables, and the operations that read, check and run it.
#pragma once

#include "plugins/quorvel/qrvcontainers.h"
#include "plugins/quorvel/qrvstring.h"

#include <utility>
#include <vector>

// Token kinds.
enum QRVTokenKind : int {
    kTokNone = 0,
    kTokNumber,
    kTokString,
    kTokLocal,
    kTokGlobal,
    kTokOpen,
    kTokClose,
    kTokSeparator,
    kTokUserCall,
    kTokNameCall,
    kTokConcat,
    // operators
    kTokAdd,
    kTokSub,
    kTokPlus,
    kTokMinus,
    kTokMul,
    kTokDiv,
    kTokPow,
    kTokLt,
    kTokGt,
    kTokLe,
    kTokGe,
    kTokEq,
    kTokNe,
    kTokBitAnd,
    kTokBitOr,
    kTokAnd,
    kTokOr,
    kTokAssign,
    kTokAddEq,
    kTokSubEq,
    kTokMulEq,
    kTokDivEq,
    kTokAndEq,
    kTokOrEq,
    kTokInc,
    kTokDec,
    kTokNot,
    // built-in functions
    kFnSin,
    kFnCos,
    kFnTan,
    kFnAsin,
    kFnAcos,
    kFnAtan,
    kFnSqr,
    kFnExp,
    kFnLog,
    kFnLog10,
    kFnAbs,
    kFnRnd,
    kFnPow,
    kFnLen,
    kFnCut,
    kFnChar,
    kFnCompare,
    kFnCmp,
    kFnConcat,
    kFnTrunc,
    kFnDate,
    kFnTime,
    kFnVersion,
};

// Binding level of a token kind (smaller binds tighter).
int QRVLevel(int kind);

// Line kinds.
enum QRVLineKind : int {
    kLineWhile = 2,
    kLineDo = 3,
    kLineIf = 4,
    kLineFor = 5,
    kLineElse = 6,
    kLineEnd = 7,
    kLineUntil = 8,
    kLinePrint = 9,
    kLineExpression = 10,
    kLineCommand = 11,
    kLineParse = 12,
    kLineConnect = 13,
    kLineExit = 14,
    kLineParam = 15,
    kLineReturn = 17,
    kLineLocal = 18,
    kLineEmpty = 19,
    kLineInclude = 20,
    kLineFunction = 657,
};

enum : int { kVarNumber = 128, kVarText = 144 };

struct QRVVariable {
    QRVString name;
    int type = kVarText;
    QRVString text;
    double value = 0;

    QRVVariable() = default;
    QRVVariable(QRVString n, QRVString t) : name(std::move(n)), text(std::move(t)) {}
    void SetNumber(double v)
    {
        type = kVarNumber;
        value = v;
    }
    void SetText(QRVString const& t)
    {
        type = kVarText;
        text = t;
    }
};

struct QRVFunction;
struct QRVLine;

struct QRVToken {
    int kind = kTokNone;
    QRVString text;
    double value = 0;
    QRVVariable* variable = nullptr;
    int slot = 0;
    QRVNode<QRVFunction>* function = nullptr;
};

using QRVTokenList = QRVList<QRVToken>;

struct QRVLine {
    QRVString const* file = nullptr; // the path, kept by the program
    QRVString text;
    int number = 0;
    QRVString operand;
    int kind = 0;
    QRVString command;
    QRVList<QRVTokenList> lists;
    QRVNode<QRVFunction>* function = nullptr;
    QRVNode<QRVLine>* partner = nullptr;
};

using QRVLineNode = QRVNode<QRVLine>;
using QRVFrame = QRVDynArray<QRVVariable>;

struct QRVFunction {
    QRVString name;
    int parameters = 0;
    QRVLineNode* line = nullptr;
    QRVDynArray<QRVVariable> variables;
};

// A function found by its name and number of parameters.
struct QRVFunctionName {
    QRVString name; // QRVFunctionKey of the two
    QRVNode<QRVFunction>* function = nullptr;
};
// The function's name, '/' and its number of parameters.
QRVString QRVFunctionKey(QRVString const& name, int parameters);

struct QRVProgramName {
    QRVString name = "<empty>";
};

// The process-wide queue of texts for the user.
QRVList<QRVString>& QRVMessages();
// Queues a text.
void QRVQueue(QRVString const& text);
// Empties the queue, showing its texts oldest first.
void ShowAndClearMessages();
// Queues the text that make() builds, the budget's limit lifted for the run
// while it is built, then shows the queue.
template <class Make> void QRVShowFailure(Make make)
{
    {
        QRVReporting reporting;
        QRVQueue(make());
    }
    ShowAndClearMessages();
}

// A script past the bytes of script read for every script running at once
// (core/limits.h kScriptBytes) is refused before it is read, and one that grows
// past them while being read is refused there. The text shown then, before the
// file's path; and the same when the scripts that run it take part of the size.
char const* QRVScriptTooLarge();
char const* QRVScriptsTooLarge();
// The bytes of script read by every program alive.
long long QRVScriptBytesRunning();

// Text handled (copied or scanned) in an expression, or read in a pass over the
// script's lines, between two polls of the user break: a line whose values are
// long can take seconds.
constexpr long long kQRVWorkPerPoll = 1ll << 20;
// The failure of a run or a reading that the user stopped.
constexpr char const* kQRVUserBreak = "User break.";

class QRVProgram {
public:
    // Reads and checks the script at path; Failed() tells the result.
    explicit QRVProgram(QRVString const& path);
    QRVProgram(QRVProgram const&) = delete;
    QRVProgram& operator=(QRVProgram const&) = delete;
    ~QRVProgram();

    bool Failed() const { return failed != 0; }
    // Runs the program with the argument text as the first value of result;
    // 1 on success, 0 after showing the failure.
    int Run(char const* arguments);
    void CleanUp() {}

    // Reading and structure.
    [[nodiscard]] int ReadTextFile(QRVString const& path);
    // The checks after reading; failed is 0 when all pass.
    void Check();
    int TestInclude(QRVLineNode* line);
    QRVLineNode* Nature();
    QRVLineNode* FindFunctions();
    QRVLineNode* Tokenize();
    QRVLineNode* FindBlockEnds();
    QRVLineNode* FindBlockStarts(QRVLineNode*& first, QRVLineNode*& last);
    QRVLineNode* FindOrphanEnds();
    int decompose(QRVLine& line);
    int decompose_suite(QRVLine& line);

    // Expressions.
    int Evalue(QRVFrame& frame, QRVTokenList const& postfix, QRVToken& result);
    int Eval(QRVFrame& frame, QRVTokenList const& postfix, double& value);
    // Whether the value is a number or a variable holding one (not a text
    // that reads as one), and that number.
    bool HeldNumber(QRVFrame& frame, QRVToken const& token, double& value);
    int isreel(QRVFrame& frame, QRVToken const& token, double& value);
    int ischaine(QRVFrame& frame, QRVToken const& token, QRVString& text);
    // The text view of a token without a copy: the token's or its variable's
    // own text, or a number's text made in scratch (printed, or whole when
    // exact); null for other tokens. Valid until the variable or the token
    // changes.
    QRVString const* TextOf(QRVFrame& frame, QRVToken const& token, QRVString& scratch, bool exact = false);

    // Execution.
    QRVLineNode* Execute(QRVFrame& frame, QRVLineNode* first);
    int DoBlockStart(QRVFrame& frame, QRVLineNode*& line);
    int DoBlockEnd(QRVFrame& frame, QRVLineNode*& line);
    int DoParse(QRVFrame& frame, QRVLineNode* line);
    // The texts of the line's expressions joined by blanks; numbers printed,
    // or whole for a host command (exact).
    int prepareprint(QRVFrame& frame, QRVLineNode* line, QRVString& text, bool exact = false);
    // prepareprint without the joined text.
    int EvaluateAll(QRVFrame& frame, QRVLineNode* line);

    QRVString path;
    QRVString name;
    QRVDynArray<QRVProgramName> files;
    QRVList<QRVLine> lines;
    QRVHashTable<QRVVariable> globals{433};
    QRVList<QRVFunction> functions;
    QRVDynArray<QRVFunctionName> functionNames; // of every function
    QRVLineNode* mainEnd = nullptr;
    QRVLineNode* mainStart = nullptr;
    int failed = 1;
    int broken = 0;
    QRVList<QRVString> paths; // every path read, for the lines to name
    long long bytesRead = 0;  // of the script and its includes, with those running up to kScriptBytes

private:
    // The variable a token names (local slot or global entry); null for others.
    QRVVariable* VariableOf(QRVFrame& frame, QRVToken const& token);
    // Evaluation steps on the value stack from base on; 1 or 0 for failure.
    int Step(QRVFrame& frame, QRVToken const& token, std::size_t base, int& separators);
    int unaire(QRVFrame& frame, int kind);
    int binaire(QRVFrame& frame, int kind);
    int binaire_avec_var(QRVFrame& frame, int kind);
    int egal_chaine(QRVFrame& frame);
    int concat(QRVFrame& frame);
    int len(QRVFrame& frame);
    int cmp(QRVFrame& frame);
    int cut(QRVFrame& frame);
    int car(QRVFrame& frame);
    int trunc(QRVFrame& frame);
    int fonction(QRVFrame& frame, QRVToken const& call);
    int varcomp(QRVFrame& frame, QRVToken const& call, int separators);
    // Stores value (a number when it has a number view, else its text) in var.
    int Assign(QRVFrame& frame, QRVVariable& var, QRVToken const& value);
    QRVVariable* Global(QRVString const& name);

    QRVLineNode* Fail(QRVLineNode* line) { return line; }
    // Counts text handled; past kQRVWorkPerPoll polls the user break, and
    // answers 0 (the broken flag set) when the user asked to stop.
    int Worked(std::size_t bytes);
    // Worked for one line of a reading pass.
    [[nodiscard]] int ReadStep(QRVLine const& line);

    std::vector<QRVToken, QRVAllocator<QRVToken>> mStack; // the value stack, shared by nested evaluations
    QRVVariable* mResult = nullptr; // the global result, once the run set it
    QRVLineNode* mAt = nullptr;     // the main-program line running
    long long mWork = 0;            // text handled since the last poll
};

// The postfix conversion of one expression text; 1 on success. Functions are
// found by QRVFunctionKey.
int pol(QRVString& text, QRVHashTable<QRVVariable>& globals, QRVDynArray<QRVVariable>* locals,
        QRVDynArray<QRVFunctionName>& functions, QRVTokenList& out);
// Splits a path into folder (with its final separator) and name; 0 for an empty text.
int ExtractPathAndName(QRVString text, QRVString& folder, QRVString& name);
// The line message: file, "LINE n", the stage text and the line as read.
QRVString LineMessage(QRVLine const& line, char const* stage);

// Runs one script command line: a path (quoted when it holds blanks) and the
// script's arguments. 1 when the script ran to its end, 0 when it failed to
// load or while running, was broken, the line is empty or memory ran out.
int QuorvelMain(char const* line);

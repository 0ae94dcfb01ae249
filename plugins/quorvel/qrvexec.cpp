// Running a script: the statements, blocks, functions and host command lines,
// and the interpreter's entry QuorvelMain.
#include "plugins/quorvel/qrvbridge.h"

#include "core/limits.h"
#include "plugins/quorvel/qrvdepth.h"
#include "plugins/quorvel/qrvprogram.h"

#include <memory>
#include <new>
#include <string>
#include <utility>

namespace {

// The index counts from 0. A line with fewer lists gives null, which the callers take as a missing
// part: a FOR without a step keeps its default of 1.
QRVTokenList const* ListAt(QRVLine const& line, int index)
{
    QRVNode<QRVTokenList>* n = line.lists.Head();
    for (int i = 0; n && i < index; ++i)
        n = n->next;
    return n ? &n->value : nullptr;
}

bool Blank(std::string_view text)
{
    for (char c : text)
        if (!QRVIsSpace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Whether the FOR loop goes on with value v toward limit l by step t.
bool ForContinues(double v, double l, double t)
{
    // A FOR from 1 to 3 by 1 goes on at 1, 2 and 3 and stops at 4; by -1 it stops at 1 already, as
    // the step leads away from the limit.
    return (v < l && t > 0) || (v > l && t < 0) || v == l;
}

// How many scripts run inside one another on this thread; RunScope in QuorvelMain raises and
// lowers it.
thread_local int sgNestedRuns = 0;

} // namespace

QRVList<QRVString>& QRVMessages()
{
    static QRVList<QRVString> messages;
    return messages;
}

void QRVQueue(QRVString const& text)
{
    QRVMessages().Enqueue(text);
}

void ShowAndClearMessages()
{
    // The texts leave the queue before the first is shown: while one shows,
    // the host may run another script, which shows and clears its own.
    QRVList<QRVString> const shown(std::move(QRVMessages()));
    for (QRVNode<QRVString>* n = shown.Head(); n; n = n->next)
        Warn(n->value.c_str());
}

// Joins the values of the line's lists with one space between them: the values 1 and "a" give the
// text 1 a. On failure text may hold the pieces joined so far, so callers use it only after a 1.
int QRVProgram::prepareprint(QRVFrame& frame, QRVLineNode* node, QRVString& text, bool exact)
{
    text = QRVString();
    QRVToken value;
    QRVString scratch;
    for (QRVNode<QRVTokenList>* l = node->value.lists.Head(); l; l = l->next) {
        QRVString const* piece = nullptr;
        if (!Evalue(frame, l->value, value) || !(piece = TextOf(frame, value, scratch, exact)))
            return 0;
        // The piece may point into value or scratch, so it is copied before the next round
        // overwrites them.
        text += *piece;
        if (l->next)
            text += ' ';
    }
    return 1;
}

int QRVProgram::EvaluateAll(QRVFrame& frame, QRVLineNode* node)
{
    QRVToken value;
    QRVString scratch;
    for (QRVNode<QRVTokenList>* l = node->value.lists.Head(); l; l = l->next)
        if (!Evalue(frame, l->value, value) || !TextOf(frame, value, scratch))
            return 0;
    return 1;
}

// Moves node to the next line to run. After a 0 node still points at the block's own line, which
// lets Execute name that line in its failure.
int QRVProgram::DoBlockStart(QRVFrame& frame, QRVLineNode*& node)
{
    QRVLine const& line = node->value;
    switch (line.kind) {
    case kLineWhile:
    case kLineIf: {
        double c;
        QRVTokenList const* condition = ListAt(line, 0);
        if (!condition || !Eval(frame, *condition, c) || !line.partner)
            return 0;
        // A false condition goes on behind the partner line, so the partner itself is not run on
        // this path.
        node = c != 0 ? node->next : line.partner->next;
        return 1;
    }
    case kLineDo:
    case kLineFunction:
        node = node->next;
        return 1;
    case kLineFor: {
        double s, l, t = 1;
        QRVTokenList const* start = ListAt(line, 1);
        QRVTokenList const* limit = ListAt(line, 2);
        QRVTokenList const* step = ListAt(line, 3);
        // Here s only settles whether the body is entered at all; DoBlockEnd steps the variable
        // found in list 0.
        if (!start || !limit || !line.partner || !Eval(frame, *start, s) || !Eval(frame, *limit, l))
            return 0;
        if (step && !Eval(frame, *step, t))
            return 0;
        node = ForContinues(s, l, t) ? node->next : line.partner->next;
        return 1;
    }
    default:
        return 0;
    }
}

// The kind of the partner line decides first what closing means: a loop may go back, an IF falls
// through, and an ELSE reached after the true branch jumps behind the END.
int QRVProgram::DoBlockEnd(QRVFrame& frame, QRVLineNode*& node)
{
    QRVLine const& line = node->value;
    QRVLineNode* const p = line.partner;
    if (!p)
        return 0;
    switch (p->value.kind) {
    case kLineWhile:
        node = p;
        return 1;
    case kLineDo: {
        double c;
        QRVTokenList const* condition = ListAt(line, 0);
        if (line.kind != kLineUntil || !condition || !Eval(frame, *condition, c))
            return 0;
        node = c != 0 ? node->next : p;
        return 1;
    }
    case kLineIf:
        node = node->next;
        return 1;
    case kLineFor: {
        QRVTokenList const* var = ListAt(p->value, 0);
        QRVTokenList const* limit = ListAt(p->value, 2);
        QRVTokenList const* step = ListAt(p->value, 3);
        double v, l, t = 1;
        // Limit and step are worked out anew on each pass, so a body that changes a variable they
        // use changes the loop.
        if (!var || !limit || !Eval(frame, *var, v) || !Eval(frame, *limit, l))
            return 0;
        if (step && !Eval(frame, *step, t))
            return 0;
        // Head is not null here, because Eval above fails on an empty list.
        QRVVariable* loop = VariableOf(frame, var->Head()->value);
        if (!loop)
            return 0;
        v += t;
        // The new value is stored before the test, so after a FOR from 1 to 3 by 1 the variable
        // holds 4.
        loop->SetNumber(v);
        node = ForContinues(v, l, t) ? p->next : node->next;
        return 1;
    }
    case kLineEnd: // the end of an ELSE branch's IF block
        node = p->next;
        return 1;
    default:
        return 0;
    }
}

// Splits the text of the first list into words, quoted ones whole, over the variables of the other
// lists. The text 12 'a b' c d given to three variables yields the number 12, the text a b and the
// text c d.
int QRVProgram::DoParse(QRVFrame& frame, QRVLineNode* node)
{
    QRVToken source;
    QRVString text;
    QRVTokenList const* first = ListAt(node->value, 0);
    if (!first || !Evalue(frame, *first, source) || !ischaine(frame, source, text))
        return 0;
    // s views the copy made by ischaine, so a destination may be the source variable itself.
    std::string_view const s = text.Std();
    std::size_t pos = 0;
    while (pos < s.size() && QRVIsSpace(static_cast<unsigned char>(s[pos])))
        ++pos;
    // The destinations are looked up before the first is written, so a bad one leaves them all
    // unwritten.
    std::vector<QRVVariable*> targets;
    for (QRVNode<QRVTokenList>* l = node->value.lists.Head()->next; l; l = l->next) {
        QRVVariable* v = VariableOf(frame, l->value.Head()->value);
        if (!v)
            return 0;
        targets.push_back(v);
    }
    std::size_t k = 0;
    for (; k < targets.size() && pos < s.size(); ++k) {
        std::size_t const wordStart = pos;
        std::string word;
        char const q = s[pos];
        if (q == '"' || q == '\'') {
            std::size_t const close = s.find(q, pos + 1);
            word = s.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
            pos = close == std::string::npos ? s.size() : close + 1;
        } else {
            std::size_t e = pos;
            while (e < s.size() && !QRVIsSpace(static_cast<unsigned char>(s[e])))
                ++e;
            word = s.substr(pos, e - pos);
            pos = e;
        }
        // A last word that ends the text skips this and may become a number: 1 2 over two
        // variables gives two numbers, while 1 2 3 gives the number 1 and the text 2 3.
        if (k + 1 == targets.size() && pos < s.size()) {
            // The last destination takes the rest of the text from its word on.
            targets[k]->SetText(QRVString(s.substr(wordStart)));
            ++k;
            break;
        }
        double v;
        if (QRVStringU::ToDouble(word.c_str(), v))
            targets[k]->SetNumber(v);
        else
            targets[k]->SetText(QRVString(word));
        if (k + 1 < targets.size())
            while (pos < s.size() && QRVIsSpace(static_cast<unsigned char>(s[pos])))
                ++pos;
    }
    for (; k < targets.size(); ++k)
        targets[k]->SetText(QRVString());
    return 1;
}

// Returns null when the lines end normally and otherwise the line that stopped, for a failure as
// for a user break; broken tells the two apart. A user function comes back in here by way of
// fonction, with a frame of its own.
QRVLineNode* QRVProgram::Execute(QRVFrame& frame, QRVLineNode* first)
{
    bool const main = first == mainStart;
    QRVLineNode* const after = mainEnd ? mainEnd->next : nullptr;
    QRVString text;
    QRVLineNode* node = first;
    for (;;) {
        if (!node || (main && node == after))
            return nullptr;
        // Asked before each line, so a loop of cheap statements can be stopped too.
        if (TestUserBreak()) {
            broken = 1;
            return node;
        }
        // Functions leave mAt alone, so a limit passed deep inside a call is reported at the
        // main-program line that started it.
        if (main)
            mAt = node;
        QRVLine& line = node->value;
        switch (line.kind) {
        case kLineWhile:
        case kLineDo:
        case kLineIf:
        case kLineFor:
        case kLineFunction:
            if (!DoBlockStart(frame, node))
                return Fail(node);
            break;
        case kLineElse:
        case kLineEnd:
        case kLineUntil:
            // The closing line of a function ends it without a RETURN; its value is then what slot
            // 0 of the frame holds.
            if (line.partner && line.partner->value.kind == kLineFunction)
                return nullptr;
            if (!DoBlockEnd(frame, node))
                return Fail(node);
            break;
        case kLinePrint:
            if (!prepareprint(frame, node, text))
                return Fail(node);
            Warn(text.c_str());
            node = node->next;
            break;
        case kLineExpression:
            // The values are made for their effects: their texts are not joined.
            if (!EvaluateAll(frame, node))
                return Fail(node);
            node = node->next;
            break;
        case kLineCommand: {
            // A number goes to the host whole: the command gets the value the
            // expression holds, not its printed form.
            if (!prepareprint(frame, node, text, true))
                return Fail(node);
            // A command without arguments goes out as its word alone.
            QRVString command = line.command;
            if (!Blank(text.Std())) {
                command += ' ';
                command += text;
            }
            QRVString reply;
            if (ExecuteDde(command.c_str(), reply) != 0)
                return Fail(node);
            if (!mResult)
                return Fail(node);
            mResult->SetText(reply);
            node = node->next;
            break;
        }
        case kLineParse:
            if (!DoParse(frame, node))
                return Fail(node);
            node = node->next;
            break;
        case kLineConnect:
            if (!prepareprint(frame, node, text) || GereConnect(text.c_str()) != 1)
                return Fail(node);
            node = node->next;
            break;
        case kLineExit:
            return nullptr;
        case kLineReturn: {
            // The returned value goes into slot 0, which fonction makes sure a function's frame
            // has.
            if (frame.Count() == 0)
                return Fail(node);
            // One value that is a number is returned as that number, not its
            // printed text.
            if (line.lists.Count() == 1) {
                QRVToken value;
                QRVString scratch;
                QRVString const* returned = nullptr;
                double number;
                if (!Evalue(frame, line.lists.Head()->value, value))
                    return Fail(node);
                // HeldNumber does not read texts as numbers, so a returned text 007 keeps its
                // zeros here.
                if (HeldNumber(frame, value, number))
                    frame[0].SetNumber(number);
                else if ((returned = TextOf(frame, value, scratch)))
                    frame[0].SetText(*returned);
                else
                    return Fail(node);
                return nullptr;
            }
            if (!prepareprint(frame, node, text))
                return Fail(node);
            frame[0].SetText(text);
            return nullptr;
        }
        case kLineParam:
        case kLineLocal:
        case kLineEmpty:
        case kLineInclude:
            node = node->next;
            break;
        default:
            return Fail(node);
        }
    }
}

int QRVProgram::Run(char const* arguments)
{
    // The argument text is copied once: it may be long.
    mResult = Global(QRVString("result"));
    mResult->type = kVarText;
    mResult->text = QRVString(arguments);
    QRVFrame frame;
    QRVLineNode* at = nullptr;
    char const* failure = nullptr;
    try {
        at = Execute(frame, mainStart);
        failure = broken ? kQRVUserBreak : "Execution ERROR.";
    } catch (QRVLimitError const& e) {
        // A value past a limit stops the main-program line that made it.
        mStack.clear();
        // With no main line begun there is no line to name, and the error goes on to QuorvelMain,
        // which names the script instead.
        if (!mAt)
            throw;
        at = mAt;
        failure = e.what();
    }
    if (at) {
        QRVShowFailure([&] { return LineMessage(at->value, failure); });
        return 0;
    }
    return 1;
}

// Takes the script's path and its arguments in one line: "my dir/a" x y runs the script my dir/a
// with the arguments x y. Returns 1 when the script ran to its end, and 0 for a null or blank
// line, a refused run or a failure it has reported.
int QuorvelMain(char const* line)
{
    if (!line)
        return 0;
    while (QRVIsSpace(static_cast<unsigned char>(*line)))
        ++line;
    if (!*line)
        return 0;
    std::string scriptPath;
    char const* p = line;
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            scriptPath += *p++;
        if (*p == '"')
            ++p;
    } else {
        while (*p && !QRVIsSpace(static_cast<unsigned char>(*p)))
            scriptPath += *p++;
    }
    if (scriptPath.size() > 4096)
        scriptPath.resize(4096);
    while (QRVIsSpace(static_cast<unsigned char>(*p)))
        ++p;
    char const* const arguments = p;

    // A run past the runs or the depth of the scripts running is refused
    // before it is read, outside the budget (which the runs around it may
    // have spent).
    char const* bound =
        sgNestedRuns >= nLimits::kScriptNestedRuns ? QRVNestingLimit() : QRVEnterDepth(nLimits::kScriptRunLevels);
    // The number of runs is tested before levels are taken, so a refusal on that ground leaves
    // none to give back.
    if (bound) {
        std::string const text = std::string(bound) + " : " + scriptPath;
        Warn(text.c_str());
        return 0;
    }
    // The run's end also when the host leaves it by an exception of its own.
    // A run starts with the budget's limit in force, whatever the run around
    // it is doing.
    struct RunScope {
        QRVRunBudget budget;
        RunScope() { ++sgNestedRuns; }
        ~RunScope()
        {
            --sgNestedRuns;
            QRVLeaveDepth(nLimits::kScriptRunLevels);
            FinirDde();
        }
    } scope;
    try {
        // The program is destroyed when this block is left, before scope ends the run and gives
        // its levels back.
        std::unique_ptr<QRVProgram> program(new QRVProgram(QRVString(scriptPath)));
        // A script that fails its checks has failed too: its caller is told so.
        return program->Failed() ? 0 : program->Run(arguments);
    } catch (QRVLimitError const& e) {
        QRVShowFailure([&] { return QRVString(e.what()) + " : " + QRVString(scriptPath); });
        return 0;
    } catch (std::bad_alloc const&) {
        QRVShowFailure([] { return QRVString("Alert! Alert! Fatal ERROR of memory allocation."); });
        return 0;
    }
}

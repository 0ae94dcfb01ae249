// Reading a script and checking its structure: lines and includes, the kind
// of every line, functions, expressions, blocks and the main program.
#include "plugins/quorvel/qrvprogram.h"

#include "core/limits.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest line read at once; a longer one continues as further lines.
constexpr std::size_t kMaxLine = 65534;
// What a reading pass counts for a line beside its text, towards the next poll
// of the user break (kQRVWorkPerPoll): a line of a few bytes still costs.
constexpr std::size_t kLineWork = 64;

// The bytes of script read by every program alive (see core/limits.h kScriptBytes).
long long sgScriptBytesRunning = 0;

bool IsNameStart(int c) { return QRVIsAlpha(c) || c == '_'; }
bool IsNameChar(int c) { return QRVIsAlnum(c) || c == '_'; }

bool FileExists(char const* path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void Backslashes(std::string& text)
{
    for (char& c : text)
        if (c == '\\')
            c = '/';
}

// Whether text starts with keyword, which must then be followed by white space
// or the end (the "alone" keywords).
bool StartsAlone(std::string_view text, std::size_t at, char const* keyword)
{
    std::size_t const n = std::strlen(keyword);
    if (text.compare(at, n, keyword) != 0)
        return false;
    return at + n == text.size() || QRVIsSpace(static_cast<unsigned char>(text[at + n]));
}

// Whether nothing but blanks (outside quotes) follows position at.
bool NothingAfter(std::string_view text, std::size_t at)
{
    QRVString rest(text.substr(at));
    rest.RemoveSpaces();
    return rest.Empty();
}

struct Keyword {
    char const* word;
    int kind;
    bool alone;            // "end", "do", "else", "exit"
    char const* message;   // when not alone
};

Keyword const kKeywords[] = {
    {"end", kLineEnd, true, "ERROR: illegal instruction after END."},
    {"do", kLineDo, true, "ERROR: illegal instruction after DO."},
    {"else", kLineElse, true, "ERROR: illegal instruction after ELSE."},
    {"exit", kLineExit, true, "ERROR: illegal instruction after EXIT."},
    {"while ", kLineWhile, false, nullptr},
    {"if ", kLineIf, false, nullptr},
    {"until ", kLineUntil, false, nullptr},
    {"function ", kLineFunction, false, nullptr},
    {"for ", kLineFor, false, nullptr},
    {"print ", kLinePrint, false, nullptr},
    {"parse ", kLineParse, false, nullptr},
    {"param ", kLineParam, false, nullptr},
    {"connect ", kLineConnect, false, nullptr},
    {"return ", kLineReturn, false, nullptr},
    {"local ", kLineLocal, false, nullptr},
    {"include", kLineInclude, false, nullptr},
};

void Replace(std::string& text, char const* from, char const* to)
{
    std::size_t const at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, std::strlen(from), to);
}

// The FOR header rewritten into "var assignment limit step"; false after
// queueing the message.
bool RewriteFor(std::string_view statement, QRVString& operand)
{
    std::string text(statement);
    std::size_t const to = text.find(" to ");
    if (to == std::string::npos) {
        QRVQueue("ERROR: missing TO in a FOR line.");
        return false;
    }
    text.replace(to, 4, "~to~");
    Replace(text, " step ", "~step~");
    QRVString compact(text);
    compact.RemoveSpaces();
    text = compact.Std();
    Replace(text, "~to~", "    ");
    Replace(text, "~step~", "      ");
    std::size_t const eq = text.find('=');
    if (eq == std::string::npos) {
        QRVQueue("ERROR: missing initialisation in a FOR line.");
        return false;
    }
    // The text starts with "for".
    std::string const variable = eq > 3 ? text.substr(3, eq - 3) : std::string();
    operand = QRVString(variable + " " + text.substr(3));
    return true;
}

// Classifies one line; false after queueing the message.
bool Classify(QRVLine& line)
{
    std::string_view const raw = line.text.Std();
    std::size_t start = 0;
    while (start < raw.size() && QRVIsSpace(static_cast<unsigned char>(raw[start])))
        ++start;
    std::size_t const comment = raw.find("//", start);
    QRVString stmt(raw.substr(start, comment == std::string::npos ? std::string::npos : comment - start));
    stmt.ToLowerCase();
    std::string_view const s = stmt.Std();
    if (s.empty()) {
        line.kind = kLineEmpty;
        return true;
    }
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t const at = pass; // the second pass takes the '#' forms
        if (pass == 1 && s[0] != '#')
            break;
        for (Keyword const& k : kKeywords) {
            std::size_t const n = std::strlen(k.word);
            if (k.alone) {
                if (!StartsAlone(s, at, k.word))
                    continue;
                if (!NothingAfter(s, at + n)) {
                    QRVQueue(k.message);
                    return false;
                }
                line.kind = k.kind;
                return true;
            }
            if (s.compare(at, n, k.word) != 0)
                continue;
            line.kind = k.kind;
            std::string_view const rest = s.substr(at + n);
            switch (k.kind) {
            case kLineWhile:
            case kLineIf:
            case kLineUntil:
            case kLineFunction: {
                // The operand follows the keyword without its space.
                QRVString op(s.substr(at + n - 1));
                op.RemoveSpaces();
                line.operand = op;
                break;
            }
            case kLineFor:
                return RewriteFor(s.substr(at), line.operand);
            case kLinePrint:
            case kLineParse:
            case kLineConnect:
            case kLineReturn:
            case kLineLocal:
                line.operand = QRVString(rest);
                break;
            default:
                break;
            }
            return true;
        }
    }
    if (s[0] == '#') {
        QRVString op(s.substr(1));
        op.RemoveSpaces();
        line.kind = kLineExpression;
        line.operand = op;
        return true;
    }
    std::size_t wordEnd = 0;
    while (wordEnd < s.size() && !QRVIsSpace(static_cast<unsigned char>(s[wordEnd])))
        ++wordEnd;
    bool plainWord = IsNameStart(static_cast<unsigned char>(s[0]));
    for (std::size_t i = 1; plainWord && i < wordEnd; ++i)
        plainWord = IsNameChar(static_cast<unsigned char>(s[i]));
    bool expression = !plainWord;
    if (plainWord) {
        std::size_t i = wordEnd;
        while (i < s.size() && QRVIsSpace(static_cast<unsigned char>(s[i])))
            ++i;
        char const c = i < s.size() ? s[i] : 0;
        std::size_t j = i + (c ? 1 : 0);
        while (j < s.size() && QRVIsSpace(static_cast<unsigned char>(s[j])))
            ++j;
        char const d = j < s.size() ? s[j] : 0;
        expression = c == '=' || (c == '+' && d == '+') || (c == '-' && d == '-') ||
                     (d == '=' && (c == '+' || c == '-' || c == '*' || c == '/' || c == '&' || c == '|'));
        if (!expression) {
            line.kind = kLineCommand;
            line.command = QRVString(s.substr(0, wordEnd));
            line.operand = QRVString(i <= s.size() ? s.substr(i) : std::string_view());
            return true;
        }
    }
    QRVString op(s);
    op.RemoveSpaces();
    line.kind = kLineExpression;
    line.operand = op;
    return true;
}

// A name at text[i] (letter or '_', then letters, digits, '_'); its end, or i.
std::size_t NameEnd(std::string_view text, std::size_t i)
{
    if (i >= text.size() || !IsNameStart(static_cast<unsigned char>(text[i])))
        return i;
    ++i;
    while (i < text.size() && IsNameChar(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// Splits text at white space outside quotes, leading white space skipped.
std::vector<std::string> SplitOutsideQuotes(std::string_view text)
{
    std::vector<std::string> parts;
    std::string current;
    bool single = false, dbl = false, any = false;
    for (char c : text) {
        if (c == '\'' && !dbl)
            single = !single;
        else if (c == '"' && !single)
            dbl = !dbl;
        if (!single && !dbl && QRVIsSpace(static_cast<unsigned char>(c))) {
            if (any)
                parts.push_back(current);
            current.clear();
            any = false;
            continue;
        }
        current += c;
        any = true;
    }
    if (any)
        parts.push_back(current);
    return parts;
}

bool IsVariableList(QRVTokenList const& list)
{
    return list.Count() == 1 && (list.Head()->value.kind == kTokLocal || list.Head()->value.kind == kTokGlobal);
}

QRVTokenList const* ListAt(QRVLine const& line, int index)
{
    QRVNode<QRVTokenList>* n = line.lists.Head();
    for (int i = 0; n && i < index; ++i)
        n = n->next;
    return n ? &n->value : nullptr;
}

} // namespace

char const* QRVScriptTooLarge()
{
    static std::string const text = "ERROR: script too large (more than " +
                                    std::to_string(nLimits::kScriptBytes >> 20) + " MiB with its includes). : ";
    return text.c_str();
}

char const* QRVScriptsTooLarge()
{
    static std::string const text = "ERROR: script too large (more than " +
                                    std::to_string(nLimits::kScriptBytes >> 20) + " MiB with the scripts running it). : ";
    return text.c_str();
}

int ExtractPathAndName(QRVString text, QRVString& folder, QRVString& name)
{
    std::string s(text.Std());
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        s = s.substr(1, s.size() - 2);
    Backslashes(s);
    if (s.empty())
        return 0;
    std::size_t cut = std::string::npos;
    for (std::size_t i = s.size(); i-- > 1;)
        if (s[i] == '/' || s[i] == ':') {
            cut = i;
            break;
        }
    if (cut == std::string::npos) {
        folder = QRVString();
        name = QRVString(s);
    } else {
        folder = QRVString(s.substr(0, cut + 1));
        name = QRVString(s.substr(cut + 1));
    }
    return 1;
}

QRVString QRVFunctionKey(QRVString const& name, int parameters)
{
    QRVString key = name;
    key += '/';
    key += std::string_view(std::to_string(parameters));
    return key;
}

QRVString LineMessage(QRVLine const& line, char const* stage)
{
    QRVString text = line.file ? *line.file : QRVString();
    text += '\n';
    text += "LINE ";
    text += QRVStringU::FromDouble(line.number);
    text += '\n';
    text += stage;
    text += '\n';
    text += line.text;
    return text;
}

long long QRVScriptBytesRunning()
{
    return sgScriptBytesRunning;
}

QRVProgram::~QRVProgram()
{
    sgScriptBytesRunning -= bytesRead;
}

QRVProgram::QRVProgram(QRVString const& scriptPath)
{
    QRVString folder, file;
    if (ExtractPathAndName(scriptPath, folder, file)) {
        path = folder;
        name = file;
    }
    QRVProgramName entry;
    entry.name = name;
    files.Append(entry);

    auto stopped = [&] { QRVShowFailure([&] { return QRVString(kQRVUserBreak) + " : " + scriptPath; }); };
    if (!ReadTextFile(scriptPath)) {
        if (broken) {
            stopped();
            return;
        }
        if (QRVMessages().Empty()) {
            QRVString text("ERROR: cannot read file.");
            text += " : ";
            text += scriptPath;
            QRVQueue(text);
        }
        ShowAndClearMessages();
        return;
    }
    try {
        Check();
    } catch (QRVLimitError const& e) {
        QRVShowFailure([&] { return QRVString(e.what()) + " : " + scriptPath; });
        return;
    }
    if (broken)
        stopped();
}

void QRVProgram::Check()
{
    struct Stage {
        QRVLineNode* (QRVProgram::*step)();
        char const* text;
    };
    Stage const stages[] = {
        {&QRVProgram::Nature, "ERROR: undeterminated nature of a line."},
        {&QRVProgram::FindFunctions, "ERROR: undeterminated limits of function elements."},
        {&QRVProgram::Tokenize, "ERROR: undeterminated nature of an object."},
        {&QRVProgram::FindBlockEnds, "ERROR: undeterminated limits of intructions bloc."},
    };
    for (Stage const& stage : stages)
        if (QRVLineNode* at = (this->*stage.step)()) {
            if (broken) // the constructor says so
                return;
            QRVQueue(LineMessage(at->value, stage.text));
            ShowAndClearMessages();
            return;
        }
    QRVLineNode* first = nullptr;
    QRVLineNode* last = nullptr;
    if (QRVLineNode* at = FindBlockStarts(first, last)) {
        QRVQueue(LineMessage(at->value, "ERROR: undeterminated main program limits."));
        ShowAndClearMessages();
        return;
    }
    if (!first) { // a script without any line
        ShowAndClearMessages();
        return;
    }
    if (QRVLineNode* at = FindOrphanEnds()) {
        QRVQueue(LineMessage(at->value, "ERROR: undeterminated limits of intructions bloc."));
        ShowAndClearMessages();
        return;
    }
    mainStart = first;
    mainEnd = last;
    failed = 0;
}

int QRVProgram::ReadTextFile(QRVString const& filePath)
{
    // Only regular files: the open never waits on a FIFO, and an include of a
    // device or a pipe would read without end.
    int const fd = ::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st;
    int const flags = ::fcntl(fd, F_GETFL);
    std::FILE* f = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 &&
                           ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
                       ? ::fdopen(fd, "r")
                       : nullptr;
    if (!f) {
        ::close(fd);
        return 0;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    // The message says whether the script with its includes is too large
    // or the scripts running it take part of the size.
    auto tooLarge = [&filePath](long long own) {
        QRVReporting reporting;
        QRVQueue(QRVString(own > nLimits::kScriptBytes ? QRVScriptTooLarge() : QRVScriptsTooLarge()) + filePath);
        return 0;
    };
    if (st.st_size > nLimits::kScriptBytes - sgScriptBytesRunning)
        return tooLarge(bytesRead + st.st_size);
    try {
        QRVString const* file = &paths.Enqueue(filePath)->value;
        std::string text;
        int number = 0;
        for (;;) {
            int const c = getc_unlocked(f);
            if (c != EOF) {
                ++bytesRead;
                if (++sgScriptBytesRunning > nLimits::kScriptBytes)
                    return tooLarge(bytesRead);
            }
            bool const full = text.size() == kMaxLine;
            if (c == EOF || c == '\n' || full) {
                if (c == EOF && text.empty() && !full)
                    break;
                // A line cut at the limit continues; its line feed, when it
                // comes right after, ends the continuation and no empty line.
                if (full && c != EOF && c != '\n') {
                    std::ungetc(c, f);
                    --bytesRead; // counted again when read again
                    --sgScriptBytesRunning;
                }
                QRVLine line;
                line.file = file;
                // Text after a zero byte is not part of the line.
                line.text = QRVString(text.c_str());
                line.number = ++number;
                QRVLineNode* node = lines.Enqueue(std::move(line));
                text.clear();
                if (!ReadStep(node->value) || !TestInclude(node))
                    return 0;
                if (c == EOF)
                    break;
                continue;
            }
            text += char(c);
        }
        return std::ferror(f) ? 0 : 1;
    } catch (QRVLimitError const& e) {
        QRVReporting reporting;
        QRVQueue(QRVString(e.what()) + " : " + filePath);
        return 0;
    } catch (std::bad_alloc const&) {
        return 0;
    }
}

int QRVProgram::TestInclude(QRVLineNode* node)
{
    std::string_view const t = node->value.text.Std();
    std::size_t i = 0;
    while (i < t.size() && QRVIsSpace(static_cast<unsigned char>(t[i])))
        ++i;
    if (i < t.size() && t[i] == '#')
        ++i;
    if (t.size() - i < 7)
        return 1;
    for (int k = 0; k < 7; ++k)
        if (QRVLower(t[i + std::size_t(k)]) != "include"[k])
            return 1;
    i += 7;
    while (i < t.size() && QRVIsSpace(static_cast<unsigned char>(t[i])))
        ++i;
    QRVString folder, file;
    if (!ExtractPathAndName(QRVString(t.substr(i)), folder, file))
        return 0;
    if (files.Lookup(file))
        return 1;
    QRVProgramName entry;
    entry.name = file;
    files.Append(entry);
    std::string target = std::string(folder.Empty() ? path.Std() : folder.Std()) + std::string(file.Std());
    Backslashes(target);
    if (!FileExists(target.c_str()))
        target = std::string(path.Std()) + std::string(folder.Std()) + std::string(file.Std());
    if (!ReadTextFile(QRVString(target))) {
        if (QRVMessages().Empty() && !broken)
            QRVQueue(LineMessage(node->value, "ERROR: cannot read file."));
        return 0;
    }
    return 1;
}

int QRVProgram::ReadStep(QRVLine const& line)
{
    return Worked(std::size_t(line.text.Length()) + kLineWork);
}

QRVLineNode* QRVProgram::Nature()
{
    for (QRVLineNode* n = lines.Head(); n; n = n->next)
        if (!ReadStep(n->value) || !Classify(n->value))
            return n;
    return nullptr;
}

QRVLineNode* QRVProgram::FindFunctions()
{
    for (QRVLineNode* n = lines.Head(); n; n = n->next) {
        if (!ReadStep(n->value))
            return n;
        int const kind = n->value.kind;
        if (kind == kLineReturn || kind == kLineLocal) {
            QRVQueue("ERROR: LOCAL or RETURN outside a function.");
            return n;
        }
        if (kind != kLineFunction)
            continue;
        // The end of the definition.
        QRVLineNode* end = nullptr;
        int depth = 1;
        for (QRVLineNode* m = n->next; m; m = m->next) {
            if (!ReadStep(m->value))
                return m;
            int const k = m->value.kind;
            if (k == kLineFunction) {
                QRVQueue("ERROR: Function declared inside an other function.");
                return m;
            }
            if (k == kLineWhile || k == kLineDo || k == kLineIf || k == kLineFor)
                ++depth;
            else if ((k == kLineEnd || k == kLineUntil) && --depth == 0 && k == kLineEnd) {
                end = m;
                break;
            }
        }
        if (!end) {
            QRVQueue("ERROR: Missing END or UNTIL line.");
            return n;
        }
        // The header.
        std::string_view const h = n->value.operand.Std();
        std::size_t const nameEnd = NameEnd(h, 0);
        if (nameEnd == 0) {
            QRVQueue("ERROR: illegal function name.");
            return n;
        }
        QRVFunction fn;
        fn.name = QRVString(h.substr(0, nameEnd));
        fn.line = n;
        if (nameEnd < h.size()) {
            if (h[nameEnd] != '(') {
                QRVQueue("ERROR: missing parenthesis around function parameters.");
                return n;
            }
            std::size_t i = nameEnd + 1;
            if (i >= h.size() || h[i] != ')') {
                for (;;) {
                    std::size_t const e = NameEnd(h, i);
                    if (e == i) {
                        QRVQueue("ERROR: illegal name of function parameter.");
                        return n;
                    }
                    QRVVariable param(QRVString(h.substr(i, e - i)), QRVString());
                    if (fn.variables.Append(param)) {
                        QRVQueue("ERROR: two names of parameters identical.");
                        return n;
                    }
                    ++fn.parameters;
                    if (e < h.size() && h[e] == ',') {
                        i = e + 1;
                        continue;
                    }
                    if (e < h.size() && h[e] == ')')
                        break;
                    QRVQueue("ERROR: missing comma between Function parameters.");
                    return n;
                }
            }
        }
        QRVFunctionName entry{QRVFunctionKey(fn.name, fn.parameters)};
        if (functionNames.Lookup(entry.name)) {
            QRVQueue("ERROR: multiple definition of function.");
            return n;
        }
        // Local declarations anywhere in the definition.
        for (QRVLineNode* m = n->next; m != end; m = m->next) {
            if (m->value.kind != kLineLocal)
                continue;
            std::string_view const op = m->value.operand.Std();
            std::size_t i = 0;
            bool any = false;
            for (;;) {
                while (i < op.size() && QRVIsSpace(static_cast<unsigned char>(op[i])))
                    ++i;
                if (i >= op.size())
                    break;
                std::size_t const e = NameEnd(op, i);
                if (e == i) {
                    QRVQueue("ERROR: illegal name of local variable.");
                    return m;
                }
                if (e < op.size() && !QRVIsSpace(static_cast<unsigned char>(op[e]))) {
                    QRVQueue("ERROR: missing spaces between local variables.");
                    return m;
                }
                if (fn.variables.Append(QRVVariable(QRVString(op.substr(i, e - i)), QRVString()))) {
                    QRVQueue("ERROR: multiple declaration of local variable.");
                    return m;
                }
                any = true;
                i = e;
            }
            if (!any) {
                QRVQueue("ERROR: missing parameters after LOCAL.");
                return m;
            }
        }
        QRVNode<QRVFunction>* owner = functions.Enqueue(fn);
        entry.function = owner;
        functionNames.Append(entry);
        for (QRVLineNode* m = n;; m = m->next) {
            m->value.function = owner;
            if (m == end)
                break;
        }
        n = end;
    }
    return nullptr;
}

int QRVProgram::decompose(QRVLine& line)
{
    QRVTokenList out;
    QRVDynArray<QRVVariable>* locals = line.function ? &line.function->value.variables : nullptr;
    QRVString text = line.operand;
    if (!pol(text, globals, locals, functionNames, out)) {
        QRVQueue("ERROR: illegal mathematical expression.");
        return 0;
    }
    line.lists.Enqueue(std::move(out));
    return 1;
}

int QRVProgram::decompose_suite(QRVLine& line)
{
    QRVDynArray<QRVVariable>* locals = line.function ? &line.function->value.variables : nullptr;
    for (std::string const& part : SplitOutsideQuotes(line.operand.Std())) {
        QRVTokenList out;
        QRVString text(part);
        if (!pol(text, globals, locals, functionNames, out)) {
            QRVQueue("ERROR: illegal mathematical expression.");
            return 0;
        }
        line.lists.Enqueue(std::move(out));
    }
    return 1;
}

QRVLineNode* QRVProgram::Tokenize()
{
    for (QRVLineNode* n = lines.Head(); n; n = n->next) {
        if (!ReadStep(n->value))
            return n;
        QRVLine& line = n->value;
        switch (line.kind) {
        case kLineWhile:
        case kLineIf:
        case kLineUntil:
        case kLineExpression:
            if (!decompose(line))
                return n;
            break;
        case kLinePrint:
        case kLineCommand:
        case kLineConnect:
        case kLineReturn:
            if (!decompose_suite(line))
                return n;
            break;
        case kLineFor: {
            if (!decompose_suite(line))
                return n;
            QRVTokenList const* first = ListAt(line, 0);
            if (!first || !IsVariableList(*first) || !ListAt(line, 1)) {
                QRVQueue("ERROR in initialization of FOR loop.");
                return n;
            }
            if (!ListAt(line, 2)) {
                QRVQueue("ERROR in stop condition of FOR loop.");
                return n;
            }
            if (ListAt(line, 4)) {
                QRVQueue("ERROR in step of FOR loop.");
                return n;
            }
            break;
        }
        case kLineParse: {
            if (!decompose_suite(line))
                return n;
            if (!ListAt(line, 0)) {
                QRVQueue("ERROR: illegal source expression in PARSE.");
                return n;
            }
            if (!ListAt(line, 1)) {
                QRVQueue("ERROR: illegal destination expression in PARSE.");
                return n;
            }
            for (QRVNode<QRVTokenList>* l = line.lists.Head()->next; l; l = l->next) {
                if (l->value.Count() != 1) {
                    QRVQueue("ERROR: illegal destination expression in PARSE.");
                    return n;
                }
                if (!IsVariableList(l->value)) {
                    QRVQueue("ERROR: PARSE destination must be variable.");
                    return n;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    return nullptr;
}

QRVLineNode* QRVProgram::FindBlockEnds()
{
    // One pass with the blocks open: a block line pairs with the END or UNTIL
    // that brings the depth back, an IF first with the first ELSE directly in
    // it, and an ELSE with the end of the block it stands in (outside every
    // block, with the next end that closes none).
    struct Open {
        QRVLineNode* line;
        std::size_t elses;       // where its ELSE lines start in `elses`
        QRVLineNode* endPartner; // what its end points back at
        bool paired;             // an IF paired with its ELSE
    };
    std::vector<Open, QRVAllocator<Open>> open;
    // The ELSE lines waiting for their end, those of the outer blocks first.
    std::vector<QRVLineNode*, QRVAllocator<QRVLineNode*>> elses;
    for (QRVLineNode* n = lines.Head(); n; n = n->next) {
        if (!ReadStep(n->value))
            return n;
        int const kind = n->value.kind;
        if (kind == kLineWhile || kind == kLineDo || kind == kLineIf || kind == kLineFor || kind == kLineFunction) {
            open.push_back({n, elses.size(), n, false});
        } else if (kind == kLineElse) {
            if (!open.empty()) {
                Open& o = open.back();
                if (o.line->value.kind == kLineIf && elses.size() == o.elses) {
                    o.line->value.partner = n;
                    n->value.partner = o.line;
                    o.paired = true;
                } else {
                    // An ELSE of no IF, or a second one, leaves the end
                    // without its block (an unexpected end).
                    o.endPartner = nullptr;
                }
            }
            elses.push_back(n);
        } else if (kind == kLineEnd || kind == kLineUntil) {
            std::size_t from = 0;
            if (!open.empty()) {
                Open const o = open.back();
                open.pop_back();
                if (!o.paired)
                    o.line->value.partner = n;
                n->value.partner = o.endPartner;
                from = o.elses;
            }
            for (std::size_t k = from; k < elses.size(); ++k)
                elses[k]->value.partner = n;
            elses.resize(from);
        }
    }
    // The first line left without its end: an ELSE outside every block comes
    // before the outermost block still open.
    QRVLineNode* unended = nullptr;
    if (!elses.empty() && (open.empty() || open.front().elses > 0))
        unended = elses.front();
    else if (!open.empty())
        unended = open.front().paired ? elses[open.front().elses] : open.front().line;
    if (unended)
        QRVQueue("ERROR: missing end.");
    return unended;
}

QRVLineNode* QRVProgram::FindBlockStarts(QRVLineNode*& first, QRVLineNode*& last)
{
    first = last = nullptr;
    // An INCLUDE line holds nothing to run once its file is read: like an
    // empty line it neither starts nor cuts the main program.
    auto part = [](QRVLine const& l) { return l.kind != kLineEmpty && l.kind != kLineInclude && !l.function; };
    QRVLineNode* start = nullptr;
    for (QRVLineNode* n = lines.Head(); n; n = n->next)
        if (part(n->value)) {
            start = n;
            break;
        }
    if (!start) {
        QRVQueue("ERROR: Unable to find start of the program.");
        return lines.Tail();
    }
    QRVLineNode* end = start;
    while (end->next && !end->next->value.function)
        end = end->next;
    for (QRVLineNode* n = end->next; n; n = n->next)
        if (part(n->value)) {
            QRVQueue("ERROR: main program can't be truncated.");
            return n;
        }
    first = start;
    last = end;
    return nullptr;
}

QRVLineNode* QRVProgram::FindOrphanEnds()
{
    for (QRVLineNode* n = lines.Head(); n; n = n->next)
        if ((n->value.kind == kLineEnd || n->value.kind == kLineUntil) && !n->value.partner) {
            QRVQueue("ERROR: unexpected end.");
            return n;
        }
    return nullptr;
}

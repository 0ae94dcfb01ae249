#!/usr/bin/env bash
# scripts/check-readers.sh on a small planted tree: each form of number reader
# it claims, planted alone in a program file, fails, naming its place; the tree
# without it passes, and look-alikes (comments, strings, longer names, shifts,
# a stream read into a text, the allowed files, the plug-in's own reader) are
# not taken for readers.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-readers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/app" "$tree/plugins/quorvel"

cat > "$tree/core/textnumber.cpp" <<'C'
double Read(char const* s) { return std::strtod(s, nullptr); }
C
cat > "$tree/plugins/quorvel/qrvnumber.cpp" <<'C'
long Read(char const* s) { return std::strtol(s, nullptr, 10); }
C
cat > "$tree/app/lookalikes.cpp" <<'C'
// atoi(text) was used here; /* sscanf(text) */ too, and std::cin >> n;
/* a block comment: std::from_chars(a, b, v)
   over two lines: strtol(s, 0, 10) */
char const* help = "atoi(\"1\") and std::stoi(s) and in >> n";
char const quote = '"', other = 'x'; int const big = 1'000'000;
int MyAtoi(char const* s) { return TextInt(s); }
int Other(char const* s) { return my_strtol(s) + fromChars(s) + std_stoi(s); }
unsigned Shift(unsigned v, unsigned k) { return (v >> 8) + (v >> k); }
std::vector<std::vector<int>> lists;
void Words(std::istream& in, std::string& word, char& c)
{
    std::istringstream line("a b");
    line >> word >> std::ws >> c;
    in >> std::setw(8) >> word;
}
std::istream& operator>>(std::istream& in, cThing& thing);
void Shifted(unsigned& v) { v >>= 2; }
C
out=$("$check" "$tree") || { echo "a clean tree fails: $out"; exit 1; }

source "$(dirname "$0")/planting.sh"

n=0
for call in 'atoi(s)' 'atol(s)' 'atoll(s)' 'atof(s)' 'std::atoi(s)' 'strtol(s, nullptr, 10)' 'strtoll(s, 0, 10)' \
            'strtoul(s, 0, 10)' 'strtoull(s, 0, 10)' 'strtod(s, 0)' 'strtof(s, 0)' 'strtold(s, 0)' \
            'strtoimax(s, 0, 10)' 'strtoumax(s, 0, 10)' 'strtod_l(s, 0, locale)' 'strtol_l(s, 0, 10, locale)' \
            'wcstol(w, 0, 10)' 'wcstod(w, 0)' 'std::wcstoull(w, 0, 10)' 'sscanf(s, "%d", &v)' 'scanf("%d", &v)' \
            'fscanf(f, "%d", &v)' 'vsscanf(s, f, args)' 'swscanf(w, L"%d", &v)' 'std::sscanf (s, "%d", &v)' \
            '__isoc99_sscanf(s, "%d", &v)' 'std::stoi(text)' 'std::stol(text)' 'std::stoll(text)' \
            'std::stoul(text)' 'std::stoull(text)' 'std::stof(text)' 'std::stod(text)' 'std::stold(text)' \
            'stoi(text)' 'std::from_chars(s, e, v)' 'from_chars(s, e, v)' \
            'std::from_chars (s, e, v, std::chars_format::general)'; do
    n=$((n + 1))
    plant app/planted.cpp 3 "$call" < <(printf 'int Read%d()\n{\n    return int(%s);\n}\n' "$n" "$call")
done

plant app/planted.cpp 2 "std::num_get" <<'C'
#include <locale>
auto const& facet = std::use_facet<std::num_get<char>>(std::locale());
C
plant app/planted.cpp 4 "a stream's >> into a number" <<'C'
int Read(std::string const& text)
{
    std::istringstream in(text);
    int v = 0; in >> v;
    return v;
}
C
plant app/planted.cpp 3 "a stream parameter's >>" <<'C'
void Read(std::istream &in, double& v)
{
    in>>v;
}
C
plant app/planted.cpp 4 "a file stream's >>" <<'C'
long Read(char const* path)
{
    long v = 0;
    if (std::ifstream file{path}; file >> v)
        return v;
    return 0;
}
C
plant app/planted.cpp 1 "std::cin >>" <<'C'
void Read(int& v) { std::cin >> v; }
C
plant app/planted.cpp 1 "a stream made on the spot" <<'C'
void Read(std::string const& s, int& v) { std::istringstream(s) >> v; }
C
plant app/planted.cpp 1 "a stream made on the spot with braces" <<'C'
void Read(std::string const& s, float& v) { std::wistringstream{s} >> v; }
C
plant app/planted.cpp 1 "a stream made with auto" <<'C'
void Read(std::string const& s, int& v) { auto in = std::stringstream(s); in >> v; }
C
plant app/planted.cpp 1 "a chain from a text into a number" <<'C'
void Read(std::istream& in, std::string& word, int& v) { in >> word >> std::hex >> v; }
C
plant app/planted.cpp 2 "a chain over two lines" <<'C'
void Read(std::istream& in, std::string& word, int& v) { in >> word
                                                              >> v; }
C
cat > "$tree/app/reader.h" <<'C'
class cReader {
    std::basic_istringstream<char> mIn;
    int mValue = 0;
    void Read();
};
C
plant app/reader.cpp 1 "a member stream a header declares" <<'C'
void cReader::Read() { mIn >> mValue; }
C
rm "$tree/app/reader.h"

[ "$failures" -eq 0 ] || exit 1
"$check" "$tree" >/dev/null || { echo "the tree fails once the planted files are gone"; exit 1; }
echo "planted readers found"

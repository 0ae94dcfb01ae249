#!/usr/bin/env bash
# scripts/check-nodiscard.sh on a small planted tree: each form of declaration it
# claims (each name, each answer, each way a declaration stands), planted alone
# in a header without [[nodiscard]], fails, naming its place; the tree without
# it passes, and look-alikes (void, references, other words, calls, pointers to
# functions, macros, comments, a type that carries the attribute itself, the
# places exempt, sources and tests) are not taken for faults.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-nodiscard.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{core,formats,project,app,tests/core,fuzz}

cat > "$tree/core/refusal.h" <<'C'
struct [[nodiscard]] cRefusal {
    int why = 0;
};
enum class [[nodiscard]] eSaid { kNone, kSaid };
C
cat > "$tree/core/lookalikes.h" <<'C'
#pragma once
#define LOAD(x) Load(x)
#define SAVE_BOTH(a) \
    Save(a);         \
    Write(a)
// bool Load(char const* path);
/* int Save(char const* path);
   bool Write(int n); */
char const* const kHelp = "bool Read(int n);";
void Load(char const* path);
void SetName(char const* name);
static void Save(int n);
[[nodiscard]] bool Load(int n);
[[nodiscard]]
int Write(int n);
[[nodiscard]] virtual bool Read(void* out) = 0;
[[nodiscard]] static inline int PutFrame(int frame) { return frame; }
bool Loaded() const;
bool Ready() const;
int Settings() const;
int Reset();
bool ReadableFile(char const* path);
int Sets();
int Loader();
int Putting();
bool PUGetLayerID(int id);
int pu_ChangeCurrentLayer(int frame);
class cThing {
public:
    cThing& SetWidth(int w);
    int& SetCount();
    int Reader(int n);
    cRefusal ReadHeader(char const* path);
    eSaid SaySaved();
    eSaid SaveSaid();
    int (*Load)(char const* path);
    bool Good() { return Load(nullptr) && Save(1) > 0; }
    int Many() const
    {
        int n = Read(nullptr);
        if (!Write(n))
            return mStore.Save(n) + mOther->Load(n);
        return n;
    }
    int mValue = Read(0);
};
using Saver = bool (*)(char const* path);
typedef int (*Loader)(char const* path);
C
cat > "$tree/app/prefs.h" <<'C'
int SavePrefString(char const* section, char const* key, char const* value);
int LoadPrefString(char const* section, char const* key, char* buffer, int size);
C
cat > "$tree/core/lookalikes.cpp" <<'C'
bool Load(char const* path);
int SaveAll();
C
cat > "$tree/tests/core/fixture.h" <<'C'
bool LoadFixture(char const* path);
C
cat > "$tree/fuzz/harness.h" <<'C'
int ReadInput(char const* data, int n);
C
out=$("$check" "$tree") || { echo "a clean tree fails: $out"; exit 1; }

source "$(dirname "$0")/planting.sh"

# Each name, as a free function answering bool.
n=0
for name in Load LoadFile Reload ReloadFile Save SaveAs Sauve SauveDeep Read ReadHeader Write Write24 Put PutFrame \
            Set SetRange load load_png reload save save_all sauve read read_pbm_integer write write_png put put_pixel \
            set setValue PUSlideLayer PUStretchLayerEx PUSetFirst pu_SlideLayer pu_SetRange Load_v2 Save2; do
    n=$((n + 1))
    plant formats/planted.h 2 "the name $name" < <(printf '// %d\nbool %s(char const* path);\n' "$n" "$name")
done

# Each answer.
for type in int bool long 'unsigned long' 'std::size_t' 'std::int64_t' 'cError*' 'char const*' 'void*' \
            'std::string' 'cWString' 'std::unique_ptr<cStack>' 'std::vector<std::pair<int, int>>' \
            'eAlphaMode' 'Pixel' double 'unsigned char' auto 'cRefusal*' 'const int'; do
    plant formats/planted.h 1 "the answer $type" < <(printf '%s LoadThing(char const* path);\n' "$type")
done

# Each way a declaration stands.
plant project/planted.h 3 "a member" <<'C'
class cPlanted {
public:
    bool Save(char const* path) const;
};
C
plant project/planted.h 2 "a member after its access on the line" <<'C'
class cPlanted {
public: int Load(char const* path);
};
C
plant project/planted.h 3 "a member of a struct after others" <<'C'
struct cPlanted {
    int mCount = 0; void Clear();
    bool SetCount(long long count);
};
C
plant project/planted.h 2 "the type on the line before" <<'C'
bool
LoadLayer(char const* path);
C
plant project/planted.h 3 "the type two lines before, with its attribute of another kind" <<'C'
static inline
bool
Write(int n);
C
plant project/planted.h 1 "virtual" <<<'    virtual bool LoadFrom(char const* path) = 0;'
plant project/planted.h 1 "an override" <<<'    bool SaveAs(char const* path) override;'
plant project/planted.h 1 "static" <<<'    static bool SetEncoding(unsigned base);'
plant project/planted.h 1 "inline with a body" <<<'inline bool ReadWhole(int fd) { return fd >= 0; }'
plant project/planted.h 1 "constexpr" <<<'constexpr int ReadBits(int n) { return n * 8; }'
plant project/planted.h 1 "extern" <<<'extern int WriteAll(char const* path);'
plant project/planted.h 1 "after another declaration on its line" <<<'[[nodiscard]] bool Good(); bool LoadBad();'
plant project/planted.h 1 "a template" <<<'template <class T> bool Read(T& value);'
plant project/planted.h 2 "a template on the line before" <<'C'
template <class T, class U = std::vector<T>>
bool Read(T& value, U const& more);
C
plant project/planted.h 1 "a qualified definition" <<<'inline bool cPlanted::Load(char const* path) { return path != nullptr; }'
plant project/planted.h 1 "a nested qualified definition" <<<'inline int nOuter::cInner::Save() const { return 1; }'
plant project/planted.h 1 "a GNU attribute before it" <<<'__attribute__((target("avx2"))) inline int Load(void const* p) { return 0; }'
plant project/planted.h 2 "arguments over lines" <<'C'
// The answer.
int SaveSequence(char const* path, int first,
                 int last, double rate);
C
plant project/planted.h 1 "a default of braces" <<<'bool SetIcon(char const* packed, std::initializer_list<int> share = {});'
plant project/planted.h 1 "a function-style argument" <<<'cRefusal* ReadLayers(char const* path, std::function<bool(int)> const& onStart);'
plant project/planted.h 2 "after a comment that ends on its line" <<'C'
/* a block comment
   over two lines */ int ReadStep(int line);
C
plant project/planted.h 3 "after a macro's lines" <<'C'
#define TWO(a) \
    a, a
int Put(int n);
C
plant project/planted.h 3 "in a namespace" <<'C'
namespace nPlanted {

int LoadPrefs();

} // namespace nPlanted
C
plant project/planted.h 2 "an attribute of another kind before it" <<'C'
// Old.
[[deprecated]] bool SaveOld(char const* path);
C
plant app/prefs.h 3 "an overload of a name exempt, of another answer" <<'C'
int SavePrefString(char const* section, char const* key, char const* value);
int LoadPrefString(char const* section, char const* key, char* buffer, int size);
cWString LoadPrefString(char const* section, char const* key);
C
cat > "$tree/core/refusal.h" <<'C'
struct cRefusal {
    int why = 0;
};
C
plant core/planted.h 1 "a type that no longer carries the attribute" <<<'cRefusal ReadHeader(char const* path);'
cat > "$tree/core/refusal.h" <<'C'
struct [[nodiscard]] cRefusal {
    int why = 0;
};
enum class [[nodiscard]] eSaid { kNone, kSaid };
C

[ "$failures" -eq 0 ] || exit 1
plantfrom=/ plant core/planted.h 1 "the check run from another folder" <<<'bool LoadAll();'
[ "$failures" -eq 0 ] || exit 1
"$check" "$tree" >/dev/null || { echo "the tree fails once the planted files are gone"; exit 1; }
echo "planted declarations found"

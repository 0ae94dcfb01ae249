#include "keyframes/keysettings.h"

#include "core/fileconfig.h"
#include "core/savebreak.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keynotice.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <strings.h>
#include <unordered_map>
#include <vector>

using namespace nKeyList;

namespace {

// --- numbers as "%g" and "%d", in the C locale ------------------------------------------

void AppendG(std::string& s, double v)
{
    char buffer[64];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    s.append(buffer, r.ptr);
}

void AppendD(std::string& s, long long v)
{
    char buffer[32];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v);
    s.append(buffer, r.ptr);
}

// The fields of a value text, in the writer's order.
enum eField : char { kD = 'd', kI = 'i' };

struct cField {
    eField kind;
    void* to;
};

// A real the writer wrote as "nan" (a sign before it or not): NaN again, and
// text moved past it; false when text holds no such word.
bool NotANumber(char const*& text, double& value)
{
    char const* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    if (strncasecmp(p, "nan", 3) != 0)
        return false;
    value = std::nan("");
    text = p + 3;
    return true;
}

// Reads the fields, blanks between them; stops at the first field that does
// not read. A real keeps infinity and NaN, which no key takes. Answers the
// number read.
int ParseFields(char const* s, cField const* fields, int count)
{
    int read = 0;
    for (; read < count; ++read) {
        double* const real = fields[read].kind == kD ? static_cast<double*>(fields[read].to) : nullptr;
        bool const taken = real ? TextNumber(s, *real, -HUGE_VAL, HUGE_VAL) || NotANumber(s, *real)
                                : TextNumber(s, *static_cast<std::int32_t*>(fields[read].to));
        if (!taken)
            break;
    }
    return read;
}

cWString Wide(char const* text)
{
    return cWString(text, cWString::eDefault);
}

// Texts of numbers and entry keys are ASCII: widened as they are, without the
// converter of 8-bit text.
cWString Wide(std::string const& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > 127)
            return cWString(text.c_str(), cWString::eDefault);
    std::wstring const wide(text.begin(), text.end());
    return cWString(wide.c_str(), static_cast<int>(wide.size()));
}

cWString Key(char const* format, int a, int b = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return Wide(std::string(buffer));
}

bool SameKindName(char const* kind, char const* stored)
{
    return strcasecmp(kind ? kind : "", stored) == 0;
}

// Starts with prefix (lower case), letters compared without case.
bool HasPrefix(cWString const& key, char const* prefix, int length)
{
    if (key.Length() < length)
        return false;
    wchar_t const* k = key.Chars();
    for (int i = 0; i < length; ++i) {
        wchar_t c = k[i];
        if (c >= L'A' && c <= L'Z')
            c += L'a' - L'A';
        if (c != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

// The whole-list entries: k, then p or e, then a digit.
int FoncEnumConfig(cWString const&, cWString const& key, cWString const&, void*)
{
    if (key.Length() < 3)
        return 0;
    wchar_t const* k = key.Chars();
    bool const list = (k[0] == L'k' || k[0] == L'K') && (k[1] == L'p' || k[1] == L'P' || k[1] == L'e' || k[1] == L'E') &&
                      k[2] >= L'0' && k[2] <= L'9';
    return list ? -1 : 0;
}

void RemoveAllKeys(KeyParams* p)
{
    while (p->ops.removekeynum(p, 0) != 0) {
    }
}

std::string ValueText(KeyVal const& v, int type)
{
    std::string s;
    ke_printval(s, &v, type);
    return s;
}

// Reads a whole list: the kind name is checked, then per parameter index the
// keys (through readKeys) and the current value.
template <class ReadParam, class Finish>
int LoadList(KeyList* l, cFileConfig* store, cWString const& section, ReadParam const& readParam,
             Finish const& finish)
{
    cWString kind = store->Get(section, cWString(L"KeyListNameID"), cWString());
    if (kind.Length() > 1023)
        kind = cWString(kind.Before(1023));
    std::string const stored = Narrow(kind);
    if (!SameKindName(l->nameID, stored.c_str()))
        return 0;
    Change(l, 0);
    kl_lockrefresh(l);
    store->Sort();
    for (int i = 0; i < INT_MAX; ++i) {
        cWString const& idText = store->GetReference(section, Key("KP%d_ID", i));
        int const id = TextInt(Narrow(idText).c_str());
        if (id == 0)
            break;
        KeyParams* p = Find(l, id);
        if (!p)
            continue;
        RemoveAllKeys(p);
        readParam(p, i);
    }
    finish();
    Reposition(l);
    RefreshStep(l, 0);
    kl_unlockrefresh(l);
    return 1;
}

// The current value from its entry; the current text when it is missing.
void ReadValue(KeyParams* p, cFileConfig* store, cWString const& section, cWString const& key)
{
    cWString const text = store->Get(section, key, Wide(ValueText(p->val, p->type)));
    ParseValueText(Narrow(text).c_str(), &p->val, p->type, nullptr);
}

} // namespace

// --- texts ----------------------------------------------------------------------------------

void ke_printval(std::string& text, KeyVal const* v, int type)
{
    auto attributes = [&](bool point) {
        AppendD(text, v->mode);
        if (point) {
            for (int i = 0; i < 3; ++i) {
                text += ' ';
                AppendG(text, v->tin[i]);
                text += ' ';
                AppendG(text, v->tout[i]);
            }
        } else {
            text += ' ';
            AppendG(text, v->tin[0]);
            text += ' ';
            AppendG(text, v->tout[0]);
        }
        for (double e : v->extra) {
            text += ' ';
            AppendG(text, e);
        }
    };
    auto doubles = [&](double const* d, int n) {
        for (int i = 0; i < n; ++i) {
            AppendG(text, d[i]);
            text += ' ';
        }
    };
    switch (type) {
    case kKeyScalar:
        doubles(&v->dval, 1);
        break;
    case kKeyColour:
    case kKeyPixel:
        doubles(v->rgba, 4);
        break;
    case kKeyPoint:
        doubles(v->xyz, 3);
        break;
    case kKeyRotation:
        doubles(v->quat, 4);
        break;
    default:
        AppendD(text, v->ival);
        text += ' ';
        break;
    }
    attributes(type == kKeyPoint);
}

std::string KeyText(KeyEntry const* key, int type)
{
    std::string s;
    AppendG(s, key->pos);
    s += ' ';
    ke_printval(s, &key->val, type);
    return s;
}

int ParseValueText(char const* text, KeyVal* v, int type, double* pos)
{
    cField fields[16];
    int n = 0;
    if (pos)
        fields[n++] = {kD, pos};
    auto attributes = [&](bool point) {
        fields[n++] = {kI, &v->mode};
        for (int i = 0; i < (point ? 3 : 1); ++i) {
            fields[n++] = {kD, &v->tin[i]};
            fields[n++] = {kD, &v->tout[i]};
        }
        fields[n++] = {kD, &v->extra[0]};
        fields[n++] = {kD, &v->extra[1]};
    };
    switch (type) {
    case kKeyScalar:
        fields[n++] = {kD, &v->dval};
        break;
    case kKeyColour:
    case kKeyPixel:
        for (double& c : v->rgba)
            fields[n++] = {kD, &c};
        break;
    case kKeyPoint:
        for (double& c : v->xyz)
            fields[n++] = {kD, &c};
        break;
    case kKeyRotation:
        for (double& c : v->quat)
            fields[n++] = {kD, &c};
        break;
    default:
        fields[n++] = {kI, &v->ival};
        break;
    }
    attributes(type == kKeyPoint);
    return ParseFields(text, fields, n);
}

// --- the whole list ------------------------------------------------------------------------

void KeyListRemove(cFileConfig* store, char const* section)
{
    // An empty name would reach every section.
    if (store && section && *section)
        store->Enum(Wide(section), FoncEnumConfig, nullptr);
}

int KeyListSave(KeyList* l, cFileConfig* store, char const* section, bool current)
{
    if (!store || !section || !*section)
        return 0;
    cWString const sect = Wide(section);
    KeyListRemove(store, section);
    store->Set(sect, cWString(L"KeyListNameID"), Wide(l->nameID ? l->nameID : ""));
    auto add = [&](cWString const& key, std::string const& value) {
        if (current && value.empty())
            return;
        store->Add(sect, key, Wide(value));
    };
    int i = 0;
    std::string text;
    for (KeyParams* p = l->Last(); p; p = p->Prev(), ++i) {
        text.clear();
        AppendD(text, p->id);
        add(Key("KP%d_ID", i), text);
        add(Key("KP%d_Name", i), std::string(p->name ? p->name : ""));
        text.clear();
        AppendD(text, p->type);
        add(Key("KP%d_Type", i), text);
        add(Key("KP%d_Val", i), ValueText(p->val, p->type));
        int j = 0;
        for (KeyEntry* k = p->First(); k; k = k->Next(), ++j)
            add(Key("KE%d_%d", i, j), KeyText(k, p->type));
    }
    return 1;
}

namespace {

struct cPendingKey {
    double pos;
    KeyVal val;
};

struct cBulkLoad {
    std::vector<KeyParams*> params;             // by parameter index
    std::vector<std::vector<cPendingKey>> keys; // by parameter index
};

// "ke" <index> "_": the parameter index of a key entry, or -1.
int KeyEntryIndex(cWString const& key)
{
    wchar_t const* k = key.Chars();
    int const n = key.Length();
    if (n < 4 || (k[0] != L'k' && k[0] != L'K') || (k[1] != L'e' && k[1] != L'E'))
        return -1;
    long long index = 0;
    int i = 2;
    for (; i < n && k[i] >= L'0' && k[i] <= L'9'; ++i) {
        index = index * 10 + (k[i] - L'0');
        if (index > INT_MAX)
            return -1;
    }
    // The written form only: digits without a leading zero, then "_".
    if (i == 2 || i >= n || k[i] != L'_' || (k[2] == L'0' && i > 3))
        return -1;
    return static_cast<int>(index);
}

// Collects the key texts of every parameter in store order; each text first
// zero-fills the parameter's value and is parsed into it.
int FoncEnumBulk(cWString const&, cWString const& key, cWString const& value, void* data)
{
    auto* bulk = static_cast<cBulkLoad*>(data);
    int const i = KeyEntryIndex(key);
    if (i < 0 || i >= static_cast<int>(bulk->params.size()) || !bulk->params[static_cast<std::size_t>(i)])
        return 0;
    KeyParams* p = bulk->params[static_cast<std::size_t>(i)];
    p->val = KeyVal{};
    double pos = 0.0;
    if (ParseValueText(Narrow(value).c_str(), &p->val, p->type, &pos) < 1 || !ValidPos(pos))
        return 0;
    bulk->keys[static_cast<std::size_t>(i)].push_back({pos, p->val});
    return 0;
}

// The collected keys in position order; for a position met twice, the text
// met first.
void AddPending(KeyParams* p, std::vector<cPendingKey>& keys)
{
    std::stable_sort(keys.begin(), keys.end(),
                     [](cPendingKey const& a, cPendingKey const& b) { return a.pos < b.pos; });
    for (cPendingKey const& k : keys) {
        if (p->Last() && p->Last()->pos == k.pos)
            continue;
        if (KeyEntry* key = NewKey(k.pos, k.val))
            VLListInsertFin(&p->keys, &key->link);
    }
    p->searchKey = nullptr;
    p->curKey = nullptr;
}

// The key texts of one parameter in their order (text(j) gives the j-th, null
// past the last), read as kp_addkeyEx takes them one by one: each parsed over
// the value before it, the first text of a position wins, and the last text read
// leaves its position and key current; collected and sorted once. A pending
// quit ends the reading.
template <class Text>
void ReadKeysInOrder(KeyParams* p, Text const& text)
{
    std::vector<cPendingKey> keys;
    for (int j = 0; j < INT_MAX; ++j) {
        if ((j & 1023) == 1023 && LoadBreakPending())
            break;
        cWString const* const t = text(j);
        if (!t)
            break;
        double pos = p->pos;
        if (ParseValueText(Narrow(*t).c_str(), &p->val, p->type, &pos) < 1 || !ValidPos(pos))
            continue;
        p->pos = pos;
        keys.push_back({pos, p->val});
    }
    if (keys.empty())
        return;
    AddPending(p, keys);
    for (KeyEntry* k = p->Last(); k; k = k->Prev())
        if (k->pos == p->pos) {
            p->curKey = p->searchKey = k;
            break;
        }
}

} // namespace

int KeyListLoad(KeyList* l, cFileConfig* store, char const* section)
{
    if (!store || !section || !*section)
        return 0;
    cWString const sect = Wide(section);
    std::vector<KeyParams*> params;
    return LoadList(l, store, sect, [&](KeyParams* p, int i) {
        ReadValue(p, store, sect, Key("KP%d_Val", i));
        params.resize(static_cast<std::size_t>(i) + 1, nullptr);
        params[static_cast<std::size_t>(i)] = p;
    }, [&] {
        // A parameter listed twice (a damaged text) takes the keys of its last index.
        std::unordered_map<KeyParams*, std::size_t> last;
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (!params[i])
                continue;
            auto const [at, first] = last.try_emplace(params[i], i);
            if (!first) {
                params[at->second] = nullptr;
                at->second = i;
            }
        }
        // One walk over the section for every parameter.
        cBulkLoad bulk{params, std::vector<std::vector<cPendingKey>>(params.size())};
        store->Enum(sect, FoncEnumBulk, &bulk);
        for (std::size_t i = 0; i < params.size(); ++i)
            if (params[i])
                AddPending(params[i], bulk.keys[i]);
    });
}

int KeyList::Load(cFileConfig* store, cWString const& section)
{
    if (!store)
        return 0;
    return LoadList(this, store, section, [&](KeyParams* p, int i) {
        ReadKeysInOrder(p, [&](int j) -> cWString const* {
            cWString const key = Key("KE%d_%d", i, j);
            return store->Exists(section, key) ? &store->GetReference(section, key) : nullptr;
        });
        ReadValue(p, store, section, Key("KP%d_Val", i));
    }, [] {});
}

int kl_save(KeyList* l, cConfigPrefs* store, char const* section)
{
    return KeyListSave(l, nKeyframeHooks::ConfigFile(store), section, store == nullptr);
}

int kl_load(KeyList* l, cConfigPrefs* store, char const* section)
{
    return KeyListLoad(l, nKeyframeHooks::ConfigFile(store), section);
}

int kl_remove(KeyList*, cConfigPrefs* store, char const* section)
{
    KeyListRemove(nKeyframeHooks::ConfigFile(store), section);
    return 0;
}

// --- one parameter --------------------------------------------------------------------------

namespace {

struct cStaleVisit {
    std::string prefix; // lower case, "<prefix>ke_"
    long long count;    // keys written
};

// Key entries of the parameter past the last key written.
int FoncEnumStale(cWString const&, cWString const& key, cWString const&, void* data)
{
    auto* visit = static_cast<cStaleVisit*>(data);
    int const n = static_cast<int>(visit->prefix.size());
    if (key.Length() <= n || !HasPrefix(key, visit->prefix.c_str(), n))
        return 0;
    long long index = 0;
    for (int i = n; i < key.Length(); ++i) {
        wchar_t const c = key.Chars()[i];
        if (c < L'0' || c > L'9')
            return 0;
        index = index * 10 + (c - L'0');
        if (index > INT_MAX)
            break;
    }
    return index >= visit->count ? -1 : 0;
}

std::string LowerPrefix(cWString const& prefix)
{
    std::string s = Narrow(prefix);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

void KeyList::SaveParam(cFileConfig* store, cWString const& section, cWString const& prefix, int id)
{
    KeyParams* p = Find(this, id);
    if (!p || !store)
        return;
    store->Set(section, prefix + L"KP_Val", Wide(ValueText(p->val, p->type)));
    int j = 0;
    for (KeyEntry* k = p->First(); k; k = k->Next(), ++j)
        store->Set(section, prefix + Key("KE_%d", j), Wide(KeyText(k, p->type)));
    // Keys of an earlier save with more keys would come back as keys.
    cStaleVisit stale{LowerPrefix(prefix) + "ke_", j};
    store->Enum(section, FoncEnumStale, &stale);
}

int KeyList::LoadParam(cFileConfig* store, cWString const& section, cWString const& prefix, int id)
{
    KeyParams* p = Find(this, id);
    if (!p || !store)
        return 0;
    RemoveAllKeys(p);
    store->Sort();
    ReadKeysInOrder(p, [&](int j) -> cWString const* {
        cWString const key = prefix + Key("KE_%d", j);
        return store->Exists(section, key) ? &store->GetReference(section, key) : nullptr;
    });
    cWString const valueKey = prefix + L"KP_Val";
    if (store->Exists(section, valueKey))
        ParseValueText(Narrow(store->GetReference(section, valueKey)).c_str(), &p->val, p->type, nullptr);
    return 1;
}

// 128-bit identifiers and their 36-character text form.
#pragma once

class cWString;

class cAuid {
public:
    // The null identifier.
    cAuid();
    // A new unique identifier; both arguments are labels only.
    cAuid(bool, char const*);
    // Parses a text form (8-4-4-4-12 hexadecimal digits); name is a label only.
    cAuid(char const* text, char const* name);
    cAuid(cWString const& text, char const* name);
    cAuid(cAuid const&) = default;
    cAuid& operator=(cAuid const&) = default;

    bool operator==(cAuid const& o) const;
    bool operator!=(cAuid const& o) const { return !(*this == o); }

    bool Valid() const;
    static bool IsValid(char const* text);

    // The text form, lower case.
    cWString WString() const;

    // Byte i (0 to 15) of the value: the i-th digit pair of the text form.
    unsigned char Byte(int i) const { return mBytes[i]; }

private:
    void Parse(char const* text);

    unsigned char mBytes[16];
};

static_assert(sizeof(cAuid) == 16);

namespace nOS {
// Fills 16 bytes with a new random (version 4) UUID.
void Auid(unsigned char* out);
} // namespace nOS

// A fresh folder per test, removed with everything in it afterwards, and
// environment variables set for the length of a scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            mPath = made;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;

    std::string const& Path() const { return mPath; }
    std::string operator/(std::string const& name) const { return mPath + "/" + name; }

    // Writes a file (relative name) with the given bytes.
    void WriteFile(std::string const& name, std::string const& bytes) const
    {
        std::ofstream out(*this / name, std::ios::binary);
        out << bytes;
    }
    std::string ReadFile(std::string const& name) const
    {
        std::ifstream in(*this / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string mPath;
};

class ScopedEnv {
public:
    // value null unsets the variable.
    ScopedEnv(char const* name, char const* value) : mName(name)
    {
        if (char const* old = std::getenv(name))
            mOld = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mOld)
            ::setenv(mName.c_str(), mOld->c_str(), 1);
        else
            ::unsetenv(mName.c_str());
    }

private:
    std::string mName;
    std::optional<std::string> mOld;
};

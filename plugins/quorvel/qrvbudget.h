// The memory budget of the interpreter: one tally of every byte its strings,
// lists, arrays and tables hold, shared by all scripts running at once (a run
// nested in another's host command counts with it), and the longest text a
// value may hold. Going past either throws QRVLimitError, which the run turns
// into an error that names the limit.
#pragma once

#include "core/limits.h"

#include <cstddef>
#include <memory>
#include <new>

// The texts of the two limits (core/limits.h: kScriptHeldBytes, the most held
// for every script running at once, and kScriptTextLength, the longest text).
char const* QRVTextTooLong();
char const* QRVMemoryLimit();

// A limit of the budget reached; a std::bad_alloc, so that every recovery point
// of a memory failure takes it too.
class QRVLimitError : public std::bad_alloc {
public:
    explicit QRVLimitError(char const* text) : mText(text) {}
    char const* what() const noexcept override { return mText; }

private:
    char const* mText;
};

// Takes an allocation of n bytes into the tally; throws QRVLimitError (and
// takes nothing) when the tally would pass kScriptHeldBytes.
void QRVHold(std::size_t n);
// Gives back an allocation of n bytes taken with QRVHold.
void QRVRelease(std::size_t n) noexcept;
// The bytes held now, allocation overhead counted.
std::size_t QRVHeld();
// Throws QRVLimitError when a text of that length would be too long.
inline void QRVCheckLength(std::size_t length)
{
    if (length > nLimits::kScriptTextLength)
        throw QRVLimitError(QRVTextTooLong());
}

// While one lives, the run in progress counts in the tally without a limit:
// a failure's messages are made after the limit was reached, and are short.
// Other threads' runs, and a run nested in this one, keep the limit.
class QRVReporting {
public:
    QRVReporting();
    ~QRVReporting();
    QRVReporting(QRVReporting const&) = delete;
    QRVReporting& operator=(QRVReporting const&) = delete;
};

// The budget's state of one run: while one lives, the thread's allocations
// have the limit in force whatever the run around it was doing; the run
// around gets its state back at the end.
class QRVRunBudget {
public:
    QRVRunBudget();
    ~QRVRunBudget();
    QRVRunBudget(QRVRunBudget const&) = delete;
    QRVRunBudget& operator=(QRVRunBudget const&) = delete;

private:
    int mSaved;
};

// The allocator of the interpreter's strings and arrays.
template <class T> struct QRVAllocator {
    using value_type = T;
    QRVAllocator() = default;
    template <class U> QRVAllocator(QRVAllocator<U> const&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw QRVLimitError(QRVMemoryLimit());
        QRVHold(n * sizeof(T));
        try {
            return std::allocator<T>().allocate(n);
        } catch (...) {
            QRVRelease(n * sizeof(T));
            throw;
        }
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        std::allocator<T>().deallocate(p, n);
        QRVRelease(n * sizeof(T));
    }
    template <class U> bool operator==(QRVAllocator<U> const&) const noexcept { return true; }
};

// Operator new and delete for a record that the interpreter allocates one by one.
struct QRVCountedNew {
    static void* Allocate(std::size_t n)
    {
        QRVHold(n);
        try {
            return ::operator new(n);
        } catch (...) {
            QRVRelease(n);
            throw;
        }
    }
    static void Free(void* p, std::size_t n) noexcept
    {
        ::operator delete(p);
        QRVRelease(n);
    }
};

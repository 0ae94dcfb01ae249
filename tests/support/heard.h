// What the program says while one lives, kept in order instead of shown: its
// warnings, its notices, its questions (answered as the test says), and the
// refusals of loads as values beside their words, whatever else it hears. It puts back
// the warning hooks it found when it goes, however the test ends; one made while
// another lives hears until it goes, then the other again. What it is not told
// to hear goes as without a display: standard error, the question's default
// answer, an existing file replaced.
//
// The one way the tests hear the program: a member of a test's fixture (heard
// from its construction to its destruction, around SetUp and TearDown), or a
// local of a test body for a part of it.
#pragma once

#include "core/loadrefusal.h"
#include "core/warn.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class cHeard {
public:
    enum eWhat : unsigned {
        kWarnings = 1u << 0,  // HWarn
        kNotices = 1u << 1,   // FastWarn
        kQuestions = 1u << 2, // HDemande, answered with the second button unless Answer says otherwise
    };
    struct cQuestion {
        std::string text;
        std::optional<std::string> first, second; // the labels; none: the default ones
        bool operator==(cQuestion const&) const = default;
    };
    struct cRefusal {
        cLoadRefusal refusal;
        std::string text; // its words, as warned
    };

    explicit cHeard(unsigned what = kWarnings) : mOuter(sCurrent), mFound(WarnHooks())
    {
        sCurrent = this;
        cWarnHooks hooks;
        if (what & kWarnings)
            hooks.warn = [](char const* text) {
                sCurrent->Keep(sCurrent->mWarnings, text);
                return 0;
            };
        if (what & kNotices)
            hooks.fastWarn = [](char const* text) {
                if (!sCurrent->Ignored(text))
                    sCurrent->Keep(sCurrent->mNotices, text);
            };
        if (what & kQuestions)
            hooks.demande = [](char const* text, char const* first, char const* second) {
                auto label = [](char const* l) { return l ? std::optional<std::string>(l) : std::nullopt; };
                std::lock_guard<std::mutex> const lock(sCurrent->mLock);
                sCurrent->mSaid.emplace_back(text ? text : "");
                sCurrent->mQuestions.push_back({text ? text : "", label(first), label(second)});
                return sCurrent->mAnswer;
            };
        hooks.zorro = [](char const* name) { return sCurrent->mKeep ? sCurrent->mKeep(name) : 0; };
        hooks.refusal = [](cLoadRefusal const& refusal, char const* text) {
            std::lock_guard<std::mutex> const lock(sCurrent->mLock);
            sCurrent->mRefusals.push_back({refusal, text ? text : ""});
        };
        SetWarnHooks(hooks);
    }
    ~cHeard()
    {
        SetWarnHooks(mFound);
        sCurrent = mOuter;
    }
    cHeard(cHeard const&) = delete;
    cHeard& operator=(cHeard const&) = delete;

    // Everything heard, in order: warnings, notices and the questions' texts.
    std::vector<std::string>& Said() { return mSaid; }
    std::vector<std::string> const& Said() const { return mSaid; }
    // Each kind alone.
    std::vector<std::string>& Warnings() { return mWarnings; }
    std::vector<std::string> const& Warnings() const { return mWarnings; }
    std::vector<std::string>& Notices() { return mNotices; }
    std::vector<std::string> const& Notices() const { return mNotices; }
    std::vector<cQuestion>& Questions() { return mQuestions; }
    std::vector<cQuestion> const& Questions() const { return mQuestions; }
    // The refusals loads said (WarnLoadRefusal), in order.
    std::vector<cRefusal>& Refusals() { return mRefusals; }
    std::vector<cRefusal> const& Refusals() const { return mRefusals; }
    // Forgets what was heard so far.
    void Clear()
    {
        std::lock_guard<std::mutex> const lock(mLock);
        mSaid.clear();
        mWarnings.clear();
        mNotices.clear();
        mQuestions.clear();
        mRefusals.clear();
    }

    // The questions from now on answered with the first button (true) or the second.
    void Answer(bool first) { mAnswer = first; }
    // Whether an existing file is kept rather than replaced, from now on: keep(name)
    // non-zero keeps it; null replaces every file.
    void KeepFiles(int (*keep)(char const* name)) { mKeep = keep; }
    // Notices beginning with prefix are not kept (one the test program cannot help
    // giving, such as its lack of an interface font).
    void IgnoreNotices(std::string prefix) { mIgnored.push_back(std::move(prefix)); }

private:
    void Keep(std::vector<std::string>& kind, char const* text)
    {
        std::lock_guard<std::mutex> const lock(mLock);
        mSaid.emplace_back(text ? text : "");
        kind.emplace_back(text ? text : "");
    }
    bool Ignored(char const* text) const
    {
        for (std::string const& prefix : mIgnored)
            if (text && std::string(text).rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    static inline cHeard* sCurrent = nullptr;

    cHeard* const mOuter;
    cWarnHooks const mFound;
    std::mutex mLock;
    std::vector<std::string> mSaid, mWarnings, mNotices;
    std::vector<cQuestion> mQuestions;
    std::vector<cRefusal> mRefusals;
    std::vector<std::string> mIgnored;
    bool mAnswer = false;
    int (*mKeep)(char const* name) = nullptr;
};

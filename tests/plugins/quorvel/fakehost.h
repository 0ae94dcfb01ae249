// A host for the interpreter under test: a PIFilter record whose dispatcher
// records what the plug-in asks and answers script command lines with a
// function of the test.
#pragma once

#include "plugins/quorvel/qrvbridge.h"
#include "pluginhost/piinterface.h"
#include "tests/core/tempfolder.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeHost {
public:
    FakeHost()
    {
        std::memset(&mFilter, 0, sizeof mFilter);
        mFilter.hostVersion = kPIHostVersion;
        mFilter.dispatcher = &FakeHost::Dispatch;
        mFilter.channels[0] = 1;
        mFilter.channels[1] = 2;
        mFilter.channels[2] = 3;
        mFilter.channels[3] = 0;
        sCurrent = this;
        GlobalPiFilter = &mFilter;
        ResetUserBreakClock();
    }
    ~FakeHost()
    {
        sCurrent = nullptr;
        GlobalPiFilter = nullptr;
    }

    PIFilter* Filter() { return &mFilter; }

    // Every code the plug-in sent, in order.
    std::vector<uintptr_t> codes;
    // Texts shown with the warning service.
    std::vector<std::string> warnings;
    // Command lines sent with code 139.
    std::vector<std::string> commands;
    // The answer to a command line: the reply text (no reply buffer copy when
    // it answers false).
    std::function<bool(std::string const&, std::string&)> onCommand = [](std::string const& line, std::string& reply) {
        reply = line; // echo
        return true;
    };
    // Called with each text shown, while the warning lasts.
    std::function<void(std::string const&)> onWarning;
    // The answer of the user-break poll.
    std::function<int()> onBreak = [] { return 0; };
    // User strings by "section/key".
    std::map<std::string, std::string> userStrings;
    // The last block of each code, copied: a pointer word may address the
    // caller's stack, valid only during the call (read such words in onBlock).
    std::map<uintptr_t, std::vector<intptr_t>> blocks;
    // Called with each block while the call lasts.
    std::function<void(uintptr_t code, intptr_t const* block)> onBlock;
    intptr_t requesterHandle = 0x1234;

    // All warnings joined by line feeds.
    std::string Shown() const
    {
        std::string all;
        for (std::string const& w : warnings)
            all += w + "\n";
        return all;
    }

private:
    static intptr_t Dispatch(PIFilter*, uintptr_t code, intptr_t* block)
    {
        FakeHost& h = *sCurrent;
        h.codes.push_back(code);
        if (block) {
            h.blocks[code] = std::vector<intptr_t>(block, block + 16);
            if (h.onBlock)
                h.onBlock(code, block);
        }
        switch (code) {
        case kPIWarning:
            h.warnings.emplace_back(reinterpret_cast<char const*>(block[0]));
            if (h.onWarning)
                h.onWarning(h.warnings.back());
            return 0;
        case kPIWorkTrace:
            return h.onBreak();
        case kPISendCmd: {
            std::string line = reinterpret_cast<char const*>(block[0]);
            h.commands.push_back(line);
            std::string reply;
            bool const answered = h.onCommand(line, reply);
            char* buffer = reinterpret_cast<char*>(block[1]);
            if (!buffer || !answered || block[2] <= 0)
                return 0;
            std::size_t const n = std::min(reply.size(), std::size_t(block[2] - 1));
            std::memcpy(buffer, reply.data(), n);
            buffer[n] = 0;
            return intptr_t(n + 1);
        }
        case kPIReadUserString: {
            auto key = std::string(reinterpret_cast<char const*>(block[0])) + "/" +
                       reinterpret_cast<char const*>(block[1]);
            auto it = h.userStrings.find(key);
            std::string const value = it != h.userStrings.end() ? it->second : reinterpret_cast<char const*>(block[3]);
            char* buffer = reinterpret_cast<char*>(block[2]);
            std::size_t const n = std::min(value.size(), std::size_t(block[4] - 1));
            std::memcpy(buffer, value.data(), n);
            buffer[n] = 0;
            return intptr_t(n);
        }
        case kPIWriteUserString:
            h.userStrings[std::string(reinterpret_cast<char const*>(block[0])) + "/" +
                          reinterpret_cast<char const*>(block[1])] = reinterpret_cast<char const*>(block[2]);
            return 1;
        case kPIOpenReq:
        case kPIOpenReqEx:
            return h.requesterHandle;
        default:
            return 0;
        }
    }

    PIFilter mFilter;
    static inline FakeHost* sCurrent = nullptr;
};

// A script file in a temporary folder.
class ScriptFolder : public TempFolder {
public:
    std::string Script(std::string const& name, std::string const& text) const
    {
        WriteFile(name, text);
        return *this / name;
    }
};

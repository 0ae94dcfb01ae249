// How a worker process that did not report its work ended: its signal or its
// exit status, and the lines of its error output that tell why (a sanitizer's
// report, a runtime error).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

// "killed by signal N" or "ended with status N", then ": " and those lines of
// the file errPath (at most about `most` bytes of them) when it holds any.
inline std::string ChildDeath(int status, std::string const& errPath, std::size_t most = 400)
{
    std::string err;
    if (std::FILE* f = std::fopen(errPath.c_str(), "r")) {
        char line[200];
        while (std::fgets(line, sizeof line, f) && err.size() < most)
            if (std::strstr(line, "ERROR") || std::strstr(line, "SUMMARY") || std::strstr(line, "runtime error"))
                err += line;
        std::fclose(f);
    }
    return (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "ended with status " + std::to_string(WEXITSTATUS(status))) +
           (err.empty() ? "" : ": " + err);
}

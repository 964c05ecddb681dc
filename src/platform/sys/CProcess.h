#pragma once
// A child process started from a program path and an argument vector. Arguments reach the
// child exactly as given: there is no shell, so blanks, quotes and '$' are plain characters.
// Wait, GetExitCode and Kill may be called from any thread (the thread that waits for an
// analysis child is not the one that started it).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>
#include <sys/types.h>

class CProcess {
public:
    CProcess() = default;
    // A child still running is left running; it is not the object's to end.
    ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    // Starts program (a path, or a name looked up in PATH) with arguments (not counting the
    // program itself). False when the program could not be started, or one runs already.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    pid_t GetPid() const { return m_pid; }

    // WAIT_OBJECT_0 once the child has ended, WAIT_TIMEOUT, or WAIT_FAILED when none started.
    uint32_t Wait(uint32_t timeoutMs);
    bool IsRunning();
    // The exit status, or 128 + the signal that ended it; false while it runs.
    bool GetExitCode(int& code);
    // Ends the child at once (SIGKILL); false when there is none running.
    bool Kill();

private:
    bool Reap(bool block);   // with m_lock held

    std::mutex m_lock;
    pid_t m_pid = -1;
    int m_pidfd = -1;
    bool m_ended = false;
    int m_exitCode = 0;
};

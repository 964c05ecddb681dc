#include "platform/sys/CProcess.h"

#include "platform/sys/sync/CSyncObject.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

CProcess::~CProcess()
{
    std::lock_guard guard(m_lock);
    if (m_pid > 0 && !m_ended)
        Reap(false);
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

bool CProcess::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    std::lock_guard guard(m_lock);
    if ((m_pid > 0 && !m_ended) || program.empty())
        return false;
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
        m_pidfd = -1;
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The child starts with no blocked signals and the default SIGPIPE, whatever this
    // process changed for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const bool hasSlash = program.find('/') != std::string::npos;
    const int rc = hasSlash ? posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ)
                            : posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        return false;

    m_pid = pid;
    m_ended = false;
    m_exitCode = 0;
#ifdef SYS_pidfd_open
    m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
    return true;
}

bool CProcess::Reap(bool block)
{
    if (m_ended)
        return true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    m_ended = true;
    if (r < 0)
        m_exitCode = -1;   // reaped elsewhere; nothing more to learn
    else if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
    return true;
}

uint32_t CProcess::Wait(uint32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int pidfd;
    {
        std::lock_guard guard(m_lock);
        if (m_pid <= 0)
            return WAIT_FAILED;
        if (Reap(false))
            return WAIT_OBJECT_0;
        pidfd = m_pidfd;
    }
    for (;;) {
        int slice = 10;
        if (timeoutMs != INFINITE) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent >= timeoutMs)
                return WAIT_TIMEOUT;
            slice = static_cast<int>(std::min<int64_t>(timeoutMs - spent, pidfd >= 0 ? 1000 : 10));
        } else if (pidfd >= 0) {
            slice = 1000;
        }
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            ::poll(&p, 1, slice);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(slice));
        }
        std::lock_guard guard(m_lock);
        if (Reap(false))
            return WAIT_OBJECT_0;
    }
}

bool CProcess::IsRunning()
{
    std::lock_guard guard(m_lock);
    return m_pid > 0 && !Reap(false);
}

bool CProcess::GetExitCode(int& code)
{
    std::lock_guard guard(m_lock);
    if (m_pid <= 0 || !Reap(false))
        return false;
    code = m_exitCode;
    return true;
}

bool CProcess::Kill()
{
    std::lock_guard guard(m_lock);
    // Only a child not yet reaped: its pid cannot have been given to another process.
    if (m_pid <= 0 || Reap(false))
        return false;
    return ::kill(m_pid, SIGKILL) == 0;
}

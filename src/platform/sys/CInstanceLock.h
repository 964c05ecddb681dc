#pragma once
// The single-instance rule between processes of one user. The first instance holds an
// exclusive lock on "<name>.lock" in the runtime folder and listens on the socket
// "<name>.sock" beside it; a later instance finds the lock taken and may ask the first one,
// through that socket, to bring its window to the front. The lock belongs to the open file,
// so the system drops it when its holder ends in any way: a killed first instance never
// blocks the next start.
#include <QObject>

#include <string>

class QLocalServer;

class CInstanceLock : public QObject {
    Q_OBJECT
public:
    explicit CInstanceLock(std::string name = "KOVPreventSecondInstance", std::string folder = {},
                           QObject* parent = nullptr);
    ~CInstanceLock() override;

    // True when this is the first instance: the lock is now held and front requests are
    // taken (on this thread's event loop). False when another instance holds the lock.
    bool Acquire();
    bool IsFirst() const { return m_fd >= 0; }
    // Asks the first instance to come to the front; true when it took the request within
    // the time-out.
    bool RequestFront(int timeoutMs = 2000) const;

    std::string LockPath() const;
    std::string SocketPath() const;

signals:
    void frontRequested();

private:
    void OnConnection();

    std::string m_name;
    std::string m_folder;
    int m_fd = -1;
    QLocalServer* m_server = nullptr;
};

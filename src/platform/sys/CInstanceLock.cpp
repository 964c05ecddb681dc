#include "platform/sys/CInstanceLock.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr char kFrontRequest[] = "FRONT\n";
constexpr char kTaken[] = "OK\n";
} // namespace

CInstanceLock::CInstanceLock(std::string name, std::string folder, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_folder(folder.empty() ? files::RuntimeFolder() : std::move(folder))
{
}

CInstanceLock::~CInstanceLock()
{
    if (m_server)
        m_server->close();
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string CInstanceLock::LockPath() const
{
    return path::Join(m_folder, m_name + ".lock");
}

std::string CInstanceLock::SocketPath() const
{
    return path::Join(m_folder, m_name + ".sock");
}

bool CInstanceLock::Acquire()
{
    if (m_fd >= 0)
        return true;
    files::CreateFolder(m_folder);
    const int fd = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;

    // Holding the lock makes any socket left by a crashed instance ours to replace.
    const QString socket = QString::fromStdString(SocketPath());
    QLocalServer::removeServer(socket);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CInstanceLock::OnConnection);
    m_server->listen(socket);   // without it this instance is still the first; it just cannot be called
    return true;
}

void CInstanceLock::OnConnection()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            while (client->canReadLine()) {
                if (client->readLine(64) == kFrontRequest) {
                    client->write(kTaken);
                    client->flush();
                    emit frontRequested();
                }
            }
            if (client->bytesAvailable() > 64)
                client->abort();   // not one of ours
        });
    }
}

bool CInstanceLock::RequestFront(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(SocketPath()));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kFrontRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine(64) == kTaken;
}

#include "platform/sys/CMessagePort.h"

#include "platform/core/TextUtil.h"
#include "platform/sys/CProcess.h"
#include "platform/sys/sync/CSyncObject.h"
#include "platform/sys/CWinThread.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <unistd.h>

namespace {

constexpr qint64 kLongestMessage = 256;

std::string FolderOrDefault(std::string folder)
{
    return folder.empty() ? files::RuntimeFolder() : folder;
}

std::string PortOf(const std::string& folder, long pid)
{
    return path::Join(folder, text::Format("brindlemark-%ld.port", pid));
}

bool CanConnect(const std::string& port, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(port));
    return socket.waitForConnected(timeoutMs);
}

} // namespace

CMessagePort::CMessagePort(std::string folder, QObject* parent)
    : QObject(parent), m_folder(FolderOrDefault(std::move(folder)))
{
}

CMessagePort::~CMessagePort()
{
    if (m_server) {
        m_server->close();   // also removes the socket file
    }
}

std::string CMessagePort::PortPath() const
{
    return PortOf(m_folder, static_cast<long>(::getpid()));
}

bool CMessagePort::Open()
{
    if (m_server)
        return true;
    files::CreateFolder(m_folder);
    const QString name = QString::fromStdString(PortPath());
    QLocalServer::removeServer(name);   // our pid: any file by that name is a dead process's
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &CMessagePort::OnConnection);
    return true;
}

void CMessagePort::OnConnection()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto read = [this, client] {
            while (client->canReadLine()) {
                const QByteArray line = client->readLine(kLongestMessage).trimmed();
                if (!line.isEmpty())
                    emit messageReceived(QString::fromUtf8(line));
            }
            if (client->bytesAvailable() > kLongestMessage)
                client->abort();
        };
        connect(client, &QLocalSocket::readyRead, this, read);
        read();
    }
}

int CMessagePort::Broadcast(const std::string& message, std::string folder, int timeoutMs)
{
    if (message.empty() || message.size() >= kLongestMessage || message.find_first_of("\r\n") != std::string::npos)
        return 0;
    folder = FolderOrDefault(std::move(folder));
    const long self = static_cast<long>(::getpid());
    int reached = 0;
    for (const std::string& name : files::ListFiles(folder, "brindlemark-*.port")) {
        const long pid = text::LeadingInt(name.substr(12));
        if (pid <= 0 || pid == self || PortOf(folder, pid) != path::Join(folder, name))
            continue;
        const std::string port = path::Join(folder, name);
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(port));
        if (!socket.waitForConnected(timeoutMs)) {
            if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                files::Delete(port);
            continue;
        }
        const std::string line = message + "\n";
        socket.write(line.data(), static_cast<qint64>(line.size()));
        if (socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0)
            ++reached;
        socket.disconnectFromServer();
    }
    return reached;
}

uint32_t CMessagePort::WaitForInputIdle(CProcess& child, uint32_t timeoutMs, std::string folder)
{
    folder = FolderOrDefault(std::move(folder));
    const std::string port = PortOf(folder, static_cast<long>(child.GetPid()));
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        if (files::Exists(port) && CanConnect(port, 100))
            return WAIT_OBJECT_0;
        if (!child.IsRunning())
            return WAIT_FAILED;
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (timeoutMs != INFINITE && spent >= timeoutMs)
            return WAIT_TIMEOUT;
        Sleep(10);
    }
}

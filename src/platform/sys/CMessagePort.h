#pragma once
// Registered messages between instances of the program. Every instance opens its port, a
// local socket "brindlemark-<pid>.port" in the runtime folder; a broadcast delivers a message
// name to the ports of all other instances, as a message posted to every top-level window
// would reach them, and each instance decides whether the message concerns it (only an
// analysis child ends on "KOVAnalysisClose").
#include <QObject>

#include <cstdint>
#include <string>

class CProcess;
class QLocalServer;

class CMessagePort : public QObject {
    Q_OBJECT
public:
    explicit CMessagePort(std::string folder = {}, QObject* parent = nullptr);
    ~CMessagePort() override;

    // Starts taking messages (on this thread's event loop); false when the socket could not
    // be opened.
    [[nodiscard]] bool Open();
    std::string PortPath() const;

    // Delivers the message name to every other instance's port in the folder; returns how
    // many took it. Ports left behind by ended processes are removed on the way. Names with
    // a line break are refused (0).
    static int Broadcast(const std::string& message, std::string folder = {}, int timeoutMs = 1000);
    // Waits until a started child's port takes connections, that is, until the child is ready
    // for messages: WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED when the child has ended.
    static uint32_t WaitForInputIdle(CProcess& child, uint32_t timeoutMs, std::string folder = {});

signals:
    void messageReceived(const QString& message);

private:
    void OnConnection();

    std::string m_folder;
    QLocalServer* m_server = nullptr;
};

// A web server on the loopback interface for the update check: every request gets the one reply the
// test set (or none while held), and the requests are counted.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <string>
#include <vector>

class HttpFixture {
public:
    HttpFixture()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    ++m_nRequests;
                    m_request.clear();
                    m_waiting.push_back(socket);
                    if (!m_bHold)
                        Release();
                });
            }
        });
    }

    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()); }
    void SetReply(int nStatus, const QByteArray& body)
    {
        m_nStatus = nStatus;
        m_body = body;
    }
    // Requests wait for Release while held.
    void Hold() { m_bHold = true; }
    void Release()
    {
        for (QTcpSocket* socket : m_waiting) {
            socket->write("HTTP/1.1 " + QByteArray::number(m_nStatus) + " X\r\nContent-Length: " +
                          QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        }
        m_waiting.clear();
    }
    int Requests() const { return m_nRequests; }

private:
    QTcpServer m_server;
    QByteArray m_request;
    std::vector<QTcpSocket*> m_waiting;
    int m_nStatus = 200;
    QByteArray m_body;
    bool m_bHold = false;
    int m_nRequests = 0;
};

/*
 * Serves one fixed HTTP status and JSON body on a loopback port the system picks. The constructor
 * listens, each socket answers once a read holds the end of the request headers and then closes,
 * and url() names that port.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Answers every request on loopback with one fixed HTTP response.
class FeedServer {
public:
    FeedServer(int statusCode, const QByteArray& body) {
        // No port is passed, so the system chooses a free one, which url() reads back.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, statusCode, body] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [socket, statusCode, body] {
                                     // A read without the blank line that ends the headers is
                                     // dropped and gets no reply.
                                     if (!socket->readAll().contains("\r\n\r\n"))
                                         return;
                                     socket->write("HTTP/1.1 " + QByteArray::number(statusCode) +
                                                   " Status\r\nContent-Type: application/json\r\n"
                                                   "Content-Length: " +
                                                   QByteArray::number(body.size()) +
                                                   "\r\nConnection: close\r\n\r\n" + body);
                                     socket->disconnectFromHost();
                                 });
                // Each socket is freed once either side hangs up.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(m_server.serverPort()));
    }

private:
    QTcpServer m_server;
};

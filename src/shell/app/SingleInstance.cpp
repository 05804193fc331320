/*
 * Keeps one running copy per key and user with lock files and a local socket. The constructor
 * derives the socket name from the key and user id and puts the per-user lock file in the runtime
 * folder, or the temp folder. TryBecomeFirst takes that lock and the optional folder lock, then
 * listens. A copy that fails calls ActivateFirstInstance; the first copy's server replies and
 * emits ActivateRequested.
 */
#include "shell/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace zlv {

namespace {

constexpr const char* ActivateMessage = "activate\n";

} // namespace

QString TSingleInstance::UserKey(const QString& key)
{
    // Socket and lock-file names: no ':' or '/' and short, one per user and key.
    const QByteArray raw = (key + ":" + QString::number(::getuid())).toUtf8();
    // A SHA-1 of the key and id, cut to 16 hex digits, gives a fixed-length name whatever the
    // key's length.
    return "zlv-" + QString::number(::getuid()) + "-" +
           QString::fromLatin1(
               QCryptographicHash::hash(raw, QCryptographicHash::Sha1).toHex().left(16));
}

TSingleInstance::TSingleInstance(const QString& key, QObject* parent) : QObject(parent)
{
    FServerName = UserKey(key);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    FLockFileName = QDir(dir).filePath(FServerName + ".lock");
}

TSingleInstance::~TSingleInstance()
{
    if (FServer)
        FServer->close();
    if (FFolderLock)
        FFolderLock->unlock();
    if (FLock)
        FLock->unlock();
}

bool TSingleInstance::TryBecomeFirst()
{
    if (FFirst)
        return true;
    FLock = std::make_unique<QLockFile>(FLockFileName);
    FLock->setStaleLockTime(0); // a lock left by a copy that died is taken over
    if (!FLock->tryLock(0)) {
        FLock.reset();
        return false;
    }
    if (!FFolderLockFileName.isEmpty()) {
        FFolderLock = std::make_unique<QLockFile>(FFolderLockFileName);
        FFolderLock->setStaleLockTime(0);
        if (!FFolderLock->tryLock(0)) {
            const bool held = FFolderLock->error() == QLockFile::LockFailedError;
            FFolderLock.reset();
            if (held) {
                // The per-user lock is released again, so a refused start holds no lock.
                FLock->unlock();
                FLock.reset();
                return false;
            }
        }
    }
    FFirst = true;
    // Removes a socket file a dead copy may have left, which would otherwise stop listen from
    // succeeding.
    QLocalServer::removeServer(FServerName);
    FServer = new QLocalServer(this);
    // Restricts connections to the same user.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] { NewConnection(); });
    FServer->listen(FServerName);
    return true;
}

bool TSingleInstance::ActivateFirstInstance(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ActivateMessage);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // True only once the first copy has written its reply; no reply within the timeout gives
    // false.
    const bool answered = socket.waitForReadyRead(timeoutMs);
    socket.disconnectFromServer();
    return answered;
}

void TSingleInstance::NewConnection()
{
    // Takes every pending connection; each socket deletes itself once the peer disconnects.
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray data = socket->readAll();
            if (data.contains("activate")) {
                // The reply goes out before the signal, so the waiting copy's read ends.
                socket->write("ok\n");
                socket->flush();
                emit ActivateRequested();
            }
        });
    }
}

} // namespace zlv

#pragma once
// One running copy per user and key: the first start holds a lock file and listens on a local
// socket; a later start finds the lock held, asks the first copy to come to the front and ends.
// A second lock, in the program folder itself, also keeps out a copy whose runtime folder
// differs.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace zlv {

class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    // key: "PREVINST:" + the program's name; made per user (the user's id is added).
    explicit TSingleInstance(const QString& key, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The lock file in the program folder, taken with the per-user one (none when empty). A
    // folder where it cannot be made at all (read-only) leaves only the per-user lock.
    void SetFolderLockFile(const QString& fileName) { FFolderLockFileName = fileName; }

    // Takes the locks. True: this is the first instance (it now listens for later starts).
    // False: another one holds it.
    bool TryBecomeFirst();
    bool IsFirst() const { return FFirst; }
    // Asks the running instance to come to the front; true when it answered.
    bool ActivateFirstInstance(int timeoutMs = 3000);

    const QString& ServerName() const { return FServerName; }
    const QString& LockFileName() const { return FLockFileName; }

    // The per-user key of a name.
    static QString UserKey(const QString& key);

signals:
    // In the first instance: a later start asks it to come to the front.
    void ActivateRequested();

private:
    void NewConnection();

    QString FServerName;
    QString FLockFileName;
    QString FFolderLockFileName;
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLockFile> FFolderLock;
    QLocalServer* FServer = nullptr;
    bool FFirst = false;
};

} // namespace zlv

#pragma once

#include <QProcess>
#include <QString>

// A small tmpfs that can be filled to its last byte, mounted in a mount namespace of its own:
// a holder process made by unshare(1) keeps the namespace alive, and this process reaches the
// mount through /proc/<holder>/root, so nothing is ever mounted in the test's own namespace and
// the file system goes with the holder even when the test dies.
class FullDisk {
public:
    // Mounts a tmpfs of `size` bytes on a new folder `at` (which must not exist yet).
    explicit FullDisk(const QString& at, qint64 size = 256 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when mounted; otherwise why not (the test skips with it).
    QString refusal() const { return m_refusal; }
    // The mount's root as this process reaches it.
    QString path() const { return m_path; }

    // Writes a filler file until not a single byte more fits; true when the disk is then full.
    bool fill();
    // Removes the filler: the space is back.
    void release();

private:
    QProcess m_holder;
    QString m_path;
    QString m_refusal;
};

// Points HOME and the XDG folders into `root` (a full disk's path) until the object goes.
class HomeOn {
public:
    explicit HomeOn(const QString& root);
    ~HomeOn();
    HomeOn(const HomeOn&) = delete;
    HomeOn& operator=(const HomeOn&) = delete;

private:
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

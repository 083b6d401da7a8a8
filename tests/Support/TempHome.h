#pragma once

#include "Support/QtPrinters.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>

// A fresh home for one test: HOME and every XDG_* folder point into a temporary folder until the
// object goes away, and the standard defaults and the key store start empty in memory.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString root() const;  // the temporary folder itself
    QString home() const;  // HOME
    QString path(const QString& relative) const;  // a path under HOME

    // Creates a folder (with its parents) or a file under HOME and returns its path.
    QString mkdir(const QString& relative) const;
    QString write(const QString& relative, const QByteArray& content = {}) const;

private:
    QTemporaryDir m_dir;
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

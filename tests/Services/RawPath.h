#pragma once

#include <QByteArray>
#include <filesystem>
#include <system_error>

// An entry whose name is not UTF-8, made from its bytes. A QString cannot hold the name, so
// QTemporaryDir would leave it behind; it is removed here, with everything in it.
class RawPath {
public:
    explicit RawPath(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    ~RawPath()
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_bytes.toStdString()), ignored);
    }
    RawPath(const RawPath&) = delete;
    RawPath& operator=(const RawPath&) = delete;

    const char* c_str() const { return m_bytes.constData(); }
    QByteArray operator+(const char* tail) const { return m_bytes + tail; }

private:
    QByteArray m_bytes;
};

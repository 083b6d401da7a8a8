#include "Platform/PlistNesting.h"

#include <QList>
#include <cstring>
#include <cstdint>
#include <optional>

namespace {

constexpr char kBinaryMagic[] = "bplist00";
constexpr qsizetype kTrailerSize = 32;

// The name of the tag starting at `at` (just after '<' and any '/'): up to a blank, '/' or '>'.
QByteArray tagName(const QByteArray& text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && !std::strchr(" \t\r\n/>", text.at(end)))
        ++end;
    return text.mid(at, end - at);
}

bool isContainer(const QByteArray& name)
{
    return name == "array" || name == "dict";
}

// Container depth of the XML form: only arrays and dictionaries nest in a property list.
// Comments, declarations, processing instructions and CDATA sections open nothing.
bool xmlWithin(const QByteArray& text, int limit)
{
    int depth = 0;
    qsizetype at = 0;
    const auto skipPast = [&](const char* end) {
        const qsizetype found = text.indexOf(end, at);
        at = found < 0 ? text.size() : found + qsizetype(qstrlen(end));
    };
    while ((at = text.indexOf('<', at)) >= 0) {
        const QByteArray head = text.mid(at, 9);
        if (head.startsWith("<!--")) {
            skipPast("-->");
        } else if (head.startsWith("<![CDATA[")) {
            skipPast("]]>");
        } else if (head.startsWith("<?")) {
            skipPast("?>");
        } else if (head.startsWith("</")) {
            if (isContainer(tagName(text, at + 2)))
                depth = std::max(0, depth - 1);
            skipPast(">");
        } else if (head.startsWith("<!")) {
            skipPast(">");
        } else {
            const bool container = isContainer(tagName(text, at + 1));
            skipPast(">");
            const bool selfClosing = at >= 2 && text.at(at - 1) == '>' && text.at(at - 2) == '/';
            if (container && !selfClosing && ++depth > limit)
                return false;
        }
    }
    return true;
}

// The binary form: a trailer names the offset table, each offset an object; arrays, sets and
// dictionaries hold references (indexes into the table) to their members. An object may be
// referred to many times, and the parser copies it each time.
class BinaryPlist {
    struct Measure {
        int depth = 0;  // 0: not measured yet
        std::uint64_t nodes = 0;
    };
    struct Frame {
        std::uint64_t object;
        QList<std::uint64_t> children;
        qsizetype next = 0;
        Measure below;  // the deepest member and the nodes of all members so far

        bool add(const Measure& member)
        {
            below.depth = std::max(below.depth, member.depth);
            below.nodes += member.nodes;
            return below.nodes <= std::uint64_t(PlistNesting::maxNodes);
        }
    };

public:
    explicit BinaryPlist(const QByteArray& bytes) : m_bytes(bytes) {}

    // Walks the references without recursion, measuring each object once: the depth below it
    // and the nodes it stands for once the parser has copied every shared member.
    bool within(int limit)
    {
        if (!readTrailer())
            return false;
        m_measured.fill(Measure{}, qsizetype(m_count));
        QList<char> onPath(qsizetype(m_count), 0);
        QList<Frame> path;
        const auto enter = [&](std::uint64_t object) {
            const auto children = childrenOf(object);
            if (!children)
                return false;
            onPath[qsizetype(object)] = 1;
            path.append(Frame{object, *children});
            return path.size() <= limit;
        };
        if (!enter(m_root))
            return false;
        while (!path.isEmpty()) {
            Frame& frame = path.last();
            if (frame.next == frame.children.size()) {
                const Measure measure{frame.below.depth + 1, frame.below.nodes + 1};
                m_measured[qsizetype(frame.object)] = measure;
                onPath[qsizetype(frame.object)] = 0;
                path.removeLast();
                if (!path.isEmpty() && !path.last().add(measure))
                    return false;
                continue;
            }
            const std::uint64_t child = frame.children.at(frame.next++);
            if (child >= m_count || onPath[qsizetype(child)])
                return false;  // out of the table, or a loop
            if (const Measure known = m_measured[qsizetype(child)]; known.depth > 0) {
                if (!frame.add(known) || path.size() + known.depth > limit)
                    return false;
                continue;
            }
            if (!enter(child))
                return false;
        }
        return true;
    }

private:
    std::optional<std::uint64_t> number(qsizetype at, int width) const
    {
        if (width < 1 || width > 8 || at < 0 || at + width > m_bytes.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | std::uint8_t(m_bytes.at(at + i));
        return value;
    }

    bool readTrailer()
    {
        const qsizetype trailer = m_bytes.size() - kTrailerSize;
        if (trailer < qsizetype(sizeof kBinaryMagic) - 1)
            return false;
        m_offsetSize = std::uint8_t(m_bytes.at(trailer + 6));
        m_refSize = std::uint8_t(m_bytes.at(trailer + 7));
        const auto count = number(trailer + 8, 8);
        const auto root = number(trailer + 16, 8);
        const auto table = number(trailer + 24, 8);
        if (!count || !root || !table || m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        // More objects than nodes allowed can only be a list too large (and the measures of that
        // many would take memory themselves).
        if (*count == 0 || *count > std::uint64_t(PlistNesting::maxNodes) || *root >= *count
            || *table >= std::uint64_t(trailer) || *count > (std::uint64_t(trailer) - *table) / m_offsetSize)
            return false;
        m_count = *count;
        m_root = *root;
        m_table = qsizetype(*table);
        return true;
    }

    // The members of a container, none for any other object; nothing when the object is damaged.
    std::optional<QList<std::uint64_t>> childrenOf(std::uint64_t object) const
    {
        const auto offset = number(m_table + qsizetype(object) * m_offsetSize, m_offsetSize);
        if (!offset || *offset >= std::uint64_t(m_bytes.size()))
            return std::nullopt;
        qsizetype at = qsizetype(*offset);
        const std::uint8_t marker = std::uint8_t(m_bytes.at(at++));
        const int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return QList<std::uint64_t>();
        std::uint64_t count = marker & 0x0F;
        if (count == 0x0F) {
            if (at >= m_bytes.size() || (std::uint8_t(m_bytes.at(at)) >> 4) != 0x1)
                return std::nullopt;
            const int width = 1 << (std::uint8_t(m_bytes.at(at)) & 0x0F);
            const auto length = number(at + 1, width);
            if (!length)
                return std::nullopt;
            count = *length;
            at += 1 + width;
        }
        const std::uint64_t refs = kind == 0xD ? count * 2 : count;
        if (count > std::uint64_t(m_bytes.size()) || std::uint64_t(at) + refs * m_refSize > std::uint64_t(m_bytes.size()))
            return std::nullopt;
        QList<std::uint64_t> children;
        children.reserve(qsizetype(refs));
        for (std::uint64_t i = 0; i < refs; ++i)
            children.append(*number(at + qsizetype(i) * m_refSize, m_refSize));
        return children;
    }

    const QByteArray& m_bytes;
    int m_offsetSize = 0;
    int m_refSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_root = 0;
    qsizetype m_table = 0;
    QList<Measure> m_measured;
};

}  // namespace

namespace PlistNesting {

bool isWithin(const QByteArray& plist, int limit)
{
    if (plist.startsWith(kBinaryMagic))
        return BinaryPlist(plist).within(limit);
    return xmlWithin(plist, limit);
}

}  // namespace PlistNesting

/*
 * Adds up the disk sizes in an ncdu JSON export while the nlohmann SAX parser reads it. Each key
 * is remembered until its value arrives, the values that matter are held for the current object,
 * and the end of the object adds them to the total. The caller gets that total, or nothing when
 * the file does not open or parse.
 */
#include "NcduTotal.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

// Reads the export as a stream of events, so a million entries never sit in memory at once.
class Totals : public nlohmann::json_sax<nlohmann::json> {
public:
    std::int64_t total = 0;

    bool key(string_t& name) override
    {
        m_key = name;
        return true;
    }
    bool number_integer(number_integer_t value) override { return number(std::int64_t(value)); }
    bool number_unsigned(number_unsigned_t value) override { return number(std::int64_t(value)); }
    bool boolean(bool value) override
    {
        if (m_key == "hlnkc")
            m_linked = value;
        return true;
    }
    bool start_object(std::size_t) override
    {
        // Cleared for each object, since an entry that leaves out a key would otherwise take over
        // the value of an earlier one.
        m_size = 0;
        m_inode = 0;
        m_linked = false;
        return true;
    }
    bool end_object() override
    {
        // Two entries marked hlnkc with ino 7 and dsize 4096 add 4096, not 8192: the second insert
        // finds the inode already there.
        if (!m_linked || m_seen.insert(m_inode).second)
            total += m_size;
        m_size = 0;
        return true;
    }
    bool null() override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // False makes sax_parse fail, so a partial total is never returned.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool number(std::int64_t value)
    {
        if (m_key == "dsize")
            m_size = value;
        else if (m_key == "ino")
            m_inode = value;
        return true;
    }

    std::string m_key;
    std::int64_t m_size = 0;
    std::int64_t m_inode = 0;
    bool m_linked = false;
    std::set<std::int64_t> m_seen;
};

}  // namespace

std::optional<std::int64_t> ncduTotal(const std::string& exportFile)
{
    std::ifstream input(exportFile, std::ios::binary);
    if (!input)
        return std::nullopt;
    Totals totals;
    if (!nlohmann::json::sax_parse(input, &totals))
        return std::nullopt;
    return totals.total;
}

#pragma once

#include <QByteArray>

// libplist parses nested arrays and dictionaries by recursion, so a deep enough file overflows the
// stack. These checks measure the nesting first, without recursion.
namespace PlistNesting {

// Far deeper than any real Info.plist.
inline constexpr int maxDepth = 64;

// Whether every container of the property list (XML or binary form) lies at most `limit` levels
// deep. A binary list whose objects refer back to themselves, or whose tables point outside the
// file, is refused too; text that is no property list at all passes (the parser refuses it).
bool isWithin(const QByteArray& plist, int limit = maxDepth);

}  // namespace PlistNesting

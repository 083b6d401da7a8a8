#pragma once

#include <QByteArray>

// libplist parses nested arrays and dictionaries by recursion, so a deep enough file overflows the
// stack, and it copies every shared member of a binary list. These checks measure the nesting
// and the size first, without recursion.
namespace PlistNesting {

// Far deeper and larger than any real Info.plist.
inline constexpr int maxDepth = 64;
inline constexpr int maxNodes = 1'000'000;

// Whether every container of the property list (XML or binary form) lies at most `limit` levels
// deep. A binary list is refused too when its objects refer back to themselves, when its tables
// point outside the file, or when the members it shares would make the parser build more than
// maxNodes nodes (a few hundred bytes can stand for billions); text that is no property list at
// all passes (the parser refuses it).
bool isWithin(const QByteArray& plist, int limit = maxDepth);

}  // namespace PlistNesting

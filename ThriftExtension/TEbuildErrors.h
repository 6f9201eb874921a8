#pragma once

#include <string>

namespace Orvex
{
namespace ThriftExtension
{

// Appends the text of every error queued by OpenSSL, emptying the queue;
// without one, the system's text for `errnoCopy`, or "error code: N".
void TEbuildErrors(std::string& errors, int errnoCopy);

} // namespace ThriftExtension
} // namespace Orvex

/*
 * Returns the stored message, or the class name when that is empty.
 */
#include "ThriftExtension/TSSLException.h"

namespace Orvex
{
namespace ThriftExtension
{

const char* TSSLException::what() const noexcept
{
    return message_.empty() ? "TSSLException" : message_.c_str();
}

} // namespace ThriftExtension
} // namespace Orvex

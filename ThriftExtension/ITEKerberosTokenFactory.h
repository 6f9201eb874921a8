#pragma once

#include "Support/AutoArrayPtr.h"

namespace Orvex {
namespace ThriftExtension {

// Produces a Kerberos token for an HTTP "Negotiate" header. The caller owns the bytes.
class ITEKerberosTokenFactory
{
public:
    virtual ~ITEKerberosTokenFactory() = default;

    // The token's bytes; their count is the array's length.
    virtual Support::AutoArrayPtr<unsigned char> GetToken() = 0;
};

} // namespace ThriftExtension
} // namespace Orvex

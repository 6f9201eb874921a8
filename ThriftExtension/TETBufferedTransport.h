#pragma once

#include <thrift/transport/TBufferTransports.h>

namespace Orvex
{
namespace ThriftExtension
{

// The runtime's buffered transport, with its count of the bytes read restarted
// at the end of every message: the runtime's own never restarts, so a
// long-lived connection would fail once its lifetime total passed the
// configured maximum message size.
class TETBufferedTransport : public apache::thrift::transport::TBufferedTransport
{
public:
    TETBufferedTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                         std::uint32_t readBufferSize, std::uint32_t writeBufferSize,
                         std::shared_ptr<apache::thrift::TConfiguration> config);

    std::uint32_t readEnd() override;
};

} // namespace ThriftExtension
} // namespace Orvex

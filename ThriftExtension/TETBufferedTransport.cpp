/*
 * Hands construction on to the Thrift base class and restarts the message size count whenever a
 * message has been read.
 */
#include "ThriftExtension/TETBufferedTransport.h"

namespace Orvex
{
namespace ThriftExtension
{

TETBufferedTransport::TETBufferedTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                                           std::uint32_t readBufferSize, std::uint32_t writeBufferSize,
                                           std::shared_ptr<apache::thrift::TConfiguration> config)
    : TBufferedTransport(std::move(transport), readBufferSize, writeBufferSize, std::move(config))
{
}

std::uint32_t TETBufferedTransport::readEnd()
{
    resetConsumedMessageSize();
    // No byte count is reported; the call matters only for the reset.
    return 0;
}

} // namespace ThriftExtension
} // namespace Orvex

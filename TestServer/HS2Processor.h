#pragma once

#include "TestServer/HS2Handler.h"

#include "TCLIService.h"

#include <thrift/TProcessor.h>

#include <memory>

namespace Orvex
{
namespace TestServer
{

// The generated processor, except that FetchResults replies are written from
// the result's encoded rows instead of from TRow objects.
class HS2Processor : public HS2::TCLIServiceProcessor
{
public:
    explicit HS2Processor(std::shared_ptr<HS2Handler> handler);

protected:
    bool dispatchCall(apache::thrift::protocol::TProtocol* iprot, apache::thrift::protocol::TProtocol* oprot,
                      const std::string& fname, std::int32_t seqid, void* callContext) override;

private:
    void ProcessFetch(apache::thrift::protocol::TProtocol* iprot, apache::thrift::protocol::TProtocol* oprot,
                      std::int32_t seqid);

    std::shared_ptr<HS2Handler> m_handler;
};

// One handler and processor per accepted connection.
class HS2ProcessorFactory : public apache::thrift::TProcessorFactory
{
public:
    explicit HS2ProcessorFactory(HS2Service& service) : m_service(service) {}

    std::shared_ptr<apache::thrift::TProcessor>
    getProcessor(const apache::thrift::TConnectionInfo& info) override;

private:
    HS2Service& m_service;
};

} // namespace TestServer
} // namespace Orvex

/*
 * Passes calls on to the generated processor, except FetchResults, which it decodes and answers
 * itself. For that call it reads the arguments, lets the handler choose a row range and writes the
 * reply field by field, with the rows coming straight from the ResultSet. The field ids and types
 * written here therefore have to match the Thrift definition by hand. The factory gives each
 * connection its own handler and processor, all working on one HS2Service.
 */
#include "TestServer/HS2Processor.h"

namespace Orvex
{
namespace TestServer
{

namespace TT = apache::thrift::protocol;

// The base class is initialized first and takes a copy of the pointer, so moving it into the
// member afterwards is fine.
HS2Processor::HS2Processor(std::shared_ptr<HS2Handler> handler)
    : HS2::TCLIServiceProcessor(handler), m_handler(std::move(handler))
{
}

bool HS2Processor::dispatchCall(TT::TProtocol* iprot, TT::TProtocol* oprot, const std::string& fname,
                                std::int32_t seqid, void* callContext)
{
    if (fname != "FetchResults")
    {
        return HS2::TCLIServiceProcessor::dispatchCall(iprot, oprot, fname, seqid, callContext);
    }
    ProcessFetch(iprot, oprot, seqid);
    return true;
}

void HS2Processor::ProcessFetch(TT::TProtocol* iprot, TT::TProtocol* oprot, std::int32_t seqid)
{
    HS2::TCLIService_FetchResults_args args;
    // The request is read to its end before the handler runs, so the transport is ready for the
    // reply.
    args.read(iprot);
    iprot->readMessageEnd();
    iprot->getTransport()->readEnd();

    // Fetch runs before the first byte of the reply is written. When it throws to drop the
    // connection, no partial message has been started.
    const HS2Handler::FetchReply reply = m_handler->Fetch(args.req);

    // TCLIService_FetchResults_result { 0: TFetchResultsResp success }
    oprot->writeMessageBegin("FetchResults", TT::T_REPLY, seqid);
    oprot->writeStructBegin("TCLIService_FetchResults_result");
    oprot->writeFieldBegin("success", TT::T_STRUCT, 0);
    oprot->writeStructBegin("TFetchResultsResp");
    oprot->writeFieldBegin("status", TT::T_STRUCT, 1);
    reply.status.write(oprot);
    oprot->writeFieldEnd();
    // Error replies have no result and consist of the status alone; a successful fetch has one
    // even when it returns zero rows.
    if (reply.result)
    {
        oprot->writeFieldBegin("hasMoreRows", TT::T_BOOL, 2);
        oprot->writeBool(reply.hasMoreRows);
        oprot->writeFieldEnd();
        oprot->writeFieldBegin("results", TT::T_STRUCT, 3);
        oprot->writeStructBegin("TRowSet");
        oprot->writeFieldBegin("startRowOffset", TT::T_I64, 1);
        oprot->writeI64(static_cast<std::int64_t>(reply.firstRow));
        oprot->writeFieldEnd();
        oprot->writeFieldBegin("rows", TT::T_LIST, 2);
        reply.result->WriteRows(*oprot, reply.firstRow, reply.rowCount);
        oprot->writeFieldEnd();
        oprot->writeFieldStop();
        oprot->writeStructEnd();
        oprot->writeFieldEnd();
    }
    // The structs close from the inside out: first the response, then the success field, then the
    // result wrapper around it.
    oprot->writeFieldStop();
    oprot->writeStructEnd();
    oprot->writeFieldEnd();
    oprot->writeFieldStop();
    oprot->writeStructEnd();
    oprot->writeMessageEnd();
    oprot->getTransport()->writeEnd();
    oprot->getTransport()->flush();
}

std::shared_ptr<apache::thrift::TProcessor>
HS2ProcessorFactory::getProcessor(const apache::thrift::TConnectionInfo& info)
{
    // The handler gets the connection's transport so that it can shut down exactly this client's
    // socket.
    return std::make_shared<HS2Processor>(std::make_shared<HS2Handler>(m_service, info.transport));
}

} // namespace TestServer
} // namespace Orvex

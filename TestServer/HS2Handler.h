#pragma once

#include "TestServer/HS2Service.h"

#include "TCLIService.h"

#include <thrift/transport/TTransport.h>

#include <memory>

namespace Orvex
{
namespace TestServer
{

// The TCLIService calls of one client connection.
class HS2Handler : public HS2::TCLIServiceIf
{
public:
    // The answer to a fetch: the rows are written straight from the result's
    // encoded rows by HS2Processor.
    struct FetchReply
    {
        HS2::TStatus status;
        std::shared_ptr<const ResultSet> result;
        std::size_t firstRow = 0;
        std::size_t rowCount = 0;
        bool hasMoreRows = false;
    };

    // `connection` is the accepted socket, which a dropped-connection fault shuts down.
    HS2Handler(HS2Service& service, std::shared_ptr<apache::thrift::transport::TTransport> connection);

    void OpenSession(HS2::TOpenSessionResp& resp, const HS2::TOpenSessionReq& req) override;
    void CloseSession(HS2::TCloseSessionResp& resp, const HS2::TCloseSessionReq& req) override;
    void GetInfo(HS2::TGetInfoResp& resp, const HS2::TGetInfoReq& req) override;
    void ExecuteStatement(HS2::TExecuteStatementResp& resp, const HS2::TExecuteStatementReq& req) override;
    void GetOperationStatus(HS2::TGetOperationStatusResp& resp,
                            const HS2::TGetOperationStatusReq& req) override;
    void CancelOperation(HS2::TCancelOperationResp& resp, const HS2::TCancelOperationReq& req) override;
    void CloseOperation(HS2::TCloseOperationResp& resp, const HS2::TCloseOperationReq& req) override;
    void GetResultSetMetadata(HS2::TGetResultSetMetadataResp& resp,
                              const HS2::TGetResultSetMetadataReq& req) override;
    // Fetches are answered by Fetch through HS2Processor; this form is not served.
    void FetchResults(HS2::TFetchResultsResp& resp, const HS2::TFetchResultsReq& req) override;
    void GetLog(HS2::TGetLogResp& resp, const HS2::TGetLogReq& req) override;

    FetchReply Fetch(const HS2::TFetchResultsReq& req);

private:
    void BeginCall(const std::string& call, const std::string& details = "");
    // Needs the service mutex held; null for an unknown or closed handle.
    HS2Service::Operation* FindOperation(const HS2::TOperationHandle& handle);
    std::shared_ptr<HS2Service::Session> FindSession(const HS2::TSessionHandle& handle);
    void DropConnection();

    HS2Service& m_service;
    std::shared_ptr<apache::thrift::transport::TTransport> m_connection;
};

} // namespace TestServer
} // namespace Orvex

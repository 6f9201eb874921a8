/*
 * Connects to a HiveServer2 service over Thrift and runs statements on it. The constructor stacks
 * a plain or TLS socket, a buffer, an optional SASL layer and the binary protocol, and opens the
 * connection. OpenSession must come next, because Execute sends the session handle it stores.
 * Execute returns an operation handle once the statement has stopped running; the fetch methods
 * read its rows and Close releases it, and Query does all three. Error answers from the server
 * become ClientError, while Thrift's own exceptions pass through unchanged.
 */
#include "TestServer/HS2Client.h"

#include "TestServer/ClientError.h"
#include "TestServer/SaslGssapiClientTransport.h"
#include "TestServer/SaslPlainClientTransport.h"
#include "TestServer/TlsSocketFactory.h"

#include <csignal>
#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Orvex
{
namespace TestServer
{

using namespace apache::thrift;

namespace
{
// Any status other than the two success codes throws, so callers may use the response fields after
// this returns.
void Check(const char* call, const HS2::TStatus& status)
{
    if (status.statusCode != HS2::TStatusCode::SUCCESS_STATUS &&
        status.statusCode != HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS)
    {
        throw ClientError(call, status.errorMessage);
    }
}
} // namespace

HS2Client::HS2Client(const Options& options)
{
    // TLS writes to a peer that has gone would otherwise raise SIGPIPE and end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Result sets of a benchmark run add up to more than Thrift's default message limit.
    auto config = std::make_shared<TConfiguration>(INT_MAX, INT_MAX);
    std::shared_ptr<transport::TSocket> socket;
    if (options.tls)
    {
        // Kept in a member so that the factory lives as long as the client whose socket it made.
        m_tls = std::make_shared<TlsSocketFactory>();
        m_tls->authenticate(true);
        if (!options.caFile.empty())
        {
            m_tls->loadTrustedCertificates(options.caFile.c_str());
        }
        socket = m_tls->createSocket(options.host, options.port);
    }
    else
    {
        socket = std::make_shared<transport::TSocket>(options.host, options.port, config);
    }
    // The TLS factory is not given the configuration, so its socket gets the raised limits here;
    // the plain socket already has them.
    socket->setConfiguration(config);
    auto buffered = std::make_shared<transport::TBufferedTransport>(socket, 64 * 1024, 64 * 1024, config);
    // Kerberos wins if both a service and a user are given. With neither, the buffered transport
    // is used directly, without SASL.
    if (!options.kerberosService.empty())
    {
        m_transport = std::make_shared<SaslGssapiClientTransport>(buffered, options.kerberosService,
                                                                  options.kerberosHost);
    }
    else if (options.user.empty())
    {
        m_transport = buffered;
    }
    else
    {
        m_transport = std::make_shared<SaslPlainClientTransport>(buffered, options.user, options.password,
                                                                 options.frameEachWrite);
    }
    // If this throws, the constructor has not finished, so the destructor does not run and no
    // session close is attempted.
    m_transport->open();
    m_client =
        std::make_unique<HS2::TCLIServiceClient>(std::make_shared<protocol::TBinaryProtocol>(m_transport));
}

HS2Client::~HS2Client()
{
    try
    {
        // Without a successful OpenSession there is no handle to close.
        if (m_hasSession)
        {
            HS2::TCloseSessionReq req;
            req.__set_sessionHandle(m_session);
            HS2::TCloseSessionResp resp;
            // The response status is deliberately not passed to Check: that would throw
            // ClientError, which the handler below does not catch, and an exception leaving a
            // destructor ends the process.
            m_client->CloseSession(resp, req);
        }
        m_transport->close();
    }
    catch (const TException&)
    {
        // The connection may already be gone (a dropped-connection test).
    }
}

HS2::TOpenSessionResp HS2Client::OpenSession(const std::map<std::string, std::string>& configuration)
{
    HS2::TOpenSessionReq req;
    // Protocol V5 makes the server return results as rows; from V6 on they come as columns, which
    // FetchAll does not read.
    req.__set_client_protocol(HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5);
    if (!configuration.empty())
    {
        req.__set_configuration(configuration);
    }
    HS2::TOpenSessionResp resp;
    m_client->OpenSession(resp, req);
    Check("OpenSession", resp.status);
    m_session = resp.sessionHandle;
    // Set only after Check, so a refused session is never closed by the destructor.
    m_hasSession = true;
    return resp;
}

HS2::TOperationHandle HS2Client::Execute(const std::string& statement, int* polls)
{
    HS2::TExecuteStatementReq req;
    req.__set_sessionHandle(m_session);
    req.__set_statement(statement);
    req.__set_runAsync(false);
    HS2::TExecuteStatementResp resp;
    m_client->ExecuteStatement(resp, req);
    Check("ExecuteStatement", resp.status);
    HS2::TGetOperationStatusReq statusReq;
    statusReq.__set_operationHandle(resp.operationHandle);
    HS2::TGetOperationStatusResp status;
    int count = 0;
    // The status is asked for at least once, even if the statement finished within the execute
    // call. Answers of RUNNING, RUNNING and FINISHED give a count of 3.
    do
    {
        m_client->GetOperationStatus(status, statusReq);
        ++count;
        Check("GetOperationStatus", status.status);
    } while (status.operationState == HS2::TOperationState::RUNNING_STATE ||
             status.operationState == HS2::TOperationState::PENDING_STATE ||
             status.operationState == HS2::TOperationState::INITIALIZED_STATE);
    // Stored before the error check, so the caller gets the count even when the statement fails.
    if (polls)
    {
        *polls = count;
    }
    if (status.operationState == HS2::TOperationState::ERROR_STATE)
    {
        HS2::TGetLogReq logReq;
        logReq.__set_operationHandle(resp.operationHandle);
        HS2::TGetLogResp log;
        // The log supplies the error message and must be read before Close, which gives up the
        // operation it belongs to.
        m_client->GetLog(log, logReq);
        Close(resp.operationHandle);
        throw ClientError("GetOperationStatus", log.log);
    }
    return resp.operationHandle;
}

std::vector<HS2::TColumnDesc> HS2Client::Columns(const HS2::TOperationHandle& operation)
{
    HS2::TGetResultSetMetadataReq req;
    req.__set_operationHandle(operation);
    HS2::TGetResultSetMetadataResp resp;
    m_client->GetResultSetMetadata(resp, req);
    Check("GetResultSetMetadata", resp.status);
    return resp.schema.columns;
}

HS2::TFetchResultsResp HS2Client::Fetch(const HS2::TOperationHandle& operation, std::int64_t maxRows)
{
    HS2::TFetchResultsReq req;
    req.__set_operationHandle(operation);
    // Each fetch continues where the previous one on the same operation stopped, so rows are read
    // once and in order.
    req.__set_orientation(HS2::TFetchOrientation::FETCH_NEXT);
    req.__set_maxRows(maxRows);
    HS2::TFetchResultsResp resp;
    m_client->FetchResults(resp, req);
    Check("FetchResults", resp.status);
    return resp;
}

std::vector<HS2::TRow> HS2Client::FetchAll(const HS2::TOperationHandle& operation, std::int64_t maxRows)
{
    std::vector<HS2::TRow> rows;
    for (;;)
    {
        HS2::TFetchResultsResp block = Fetch(operation, maxRows);
        // Only an empty block ends the loop. With 2500 rows, a maxRows of 1000 and blocks filled
        // by the server, the sizes are 1000, 1000, 500 and 0, so four calls are made.
        if (block.results.rows.empty())
        {
            return rows;
        }
        for (auto& row : block.results.rows)
        {
            rows.push_back(std::move(row));
        }
    }
}

void HS2Client::Close(const HS2::TOperationHandle& operation)
{
    HS2::TCloseOperationReq req;
    req.__set_operationHandle(operation);
    HS2::TCloseOperationResp resp;
    m_client->CloseOperation(resp, req);
    Check("CloseOperation", resp.status);
}

std::vector<HS2::TRow> HS2Client::Query(const std::string& statement, std::int64_t maxRows)
{
    const HS2::TOperationHandle operation = Execute(statement);
    std::vector<HS2::TRow> rows;
    // Statements without a result set have nothing to fetch but still hold an operation that has
    // to be closed.
    if (operation.hasResultSet)
    {
        rows = FetchAll(operation, maxRows);
    }
    Close(operation);
    return rows;
}

std::string HS2Client::Text(const HS2::TColumnValue& value)
{
    // Two flags matter for each type: the outer one tells which type the column value carries, the
    // inner one whether a value is present. An outer flag without the inner one is a typed SQL
    // NULL.
    if (value.__isset.boolVal)
        return value.boolVal.__isset.value ? (value.boolVal.value ? "true" : "false") : "NULL";
    if (value.__isset.byteVal)
        return value.byteVal.__isset.value ? std::to_string(value.byteVal.value) : "NULL";
    if (value.__isset.i16Val)
        return value.i16Val.__isset.value ? std::to_string(value.i16Val.value) : "NULL";
    if (value.__isset.i32Val)
        return value.i32Val.__isset.value ? std::to_string(value.i32Val.value) : "NULL";
    if (value.__isset.i64Val)
        return value.i64Val.__isset.value ? std::to_string(value.i64Val.value) : "NULL";
    if (value.__isset.doubleVal)
    {
        if (!value.doubleVal.__isset.value)
            return "NULL";
        // The shortest text that reads back as the same double.
        char buffer[64];
        // Seventeen significant digits are enough for any double. 0.1 stops at one digit, while a
        // third needs 16. NaN equals nothing, itself included, so it runs through all 17 rounds
        // and keeps the last text.
        for (int digits = 1; digits <= 17; ++digits)
        {
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, value.doubleVal.value);
            if (std::strtod(buffer, nullptr) == value.doubleVal.value)
                break;
        }
        return buffer;
    }
    if (value.__isset.stringVal && value.stringVal.__isset.value)
        return value.stringVal.value;
    // Reached by a string without a value and by a column value with no type set.
    return "NULL";
}

} // namespace TestServer
} // namespace Orvex

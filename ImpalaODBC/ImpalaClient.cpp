/*
 * Runs one server session over Thrift: it builds the transport, opens the session, executes
 * statements and turns fetched rows into typed values. ExecuteStatementInternal polls a statement
 * to its end and leaves the handle in the ImpalaExecutionContext; FetchNRows then fills a
 * ThriftRowSetBuffer, CheckFetchErrors turns a stored failure into an exception, and
 * CloseOperation gives the handle back. One critical section guards the client and the schema
 * list, and methods enter it again while holding it, so it must be re-entrant. A lost connection
 * leads to a new session, but the interrupted statement still fails.
 */
#include "ImpalaODBC/ImpalaClient.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIStateExceptions.h"
#include "DSI/Metadata/DSIIdentifierQuoter.h"
#include "ImpalaODBC/AutoRevertSchema.h"
#include "ImpalaODBC/ImpalaError.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "ImpalaODBC/ImpalaSettings.h"
#include "ImpalaODBC/ImpalaTypeUtilities.h"
#include "ImpalaODBC/ThriftCurrentRowContext.h"
#include "ImpalaODBC/ThriftRowSetBuffer.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "ThriftExtension/TETBufferedTransport.h"
#include "ThriftExtension/TETSSLSocket.h"
#include "ThriftExtension/TETSSLSocketFactory.h"
#include "ThriftExtension/TETSaslClientTransport.h"

#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TSocket.h>
#include <thrift/transport/TTransportException.h>

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace Orvex {
namespace ImpalaODBC {

using apache::thrift::TException;
using apache::thrift::transport::TTransportException;

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaClient";

// Bounds on what a peer can make the client allocate: one message, one string, one
// container. Generous for any real result block, far below exhausting memory.
constexpr int MAX_MESSAGE_SIZE = 256 * 1024 * 1024;
constexpr int MAX_FRAME_SIZE = 16 * 1024 * 1024;
// TBinaryProtocol refuses a longer string while reading it. At 64 MiB, which is 67,108,864 bytes,
// the text lengths that RetrieveData casts to unsigned int fit.
constexpr int STRING_LIMIT = 64 * 1024 * 1024;
constexpr int CONTAINER_LIMIT = 10 * 1000 * 1000;

constexpr std::uint32_t BUFFERED_TRANSPORT_SIZE = 512;

// A connect, and one reconnect from inside it when its own session set-up loses the
// new connection.
constexpr int MAX_CONNECT_DEPTH = 2;

bool IsSuccess(HS2::TStatusCode::type in_code)
{
    return HS2::TStatusCode::SUCCESS_STATUS == in_code || HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS == in_code;
}

bool CaseInsensitiveLess(const std::string& in_left, const std::string& in_right)
{
    return strcasecmp(in_left.c_str(), in_right.c_str()) < 0;
}

std::string Quote(const std::string& in_identifier)
{
    return DSI::DSIIdentifierQuoter::Quote(FromUTF8(in_identifier), Support::orvex_wstring(L"`")).GetAsUTF8();
}

Support::ErrorException ExecutionFailed(const HS2::TStatus& in_status)
{
    return ImpalaError("ImpalaExecutionFailed", { in_status.sqlState, in_status.errorMessage });
}

// How the server words its refusal of a DESCRIBE whose table or schema it does not know.
// The protocol has no code of its own for this, and every other refusal (no privilege,
// a server in trouble) must not pass for a missing table.
constexpr const char* NOT_FOUND_MESSAGES[] = {
    "Could not resolve path",
    "Table does not exist",
    "Database does not exist",
};

bool IsNotFound(const HS2::TStatus& in_status)
{
    if (HS2::TStatusCode::ERROR_STATUS != in_status.statusCode)
    {
        return false;
    }
    for (const char* message : NOT_FOUND_MESSAGES)
    {
        if (std::string::npos != in_status.errorMessage.find(message))
        {
            return true;
        }
    }
    return false;
}

const std::string& StringValue(const HS2::TColumnValue& in_value)
{
    return in_value.stringVal.value;
}

// Copies exactly sizeof(T) bytes into the holder's buffer without asking how large it is, so T
// must match the holder's SQL type. That is why StoreFixed's callers name T instead of letting it
// follow the Thrift member: a REAL arrives as an 8-byte double but is stored as a 4-byte float.
template <typename T>
void Store(Support::SqlData& io_value, T in_value)
{
    std::memcpy(io_value.GetBuffer(), &in_value, sizeof(T));
    io_value.SetNull(false);
}

// Writes a fixed-size member into the holder when the server sent one; false either way.
template <typename T, typename Member>
bool StoreFixed(Support::SqlData& io_value, const Member& in_member)
{
    if (!in_member.__isset.value)
    {
        io_value.SetNull(true);
        return false;
    }
    Store<T>(io_value, static_cast<T>(in_member.value));
    return false;
}

} // namespace

ImpalaClient::ImpalaClient(
    ImpalaSettings& in_settings,
    Support::ILogger& in_log,
    const Support::orvex_wstring& in_userName,
    const Support::orvex_wstring& in_password,
    const Support::orvex_wstring& in_database) :
    m_settings(in_settings),
    m_userName(in_userName),
    m_password(in_password),
    m_defaultSchema(in_database.GetAsUTF8()),
    m_log(in_log),
    m_connectDepth(0),
    m_isDatabaseMissing(false),
    m_isSessionOpen(false),
    m_isSchemaRefreshNeeded(true)
{
    m_openSessionResp.serverProtocolVersion = HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5;
    Connect();
}

ImpalaClient::~ImpalaClient()
{
    // The session has to be closed while the transport is still open, since the request travels
    // over it. Errors are swallowed here and below because they must not leave a destructor.
    if (m_isSessionOpen)
    {
        try
        {
            CloseSession();
        }
        catch (...)
        {
        }
    }
    try
    {
        if (m_transport)
        {
            m_transport->close();
        }
    }
    catch (...)
    {
    }
    // The sockets and transports go before the factory that made them.
    m_client.reset();
    m_transport.reset();
    m_sslSocketFactory.reset();
}

std::shared_ptr<apache::thrift::transport::TTransport> ImpalaClient::CreateTransport()
{
    // The mode picks the layers. 1 to 3 use a plain socket under SASL, 4 a TLS socket under SASL,
    // 5 a TLS socket under the buffered transport, and any other value, such as 0, a plain socket
    // under the buffered transport.
    const std::int32_t mode = m_settings.m_authMech;
    const auto config = std::make_shared<apache::thrift::TConfiguration>(MAX_MESSAGE_SIZE, MAX_FRAME_SIZE);
    std::shared_ptr<apache::thrift::transport::TSocket> socket;
    if (4 == mode || 5 == mode)
    {
        // One factory for the client's life: every reconnect reuses its loaded trust anchors.
        if (!m_sslSocketFactory)
        {
            m_sslSocketFactory = std::make_unique<ThriftExtension::TETSSLSocketFactory>(m_settings.m_teSettings);
        }
        socket = m_sslSocketFactory->createSocket(m_settings.m_host, m_settings.m_port);
    }
    else
    {
        socket = std::make_shared<apache::thrift::transport::TSocket>(m_settings.m_host, m_settings.m_port, config);
    }
    // A value of 0 or less sets no timeout; 30 becomes 30000 ms. The timeouts are set before
    // open(), so they also cover the handshake. A timed-out read surfaces as a
    // TTransportException, which the execute and fetch paths treat as a lost connection.
    if (m_settings.m_socketTimeout > 0)
    {
        // Seconds, range-checked by the connection so the milliseconds fit.
        const int milliseconds = m_settings.m_socketTimeout * 1000;
        socket->setRecvTimeout(milliseconds);
        socket->setSendTimeout(milliseconds);
    }
    if (mode >= 1 && mode <= 4)
    {
        auto sasl = std::make_shared<ThriftExtension::TETSaslClientTransport>(socket, m_settings.m_teSettings, m_log);
        // The protocol checks message sizes against this transport: the same bound as without SASL.
        sasl->setConfiguration(config);
        return sasl;
    }
    return std::make_shared<ThriftExtension::TETBufferedTransport>(
        socket, BUFFERED_TRANSPORT_SIZE, BUFFERED_TRANSPORT_SIZE, config);
}

// Opens a transport and a session on it, both for the constructor and for a reconnect.
// m_connectDepth counts the calls in progress: if session set-up loses the connection at depth 1,
// ReconnectIfAllowed starts a second Connect at depth 2, and a loss there finds 2 < 2 false and
// stops. Both exits must lower the count, or later reconnects would be refused.
void ImpalaClient::Connect()
{
    Support::CriticalSectionLock lock(m_criticalSection);
    ++m_connectDepth;
    try
    {
        try
        {
            // The new transport stays in a local until open() has succeeded, so a failed attempt
            // leaves m_client and m_transport as they were.
            std::shared_ptr<apache::thrift::transport::TTransport> transport = CreateTransport();
            transport->open();
            auto protocol = std::make_shared<apache::thrift::protocol::TBinaryProtocol>(
                transport, STRING_LIMIT, CONTAINER_LIMIT, false, true);
            // Replacing the client releases the previous transport and socket; the old
            // session is abandoned, not closed.
            m_client = std::make_unique<HS2::TCLIServiceClient>(protocol);
            m_transport = transport;
        }
        catch (const TException& e)
        {
            throw ImpalaError("ImpalaThriftError", { e.what() });
        }
        OpenSession(m_defaultSchema);
    }
    catch (...)
    {
        --m_connectDepth;
        throw;
    }
    --m_connectDepth;
}

void ImpalaClient::ReconnectIfAllowed()
{
    if (m_connectDepth < MAX_CONNECT_DEPTH)
    {
        Connect();
    }
}

void ImpalaClient::OpenSession(const std::string& in_schema)
{
    Support::CriticalSectionLock lock(m_criticalSection);
    HS2::TOpenSessionReq request;
    request.__set_client_protocol(HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5);
    if (!m_settings.m_delegationUid.empty())
    {
        request.__set_configuration({ { "impala.doas.user", m_settings.m_delegationUid } });
    }
    try
    {
        m_client->OpenSession(m_openSessionResp, request);
    }
    catch (const TException& e)
    {
        throw ImpalaError("ImpalaThriftError", { e.what() });
    }
    // A refused session (a rejected impersonation, say) fails the connect with the
    // server's own state and text, rather than every later call.
    const HS2::TStatus& status = m_openSessionResp.status;
    if (!IsSuccess(status.statusCode))
    {
        const Support::SQLState state(5 == status.sqlState.size() ? status.sqlState.c_str() : "HY000");
        throw Support::ErrorException(state, IMPALA_COMPONENT_ID, "ImpalaOpenSessionFailed",
            std::vector<Support::orvex_wstring>{ FromUTF8(status.errorMessage) });
    }
    m_isSessionOpen = true;

    // RefreshSchemas does nothing unless a refresh was requested. On a reconnect the flag may
    // already be clear from the earlier session, and without this line the new session would be
    // checked against the old list.
    RequestSchemaRefresh();
    RefreshSchemas();
    if (0 == strcasecmp(in_schema.c_str(), "default"))
    {
        return;
    }
    if (m_schemas.end() != std::find(m_schemas.begin(), m_schemas.end(), in_schema))
    {
        RunAndClose(UseStatement(m_defaultSchema));
        return;
    }
    if (m_log.GetLogLevel() >= Support::LOG_WARNING)
    {
        m_log.LogWarning(LOG_NAMESPACE, LOG_CLASS, "OpenSession",
            "The Database %s was not valid. Using the default database instead.", m_defaultSchema.c_str());
    }
    // The connect goes on in the default database instead of failing, and the requested name is
    // kept in m_missingDatabase. It has to be copied before m_defaultSchema is overwritten; from
    // then on a HasTable call without a schema and each reconnect use "default".
    m_isDatabaseMissing = true;
    m_missingDatabase = m_defaultSchema;
    m_defaultSchema = "default";
}

void ImpalaClient::RequestSchemaRefresh()
{
    Support::CriticalSectionLock lock(m_criticalSection);
    m_isSchemaRefreshNeeded = true;
}

void ImpalaClient::RefreshSchemas()
{
    Support::CriticalSectionLock lock(m_criticalSection);
    if (!m_isSchemaRefreshNeeded)
    {
        return;
    }
    m_schemas.clear();
    ImpalaExecutionContext context;
    ReadAllRows("SHOW DATABASES", [this](const HS2::TRow& in_row) { m_schemas.push_back(StringValue(in_row.colVals.at(0))); },
        context);
    std::sort(m_schemas.begin(), m_schemas.end(), CaseInsensitiveLess);
    // Cleared last: if the statement or a fetch throws, the request stands and the next call reads
    // the list again.
    m_isSchemaRefreshNeeded = false;
}

std::vector<std::string> ImpalaClient::CopySchemas()
{
    Support::CriticalSectionLock lock(m_criticalSection);
    return m_schemas;
}

bool ImpalaClient::IsSupportDecimal() const
{
    return m_openSessionResp.serverProtocolVersion > HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3;
}

std::string ImpalaClient::GetServerVersion()
{
    Support::CriticalSectionLock lock(m_criticalSection);
    HS2::TGetInfoReq request;
    request.__set_sessionHandle(m_openSessionResp.sessionHandle);
    request.__set_infoType(HS2::TGetInfoType::CLI_DBMS_VER);
    HS2::TGetInfoResp response;
    m_client->GetInfo(response, request);
    return IsSuccess(response.status.statusCode) ? response.infoValue.stringValue : std::string();
}

void ImpalaClient::CloseSession()
{
    Support::CriticalSectionLock lock(m_criticalSection);
    HS2::TCloseSessionReq request;
    request.__set_sessionHandle(m_openSessionResp.sessionHandle);
    HS2::TCloseSessionResp response;
    try
    {
        m_client->CloseSession(response, request);
    }
    catch (const TException& e)
    {
        // Cleared on failure too, so the destructor does not try to close the same session a
        // second time.
        m_isSessionOpen = false;
        throw ImpalaError("ImpalaThriftError", { e.what() });
    }
    m_isSessionOpen = false;
}

void ImpalaClient::ExecuteStatement(const std::string& in_statement, ImpalaExecutionContext& io_context)
{
    Support::CriticalSectionLock lock(m_criticalSection);
    ExecuteStatementInternal(in_statement, io_context);
}

// Starts the statement, then polls about once a millisecond for as long as the server reports
// RUNNING_STATE. The lock is held for that whole time, so other locking calls on this client wait.
// On success the handle is in m_fetchReq and m_hasOpenOperation is true, which is what FetchNRows
// and CloseOperation rely on. A failure reported in the server's answer throws after an attempt to
// close the operation, unless the server has closed it already.
void ImpalaClient::ExecuteStatementInternal(const std::string& in_statement, ImpalaExecutionContext& io_context)
{
    Support::CriticalSectionLock lock(m_criticalSection);
    HS2::TExecuteStatementReq request;
    request.__set_sessionHandle(m_openSessionResp.sessionHandle);
    request.__set_statement(in_statement);
    request.__set_runAsync(false);
    io_context.m_isCanceled = false;
    try
    {
        // A fresh response drops the handle and status of an earlier statement. AbandonOperation
        // decides by __isset.operationHandle and HasTable reads the status, so leftovers would
        // mislead both.
        io_context.m_executeResp = HS2::TExecuteStatementResp();
        m_client->ExecuteStatement(io_context.m_executeResp, request);
        if (HS2::TStatusCode::ERROR_STATUS == io_context.m_executeResp.status.statusCode)
        {
            AbandonOperation(io_context, false);
            throw ExecutionFailed(io_context.m_executeResp.status);
        }
        HS2::TGetOperationStatusReq statusRequest;
        statusRequest.__set_operationHandle(io_context.m_executeResp.operationHandle);
        for (;;)
        {
            HS2::TGetOperationStatusResp status;
            m_client->GetOperationStatus(status, statusRequest);
            // Checked before the status and the state, so a statement that finishes in the same
            // round as the cancel is still reported as cancelled.
            if (io_context.m_isCanceled)
            {
                // The server must stop too: an INSERT told HY008 must not go on and commit.
                AbandonOperation(io_context, true);
                throw DSI::OperationCanceledException(IMPALA_COMPONENT_ID, Support::orvex_wstring(L"OperationCanceled"));
            }
            if (status.status.statusCode > HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS)
            {
                AbandonOperation(io_context, false);
                throw ExecutionFailed(status.status);
            }
            switch (status.operationState)
            {
            case HS2::TOperationState::RUNNING_STATE:
                std::this_thread::sleep_for(std::chrono::microseconds(1000));
                continue;
            case HS2::TOperationState::ERROR_STATE:
            {
                // The log has to be fetched before AbandonOperation closes the handle it is
                // requested with. If the log itself is refused, that refusal's state and text go
                // into the error instead.
                HS2::TGetLogReq logRequest;
                logRequest.__set_operationHandle(io_context.m_executeResp.operationHandle);
                HS2::TGetLogResp log;
                m_client->GetLog(log, logRequest);
                AbandonOperation(io_context, false);
                if (IsSuccess(log.status.statusCode))
                {
                    throw ImpalaError("ImpalaExecutionFailed", { "HY000", "Runtime Error: " + log.log });
                }
                throw ImpalaError("ImpalaExecutionFailed",
                    { log.status.sqlState, "Unknown error and could not get runtime log: " + log.status.errorMessage });
            }
            case HS2::TOperationState::CANCELED_STATE:
                // Cancelled on the server (by an administrator, say): not an execution.
                AbandonOperation(io_context, false);
                throw DSI::OperationCanceledException(IMPALA_COMPONENT_ID, Support::orvex_wstring(L"OperationCanceled"));
            case HS2::TOperationState::CLOSED_STATE:
                throw ImpalaError("ImpalaExecutionFailed", { "HY000", "CLOSED_STATE" });
            case HS2::TOperationState::UKNOWN_STATE:
                AbandonOperation(io_context, false);
                throw ImpalaError("ImpalaExecutionFailed", { "HY000", "UKNOWN_STATE" });
            default:
                break;
            }
            // The break above leaves only the switch; this one ends the polling. RUNNING_STATE
            // uses continue to skip it and ask again.
            break;
        }
    }
    catch (const TTransportException&)
    {
        // The handle belonged to the lost session, so nothing is left to close. The reconnect
        // serves later calls: this statement is not run again, as the server may already have
        // carried it out, and the caller still gets an error.
        io_context.m_hasOpenOperation = false;
        ReconnectIfAllowed();
        throw;
    }
    io_context.m_fetchReq.__set_operationHandle(io_context.m_executeResp.operationHandle);
    io_context.m_fetchReq.__set_orientation(HS2::TFetchOrientation::FETCH_NEXT);
    io_context.m_hasOpenOperation = true;
}

// Ends an operation whose execution failed or was cancelled. It takes the handle from
// m_executeResp, because m_fetchReq does not hold this statement's handle until the polling has
// succeeded. Without a handle in the reply there is nothing to end.
void ImpalaClient::AbandonOperation(ImpalaExecutionContext& io_context, bool in_cancel)
{
    if (!io_context.m_executeResp.__isset.operationHandle)
    {
        return;
    }
    // The execution's own error is what the caller must see, not a failure to clean up.
    const auto quietly = [&](auto in_call, auto in_request, auto in_response) {
        try
        {
            in_request.__set_operationHandle(io_context.m_executeResp.operationHandle);
            ((*m_client).*in_call)(in_response, in_request);
        }
        catch (const TException&)
        {
        }
    };
    if (in_cancel)
    {
        // The cancel goes first, since closing gives up the handle. Each call has its own try, so
        // a cancel lost to a Thrift error does not keep the close from being sent.
        quietly(&HS2::TCLIServiceClient::CancelOperation, HS2::TCancelOperationReq(), HS2::TCancelOperationResp());
    }
    quietly(&HS2::TCLIServiceClient::CloseOperation, HS2::TCloseOperationReq(), HS2::TCloseOperationResp());
}

void ImpalaClient::GetResultSetMetadata(ImpalaExecutionContext& in_context, DSI::DSIResultSetColumns& out_columns)
{
    Support::CriticalSectionLock lock(m_criticalSection);
    HS2::TGetResultSetMetadataResp response;
    try
    {
        HS2::TGetResultSetMetadataReq request;
        request.__set_operationHandle(in_context.m_executeResp.operationHandle);
        m_client->GetResultSetMetadata(response, request);
    }
    catch (const TException& e)
    {
        throw ImpalaError("ImpalaThriftError", { e.what() });
    }
    // An error answer is not a result without columns.
    if (!IsSuccess(response.status.statusCode))
    {
        throw ExecutionFailed(response.status);
    }
    for (const HS2::TColumnDesc& column : response.schema.columns)
    {
        // A complex type comes as another member of the entry: the primitive one then
        // holds only its default, which is not the column's type.
        if (column.typeDesc.types.empty() || !column.typeDesc.types.front().__isset.primitiveEntry)
        {
            throw ImpalaError("ImpalaUnsupportedType", { "" });
        }
        const HS2::TPrimitiveTypeEntry& type = column.typeDesc.types.front().primitiveEntry;
        // Kept for a DECIMAL that comes without qualifiers, and handed to CreateColumn for the
        // other types too. A DECIMAL(12,2) column replaces them with 12 and 2.
        short precision = 38;
        short scale = 10;
        if (HS2::TTypeId::DECIMAL_TYPE == type.type)
        {
            const auto& qualifiers = type.typeQualifiers.qualifiers;
            const auto foundPrecision = qualifiers.find("precision");
            if (qualifiers.end() != foundPrecision)
            {
                precision = static_cast<short>(foundPrecision->second.i32Value);
            }
            const auto foundScale = qualifiers.find("scale");
            if (qualifiers.end() != foundScale)
            {
                scale = static_cast<short>(foundScale->second.i32Value);
            }
        }
        const short sqlType = ImpalaTypeUtilities::MapImpalaTypeIdToSqlType(type.type);
        out_columns.AddColumn(ImpalaTypeUtilities::CreateColumn(L"Impala", L"", L"", column.columnName, sqlType,
            m_settings.m_stringColumnLength, precision, scale)
                                  .Detach());
    }
}

// Fetches one block and reports a failed fetch through the buffer's status instead of throwing, so
// CheckFetchErrors must follow to raise it. An error from the reconnect at the end does reach the
// caller as an exception.
void ImpalaClient::FetchNRows(ImpalaExecutionContext& io_context, ThriftRowSetBuffer& out_buffer, int in_rowCount)
{
    Support::CriticalSectionLock lock(m_criticalSection);
    // A failed fetch keeps no rows: a reader must not take an earlier block's rows again.
    const auto storeError = [&](const std::string& in_message) {
        out_buffer.m_response.status = HS2::TStatus();
        out_buffer.m_response.status.__set_statusCode(HS2::TStatusCode::ERROR_STATUS);
        out_buffer.m_response.status.__set_sqlState("HY000");
        out_buffer.m_response.status.__set_errorMessage(in_message);
        out_buffer.m_response.results.rows.clear();
        out_buffer.m_rowCount = 0;
        out_buffer.m_hasRows = false;
        io_context.m_hasOpenOperation = false;
    };
    try
    {
        io_context.m_fetchReq.__set_maxRows(static_cast<std::int64_t>(in_rowCount));
        m_client->FetchResults(out_buffer.m_response, io_context.m_fetchReq);
        io_context.m_hasOpenOperation = true;
        if (out_buffer.m_response.status.statusCode > HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS)
        {
            CloseOperation(io_context);
            return;
        }
        out_buffer.m_rowCount = static_cast<std::uint32_t>(out_buffer.m_response.results.rows.size());
        out_buffer.m_hasRows = out_buffer.m_rowCount > 0;
        // An empty block is taken as the end of the result, so the operation is closed at once and
        // a later CloseOperation returns without a request. With 2,500 rows read in full blocks of
        // 1,000, the sizes are 1,000, 1,000, 500 and then 0.
        if (0 == out_buffer.m_rowCount)
        {
            CloseOperation(io_context);
        }
        return;
    }
    catch (const TTransportException& e)
    {
        // TTransportException derives from TException, so it has to be caught first. It is the one
        // handler without a return, so it alone reaches the reconnect after the try block, where
        // the catch-all no longer swallows an exception.
        storeError(e.what());
    }
    catch (const TException& e)
    {
        storeError(e.what());
        return;
    }
    catch (...)
    {
        storeError("Unknown error during data retrieval");
        return;
    }
    ReconnectIfAllowed();
}

void ImpalaClient::FetchNRows(ImpalaExecutionContext& io_context, ThriftRowSetBuffer& out_buffer)
{
    FetchNRows(io_context, out_buffer, m_settings.m_rowsFetchedPerBlock);
}

void ImpalaClient::CheckFetchErrors(ThriftRowSetBuffer& in_buffer, Support::IWarningListener* in_listener)
{
    const HS2::TStatus& status = in_buffer.m_response.status;
    if (HS2::TStatusCode::SUCCESS_STATUS == status.statusCode)
    {
        return;
    }
    if (HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS == status.statusCode)
    {
        if (in_listener)
        {
            in_listener->PostWarning(Support::DIAG_01000, IMPALA_COMPONENT_ID, Support::orvex_wstring(L"ImpalaFetchWarning"),
                { FromUTF8(status.sqlState), FromUTF8(status.errorMessage) }, -1, -1);
        }
        return;
    }
    throw ImpalaError("ImpalaFetchFailed", { status.sqlState, status.errorMessage });
}

// Converts one cell by its SQL type and returns true only when text was cut short. Offset and size
// are in bytes and apply to VARCHAR and VARBINARY alone. For a 10-byte text and in_maxSize 4,
// offset 0 gives 4 bytes and true, offset 4 gives 4 and true, and offset 8 gives the last 2 and
// false.
bool ImpalaClient::RetrieveData(
    unsigned short in_column,
    Support::SqlData* io_value,
    int in_offset,
    int in_maxSize,
    ThriftCurrentRowContext& in_row)
{
    HS2::TRow& row = in_row.m_currentBuffer->m_response.results.rows.at(in_row.m_currentRow);
    // The server decides how many values a row has; a short row is not read past.
    if (in_column >= row.colVals.size() || in_column >= in_row.m_columnTypes.size())
    {
        throw ImpalaError("ImpalaMalformedRow", { std::to_string(in_column) });
    }
    HS2::TColumnValue& value = row.colVals[in_column];
    Support::SqlData& holder = *io_value;
    switch (in_row.m_columnTypes[in_column])
    {
    case Support::TDW_SQL_VARCHAR:
    case Support::TDW_SQL_VARBINARY:
    {
        if (!value.__isset.stringVal || !value.stringVal.__isset.value)
        {
            holder.SetNull(true);
            return false;
        }
        std::string& text = value.stringVal.value;
        if (4 == text.size() && 0 == text.compare("NULL"))
        {
            holder.SetNull(true);
            return false;
        }
        // A negative offset counts as 0, and one past the end is clamped to the size, which leaves
        // zero bytes to attach rather than a pointer beyond the text.
        const std::size_t start = in_offset > 0 ? std::min(static_cast<std::size_t>(in_offset), text.size()) : 0;
        const std::size_t remaining = text.size() - start;
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&text[0]) + start;
        // A negative in_maxSize asks for the whole rest. The pointer passed on lies inside the
        // row's own string in the current block, not in a copy made here.
        if (in_maxSize < 0 || remaining <= static_cast<std::size_t>(in_maxSize))
        {
            holder.AttachBuffer(bytes, static_cast<unsigned int>(remaining));
            holder.SetNull(false);
            return false;
        }
        holder.AttachBuffer(bytes, static_cast<unsigned int>(in_maxSize));
        holder.SetNull(false);
        return true;
    }
    case Support::TDW_SQL_BIT:
        if (!value.boolVal.__isset.value)
        {
            holder.SetNull(true);
            return false;
        }
        Store<unsigned char>(holder, value.boolVal.value ? 1 : 0);
        return false;
    case Support::TDW_SQL_DECIMAL:
        // Decimals arrive as text. The assignment goes to an object, not to raw bytes, so the
        // holder's buffer must already contain a constructed TDWExactNumericType.
        if (!value.stringVal.__isset.value)
        {
            holder.SetNull(true);
            return false;
        }
        *static_cast<Support::TDWExactNumericType*>(holder.GetBuffer()) =
            Support::TDWExactNumericType(value.stringVal.value, true);
        holder.SetNull(false);
        return false;
    case Support::TDW_SQL_STINYINT:
        return StoreFixed<signed char>(holder, value.byteVal);
    case Support::TDW_SQL_SSMALLINT:
        return StoreFixed<std::int16_t>(holder, value.i16Val);
    case Support::TDW_SQL_SINTEGER:
        return StoreFixed<std::int32_t>(holder, value.i32Val);
    case Support::TDW_SQL_SBIGINT:
        return StoreFixed<std::int64_t>(holder, value.i64Val);
    case Support::TDW_SQL_REAL:
        return StoreFixed<float>(holder, value.doubleVal);
    case Support::TDW_SQL_FLOAT:
    case Support::TDW_SQL_DOUBLE:
        return StoreFixed<double>(holder, value.doubleVal);
    case Support::TDW_SQL_TYPE_TIMESTAMP:
        if (!value.stringVal.__isset.value)
        {
            holder.SetNull(true);
            return false;
        }
        // Parsed from the server's text, so the holder must already contain a TDWTimestamp for Set
        // to fill.
        static_cast<Support::TDWTimestamp*>(holder.GetBuffer())
            ->Set(value.stringVal.value.data(), static_cast<unsigned int>(value.stringVal.value.size()), true);
        holder.SetNull(false);
        return false;
    default:
        throw ImpalaError("ImpalaUnsupportedType", { std::to_string(in_row.m_columnTypes[in_column]) });
    }
}

// Asks for the state first and sends the cancel only while the operation is initialized or
// running. It waits for the lock, which ExecuteStatementInternal keeps during its polling;
// m_isCanceled is what ends that loop. The operation stays marked as open, so its owner still has
// to close it.
void ImpalaClient::CancelOperation(ImpalaExecutionContext& in_context)
{
    Support::CriticalSectionLock lock(m_criticalSection);
    try
    {
        HS2::TGetOperationStatusReq statusRequest;
        statusRequest.__set_operationHandle(in_context.m_fetchReq.operationHandle);
        HS2::TGetOperationStatusResp status;
        m_client->GetOperationStatus(status, statusRequest);
        if (HS2::TOperationState::INITIALIZED_STATE == status.operationState ||
            HS2::TOperationState::RUNNING_STATE == status.operationState)
        {
            HS2::TCancelOperationReq request;
            request.__set_operationHandle(in_context.m_fetchReq.operationHandle);
            HS2::TCancelOperationResp response;
            m_client->CancelOperation(response, request);
        }
    }
    catch (...)
    {
        // Cancelling is a request; a failure to deliver it is not the caller's error.
    }
}

// May be called repeatedly: after the first close, and after a fetch that ended the result, the
// flag is false and the call returns at once. The flag is cleared before the request, so a close
// that throws is not tried again by CloseQuietly.
void ImpalaClient::CloseOperation(ImpalaExecutionContext& io_context)
{
    if (!io_context.m_hasOpenOperation)
    {
        return;
    }
    Support::CriticalSectionLock lock(m_criticalSection);
    io_context.m_hasOpenOperation = false;
    try
    {
        HS2::TCloseOperationReq request;
        request.__set_operationHandle(io_context.m_fetchReq.operationHandle);
        HS2::TCloseOperationResp response;
        m_client->CloseOperation(response, request);
    }
    catch (const TException& e)
    {
        throw ImpalaError("ImpalaThriftError", { e.what() });
    }
}

// Hands each row of the statement to in_onRow, block by block. It takes no lock of its own, so a
// caller that needs the session undisturbed between the steps must hold it, as RefreshSchemas and
// GetTableNames do.
void ImpalaClient::ReadAllRows(
    const std::string& in_statement,
    const std::function<void(const HS2::TRow&)>& in_onRow,
    ImpalaExecutionContext& io_context)
{
    ExecuteStatementInternal(in_statement, io_context);
    ThriftRowSetBuffer buffer;
    try
    {
        do
        {
            FetchNRows(io_context, buffer);
            CheckFetchErrors(buffer);
            for (const HS2::TRow& row : buffer.m_response.results.rows)
            {
                in_onRow(row);
            }
        } while (buffer.m_response.hasMoreRows);
    }
    catch (...)
    {
        // A row that cannot be taken must not leave the operation open on the server.
        CloseQuietly(io_context);
        // Rethrows the original error; one caught inside CloseQuietly has been dealt with there
        // and does not take its place.
        throw;
    }
    CloseOperation(io_context);
}

void ImpalaClient::CloseQuietly(ImpalaExecutionContext& io_context)
{
    try
    {
        CloseOperation(io_context);
    }
    catch (const Support::ErrorException&)
    {
        // The failure that ended the operation is the caller's error, not this one.
    }
}

void ImpalaClient::RunAndClose(const std::string& in_statement)
{
    ImpalaExecutionContext context;
    ExecuteStatementInternal(in_statement, context);
    CloseOperation(context);
}

std::string ImpalaClient::UseStatement(const std::string& in_schema)
{
    return "USE " + Quote(in_schema);
}

// Asks the server with DESCRIBE and returns whether the answer has rows. A null schema stands for
// the current default schema, while a null or foreign catalog gives false without a request. With
// out_columns null a single row is enough; otherwise each row adds one column, its name taken from
// cell 0 and its type from cell 1.
bool ImpalaClient::HasTable(
    const Support::orvex_wstring& in_catalog,
    const Support::orvex_wstring& in_schema,
    const Support::orvex_wstring& in_table,
    DSI::DSIResultSetColumns* out_columns)
{
    if (in_catalog.IsNull() || in_catalog != Support::orvex_wstring(L"Impala"))
    {
        return false;
    }
    Support::CriticalSectionLock lock(m_criticalSection);
    std::string schema;
    if (in_schema.IsNull())
    {
        schema = m_defaultSchema;
    }
    else
    {
        schema = in_schema.GetAsUTF8();
        // Needs the order RefreshSchemas sorts by, so both must use the same comparison. It
        // ignores case: SALES finds sales.
        if (!std::binary_search(m_schemas.begin(), m_schemas.end(), schema, CaseInsensitiveLess))
        {
            RefreshSchemas();
            if (!std::binary_search(m_schemas.begin(), m_schemas.end(), schema, CaseInsensitiveLess))
            {
                return false;
            }
        }
    }

    // Declared outside the try because the handler reads its status. A refused DESCRIBE leaves
    // ERROR_STATUS there, while a failure found later during polling leaves the status of the
    // start, so IsNotFound gives false and the error is passed on.
    ImpalaExecutionContext context;
    try
    {
        ExecuteStatementInternal("DESCRIBE " + Quote(schema) + "." + Quote(in_table.GetAsUTF8()), context);
    }
    catch (const Support::ErrorException&)
    {
        // Only the server's answer that it does not know the table means "no such table";
        // a cancel, a failed execution or any other refusal reaches the caller as it is.
        if (IsNotFound(context.m_executeResp.status))
        {
            return false;
        }
        throw;
    }

    ThriftRowSetBuffer buffer;
    bool hasRows = false;
    try
    {
        if (nullptr == out_columns)
        {
            FetchNRows(context, buffer, 1);
            CheckFetchErrors(buffer);
            hasRows = buffer.m_rowCount > 0;
        }
        else
        {
            const Support::orvex_wstring schemaName = FromUTF8(schema);
            bool isFirst = true;
            do
            {
                FetchNRows(context, buffer);
                CheckFetchErrors(buffer);
                if (isFirst)
                {
                    // Taken from the first block only: the last one may be empty, and its count of
                    // 0 would turn a described table into a missing one.
                    hasRows = buffer.m_rowCount > 0;
                    isFirst = false;
                }
                for (const HS2::TRow& row : buffer.m_response.results.rows)
                {
                    const std::string& typeName = StringValue(row.colVals.at(1));
                    short precision = 38;
                    short scale = 10;
                    ImpalaTypeUtilities::GetDecimalPrecisionAndScale(typeName, precision, scale);
                    const short sqlType = ImpalaTypeUtilities::MapImpalaTypeNameToSqlType(typeName);
                    out_columns->AddColumn(ImpalaTypeUtilities::CreateColumn(L"Impala", schemaName, in_table,
                        StringValue(row.colVals.at(0)), sqlType, m_settings.m_stringColumnLength, precision, scale)
                                               .Detach());
                }
            } while (buffer.m_response.hasMoreRows);
        }
    }
    catch (...)
    {
        // A column that cannot be described must not leave the DESCRIBE open on the server.
        CloseQuietly(context);
        throw;
    }
    CloseOperation(context);
    return hasRows;
}

void ImpalaClient::GetTableNames(const std::string& in_schema, std::vector<std::string>& io_tableNames)
{
    // SHOW TABLES lists the session's current schema, so the guard switches to in_schema first. It
    // is declared before the context and outlives the reading: on return or on an exception it
    // switches back and then releases the lock.
    AutoRevertSchema guard(*this, m_criticalSection, in_schema);
    ImpalaExecutionContext context;
    std::size_t count = 0;
    ReadAllRows("SHOW TABLES",
        [&](const HS2::TRow& in_row) {
            const std::string& name = StringValue(in_row.colVals.at(0));
            // Reuses the strings already in the vector; the resize at the end cuts off what is
            // left over. With 5 old names and 3 tables, the first 3 are overwritten and resize(3)
            // drops the last 2. If the read fails midway, the vector can hold a mix of new and old
            // names.
            if (count < io_tableNames.size())
            {
                io_tableNames[count] = name;
            }
            else
            {
                io_tableNames.push_back(name);
            }
            ++count;
        },
        context);
    io_tableNames.resize(count);
}

} // namespace ImpalaODBC
} // namespace Orvex

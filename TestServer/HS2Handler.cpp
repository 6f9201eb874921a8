/*
 * Answers the HiveServer2 calls of one client connection against state in HS2Service that all
 * connections share. OpenSession stores a session, ExecuteStatement runs a statement in it to the
 * end and stores an operation, and later calls find that operation by its handle to report status,
 * schema, rows or log. A handle pairs a guid, the map key, with a secret that has to match too.
 * For statements marked faulty, the configuration adds simulated running time, end states, fetch
 * errors and dropped connections. The service mutex guards both maps and the operations in them,
 * so a call holds it from lookup to last use.
 */
#include "TestServer/HS2Handler.h"

#include "TestServer/StatementError.h"

#include <thrift/Thrift.h>
#include <thrift/transport/TSocket.h>
#include <thrift/transport/TTransportException.h>

#include <sys/socket.h>

#include <thread>

namespace Orvex
{
namespace TestServer
{

using Clock = std::chrono::steady_clock;

namespace
{
HS2::TStatus Success()
{
    HS2::TStatus status;
    status.__set_statusCode(HS2::TStatusCode::SUCCESS_STATUS);
    return status;
}

// HY000 is the general-error SQLSTATE, so clients can tell these failures apart only by status
// code and message.
HS2::TStatus Failure(HS2::TStatusCode::type code, const std::string& message)
{
    HS2::TStatus status;
    status.__set_statusCode(code);
    status.__set_sqlState("HY000");
    status.__set_errorMessage(message);
    return status;
}

// An unknown guid and a wrong secret both end up here, so the reply does not show which of the two
// failed to match.
HS2::TStatus InvalidHandle()
{
    return Failure(HS2::TStatusCode::INVALID_HANDLE_STATUS, "Invalid or unknown handle");
}

HS2::THandleIdentifier Identifier(const std::string& guid, const std::string& secret)
{
    HS2::THandleIdentifier id;
    id.__set_guid(guid);
    id.__set_secret(secret);
    return id;
}

// A statement has already run when its handle is handed out, so running is only simulated, until
// both the poll count and the time are used up. With pollsLeft at 2 and runningUntil already past,
// two status calls see RUNNING and the third sees the end state. Operations in ERROR_STATE or
// CANCELED_STATE do not count as running.
bool StillRunning(const HS2Service::Operation& operation)
{
    return operation.state == HS2::TOperationState::FINISHED_STATE &&
           (operation.pollsLeft > 0 || Clock::now() < operation.runningUntil);
}
} // namespace

HS2Handler::HS2Handler(HS2Service& service, std::shared_ptr<apache::thrift::transport::TTransport> connection)
    : m_service(service), m_connection(std::move(connection))
{
}

// Callers run this before they take a lock: the configured delay then holds up only this
// connection. The call is logged before the sleep, so the log shows it while the client is still
// waiting.
void HS2Handler::BeginCall(const std::string& call, const std::string& details)
{
    m_service.Log().Record(call, details);
    if (m_service.Config().delayMs > 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_service.Config().delayMs));
    }
}

// The pointer leads into the shared map, so it is good only until the caller unlocks; after that
// another connection may erase the entry.
HS2Service::Operation* HS2Handler::FindOperation(const HS2::TOperationHandle& handle)
{
    auto found = m_service.Operations().find(handle.operationId.guid);
    if (found == m_service.Operations().end() || found->second.secret != handle.operationId.secret)
    {
        return nullptr;
    }
    return &found->second;
}

// Locks the service mutex itself, unlike FindOperation, so a caller must not hold it already. The
// shared_ptr keeps the session alive after the unlock, even if CloseSession removes it from the
// map meanwhile.
std::shared_ptr<HS2Service::Session> HS2Handler::FindSession(const HS2::TSessionHandle& handle)
{
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    auto found = m_service.Sessions().find(handle.sessionId.guid);
    if (found == m_service.Sessions().end() || found->second->secret != handle.sessionId.secret)
    {
        return nullptr;
    }
    return found->second;
}

void HS2Handler::OpenSession(HS2::TOpenSessionResp& resp, const HS2::TOpenSessionReq& req)
{
    std::string details = "client_protocol=" + std::to_string(req.client_protocol);
    for (const auto& entry : req.configuration)
    {
        details += " " + entry.first + "=" + entry.second;
    }
    BeginCall("OpenSession", details);
    const int configured = m_service.Config().protocolVersion;
    // A configured version of 0 or more is sent whatever the client asked for. Otherwise the lower
    // of the client's version and V6 wins: a V8 client is told V6, a V5 client V5. It is set
    // before the refusal check, so a refused client gets it too.
    resp.__set_serverProtocolVersion(
        configured >= 0 ? static_cast<HS2::TProtocolVersion::type>(configured)
                        : std::min(req.client_protocol, HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6));
    if (m_service.Config().refuseOpenSession)
    {
        resp.__set_status(Failure(HS2::TStatusCode::ERROR_STATUS, "Session refused by the server"));
        return;
    }
    // The session is built before locking; the mutex is needed only for NewId, whose random
    // generator is shared, and for the map.
    auto session = std::make_shared<HS2Service::Session>();
    session->sql = std::make_unique<SqlSession>(m_service.Catalog());
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    const std::string guid = m_service.NewId();
    session->secret = m_service.NewId();
    HS2::TSessionHandle handle;
    handle.__set_sessionId(Identifier(guid, session->secret));
    m_service.Sessions()[guid] = session;
    resp.__set_sessionHandle(handle);
    resp.__set_status(Success());
}

void HS2Handler::CloseSession(HS2::TCloseSessionResp& resp, const HS2::TCloseSessionReq& req)
{
    BeginCall("CloseSession");
    // The lookup is written out here because FindSession would lock the same non-recursive mutex a
    // second time.
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    auto& sessions = m_service.Sessions();
    auto found = sessions.find(req.sessionHandle.sessionId.guid);
    if (found == sessions.end() || found->second->secret != req.sessionHandle.sessionId.secret)
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    sessions.erase(found);
    // Operations end with their session, and their handles are answered as invalid from then on.
    // Taking the iterator that erase returns keeps the loop valid after a removal.
    auto& operations = m_service.Operations();
    for (auto it = operations.begin(); it != operations.end();)
    {
        it = it->second.sessionId == req.sessionHandle.sessionId.guid ? operations.erase(it) : std::next(it);
    }
    resp.__set_status(Success());
}

void HS2Handler::GetInfo(HS2::TGetInfoResp& resp, const HS2::TGetInfoReq& req)
{
    BeginCall("GetInfo", "infoType=" + std::to_string(req.infoType));
    // Gives the union a value up front, so that the error returns below carry one as well.
    resp.infoValue.__set_stringValue("");
    if (!FindSession(req.sessionHandle))
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    if (m_service.Config().getInfoError)
    {
        resp.__set_status(Failure(HS2::TStatusCode::ERROR_STATUS, "GetInfo failed on the server"));
        return;
    }
    switch (req.infoType)
    {
    case HS2::TGetInfoType::CLI_DBMS_VER:
        resp.infoValue.__set_stringValue(m_service.Config().serverVersion);
        break;
    case HS2::TGetInfoType::CLI_DBMS_NAME:
    case HS2::TGetInfoType::CLI_SERVER_NAME:
        resp.infoValue.__set_stringValue("Impala");
        break;
    default:
        resp.__set_status(
            Failure(HS2::TStatusCode::ERROR_STATUS, "Unsupported info type " + std::to_string(req.infoType)));
        return;
    }
    resp.__set_status(Success());
}

void HS2Handler::ExecuteStatement(HS2::TExecuteStatementResp& resp, const HS2::TExecuteStatementReq& req)
{
    BeginCall("ExecuteStatement", req.statement);
    auto session = FindSession(req.sessionHandle);
    if (!session)
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    const ServerConfig& config = m_service.Config();
    HS2Service::Operation operation;
    // Decided once and stored, because later status and fetch calls carry only the handle and not
    // the statement text.
    operation.faulty = m_service.MatchesFaults(req.statement);
    // A refusal comes before execution, so the statement changes no data and leaves no operation
    // behind. An executeStatus of 0 turns this fault off.
    if (operation.faulty && config.executeStatus != 0)
    {
        resp.__set_status(Failure(static_cast<HS2::TStatusCode::type>(config.executeStatus),
                                  "ExecuteStatement refused by the server"));
        return;
    }
    operation.sessionId = req.sessionHandle.sessionId.guid;
    try
    {
        // Statements of one session run one at a time. The service mutex stays free meanwhile, so
        // a slow statement does not block the calls of other sessions.
        std::lock_guard<std::mutex> lock(session->mutex);
        SqlSession::Outcome outcome = session->sql->Execute(req.statement);
        operation.result = std::move(outcome.result);
        operation.modifiedRows = outcome.modifiedRows;
    }
    catch (const StatementError& error)
    {
        // An analysis error fails the call itself and creates no operation. Other errors still
        // return a handle, and the message is kept in the operation for GetOperationStatus, Fetch
        // and GetLog.
        if (error.GetKind() == StatementError::Kind::Analysis)
        {
            resp.__set_status(Failure(HS2::TStatusCode::ERROR_STATUS, error.Message()));
            return;
        }
        operation.state = HS2::TOperationState::ERROR_STATE;
        operation.errorMessage = error.Message();
    }
    // Only reportedState is overridden. The real state stays as it is, because StillRunning
    // applies the simulated polls and time only to FINISHED_STATE. A negative finalState lets the
    // real state show.
    if (operation.faulty)
    {
        operation.pollsLeft = config.runningPolls;
        operation.runningUntil = Clock::now() + std::chrono::milliseconds(config.runningMs);
        operation.reportedState = config.finalState;
        if (config.finalState == HS2::TOperationState::ERROR_STATE && operation.errorMessage.empty())
        {
            operation.errorMessage = "Query failed on the server";
        }
    }
    HS2::TOperationHandle handle;
    handle.__set_operationType(HS2::TOperationType::EXECUTE_STATEMENT);
    // The result, the row count and the secret must all be read before the operation is moved into
    // the map further down.
    handle.__set_hasResultSet(operation.result != nullptr);
    // A count of 0 is a real answer and is sent; only a negative one, the default, leaves the
    // field out.
    if (operation.modifiedRows >= 0)
    {
        handle.__set_modifiedRowCount(static_cast<double>(operation.modifiedRows));
    }
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    const std::string guid = m_service.NewId();
    operation.secret = m_service.NewId();
    handle.__set_operationId(Identifier(guid, operation.secret));
    m_service.Operations()[guid] = std::move(operation);
    resp.__set_operationHandle(handle);
    resp.__set_status(Success());
}

void HS2Handler::GetOperationStatus(HS2::TGetOperationStatusResp& resp,
                                    const HS2::TGetOperationStatusReq& req)
{
    BeginCall("GetOperationStatus");
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    HS2Service::Operation* operation = FindOperation(req.operationHandle);
    if (!operation)
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    // The status call succeeds even for a failed operation; that failure is told through the
    // operation state and the error fields.
    resp.__set_status(Success());
    if (StillRunning(*operation))
    {
        // The time limit alone can keep the operation running, so the counter may already be 0
        // here and stays there.
        if (operation->pollsLeft > 0)
        {
            --operation->pollsLeft;
        }
        resp.__set_operationState(HS2::TOperationState::RUNNING_STATE);
        return;
    }
    const auto state = operation->reportedState >= 0
                           ? static_cast<HS2::TOperationState::type>(operation->reportedState)
                           : operation->state;
    resp.__set_operationState(state);
    if (state == HS2::TOperationState::ERROR_STATE)
    {
        resp.__set_sqlState("HY000");
        resp.__set_errorMessage(operation->errorMessage);
    }
}

void HS2Handler::CancelOperation(HS2::TCancelOperationResp& resp, const HS2::TCancelOperationReq& req)
{
    BeginCall("CancelOperation");
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    HS2Service::Operation* operation = FindOperation(req.operationHandle);
    if (!operation)
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    // Leaving FINISHED_STATE ends the simulated run, and clearing reportedState keeps a configured
    // end state from hiding the cancellation. An operation that is no longer running is left
    // unchanged, and the call still succeeds.
    if (StillRunning(*operation))
    {
        operation->state = HS2::TOperationState::CANCELED_STATE;
        operation->reportedState = -1;
    }
    resp.__set_status(Success());
}

void HS2Handler::CloseOperation(HS2::TCloseOperationResp& resp, const HS2::TCloseOperationReq& req)
{
    BeginCall("CloseOperation");
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    // The lookup also checks the secret, which the erase by guid alone would not.
    if (!FindOperation(req.operationHandle))
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    m_service.Operations().erase(req.operationHandle.operationId.guid);
    resp.__set_status(Success());
}

void HS2Handler::GetResultSetMetadata(HS2::TGetResultSetMetadataResp& resp,
                                      const HS2::TGetResultSetMetadataReq& req)
{
    BeginCall("GetResultSetMetadata");
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    HS2Service::Operation* operation = FindOperation(req.operationHandle);
    if (!operation)
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    // An operation without a result gets an empty schema and a success status, not an error.
    resp.__set_schema(operation->result ? operation->result->Schema() : HS2::TTableSchema());
    resp.__set_status(Success());
}

void HS2Handler::FetchResults(HS2::TFetchResultsResp&, const HS2::TFetchResultsReq&)
{
    throw apache::thrift::TApplicationException("FetchResults is answered by the server's processor");
}

// Picks the next block of rows and moves the operation's position on, but hands back only a range;
// HS2Processor encodes the rows after the mutex is released. The shared result in the reply keeps
// them alive if the operation is closed in between.
HS2Handler::FetchReply HS2Handler::Fetch(const HS2::TFetchResultsReq& req)
{
    BeginCall("FetchResults", "maxRows=" + std::to_string(req.maxRows));
    FetchReply reply;
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    HS2Service::Operation* operation = FindOperation(req.operationHandle);
    if (!operation)
    {
        reply.status = InvalidHandle();
        return reply;
    }
    // Blocks count from 1, and failed fetches count too. With fetchErrorBlock at 2, the second
    // call fails without moving nextRow, so the third returns the rows the second would have.
    const int block = ++operation->fetchCalls;
    const ServerConfig& config = m_service.Config();
    // TakeDrop comes last because calling it uses up the one-time drop; it must run only when
    // statement and block both match.
    if (operation->faulty && block == config.dropFetchBlock && m_service.TakeDrop())
    {
        DropConnection();
    }
    if (operation->faulty && block == config.fetchErrorBlock)
    {
        reply.status =
            Failure(HS2::TStatusCode::ERROR_STATUS, "Fetch failed in block " + std::to_string(block));
        return reply;
    }
    if (operation->state != HS2::TOperationState::FINISHED_STATE || !operation->result)
    {
        reply.status =
            Failure(HS2::TStatusCode::ERROR_STATUS, operation->state == HS2::TOperationState::ERROR_STATE
                                                        ? operation->errorMessage
                                                        : "No result set to fetch");
        return reply;
    }
    const std::size_t total = operation->result->RowCount();
    // A zero or negative maxRows asks for no rows: the reply is an empty block and the position
    // stays.
    const std::size_t wanted = req.maxRows > 0 ? static_cast<std::size_t>(req.maxRows) : 0;
    reply.result = operation->result;
    reply.firstRow = operation->nextRow;
    // The subtraction cannot wrap, since nextRow never passes total. With 10 rows and maxRows 4
    // the blocks hold 4, 4 and 2 rows, hasMoreRows turns false with the third, and a fourth call
    // gets an empty block.
    reply.rowCount = std::min(wanted, total - operation->nextRow);
    operation->nextRow += reply.rowCount;
    reply.hasMoreRows = operation->nextRow < total;
    reply.status = Success();
    // The warning replaces only the status; the rows chosen above are still delivered.
    if (operation->faulty && block == config.fetchInfoBlock)
    {
        reply.status.__set_statusCode(HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS);
        reply.status.__set_sqlState("01000");
        reply.status.__set_errorMessage("Warning in fetch block " + std::to_string(block));
    }
    return reply;
}

void HS2Handler::GetLog(HS2::TGetLogResp& resp, const HS2::TGetLogReq& req)
{
    BeginCall("GetLog");
    std::lock_guard<std::mutex> lock(m_service.Mutex());
    HS2Service::Operation* operation = FindOperation(req.operationHandle);
    if (!operation)
    {
        resp.__set_status(InvalidHandle());
        return;
    }
    resp.__set_log(operation->errorMessage);
    resp.__set_status(Success());
}

// Does not return. A connection that is not a TSocket skips the shutdown and is ended by the
// exception alone.
void HS2Handler::DropConnection()
{
    // Shutting the socket down ends the connection at once for the client
    // (no reply, no TLS close), and the server's connection thread sees the
    // transport fail and ends as well.
    if (auto socket = std::dynamic_pointer_cast<apache::thrift::transport::TSocket>(m_connection))
    {
        ::shutdown(socket->getSocketFD(), SHUT_RDWR);
    }
    throw apache::thrift::transport::TTransportException(
        apache::thrift::transport::TTransportException::END_OF_FILE, "connection dropped by fault injection");
}

} // namespace TestServer
} // namespace Orvex

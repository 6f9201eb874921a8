/*
 * Runs a Thrift HiveServer2 service inside the test process, with answers that a test can script.
 * The handler keeps no table of operations: the statement text itself serves as the operation's
 * id, so later fetch and close calls tell from the handle which statement they are about. Calls
 * arrive on the server's threads while the test reads on its own, so the list of closed statements
 * is under a mutex. The columns and the protocol version are not, and have to be set before the
 * call that reads them.
 */
#pragma once

#include "TCLIService.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/server/TThreadedServer.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TServerSocket.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::IntegrationTest {

// Answers that the test server cannot give: every call succeeds at once, SHOW DATABASES
// lists "default", and the result metadata is whatever the test sets.
class ScriptedHandler : public HS2::TCLIServiceIf
{
public:
    // Sent for every operation, whatever its statement; an empty list gives a schema without
    // columns.
    std::vector<HS2::TColumnDesc> m_columns;
    // The protocol the server answers a new session with.
    HS2::TProtocolVersion::type m_protocolVersion = HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5;

    void OpenSession(HS2::TOpenSessionResp& out, const HS2::TOpenSessionReq&) override
    {
        out.__set_serverProtocolVersion(m_protocolVersion);
        out.__set_sessionHandle(HS2::TSessionHandle());
    }
    // A response left untouched counts as success: a new status has code 0, which is
    // SUCCESS_STATUS.
    void CloseSession(HS2::TCloseSessionResp&, const HS2::TCloseSessionReq&) override {}
    void GetInfo(HS2::TGetInfoResp&, const HS2::TGetInfoReq&) override {}
    void ExecuteStatement(HS2::TExecuteStatementResp& out, const HS2::TExecuteStatementReq& in) override
    {
        HS2::TOperationHandle handle;
        handle.operationId.guid = in.statement;
        // Set for every statement, also for those that have no rows by nature, so a client may ask
        // for metadata and rows after each of them.
        handle.hasResultSet = true;
        out.__set_operationHandle(handle);
    }
    void GetOperationStatus(HS2::TGetOperationStatusResp& out, const HS2::TGetOperationStatusReq&) override
    {
        out.__set_operationState(HS2::TOperationState::FINISHED_STATE);
    }
    void CancelOperation(HS2::TCancelOperationResp&, const HS2::TCancelOperationReq&) override {}
    void CloseOperation(HS2::TCloseOperationResp&, const HS2::TCloseOperationReq& in) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.push_back(in.operationHandle.operationId.guid);
    }

    // The statements whose operations were closed, in order.
    std::vector<std::string> Closed()
    {
        // The result is a copy made under the lock, so the caller can walk it while server threads
        // add more.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }
    void GetResultSetMetadata(HS2::TGetResultSetMetadataResp& out, const HS2::TGetResultSetMetadataReq&) override
    {
        HS2::TTableSchema schema;
        schema.columns = m_columns;
        out.__set_schema(schema);
    }
    void FetchResults(HS2::TFetchResultsResp& out, const HS2::TFetchResultsReq& in) override
    {
        if ("SHOW DATABASES" == in.operationHandle.operationId.guid)
        {
            HS2::TColumnValue value;
            value.stringVal.__set_value("default");
            value.__isset.stringVal = true;
            HS2::TRow row;
            row.colVals.push_back(value);
            out.results.rows.push_back(row);
        }
        if ("SHOW TABLES" == in.operationHandle.operationId.guid)
        {
            // A row without its value.
            out.results.rows.push_back(HS2::TRow());
            out.__isset.results = true;
        }
    }
    void GetLog(HS2::TGetLogResp&, const HS2::TGetLogReq&) override {}

private:
    std::mutex m_mutex;
    std::vector<std::string> m_closed;
};

// A Thrift server of the handler on a free loopback port for the life of the object.
class ScriptedServer
{
public:
    ScriptedServer() : m_handler(std::make_shared<ScriptedHandler>())
    {
        using namespace apache::thrift;
        // Port 0 lets the system choose a free port; the number is known only once the socket
        // listens.
        m_socket = std::make_shared<transport::TServerSocket>("127.0.0.1", 0);
        m_server = std::make_unique<server::TThreadedServer>(std::make_shared<HS2::TCLIServiceProcessor>(m_handler),
            m_socket, std::make_shared<transport::TBufferedTransportFactory>(),
            std::make_shared<protocol::TBinaryProtocolFactory>());
        // Shared with the event handler, which lives longer than this constructor.
        auto listening = std::make_shared<std::promise<void>>();
        std::future<void> listened = listening->get_future();
        m_server->setServerEventHandler(std::make_shared<Notifier>(listening));
        m_thread = std::thread([this] { m_server->serve(); });
        // Thrift calls preServe after the socket listens, so past this wait Port() gives the real
        // port and a client can connect.
        listened.get();
    }

    ~ScriptedServer()
    {
        // serve() returns only after stop(), so a join before it would hang. Both come before the
        // members are destroyed, since the thread uses them.
        m_server->stop();
        m_thread.join();
    }

    // The serving thread holds a pointer to this object, so it must stay where it was built.
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int Port() const { return m_socket->getPort(); }
    ScriptedHandler& Handler() { return *m_handler; }

private:
    class Notifier : public apache::thrift::server::TServerEventHandler
    {
    public:
        explicit Notifier(std::shared_ptr<std::promise<void>> in_listening) : m_listening(std::move(in_listening)) {}
        // A promise takes one value only, so serve() can run once per object.
        void preServe() override { m_listening->set_value(); }

    private:
        std::shared_ptr<std::promise<void>> m_listening;
    };

    // Shared with the processor, so what a test changes through Handler() reaches the object that
    // answers.
    std::shared_ptr<ScriptedHandler> m_handler;
    std::shared_ptr<apache::thrift::transport::TServerSocket> m_socket;
    std::unique_ptr<apache::thrift::server::TThreadedServer> m_server;
    std::thread m_thread;
};

} // namespace Orvex::IntegrationTest

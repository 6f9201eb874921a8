#pragma once

#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

#include "TCLIService.h"

#include <memory>
#include <string>
#include <vector>

namespace apache::thrift::transport {
class TSocket;
class TTransport;
} // namespace apache::thrift::transport

namespace Orvex {
namespace ThriftExtension {
class TETSSLSocketFactory;
}
namespace DSI {
class DSIResultSetColumns;
}
namespace Support {
class ILogger;
class IWarningListener;
class SqlData;
} // namespace Support

namespace ImpalaODBC {

class ImpalaSettings;
struct ImpalaExecutionContext;
struct ThriftCurrentRowContext;
struct ThriftRowSetBuffer;

// The one HiveServer2 client of an Impala connection. Every server call runs under
// the client's recursive lock, so the statements, fetch threads and catalog helpers
// of one connection can share it.
class ImpalaClient
{
public:
    // Connects and opens the session; a failure leaves no client.
    ImpalaClient(
        ImpalaSettings& in_settings,
        Support::ILogger& in_log,
        const Support::orvex_wstring& in_userName,
        const Support::orvex_wstring& in_password,
        const Support::orvex_wstring& in_database);

    // Closes the session if one is open; never throws.
    ~ImpalaClient();

    ImpalaClient(const ImpalaClient&) = delete;
    ImpalaClient& operator=(const ImpalaClient&) = delete;

    // Builds socket, transport, protocol and Thrift client, and opens a session.
    void Connect();

    // Opens a session, reads the schema list and switches to in_schema when the server
    // lists it.
    void OpenSession(const std::string& in_schema);

    void RequestSchemaRefresh();

    void RefreshSchemas();

    // In place: a caller that walks it while others may refresh holds the client lock.
    const std::vector<std::string>& GetSchemas() const { return m_schemas; }

    // A copy taken under the client lock, for a walk that must not hold the lock throughout.
    std::vector<std::string> CopySchemas();

    const std::string& GetDefaultSchema() const { return m_defaultSchema; }

    // Whether the server did not list the Database asked for at connect, and that name;
    // the connection reports it as a warning.
    bool IsDatabaseMissing() const { return m_isDatabaseMissing; }
    const std::string& GetMissingDatabase() const { return m_missingDatabase; }

    bool IsSupportDecimal() const;

    // Empty when the server answers with an error status.
    std::string GetServerVersion();

    void CloseSession();

    // The client lock, for callers that hold it across several calls.
    Support::CriticalSection& GetCriticalSection() { return m_criticalSection; }

    // Runs the statement to its end with the client lock held throughout.
    void ExecuteStatement(const std::string& in_statement, ImpalaExecutionContext& io_context);

    // The same for a caller that already holds the lock.
    void ExecuteStatementInternal(const std::string& in_statement, ImpalaExecutionContext& io_context);

    void GetResultSetMetadata(ImpalaExecutionContext& in_context, DSI::DSIResultSetColumns& out_columns);

    // Stores server and transport errors in the buffer instead of throwing.
    void FetchNRows(ImpalaExecutionContext& io_context, ThriftRowSetBuffer& out_buffer, int in_rowCount);

    void FetchNRows(ImpalaExecutionContext& io_context, ThriftRowSetBuffer& out_buffer);

    // Throws "ImpalaFetchFailed" for an error status; a success with information keeps
    // the rows and posts the server's message as a warning when a listener is given.
    static void CheckFetchErrors(ThriftRowSetBuffer& in_buffer, Support::IWarningListener* in_listener = nullptr);

    // True when more of a character or binary value remains after this piece.
    static bool RetrieveData(
        unsigned short in_column,
        Support::SqlData* io_value,
        int in_offset,
        int in_maxSize,
        ThriftCurrentRowContext& in_row);

    // Asks the server to cancel while the operation runs; never throws.
    void CancelOperation(ImpalaExecutionContext& in_context);

    // Idempotent.
    void CloseOperation(ImpalaExecutionContext& io_context);

    // False for another catalog, an unknown schema or a table the server does not know;
    // cancellation, other server errors and transport failures propagate.
    bool HasTable(
        const Support::orvex_wstring& in_catalog,
        const Support::orvex_wstring& in_schema,
        const Support::orvex_wstring& in_table,
        DSI::DSIResultSetColumns* out_columns);

    void GetTableNames(const std::string& in_schema, std::vector<std::string>& io_tableNames);

    // The statement that switches the session to a schema, the name quoted.
    static std::string UseStatement(const std::string& in_schema);

private:
    std::shared_ptr<apache::thrift::transport::TTransport> CreateTransport();

    void ReadAllRows(
        const std::string& in_statement,
        const std::function<void(const HS2::TRow&)>& in_onRow,
        ImpalaExecutionContext& io_context);

    // Cancels (when asked) and closes the server operation of a failed execution.
    void AbandonOperation(ImpalaExecutionContext& io_context, bool in_cancel);

    void RunAndClose(const std::string& in_statement);

    // Closes the operation after a failure, keeping that failure the caller's error.
    void CloseQuietly(ImpalaExecutionContext& io_context);

    // Reconnects after a lost connection, unless connects are already nested as deep as
    // allowed: a server that drops every new connection during its session set-up
    // would otherwise be answered by connects inside connects without end.
    void ReconnectIfAllowed();

    HS2::TOpenSessionResp m_openSessionResp;
    std::vector<std::string> m_schemas;
    ImpalaSettings& m_settings;
    Support::orvex_wstring m_userName;
    Support::orvex_wstring m_password;
    std::string m_defaultSchema;
    std::string m_missingDatabase;
    std::unique_ptr<HS2::TCLIServiceClient> m_client;
    // Made by the first connect of a TLS mode, kept for every reconnect.
    std::unique_ptr<ThriftExtension::TETSSLSocketFactory> m_sslSocketFactory;
    std::shared_ptr<apache::thrift::transport::TTransport> m_transport;
    Support::CriticalSection m_criticalSection;
    Support::ILogger& m_log;
    // Connects under way, the outermost included.
    int m_connectDepth;
    bool m_isDatabaseMissing;
    bool m_isSessionOpen;
    bool m_isSchemaRefreshNeeded;
};

} // namespace ImpalaODBC
} // namespace Orvex

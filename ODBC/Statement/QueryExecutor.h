#pragma once

#include "Support/EncodingType.h"

#include <sql.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IQueryExecutor;
}
namespace Support
{
class IWStreamConverter;
class SqlCData;
} // namespace Support
namespace ODBC
{
class AppDescriptor;
class ImplParamDescriptor;
class Statement;

// The ODBC side of one prepared statement's executions: it checks the bound
// parameters, collects data at execution piece by piece (re-encoding
// character pieces into bounded chunks), pushes it to the DSI executor and
// runs the execution. Every operation runs on the statement's own thread
// under its main lock; only the DSI executor's cancel crosses threads.
// The operations are virtual so that the states can be driven by doubles.
class QueryExecutor
{
public:
    // The (parameter set, parameter) pairs pushed for the coming execution.
    typedef std::set<std::pair<unsigned int, unsigned short>> PushedSet;

    // Neither is owned; a null one is "InvalidExecResults".
    QueryExecutor(DSI::IQueryExecutor* executor, Statement* statement);

    virtual ~QueryExecutor();

    // Forgets the data at execution collected so far.
    virtual void Reset();

    // Reset, then asks the data source to stop.
    virtual void CancelExecute();

    // 07002 "DescRecNotSeq" unless the APD and IPD hold every parameter.
    virtual void CheckExecuteErrors();

    // Makes the next data-at-execution parameter current; false when none is left.
    virtual bool FindNextNeedDataParam();

    // The current parameter's data pointer as the application bound it.
    virtual SQLPOINTER GetNeedDataPtr();

    // One SQLPutData piece for the current parameter.
    virtual void PutData(SQLPOINTER data, SQLLEN lengthOrIndicator);

    // SQL_SUCCESS, or SQL_NO_DATA when nothing was affected; throws on errors.
    virtual SQLRETURN Execute();

    const PushedSet& GetPushedSet() const { return m_pushed; }

private:
    QueryExecutor(const QueryExecutor&) = delete;
    QueryExecutor& operator=(const QueryExecutor&) = delete;

    void SetNeedDataValueInfo(unsigned int parameterSet, unsigned short parameter);

    // Pushes what the converter still holds and drops it.
    void FlushWStreamData();

    void ResetWStreamTarget();

    void AdjustBytesLeft(SQLSMALLINT sqlType, std::uint32_t length);

    void CheckPutDataErrors(SQLPOINTER data, SQLLEN lengthOrIndicator);

    // Pushes the first `length` bytes of the chunk buffer as one piece.
    void PushChunk(std::uint32_t length);

    // The converter's piece path and the direct path of PutData.
    void PutStreamData(SQLPOINTER data, SQLLEN lengthOrIndicator);
    void PutDirectData(SQLPOINTER data, SQLLEN lengthOrIndicator);

    // Finishes the current parameter's converter, if any.
    void FinishCurrentParameter();

    // SQL_SUCCESS or SQL_NO_DATA from the current result.
    SQLRETURN GetReturnCode();

    [[noreturn]] void ThrowTruncation() const;

    SQLSMALLINT GetCurrentSqlType() const;

    DSI::IQueryExecutor* m_executor;
    Statement* m_statement;
    PushedSet m_pushed;
    bool m_hasCurrentParameter = false;
    bool m_isNullOrDefaultSent = false;
    bool m_arePiecesAllowed = false;
    unsigned int m_currentSet = 0;
    unsigned short m_currentParameter = 0;
    int m_chunkSize;
    std::unique_ptr<Support::IWStreamConverter> m_converter;
    std::vector<unsigned char> m_chunkBuffer;
    std::int64_t m_bytesLeft = 0;
    // Characters the current text parameter may still receive.
    std::int64_t m_charactersLeft = 0;
    Support::EncodingType m_sourceEncoding = Support::ENC_UTF_8;
    bool m_isTargetEmitted = false;
    std::uint8_t m_codeUnitSize = 1;
    bool m_isDataPut = false;
};

// 07006 "DataConvNotSupported" (column = the parameter) unless every input
// parameter converts from its C type and every output one to it.
void CheckForIllegalConversion(AppDescriptor* apd, ImplParamDescriptor* ipd, SQLUSMALLINT numParams);

// A wrapper from the shared pool, typed as the APD record and pointing at
// `data`; the caller gives it back to the pool.
Support::SqlCData* CreateDataWrapperForPushData(AppDescriptor* apd, SQLUSMALLINT parameter, SQLPOINTER data);
} // namespace ODBC
} // namespace Orvex

#pragma once

#include "ODBC/Descriptor/DescriptorHeader.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/CriticalSection.h"

#include <sql.h>

namespace Orvex
{
namespace DSI
{
class IMessageSource;
}
namespace Support
{
class ILogger;
class IWarningListener;
}
namespace ODBC
{
class Connection;
class IDescriptorListener;

// The object behind a descriptor handle: the header, the diagnostics, the
// lock and the five descriptor calls, which the kinds fill with their fields.
class Descriptor
{
public:
    Descriptor(
        void* handle,
        SQLSMALLINT allocType,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        Connection* connection);

    virtual ~Descriptor();

    virtual bool IsExplicit() const { return false; }

    // Only explicitly allocated descriptors keep listeners.
    virtual void RegisterListener(IDescriptorListener* listener);
    virtual void UnregisterListener(IDescriptorListener* listener);

    // Record number ignored for header fields. Strings are copied by the ODBC
    // rules, cuts posting 01004 on the listener.
    virtual void GetField(
        Support::IWarningListener* listener,
        SQLUSMALLINT recNo,
        SQLSMALLINT fieldId,
        SQLPOINTER out,
        SQLINTEGER bufferLength,
        SQLINTEGER* outLength,
        bool lengthsInCharacters) const = 0;

    // `value` points at a numeric value of the field's width, is the pointer
    // itself for pointer fields, or SQLWCHAR text of `length` bytes.
    virtual void SetField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length) = 0;

    virtual bool DynamicHasRecord(SQLUSMALLINT recNo) const = 0;

    virtual void DropRecord(SQLUSMALLINT recNo);

    // The checked set behind SQLSetDescFieldW.
    virtual void SetDescField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length);

    // Called on the target with both locks held.
    virtual void CopyDesc(const Descriptor* source) = 0;

    virtual void GetRecord(
        Support::IWarningListener* listener,
        SQLUSMALLINT recNo,
        SQLWCHAR* name,
        SQLSMALLINT nameBufferLength,
        SQLSMALLINT* nameLength,
        SQLSMALLINT* type,
        SQLSMALLINT* subType,
        SQLLEN* length,
        SQLSMALLINT* precision,
        SQLSMALLINT* scale,
        SQLSMALLINT* nullable) const = 0;

    virtual void SetRecord(
        SQLUSMALLINT recNo,
        SQLSMALLINT type,
        SQLSMALLINT subType,
        SQLLEN length,
        SQLSMALLINT precision,
        SQLSMALLINT scale,
        SQLPOINTER data,
        SQLLEN* stringLength,
        SQLLEN* indicator) = 0;

    virtual void RejectReadOnlyField(SQLSMALLINT fieldId) const = 0;

    virtual bool IsSupportedHeaderField(SQLSMALLINT fieldId) const = 0;

    SQLRETURN SQLGetDescFieldW(
        SQLSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);

    SQLRETURN SQLSetDescFieldW(SQLSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER bufferLength);

    SQLRETURN SQLGetDescRecW(
        SQLSMALLINT recNo,
        SQLWCHAR* name,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* stringLength,
        SQLSMALLINT* type,
        SQLSMALLINT* subType,
        SQLLEN* length,
        SQLSMALLINT* precision,
        SQLSMALLINT* scale,
        SQLSMALLINT* nullable);

    SQLRETURN SQLSetDescRec(
        SQLSMALLINT recNo,
        SQLSMALLINT type,
        SQLSMALLINT subType,
        SQLLEN length,
        SQLSMALLINT precision,
        SQLSMALLINT scale,
        SQLPOINTER data,
        SQLLEN* stringLength,
        SQLLEN* indicator);

    SQLRETURN SQLCopyDesc(const Descriptor* source);

    // A header field of this kind; "DescFieldNotSupported" for one it lacks.
    void GetHeaderField(SQLSMALLINT fieldId, SQLPOINTER out, SQLINTEGER* outLength) const;

    // HY091 "InvalidDescFieldIdent" for a header field the kind lacks.
    void SetHeaderField(SQLSMALLINT fieldId, SQLPOINTER value);

    // Under the lock, without listener or lengths; strings are refused.
    void GetNonStringField(SQLUSMALLINT recNo, SQLSMALLINT fieldId, SQLPOINTER out) const;

    void* GetHandle() const { return m_handle; }
    DiagManager& GetDiagManager() { return m_diagManager; }
    Connection* GetParentConnection() const { return m_connection; }
    Support::CriticalSection& GetCriticalSection() const { return m_lock; }
    const DescriptorHeader& GetHeader() const { return m_header; }

protected:
    // Copies SQL_DESC_COUNT and SQL_DESC_ARRAY_STATUS_PTR from the source.
    void CopyCommonHeaderFields(const Descriptor* source);

    // Copies the header field when the source has it; keeps it otherwise.
    void CopyHeaderFieldIfPresent(const Descriptor* source, SQLSMALLINT fieldId);

    // The type, lengths, precision and scale fields, in copying order.
    void CopyCommonRecordFields(const Descriptor* source, SQLUSMALLINT recNo);

    // Copies one non-string field; false when the source lacks it (HY091).
    bool CopyFieldIfPresent(const Descriptor* source, SQLUSMALLINT recNo, SQLSMALLINT fieldId);

    DescriptorHeader m_header;
    Support::ILogger* m_log;

private:
    template <typename Operation>
    SQLRETURN Run(const char* functionName, Operation operation);

    void* m_handle;
    DiagManager m_diagManager;
    mutable Support::CriticalSection m_lock;
    Connection* m_connection;
};
}
}

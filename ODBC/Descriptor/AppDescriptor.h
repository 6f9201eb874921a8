#pragma once

#include "ODBC/Descriptor/AppDescriptorRecord.h"
#include "ODBC/Descriptor/RecordListDescriptor.h"

#include <cstdint>
#include <utility>

namespace Orvex
{
namespace ODBC
{
// An application row or parameter descriptor: where the application's
// buffers are and how they are typed, positioned per row or parameter set.
class AppDescriptor : public RecordListDescriptor<AppDescriptorRecord, DESC_APPLICATION>
{
public:
    void CopyDesc(const Descriptor* source) override;

    void GetRecord(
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
        SQLSMALLINT* nullable) const override;

    void SetRecord(
        SQLUSMALLINT recNo,
        SQLSMALLINT type,
        SQLSMALLINT subType,
        SQLLEN length,
        SQLSMALLINT precision,
        SQLSMALLINT scale,
        SQLPOINTER data,
        SQLLEN* stringLength,
        SQLLEN* indicator) override;

    // The next data-at-execution parameter as (parameter set, parameter),
    // resuming after `position` unless `first`.
    bool FindNextNeedDataAtExecParamValue(bool first, std::pair<SQLULEN, SQLUSMALLINT>& position);

    // Takes the value SQL_DESC_BIND_OFFSET_PTR points at (0 without one) for
    // the execution or fetch that begins.
    void UpdateCurrentBindOffset();

    SQLLEN GetCurrentBindOffset() const { return m_currentBindOffset; }

    // Puts the record on row or parameter set `row` (from 1); `resolvedCType`
    // as for DescriptorHelper::GetColumnWiseElementSize.
    void PositionRecord(AppDescriptorRecord& record, SQLULEN row, SQLSMALLINT resolvedCType = SQL_C_DEFAULT) const;

    void SetModifiedBoundColumns(bool modified)
    {
        m_bindingsVersion += modified ? 1 : 0;
        m_modifiedBoundColumns = modified;
    }
    bool HasModifiedBoundColumns() const { return m_modifiedBoundColumns; }

    // Counts the changes of the bindings: a cursor of one of several
    // statements sharing this descriptor sees a change even after another
    // cursor cleared the flag.
    std::uint64_t GetBindingsVersion() const { return m_bindingsVersion; }

protected:
    AppDescriptor(
        void* handle,
        SQLSMALLINT allocType,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        bool hasBookmarkRecord,
        Connection* connection);

    void OnBindingChanged() override { SetModifiedBoundColumns(true); }

private:
    SQLLEN m_currentBindOffset = 0;
    bool m_modifiedBoundColumns = true;
    std::uint64_t m_bindingsVersion = 0;
};
}
}

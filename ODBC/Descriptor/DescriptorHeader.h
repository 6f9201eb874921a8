#pragma once

#include <sqlext.h>

namespace Orvex
{
namespace ODBC
{
// The header fields of a descriptor. Which of them a kind has is the owning
// descriptor's business; the header stores them all.
class DescriptorHeader
{
public:
    explicit DescriptorHeader(SQLSMALLINT allocType) : m_allocType(allocType) {}

    // Copies the field to `out` (pointers and sizes in the native width, the
    // count and allocation type in 16 bits) and its width to `outLength`.
    void GetField(SQLSMALLINT fieldId, SQLPOINTER out, SQLINTEGER* outLength) const;

    // Pointer fields take `value` itself; the array size and bind type are
    // read as native unsigned and the count as 16 bits through it.
    void SetField(SQLSMALLINT fieldId, SQLPOINTER value);

    SQLSMALLINT GetAllocType() const { return m_allocType; }
    SQLSMALLINT GetCount() const { return m_count; }
    void SetCount(SQLSMALLINT count) { m_count = count; }
    SQLULEN GetArraySize() const { return m_arraySize; }
    SQLUSMALLINT* GetArrayStatusPtr() const { return m_arrayStatusPtr; }
    SQLLEN* GetBindOffsetPtr() const { return m_bindOffsetPtr; }
    SQLULEN GetBindType() const { return m_bindType; }
    SQLULEN* GetRowsProcessedPtr() const { return m_rowsProcessedPtr; }

private:
    SQLSMALLINT m_allocType;
    SQLUSMALLINT* m_arrayStatusPtr = nullptr;
    SQLSMALLINT m_count = 0;
    SQLULEN m_arraySize = 1;
    SQLLEN* m_bindOffsetPtr = nullptr;
    SQLULEN m_bindType = SQL_BIND_BY_COLUMN;
    SQLULEN* m_rowsProcessedPtr = nullptr;
};
}
}

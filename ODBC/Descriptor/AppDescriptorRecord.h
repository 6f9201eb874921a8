#pragma once

#include "ODBC/Descriptor/DescriptorRecord.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlCData.h"

#include <sqlext.h>

namespace Orvex
{
namespace Support
{
class IWarningListener;
}
namespace ODBC
{
// One bound column or parameter of an application descriptor: its C type
// description with the data pointer, and the length and indicator pointers.
class AppDescriptorRecord : public DescriptorRecord
{
public:
    // Typed SQL_C_DEFAULT, with C data taken from the process's pool.
    AppDescriptorRecord();
    ~AppDescriptorRecord() override;

    static bool IsSupportedField(SQLSMALLINT fieldId);

    bool IsLegalGeneralType(SQLSMALLINT type) const override;

    // Re-typing unbinds the data pointer.
    void SetConciseType(SQLSMALLINT conciseType) override;

    void SetField(Support::IWarningListener* listener, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length);

    void GetField(
        Support::IWarningListener* listener,
        SQLSMALLINT fieldId,
        SQLPOINTER out,
        SQLINTEGER bufferLength,
        SQLINTEGER* outLength,
        bool lengthsInCharacters) const;

    // Moves the record onto row or parameter set `row` (from 1);
    // `resolvedCType` as for DescriptorHelper::GetColumnWiseElementSize.
    void Position(SQLULEN row, SQLLEN bindOffset, SQLULEN bindType, SQLSMALLINT resolvedCType = SQL_C_DEFAULT);

    // The addresses for the current position; null where the pointer is null.
    SQLPOINTER GetDataAddress() const;
    SQLLEN* GetOctetLengthAddress() const;
    SQLLEN* GetIndicatorAddress() const;

    Support::SqlCData& GetCData() { return *m_data.Get(); }
    const Support::SqlCData& GetCData() const { return *m_data.Get(); }
    SQLLEN* GetOctetLengthPtr() const { return m_octetLengthPtr; }
    SQLLEN* GetIndicatorPtr() const { return m_indicatorPtr; }

private:
    AppDescriptorRecord(const AppDescriptorRecord&) = delete;
    AppDescriptorRecord& operator=(const AppDescriptorRecord&) = delete;

    Support::AutoPtr<Support::SqlCData> m_data;
    SQLLEN* m_indicatorPtr = nullptr;
    SQLLEN* m_octetLengthPtr = nullptr;
    SQLLEN m_indicatorOffset = 0;
};
}
}

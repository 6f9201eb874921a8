/*
 * Declares the record that the parameter descriptor keeps for each parameter. It can be used as
 * ODBC fields through SetField and GetField, or directly through the typed accessors, and both
 * routes work on the same members and the same owned metadata.
 */
#pragma once

#include "ODBC/Descriptor/DescriptorRecord.h"
#include "Support/orvex_wstring.h"

#include <memory>

namespace Orvex
{
namespace Support
{
class IWarningListener;
class SqlTypeMetadata;
}
namespace ODBC
{
// One parameter as the data source sees it: its SQL type description,
// direction, nullability and name.
class ImplParamDescriptorRecord : public DescriptorRecord
{
public:
    explicit ImplParamDescriptorRecord(SQLUSMALLINT recordNumber);
    // Defined in the source file because SqlTypeMetadata is incomplete here and the unique_ptr
    // needs the full type to delete it.
    ~ImplParamDescriptorRecord() override;

    static bool IsSupportedField(SQLSMALLINT fieldId);

    bool IsLegalGeneralType(SQLSMALLINT type) const override;

    // Keeps the description when the type does not really change.
    void SetConciseType(SQLSMALLINT conciseType) override;

    void SetField(Support::IWarningListener* listener, SQLSMALLINT fieldId, SQLPOINTER value, SQLINTEGER length);

    void GetField(
        Support::IWarningListener* listener,
        SQLSMALLINT fieldId,
        SQLPOINTER out,
        SQLINTEGER bufferLength,
        SQLINTEGER* outLength,
        bool lengthsInCharacters) const;

    // Changes made through this reference do not mark the binding as changed.
    Support::SqlTypeMetadata& GetMetadata() { return *m_metadata; }
    const Support::SqlTypeMetadata& GetMetadata() const { return *m_metadata; }
    const Support::orvex_wstring& GetName() const { return m_name; }
    void SetName(const Support::orvex_wstring& name);
    SQLUSMALLINT GetRecordNumber() const { return m_recordNumber; }
    SQLSMALLINT GetParameterType() const { return m_parameterType; }
    SQLSMALLINT GetNullable() const { return m_nullable; }
    void SetBindingChanged(bool changed) { m_bindingChanged = changed; }
    bool HasBindingChanged() const { return m_bindingChanged; }

private:
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    Support::orvex_wstring m_name;
    SQLINTEGER m_caseSensitive = 0;
    SQLSMALLINT m_parameterType = 1;
    SQLSMALLINT m_nullable = 1;
    // Not derived from the name: setting m_name leaves this flag as it is.
    SQLSMALLINT m_unnamed = 1;
    SQLUSMALLINT m_recordNumber;
    // Starts true so that a new record counts as changed. SetField and SetName raise it, and
    // SetBindingChanged is the way to clear it.
    bool m_bindingChanged = true;
};
}
}

#pragma once

#include "DSI/IParameterSource.h"
#include "Support/ErrorException.h"

namespace Orvex
{
namespace ODBC
{
class ImplParamDescriptorRecord;

// The description half of every parameter source: it answers from the IPD
// record and hands the data source only DSI callback exceptions.
class ImplParamSource : public DSI::IParameterSource
{
public:
    ~ImplParamSource() override = default;

    std::int32_t GetIntervalPrecision() override;
    std::uint32_t GetLength() override;
    Support::orvex_wstring GetName() override;
    std::int16_t GetNumPrecRadix() override;
    DSI::DSIParameterType GetParameterType() override;
    std::int16_t GetPrecision() override;
    std::int16_t GetScale() override;
    Support::EncodingType GetEncoding() override;
    std::int16_t GetSqlType() override;
    DSI::DSINullable IsNullable() override;
    bool IsUnsigned() override;
    std::uint16_t GetParameterNumber() override;
    bool IsCaseSensitive() override;
    bool IsUnnamed() override;
    std::uint32_t GetOctetLength() override;
    bool HasBindingChanged() override;

    // The data source only ever sees callback exceptions from a source: a
    // descriptor error goes on with its component, key, row and column.
    [[noreturn]] static void ThrowAsCallback(const Support::ErrorException& error);

protected:
    // Keeps the record's binding-changed flag as it is now.
    explicit ImplParamSource(ImplParamDescriptorRecord* record);

    ImplParamDescriptorRecord& GetRecord() const { return *m_record; }

private:
    ImplParamDescriptorRecord* m_record;
    bool m_bindingChanged;
};
}
}

#pragma once

#include "ODBC/Parameters/ImplParamSource.h"

namespace Orvex
{
namespace ODBC
{
// The source through which a query executor describes a parameter of a
// statement being prepared: it writes the IPD record and holds no value.
class AutoPopulateParamSource : public ImplParamSource
{
public:
    // Clears the record's binding-changed flag.
    explicit AutoPopulateParamSource(ImplParamDescriptorRecord* record);

    void SetCaseSensitive(bool isCaseSensitive) override;
    void SetIntervalPrecision(std::int32_t precision) override;
    void SetLength(std::uint32_t length) override;
    void SetName(const Support::orvex_wstring& name) override;
    void SetParameterType(DSI::DSIParameterType type) override;
    void SetPrecision(std::int16_t precision) override;
    void SetScale(std::int16_t scale) override;
    void SetEncoding(Support::EncodingType encoding) override;
    void SetNullable(DSI::DSINullable nullable) override;
    void SetSQLType(std::int16_t sqlType) override;
    void SetUnnamed(bool isUnnamed) override;
    void SetUnsigned(bool isUnsigned) override;

    // There is no value while parameters are described.
    Support::SqlData* GetSqlDataForOutput() override;
    bool IsPushedValue() override;
    bool IsNull() override;
    bool IsInputDefaultValue() override;
    const void* GetInputData(std::uint32_t& length) override;
    Support::SqlData* GetInputSqlData() override;
};
}
}

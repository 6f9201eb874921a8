#pragma once

#include "ODBC/Parameters/ImplParamSource.h"

#include <memory>

namespace Orvex
{
namespace ODBC
{
// A source with a value holder of the parameter's SQL type; its description
// is fixed while the statement executes.
class DataParamSource : public ImplParamSource
{
public:
    ~DataParamSource() override;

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

    bool IsNull() override;
    bool IsInputDefaultValue() override;

    Support::SqlData& GetSqlData() { return *m_value; }

    // The application sent SQL_DEFAULT_PARAM for the value.
    void SetInputDefaultValue(bool isDefault) { m_isDefault = isDefault; }

protected:
    explicit DataParamSource(ImplParamDescriptorRecord* record);

    // The value's bytes and length, or null for a null value.
    const void* GetValueBytes(std::uint32_t& length);

private:
    std::unique_ptr<Support::SqlData> m_value;
    bool m_isDefault = false;
};
}
}

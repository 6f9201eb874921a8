// Minimal input conversion for data sent at execution; the parameter sets replace it.
#include "ODBC/Parameters/ParamValueConverter.h"
#include "ODBC/Parameters/DataParamSource.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include <sqlext.h>
#include <memory>
using namespace Orvex::ODBC;
SQLLEN ParamValueConverter::GetLengthOfSourceData(const void*, const SQLLEN* length, std::uint32_t, std::uint16_t)
{
    return (nullptr == length) ? SQL_NTS : *length;
}
void ParamValueConverter::ConvertInputParamValue(const SQLLEN* length, const SQLLEN* indicator, Orvex::Support::SqlCData* value,
    std::uint32_t, std::uint16_t, DataParamSource* source, DiagManager*, Orvex::Support::ICToSqlConverter* converter)
{
    if ((SQL_NULL_DATA == *indicator) || (SQL_DEFAULT_PARAM == *indicator))
    {
        source->GetSqlData().SetNull(true);
        return;
    }
    value->SetDataLength(static_cast<SQLULEN>(*length));
    std::unique_ptr<Orvex::Support::ConversionResult> result(converter->Convert(*value, source->GetSqlData()));
}

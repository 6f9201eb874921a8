#pragma once

#include "ODBC/DataConversion/OutputDataSourceAdaptor.h"

namespace Orvex
{
namespace ODBC
{
// A source over an output parameter's holder, which the caller keeps: the
// whole value once per new value.
class OutputParamAdaptor : public OutputDataSourceAdaptor
{
public:
    OutputParamAdaptor(Support::SqlData* data, SQLUSMALLINT parameter) : OutputDataSourceAdaptor(data, parameter) {}

    // Ignores both arguments; a second read of the same value is
    // "NoMoreDataToGet".
    Support::SqlData* GetData(SQLLEN offset, SQLLEN maxSize) override;

    void ResetSqlData(Support::SqlData* data) override;
};
}
}

#pragma once

#include "ODBC/Parameters/DataParamSource.h"

namespace Orvex
{
namespace ODBC
{
// One piece of data at execution on its way to the data source.
class PushParamSource : public DataParamSource
{
public:
    // Clears the record's binding-changed flag.
    explicit PushParamSource(ImplParamDescriptorRecord* record);

    Support::SqlData* GetSqlDataForOutput() override;
    bool IsPushedValue() override;
    const void* GetInputData(std::uint32_t& length) override;
    Support::SqlData* GetInputSqlData() override;
};
}
}

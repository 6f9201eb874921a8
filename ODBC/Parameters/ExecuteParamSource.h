#pragma once

#include "ODBC/Parameters/DataParamSource.h"

namespace Orvex
{
namespace ODBC
{
// One direction of one parameter during an execution: the input side is
// refilled for every parameter set, the output side is written by the data
// source and read back into the application's buffers.
class ExecuteParamSource : public DataParamSource
{
public:
    // Clears the record's binding-changed flag, except on the input side of
    // an input/output parameter, whose output side is made next and must
    // still see it.
    ExecuteParamSource(ImplParamDescriptorRecord* record, bool isInput);

    Support::SqlData* GetSqlDataForOutput() override;
    bool IsPushedValue() override;
    const void* GetInputData(std::uint32_t& length) override;
    Support::SqlData* GetInputSqlData() override;

    // Before a parameter set is read: not null, not default, not pushed.
    void ResetForSet();

    void SetPushed(bool isPushed) { m_isPushed = isPushed; }
    bool IsInput() const { return m_isInput; }

private:
    bool m_isPushed = false;
    bool m_isInput;
};
}
}

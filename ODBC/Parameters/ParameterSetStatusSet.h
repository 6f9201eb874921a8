#pragma once

#include "DSI/IParameterSetStatusSet.h"

namespace Orvex
{
namespace ODBC
{
class ImplParamDescriptor;

// The IPD's parameter status array (SQL_ATTR_PARAM_STATUS_PTR) as the data
// source reports into it: an error is never overwritten and success never
// hides a warning.
class ParameterSetStatusSet : public DSI::IParameterSetStatusSet
{
public:
    ParameterSetStatusSet(std::uint32_t count, ImplParamDescriptor* ipd);

    // DSI_PARAM_ERROR when there is no status array.
    DSI::DSIParamSetStatus GetStatus(std::uint32_t setNumber) override;

    // Does nothing when there is no status array.
    void SetStatus(std::uint32_t setNumber, DSI::DSIParamSetStatus status) override;

    std::uint32_t GetStatusSetCount() override { return m_count; }

    bool IsEmpty() override { return 0 == m_count; }

private:
    void CheckSetNumber(std::uint32_t setNumber) const;

    std::uint32_t m_count;
    ImplParamDescriptor* m_ipd;
};
}
}

#pragma once

#include "DSI/IParameterSet.h"

#include <sql.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace ODBC
{
class AppDescriptor;
class ExecuteParamSource;
class ImplParamDescriptor;

// The sources of one direction of an execution's parameters, positioned on
// one parameter set at a time (numbered from 1 over the whole array).
class ParameterSet : public DSI::IParameterSet
{
public:
    ~ParameterSet() override;

    void GetParamSources(std::vector<DSI::IParameterSource*>& out) override;

    std::uint16_t GetTotalNumParams() override;

    // 0 before the first set.
    std::uint32_t GetParameterSetIndex() const { return m_parameterSetIndex; }

    void Next() { ++m_parameterSetIndex; }

    bool IsEmpty() const { return m_sources.empty(); }

    const std::vector<std::unique_ptr<ExecuteParamSource>>& GetSources() const { return m_sources; }

    // Moves on to the next set the APD's operation array does not ignore;
    // false when none is left.
    bool MoveToNextProcessedSet(const AppDescriptor& apd);

    // The sets of the APD's array that its operation array does not ignore.
    static std::uint32_t CountProcessedSets(const AppDescriptor& apd);

protected:
    // Holds a source for every parameter whose IPD type is `firstType` or
    // SQL_PARAM_INPUT_OUTPUT; a missing IPD record is "DescRecNotFound".
    ParameterSet(ImplParamDescriptor* ipd, std::uint16_t numParams, SQLSMALLINT firstType);

private:
    ParameterSet(const ParameterSet&) = delete;
    ParameterSet& operator=(const ParameterSet&) = delete;

    ImplParamDescriptor* m_ipd;
    std::vector<std::unique_ptr<ExecuteParamSource>> m_sources;
    std::uint32_t m_parameterSetIndex = 0;
    std::uint16_t m_totalNumParams;
};
}
}

#pragma once

#include "DSI/IParameterSetIter.h"
#include "ODBC/Parameters/InputParameterSet.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Orvex
{
namespace Support
{
class ICToSqlConverter;
class ILogger;
class IWStreamConverter;
}
namespace ODBC
{
class AppDescriptor;
class DiagManager;
class ExecuteParamSource;

// Walks the parameter sets of one execution for the data source, converting
// each set's input values from the application's buffers as it arrives.
class InputParamSetIter : public DSI::IParameterSetIter
{
public:
    // `pushed` holds the (set, parameter) pairs whose values were sent with
    // SQLPutData; those are not read from the application's buffers.
    InputParamSetIter(
        DiagManager* diag,
        Support::ILogger* log,
        AppDescriptor* apd,
        ImplParamDescriptor* ipd,
        std::uint16_t numParams,
        const std::set<std::pair<std::uint32_t, std::uint16_t>>* pushed);

    ~InputParamSetIter() override;

    bool Next() override;
    DSI::IParameterSet* GetParameterSet() override { return &m_parameterSet; }
    std::uint32_t GetParameterSetIndex() override { return m_parameterSet.GetParameterSetIndex(); }
    std::uint32_t GetParameterSetCount() override { return m_setCount; }
    bool IsEmpty() override { return m_parameterSet.IsEmpty(); }

private:
    InputParamSetIter(const InputParamSetIter&) = delete;
    InputParamSetIter& operator=(const InputParamSetIter&) = delete;

    void PullInput(std::uint32_t set);

    // Re-encodes a character value into the parameter's encoding.
    void PullCharacterValue(
        ExecuteParamSource& source, const void* data, const SQLLEN* length, SQLSMALLINT cType, std::uint32_t set);

    AppDescriptor* m_apd;
    InputParameterSet m_parameterSet;
    DiagManager* m_diagManager;
    Support::ILogger* m_logger;
    std::uint32_t m_arraySize;
    std::uint16_t m_numParams;
    std::uint32_t m_setCount;
    std::vector<bool> m_pushed;
    std::vector<std::unique_ptr<Support::ICToSqlConverter>> m_cToSqlConverters;
    std::vector<std::unique_ptr<Support::IWStreamConverter>> m_streamConverters;
};
}
}

#pragma once

#include "DSI/IParameterSetIter.h"
#include "ODBC/Parameters/OutputParameterSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IParameterSetStatusSet;
}
namespace Support
{
class ILogger;
}
namespace ODBC
{
class AppDescriptor;
class AppDescriptorRecord;
class DiagManager;
class ExecuteParamSource;
class OutputDataConverter;

// Walks the parameter sets of one execution for the data source and, after
// each set has run, writes its output values into the application's buffers.
// The executor calls Next once more after the last set for its outputs.
class OutputParamSetIter : public DSI::IParameterSetIter
{
public:
    OutputParamSetIter(
        DiagManager* diag,
        Support::ILogger* log,
        AppDescriptor* apd,
        ImplParamDescriptor* ipd,
        DSI::IParameterSetStatusSet* statusSet,
        std::uint16_t numParams);

    ~OutputParamSetIter() override;

    bool Next() override;
    DSI::IParameterSet* GetParameterSet() override { return &m_parameterSet; }
    std::uint32_t GetParameterSetIndex() override { return m_parameterSet.GetParameterSetIndex(); }
    std::uint32_t GetParameterSetCount() override { return m_setCount; }
    bool IsEmpty() override { return m_parameterSet.IsEmpty(); }

private:
    OutputParamSetIter(const OutputParamSetIter&) = delete;
    OutputParamSetIter& operator=(const OutputParamSetIter&) = delete;

    void SetOffsetOnAPD(std::uint32_t set);
    void PushOutput(std::uint32_t set);
    void PushOutputValue(ExecuteParamSource& source, AppDescriptorRecord& record, std::uint32_t set);

    AppDescriptor* m_apd;
    OutputParameterSet m_parameterSet;
    DiagManager* m_diagManager;
    Support::ILogger* m_logger;
    std::uint32_t m_arraySize;
    std::uint32_t m_setCount;
    DSI::IParameterSetStatusSet* m_statusSet;
    // Made on first use, one per parameter, for every set of the execution.
    std::vector<std::unique_ptr<OutputDataConverter>> m_outputConverters;
    std::vector<bool> m_isMultipart;
};
}
}

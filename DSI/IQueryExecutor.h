#pragma once

#include <cstdint>

namespace Orvex::Support {
class IWarningListener;
}

namespace Orvex::DSI {

class IParameterManager;
class IParameterSetIter;
class IParameterSetStatusSet;
class IParameterSource;
class IResults;

// Runs one prepared statement for the ODBC layer.
class IQueryExecutor
{
public:
    virtual ~IQueryExecutor() {}

    // Asks a running or pending execution to stop; callable from another thread.
    virtual void CancelExecute() = 0;

    virtual void ClearCancel() = 0;

    // Registers and describes every parameter the statement has.
    virtual void PopulateParameters(IParameterManager* manager) = 0;

    // Takes one piece of data-at-execution data; copies what it keeps.
    virtual void PushParamData(unsigned int parameterSet, IParameterSource* source) = 0;

    virtual void FinalizePushedParamData() = 0;

    // Runs the statement for every parameter set.
    virtual void Execute(
        Support::IWarningListener* warningListener,
        IParameterSetIter* input,
        IParameterSetIter* output,
        IParameterSetStatusSet* status) = 0;

    // Owned by the executor.
    virtual IResults* GetResults() = 0;

    virtual std::uint16_t GetNumParams() = 0;
};

} // namespace Orvex::DSI

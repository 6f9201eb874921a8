#pragma once

#include "SQLEngine/DSIExt/PushedParamData.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace DSI {
class IColumns;
class IParameterSource;
class IResult;
class IResults;
} // namespace DSI
namespace SQLEngine {

class AEParameter;
class AEStatement;
class DSIExtExecutorContext;
class ETNode;
class ETParameter;

// Bridges one prepared statement and the results the executor hands out: before execution
// it describes the statement's results; an execution runs the statement once per parameter
// set and collects its results. Each kind of factory executes in its own way; these forms
// refuse ("InvalidOperation").
class ETResultFactory
{
public:
    using PushedParameters = std::map<std::uint16_t, std::vector<PushedParamData>>;

    // The factory for the statement's kind: queries, procedure calls and row-count statements
    // each have their own; the statements that cannot run raise "InvalidOperation".
    static Support::AutoPtr<ETResultFactory> Create(AEStatement* statement, DSIExtExecutorContext* context);

    // A result set with the given columns and no rows. Null columns are an internal error.
    static Support::AutoPtr<DSI::IResult> CreateMetadataOnlyResultSet(Support::AutoPtr<DSI::IColumns> columns);

    virtual ~ETResultFactory() = default;

    ETResultFactory(const ETResultFactory&) = delete;
    ETResultFactory& operator=(const ETResultFactory&) = delete;

    // What the statement's results will look like, before any execution.
    virtual Support::AutoPtr<DSI::IResults> CreateResultsForMetadata() = 0;

    // `pushed` is null when nothing was pushed for the set.
    virtual void ExecuteCurrentParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed);

    virtual Support::orvex_wstring GetETreeLog();

    virtual Support::AutoPtr<DSI::IResults> GetResults();

    // Starts an execution over `parameterSetCount` sets; 0 sets is an internal error.
    virtual void Reset(std::size_t parameterSetCount, bool bindingsChanged);

    std::size_t GetParameterSetCount() const { return m_parameterSetCount; }

    // One row count for a whole parameter array instead of one per set.
    bool IsRowCountSummed() const { return m_summedRowCounts; }

protected:
    // A factory for one result set over a whole parameter array cannot be made
    // ("InvalidArgument").
    ETResultFactory(DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects);

    // The statement a factory is made for; null is an internal error.
    template <typename Statement>
    static Statement* CheckStatement(Statement* statement)
    {
        if (nullptr == statement)
        {
            ThrowNullStatement();
        }
        return statement;
    }

    DSIExtExecutorContext* GetContext() const { return m_context; }

    // The statement has parameters that do not take their default.
    bool HasParameters() const;

    // The first source numbered `number`; none is an internal error.
    static DSI::IParameterSource* GetParameterSource(
        const std::vector<DSI::IParameterSource*>& sources, std::uint16_t number);

    // Binds the set's values into the algebraic parameters. The first set of an execution
    // also checks the sources against the parameters and retypes the trees where a binding
    // changed; later sets only settle which parameters take their default.
    void UpdateParameters(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed, bool first);

    // The execution-tree parameter numbered `number` when the tree is kept across sets, else
    // null.
    virtual ETParameter* FindMaterializedParameter(std::uint16_t number);

    // Lets every table the statement reads retrieve exactly the columns it uses.
    void SetDataNeededAll(AEStatement* statement);

    static void SetParameterVariabilty(const std::vector<AEParameter*>& parameters, bool value);

    // Appends the tree to "ETree.log" under a header line, when data-engine property 8 is
    // exactly "Y"; otherwise nothing.
    void LogETree(ETNode* node) const;

private:
    [[noreturn]] static void ThrowNullStatement();

    // The parameters at position number−1; numbers that have none hold null.
    static std::vector<AEParameter*> IndexByNumber(const std::vector<AEParameter*>& parameters);
    // "InvalidNumberParameters" for a number without parameter.
    static AEParameter* ParameterNumbered(const std::vector<AEParameter*>& byNumber, std::uint16_t number,
        std::size_t parameterCount);

    void ValidateParameterTypes(
        const std::vector<DSI::IParameterSource*>& inputs, const std::vector<DSI::IParameterSource*>& outputs);
    void ValidateParameterType(DSI::IParameterSource* source, AEParameter* parameter);
    // A source whose number has no parameter in `parameters` is "InvalidNumberParameters".
    void CheckAndResetDefaultParameters(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const std::vector<AEParameter*>& parameters);
    void CheckAndResetDefaultParameter(DSI::IParameterSource* source, AEParameter* parameter);
    void UpdateAEParameters(const std::vector<DSI::IParameterSource*>& inputs,
        const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed, bool first);
    // Recomputes the types of the expressions above every parameter, as far as they change.
    void UpdateAETrees();
    static void UpdateParameterMetadata(DSI::IParameterSource* source, AEParameter* parameter);

    DSIExtExecutorContext* m_context;
    std::size_t m_parameterSetCount = 0;
    bool m_summedRowCounts;
};

} // namespace SQLEngine
} // namespace Orvex

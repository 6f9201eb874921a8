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

class AEStatement;
class DSIExtExecutorContext;
class ETNode;

// Bridges one prepared statement and the results the executor hands out: before execution
// it describes the statement's results; an execution runs the statement once per parameter
// set and collects its results. The execution operations need the execution tree and are
// refused ("InvalidOperation") here.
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

    virtual void Reset(std::size_t parameterSetCount, bool bindingsChanged);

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

    // Appends the tree to "ETree.log" under a header line, when data-engine property 8 is
    // exactly "Y"; otherwise nothing.
    void LogETree(ETNode* node) const;

private:
    [[noreturn]] static void ThrowNullStatement();

    DSIExtExecutorContext* m_context;
    bool m_summedRowCounts;
};

} // namespace SQLEngine
} // namespace Orvex

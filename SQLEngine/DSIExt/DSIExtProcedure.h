#pragma once

#include "DSI/IResults.h"
#include "SQLEngine/DSIExt/DSIExtParameterMetadata.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// A stored procedure of a data engine: its names, its parameters and, after an execution, its
// results. Shared by the call's nodes through a non-atomic count.
class DSIExtProcedure : public Support::UnsafeSharedObject
{
public:
    ~DSIExtProcedure() override;

    // Rewinds the results, closing the cursor of each one.
    virtual void Close();
    // One value per parameter, in parameter order, the return value first when there is one.
    virtual void Execute(std::vector<DSIExtParameterValue>& values) = 0;
    virtual void GetCatalogName(Support::orvex_wstring& out);
    // In parameter order; null when there is no list. The procedure keeps ownership.
    virtual std::vector<DSIExtParameterMetadata>* GetParameters() = 0;
    virtual void GetProcedureName(Support::orvex_wstring& out);
    // The derived procedure's results, else one row count of -1 kept by the procedure.
    virtual DSI::IResults* GetResults();
    virtual void GetSchemaName(Support::orvex_wstring& out);
    // The first parameter is the return value.
    virtual bool HasReturnValue();

protected:
    // An empty procedure name is refused as a logic error.
    DSIExtProcedure(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& procedureName);

    // The derived procedure's own results, which stay its own; null when it has none.
    virtual DSI::IResults* ProvideResults() = 0;

private:
    Support::orvex_wstring m_catalogName;
    Support::orvex_wstring m_schemaName;
    Support::orvex_wstring m_procedureName;
    Support::AutoPtr<DSI::IResults> m_defaultResults;
};

} // namespace SQLEngine
} // namespace Orvex

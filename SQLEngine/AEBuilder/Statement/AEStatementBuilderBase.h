#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;

// The base of the statement-level builders: they build for one data engine (not owned).
class AEStatementBuilderBase : public AEBuilderBaseT<AEStatement, Support::AutoPtr<AEStatement>>
{
public:
    // A null engine raises "InvalidArgument" before anything is built.
    explicit AEStatementBuilderBase(DSIExtSqlDataEngine* dataEngine);

    ~AEStatementBuilderBase() override = default;

    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }

private:
    DSIExtSqlDataEngine* m_dataEngine;
};

} // namespace SQLEngine
} // namespace Orvex

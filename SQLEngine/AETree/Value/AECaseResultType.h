#pragma once

#include "Support/AutoPtr.h"

#include <vector>

namespace Orvex {
namespace DSI {
class DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEValueExpr;
class ICoercionHandler;

// The type and column description of a CASE result, shared by both CASE forms. A branch is a WHEN
// clause (standing for its THEN result) or the ELSE expression.
class AECaseResultType
{
public:
    AECaseResultType(const std::vector<AEValueExpr*>& branches, ICoercionHandler* handler);

    // Handed over to the caller; the column description is already marked unnamed.
    Support::AutoPtr<Support::SqlTypeMetadata> TakeType() { return std::move(m_type); }
    Support::AutoPtr<DSI::DSIColumnMetadata> TakeColumnMetadata() { return std::move(m_columnMetadata); }

    // A clause stands for its THEN result; the ELSE for itself.
    static AEValueExpr* ResultOf(AEValueExpr* branch);

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_type;
    Support::AutoPtr<DSI::DSIColumnMetadata> m_columnMetadata;
};

} // namespace SQLEngine
} // namespace Orvex
